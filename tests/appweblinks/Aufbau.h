#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Einstellungen.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QCoreApplication>
#include <QUuid>

using namespace std::chrono_literals;

// A demo application state on a test clock (every demo step waits 100 ms), with settings in a
// test file of its own.
struct Aufbau {
    TestUhr uhr;
    QString datei = testOrdner() + QStringLiteral("/weblinks-") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                    QStringLiteral(".json");
    Einstellungen einstellungen{datei};
    DemoBestand bestand{uhr, std::chrono::milliseconds(100), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand{Umgebungen::demo(dienste.dienste(), einstellungen, uhr)};

    void anmelden() {
        zustand.sitzung().setzeStand(
            Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    }
    void scheitert(const QString& operation) { bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), operation); }
    // Runs `arbeit(Abbruch)` to its end, moving the clock on in steps of the demo's delay.
    template <class F>
    void ausfuehren(F arbeit) {
        bool fertig = false;
        zustand.aufgaben().starten([&, arbeit = std::move(arbeit)](Abbruch ab) -> QCoro::Task<void> {
            co_await arbeit(ab);
            fertig = true;
        });
        for (int i = 0; i < 100 && !fertig; ++i) vor(100ms);
        EXPECT_TRUE(fertig);
    }
    // Moves the clock on and lets queued wake-ups run.
    void vor(std::chrono::milliseconds dauer) {
        uhr.vorstellen(dauer);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
};

inline const QString keinNetz = QStringLiteral("Keine Verbindung. Prüfe dein Internet und versuch es noch einmal.");
