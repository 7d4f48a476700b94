#pragma once

#include "daten/SchreibDaten.h"

class DemoBestand;

// The writing help in demo mode: canned texts by action and field, streamed word by word with
// a pause of 28 ms before each word on the store's clock.
class DemoSchreiben final : public SchreibDaten {
public:
    explicit DemoSchreiben(DemoBestand& bestand) : m_bestand(bestand) {}

    Strom<QString> schreiben(SchreibAuftrag auftrag) override;

    static QString beispielText(const SchreibAuftrag& auftrag);
    static constexpr std::chrono::milliseconds pause{28};

private:
    DemoBestand& m_bestand;
};
