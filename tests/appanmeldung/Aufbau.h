#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "daten/AnmeldeDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Einstellungen.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QCoreApplication>
#include <QUuid>

using namespace std::chrono_literals;

// The demo sign-in, counted; with `codeTaub` the code check ignores its token and answers
// after 300 ms with the demo user, as a server answer already on its way would.
class ZaehlAnmeldung final : public AnmeldeDaten {
public:
    ZaehlAnmeldung(AnmeldeDaten& demo, Uhr& uhr) : m_demo(demo), m_uhr(uhr) {}

    int anmeldungen = 0, abmeldungen = 0, zuruecksetzungen = 0;
    QStringList codes;
    bool codeTaub = false;

    QCoro::Task<Sitzungsstand> sitzungLaden(Abbruch ab) override { return m_demo.sitzungLaden(ab); }
    QCoro::Task<Sitzungsstand> anmelden(QString email, QString passwort, Abbruch ab) override {
        ++anmeldungen;
        return m_demo.anmelden(email, passwort, ab);
    }
    QCoro::Task<Sitzungsstand> codePruefen(QString code, QString faktor, Abbruch ab) override {
        codes << code;
        if (codeTaub) return spaeteAntwort();
        return m_demo.codePruefen(code, faktor, ab);
    }
    QCoro::Task<void> abmelden(Abbruch ab) override {
        ++abmeldungen;
        return m_demo.abmelden(ab);
    }
    QCoro::Task<void> passwortZuruecksetzen(QString email, Abbruch ab) override {
        ++zuruecksetzungen;
        return m_demo.passwortZuruecksetzen(email, ab);
    }

private:
    QCoro::Task<Sitzungsstand> spaeteAntwort() {
        co_await m_uhr.warten(300ms, Abbruch::nie());
        co_return Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()});
    }
    AnmeldeDaten& m_demo;
    Uhr& m_uhr;
};

// A demo application state on a test clock: the demo waits 100 ms per step (sign-in and code
// check 200 ms, the reset request 100 ms), settings in a test file of their own.
struct Aufbau {
    TestUhr uhr;
    Einstellungen einstellungen{testOrdner() + QStringLiteral("/anmeldung-") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json")};
    DemoBestand bestand{uhr, std::chrono::milliseconds(100), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    ZaehlAnmeldung anmeldung{dienste.dienste().anmeldung, uhr};
    Dienste gezaehlt = ersetzt(dienste.dienste(), {.anmeldung = &anmeldung});
    std::unique_ptr<AppZustand> zustandZeiger;

    AppZustand& zustand() {
        if (!zustandZeiger)
            zustandZeiger = std::make_unique<AppZustand>(Umgebungen::demo(gezaehlt, einstellungen, uhr));
        return *zustandZeiger;
    }
    // Moves the clock on and lets queued wake-ups run.
    void vor(std::chrono::milliseconds dauer) {
        uhr.vorstellen(dauer);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};
