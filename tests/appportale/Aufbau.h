/*
 * Gives the portal tests a demo back end whose answers a test can hold back, replace or count.
 * Aufbau stacks a test clock, the demo store, its services and SkriptPortale, each built on the
 * one before. A test sets the scripted fields ahead of the call they affect and then calls vor, so
 * that waiting tasks go on. Calls without a script go straight to the demo.
 */
#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "daten/PortalDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "kern/Versprechen.h"

#include <QCoreApplication>

using namespace std::chrono_literals;

// The demo's portal accounts with a few answers scripted: the right to change, configuration
// reads held back until a test lets them go, and counted calls.
class SkriptPortale final : public PortalDaten {
public:
    explicit SkriptPortale(PortalDaten& demo) : m_demo(demo) {}

    // Unset asks the demo. False is an answer of its own, since darfAendern tests whether a value
    // is there and not what it is.
    std::optional<bool> recht;
    // While not empty, each configuration read takes the next of these and waits for it.
    QList<Versprechen<QList<PortalKonfiguration>>> konfigWarten;
    // Goes up as a read begins, so one still held back is already counted.
    int konfigAufrufe = 0;
    // One entry per aktivSetzen call, written before the demo is asked: the argument x switched on
    // gives aktiv:x=an.
    QStringList gesendet;
    // While set, saving the own keys waits for it; finished saves are counted.
    std::optional<Versprechen<bool>> speichernWarten;
    int schluesselGespeichert = 0;

    QCoro::Task<QList<PortalKonfiguration>> konfigurationen(Abbruch ab) override {
        ++konfigAufrufe;
        if (!konfigWarten.isEmpty()) {
            // Taking the entry out before the wait lets a second read, started while the first
            // still hangs, get the next entry; a test can then answer them in any order.
            const auto v = konfigWarten.takeFirst();
            co_return co_await v.warten(ab);
        }
        co_return co_await m_demo.konfigurationen(ab);
    }
    QCoro::Task<bool> darfAendern(Abbruch ab) override {
        if (recht) co_return *recht;
        co_return co_await m_demo.darfAendern(ab);
    }
    QCoro::Task<std::optional<Is24Status>> is24Status(Abbruch ab) override { return m_demo.is24Status(ab); }
    QCoro::Task<void> aktivSetzen(QString p, QString n, bool a, Abbruch ab) override {
        gesendet << QStringLiteral("aktiv:") + p + (a ? QStringLiteral("=an") : QStringLiteral("=aus"));
        return m_demo.aktivSetzen(p, n, a, ab);
    }
    QCoro::Task<int> laufendeObjekte(QString p, Abbruch ab) override { return m_demo.laufendeObjekte(p, ab); }
    QCoro::Task<PortalPruefung> sftpTesten(QString p, SftpFormular::Koerper f, Abbruch ab) override {
        return m_demo.sftpTesten(p, f, ab);
    }
    QCoro::Task<PortalPruefung> sftpVerbinden(QString p, QString n, SftpFormular::Koerper f, Abbruch ab) override {
        return m_demo.sftpVerbinden(p, n, f, ab);
    }
    QCoro::Task<void> sftpSpeichern(QString p, QString n, SftpFormular::Koerper f, Abbruch ab) override {
        return m_demo.sftpSpeichern(p, n, f, ab);
    }
    QCoro::Task<QUrl> is24Anmelden(QString r, Abbruch ab) override { return m_demo.is24Anmelden(r, ab); }
    QCoro::Task<PortalPruefung> is24Pruefen(Abbruch ab) override { return m_demo.is24Pruefen(ab); }
    QCoro::Task<void> is24Trennen(Abbruch ab) override { return m_demo.is24Trennen(ab); }
    QCoro::Task<Is24Ruecksprung> is24Abschliessen(QString t, QString v, Abbruch ab) override {
        return m_demo.is24Abschliessen(t, v, ab);
    }
    QCoro::Task<void> is24SchluesselSpeichern(Is24Formular::Koerper s, Abbruch ab) override {
        // The promise stays set, so later saves wait on it too. A cancelled wait or a failing demo
        // call leaves before the counter goes up.
        if (speichernWarten) co_await speichernWarten->warten(ab);
        co_await m_demo.is24SchluesselSpeichern(s, ab);
        ++schluesselGespeichert;
    }
    QCoro::Task<PortalPruefung> is24SchluesselTesten(Is24Formular::Koerper s, Abbruch ab) override {
        return m_demo.is24SchluesselTesten(s, ab);
    }
    QCoro::Task<QUrl> is24EigenAnmelden(QString r, bool s, Abbruch ab) override {
        return m_demo.is24EigenAnmelden(r, s, ab);
    }
    QCoro::Task<PortalPruefung> is24SchluesselPruefen(QString r, bool s, Abbruch ab) override {
        return m_demo.is24SchluesselPruefen(r, s, ab);
    }

private:
    PortalDaten& m_demo;
};

// The demo store on a test clock without delays.
struct Aufbau {
    // The order of the members matters: each service refers to the one above it, and destruction
    // runs backwards, so aktionen goes first.
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    SkriptPortale portale{dienste.dienste().portale};
    const Katalog& katalog = Katalog::standard();
    AufgabenBereich aktionen;

    // Moves the clock on and lets queued wake-ups run.
    void vor(std::chrono::milliseconds dauer = 0ms) {
        uhr.vorstellen(dauer);
        // A resumed task may queue another wake-up, so a single pass might not reach the end of a
        // chain.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
};
