#pragma once

#include "model/Objekt.h"

#include <QUuid>

#include <functional>

class AnlageEinheitenKarte;
class AnlageEinheitenKarteModell;
class AufgabenBereich;
class ObjekteDaten;
class ObjekteModell;
class QWidget;
class Uhr;
class VerkaufsArtWahl;
class VerkaufsArtWahlModell;
class WohnungenKarte;
class WohnungenKarteModell;

// What a project's units block is built with.
struct ProjektEinheitenTeile {
    ObjekteDaten& daten;
    ObjekteModell& objekte;
    AufgabenBereich& aktionen;
    Uhr& uhr;
    // Takes an updated project back.
    std::function<void(const Objekt&)> gespeichert;
    // Opens a unit.
    std::function<void(const QUuid&)> oeffnen;
};

// The units block "anker-wohnungen" of a project: the marketing choice while the listing
// carries its version, and below it the units card that matches it: unit by unit, or the units
// of a house sold as a whole.
struct ProjektEinheiten {
    QWidget* anker = nullptr;
    VerkaufsArtWahlModell* verkaufsArt = nullptr;
    WohnungenKarteModell* wohnungen = nullptr;
    AnlageEinheitenKarteModell* anlage = nullptr;
    VerkaufsArtWahl* wahl = nullptr;
    WohnungenKarte* wohnungenKarte = nullptr;
    AnlageEinheitenKarte* anlageKarte = nullptr;

    // Follows a later version of the project.
    void folgen(const Objekt& o);
    // Shows the parts that match the project's version.
    void zeigen(const Objekt& o);
};

// Builds the block for a project; its models belong to `besitzer`.
ProjektEinheiten projektEinheitenBauen(const Objekt& o, const ProjektEinheitenTeile& t, QObject* besitzer,
                                       QWidget* eltern);
