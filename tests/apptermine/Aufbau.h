/*
 * Builds a whole demo application state for appointment tests and supplies helpers for Berlin
 * times. Tests act through the state's model and can read back what the data source holds.
 */
#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoTermine.h"
#include "services/AufzeichnenderKalender.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QTimeZone>

// A demo state on a test clock (Monday 2 March 2026, 10:00 in Berlin) without delay, signed in
// as the demo user, with a recording calendar.
struct TerminAufbau {
    explicit TerminAufbau(const QString& name,
                          QDateTime jetzt = QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone("Europe/Berlin")))
        : uhr(jetzt),
          einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen, uhr)) {
        // kalender is declared after zustand, so it is handed over here, once both exist.
        zustand.kalenderSpiegel().setzeDienst(kalender);
        zustand.sitzung().setzeStand(
            Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), QStringLiteral("anna@example.org")}));
    }
    TermineModell& termine() { return zustand.termine(); }
    TermineDaten& daten() { return dienste.dienste().termine; }
    // Waits for the data source itself, not the model; with no demo delay the clock need not move.
    Termin gespeichert(int n) { return warteAuf(daten().termin(DemoTermine::kennung(n), {})); }

    TestUhr uhr;
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
    AufzeichnenderKalender kalender;
};

inline QDateTime berlin(int j, int m, int t, int h = 0, int min = 0) {
    return QDateTime(QDate(j, m, t), QTime(h, min), QTimeZone("Europe/Berlin"));
}

// Converts to Berlin first, so the instant's own zone does not matter: 08:00 UTC on 29 March 2026
// reads 10:00.
inline QString wandzeit(const QDateTime& d) {
    return d.toTimeZone(QTimeZone("Europe/Berlin")).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
