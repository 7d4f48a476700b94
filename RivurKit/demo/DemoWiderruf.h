#pragma once

#include "daten/WiderrufDaten.h"

class DemoBestand;

// The withdrawal in demo mode: the entry rules, then always the receipt "W-1001" with now as
// the time of receipt. Nothing is stored.
class DemoWiderruf final : public WiderrufDaten {
public:
    explicit DemoWiderruf(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<WiderrufBeleg> widerrufen(QString name, QString email, QString vertrag, Abbruch abbruch) override;

private:
    DemoBestand& m_bestand;
};
