/*
 * Sets up what a contact page needs on a test clock and lets a test drive the asynchronous calls
 * by hand. Changes go from KontakteModell through AufnahmeKontakte, which notes them and passes
 * them on to the demo service. Time moves in small steps between rounds of the event loop, so a
 * test waits for a condition instead of for real time.
 */
#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/kontakte/KontaktDetailModell.h"
#include "daten/KontakteDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "model/Kalenderrechnung.h"
#include "zustand/KontakteModell.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"
#include "zustand/TermineModell.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <chrono>

using namespace std::chrono_literals;

// The demo contacts behind a recording front: what each change sent and how often the
// appointments were asked for.
class AufnahmeKontakte final : public KontakteDaten {
public:
    explicit AufnahmeKontakte(KontakteDaten& demo) : m_demo(demo) {}
    QList<KontaktEingabe> gesendet;
    int termineGefragt = 0;
    int aufrufe = 0;

    QCoro::Task<QList<Kontakt>> kontakte(Abbruch ab) override { return m_demo.kontakte(ab); }
    QCoro::Task<Kontakt> kontaktAnlegen(KontaktEingabe e, Abbruch ab) override {
        // Recorded before the demo is called, so a change shows up in gesendet and aufrufe even
        // while its answer is still waiting on the clock.
        gesendet.append(e);
        ++aufrufe;
        return m_demo.kontaktAnlegen(e, ab);
    }
    QCoro::Task<Kontakt> kontaktAendern(QUuid id, KontaktEingabe e, Abbruch ab) override {
        gesendet.append(e);
        ++aufrufe;
        return m_demo.kontaktAendern(id, e, ab);
    }
    QCoro::Task<QList<QUuid>> verknuepfteObjekte(QUuid k, Abbruch ab) override {
        return m_demo.verknuepfteObjekte(k, ab);
    }
    QCoro::Task<void> verknuepfen(QUuid k, QUuid o, Abbruch ab) override { return m_demo.verknuepfen(k, o, ab); }
    QCoro::Task<void> verknuepfungLoesen(QUuid k, QUuid o, Abbruch ab) override {
        return m_demo.verknuepfungLoesen(k, o, ab);
    }
    QCoro::Task<QList<Termin>> termineZumKontakt(QUuid k, Abbruch ab) override {
        ++termineGefragt;
        return m_demo.termineZumKontakt(k, ab);
    }
    QCoro::Task<void> kontaktLoeschen(QUuid id, Abbruch ab) override { return m_demo.kontaktLoeschen(id, ab); }

private:
    KontakteDaten& m_demo;
};

// The demo data on a test clock (2 March 2026, 10:00 in Berlin) with everything a contact's
// page works on; addresses are recorded instead of opened.
// With a delay every demo call waits on the clock, so a test sees calls while they run.
struct SeitenAufbau {
    // The initialiser of bestand reads uhr, so uhr has to stay declared before it; members are
    // built in declaration order, and the later ones refer back in the same way.
    explicit SeitenAufbau(std::chrono::milliseconds verzoegerung = 0ms) : bestand(uhr, verzoegerung, uhr.jetzt(), {}) {}

    // Berlin is one hour ahead of UTC on this date, so 9:00 here is 10:00 there.
    TestUhr uhr{QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc())};
    DemoBestand bestand;
    DemoDienste dienste{bestand};
    AufnahmeKontakte daten{dienste.kontakte()};
    KontakteModell kontakte;
    ObjekteModell objekte{dienste.dienste().objekte, dienste.dienste().termine, uhr};
    TermineModell termine{dienste.dienste().termine, objekte, Kalenderrechnung(QTimeZone("Europe/Berlin")),
                          uhr.jetzt()};
    Navigation navigation;
    QObject halter;
    AufgabenBereich aktionen{&halter};
    QList<QUrl> geoeffnet;
    bool oeffnenGelingt = true;

    KontaktDetailQuellen quellen() {
        return {.kontakte = kontakte,
                .daten = daten,
                .anfragenDaten = dienste.anfragen(),
                .objekte = objekte,
                .termine = termine,
                .navigation = navigation,
                .uhr = uhr,
                .aktionen = aktionen,
                .oeffnen = [this](const QUrl& url) {
                    geoeffnet.append(url);
                    return oeffnenGelingt;
                }};
    }

    // Lets the event loop and the demo's waits run until `fertig` holds.
    template <class F>
    bool warten(F fertig) {
        // At most 300 steps of 10 ms, which is 3 s on the test clock. The condition is asked once
        // more after the loop, so one that comes true in the last step still counts.
        for (int i = 0; i < 300 && !fertig(); ++i) {
            QCoreApplication::processEvents();
            uhr.vorstellen(10ms);
        }
        return fertig();
    }
    void ablaufen() {
        for (int i = 0; i < 100; ++i) {
            QCoreApplication::processEvents();
            uhr.vorstellen(10ms);
        }
    }
    void laden() {
        auto lauf = kontakte.ladenAusfuehren(daten);
        ASSERT_TRUE(warten([&] { return kontakte.laden().istFertig(); }));
    }
    // A stored contact made from `e` (its name defaults to "Erika Muster").
    Kontakt anlegen(KontaktEingabe e) {
        if (e.name.isEmpty()) e.name = QStringLiteral("Erika Muster");
        if (e.art.isEmpty()) e.art = QStringLiteral("buyer");
        std::optional<Kontakt> k;
        // The lambda captures nothing and takes its data as parameters, because captures would be
        // gone once the temporary lambda is destroyed while its coroutine is still suspended.
        auto lauf = [](KontakteModell& m, KontakteDaten& d, KontaktEingabe e,
                       std::optional<Kontakt>& aus) -> QCoro::Task<void> { aus = co_await m.anlegen(e, d); };
        auto t = lauf(kontakte, daten, e, k);
        warten([&] { return k.has_value(); });
        // Forgets the creation itself, so a test counts from zero for its own changes.
        // termineGefragt is left as it is.
        daten.gesendet.clear();
        daten.aufrufe = 0;
        return *k;
    }
    QList<Objekt> demoObjekte() {
        auto t = objekte.ladenAusfuehren({});
        warten([&] { return !objekte.liste().isEmpty(); });
        return objekte.liste();
    }
};
