/*
 * Holds demo data, settings and a clock, and builds one AppZustand from them on first use. Both
 * zustand() and anmelden() trigger that, so settings the state should find when it is built have
 * to be written earlier.
 */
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

// A demo state on a test clock without delays, settings in a test file of their own.
struct Aufbau {
    TestUhr uhr;
    Einstellungen einstellungen{testOrdner() + QStringLiteral("/konto-") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json")};
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    std::unique_ptr<AppZustand> zustandZeiger;

    // The version counts on the first call only; later calls return the existing state and ignore
    // the argument. Without an argument the version is cleared, even if the demo environment had
    // set one.
    AppZustand& zustand(std::optional<QString> version = std::nullopt) {
        if (!zustandZeiger) {
            Umgebung u = Umgebungen::demo(dienste.dienste(), einstellungen, uhr);
            u.version = std::move(version);
            zustandZeiger = std::make_unique<AppZustand>(std::move(u));
        }
        return *zustandZeiger;
    }
    void anmelden(std::optional<QString> email = QStringLiteral("anna@example.org")) {
        zustand().sitzung().setzeStand(Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), email}));
    }
    // Moves the clock on and lets queued wake-ups run.
    void vor(std::chrono::milliseconds dauer) {
        uhr.vorstellen(dauer);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};
