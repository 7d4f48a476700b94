#pragma once

#include "daten/Is24Daten.h"
#include "demo/DemoBestand.h"

// The connected ImmoScout24 account in demo mode: four fixed listings; a takeover adds the
// listing (title, place, kind, purchase price) to the demo's listings, a fill changes nothing.
class DemoIs24 final : public Is24Daten {
public:
    explicit DemoIs24(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<QList<Is24Objekt>> liste(Abbruch abbruch) override;
    QCoro::Task<Is24Uebernahme> uebernehmen(QString is24Id, Abbruch abbruch) override;
    QCoro::Task<Is24Uebernahme> ergaenzen(QString is24Id, Abbruch abbruch) override;

    // The account's listings; only the last is linked (to the demo user's id, which no demo
    // listing carries).
    static QList<Is24Objekt> beispiel();

private:
    DemoBestand& m_bestand;
};
