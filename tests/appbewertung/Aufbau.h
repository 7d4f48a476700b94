/*
 * Builds a demo environment on a test clock in which a test decides when an answer arrives. Two
 * wrappers stand between the valuation sheet and the demo services: they wait on the clock for a
 * set time and then pass the call on, or pass it on at once. The fixture ties store, services,
 * wrappers and listings model to one clock, and its vor() moves that clock and drains the event
 * loop. A test sets a delay, starts an action and then calls vor() until the answer is due. The
 * free functions at the end supply a complete input and a shortened set of texts.
 */
#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/bewertung/BewertungBlattModell.h"
#include "bereiche/bewertung/BewertungFormularModell.h"
#include "daten/BewertungDaten.h"
#include "daten/ObjekteDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Aufgaben.h"
#include "zustand/ObjekteModell.h"

#include <QCoreApplication>
#include <QHash>

using namespace std::chrono_literals;

// The demo valuation with the answer held back for a set time on the test clock.
class VerzoegerteBewertung final : public BewertungDaten {
public:
    // Both references are kept, so the demo service and the clock must outlive this object.
    VerzoegerteBewertung(BewertungDaten& demo, Uhr& uhr) : m_demo(demo), m_uhr(uhr) {}

    std::chrono::milliseconds verzoegerung{0};
    // Raised before the wait, so a call cancelled while it is held back is counted too.
    int bewertungen = 0;

    // A coroutine, because it may have to wait; its parameters are taken by value and so survive
    // the suspension. The other methods just hand back the demo's own task.
    QCoro::Task<BewertungsAntwort> bewerten(BewertungsEingabe e, std::optional<JSONWert> k, std::optional<QUuid> id,
                                            bool neu, Abbruch ab) override {
        ++bewertungen;
        if (verzoegerung.count() > 0) co_await m_uhr.warten(verzoegerung, ab);
        co_return co_await m_demo.bewerten(e, k, id, neu, ab);
    }
    QCoro::Task<QList<GespeicherteBewertung>> verlauf(QUuid id, Abbruch ab) override { return m_demo.verlauf(id, ab); }
    QCoro::Task<void> speichern(QUuid id, JSONWert e, BewertungsEingabe i, JSONWert s, Abbruch ab) override {
        return m_demo.speichern(id, e, i, s, ab);
    }
    QCoro::Task<BewertungsPdf> pdf(JSONWert::Objekt n, Abbruch ab) override { return m_demo.pdf(n, ab); }

private:
    BewertungDaten& m_demo;
    Uhr& m_uhr;
};

// The demo listings with a delay per listing id for reading one listing.
class VerzoegerteObjekte final : public ObjekteDaten {
public:
    VerzoegerteObjekte(ObjekteDaten& demo, Uhr& uhr) : m_demo(demo), m_uhr(uhr) {}

    // An id without an entry counts as 0 ms and is read without waiting.
    QHash<QUuid, std::chrono::milliseconds> verzoegerung;

    QCoro::Task<ObjektSeite> objektSeite(int s, int a, Abbruch ab) override { return m_demo.objektSeite(s, a, ab); }
    QCoro::Task<Objekt> objektLaden(QUuid id, Abbruch ab) override {
        const auto d = verzoegerung.value(id, 0ms);
        if (d.count() > 0) co_await m_uhr.warten(d, ab);
        co_return co_await m_demo.objektLaden(id, ab);
    }
    QCoro::Task<Objekt> formularAendern(QUuid id, DatenPatch p, QString s, Abbruch ab) override {
        return m_demo.formularAendern(id, std::move(p), std::move(s), ab);
    }
    QCoro::Task<bool> objektLoeschen(QUuid id, bool p, bool e, Abbruch ab) override {
        return m_demo.objektLoeschen(id, p, e, ab);
    }
    QCoro::Task<void> objektWiederherstellen(QUuid id, Abbruch ab) override {
        return m_demo.objektWiederherstellen(id, ab);
    }
    QCoro::Task<Objekt> objektAnlegen(DatenPatch f, Abbruch ab) override {
        return m_demo.objektAnlegen(std::move(f), ab);
    }
    QCoro::Task<void> sichtbarkeitAendern(QUuid id, Sichtbarkeit s, bool p, Abbruch ab) override {
        return m_demo.sichtbarkeitAendern(id, s, p, ab);
    }
    QCoro::Task<Objekt> bilderAendern(QUuid id, BildAktion a, Abbruch ab) override {
        return m_demo.bilderAendern(id, std::move(a), ab);
    }
    QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid> p, Abbruch ab) override {
        return m_demo.einheitenPlattformen(std::move(p), ab);
    }

private:
    ObjekteDaten& m_demo;
    Uhr& m_uhr;
};

// The demo store on a test clock without delays, its listings loaded into a listings model.
struct Aufbau {
    // The clock comes first because the members below are built on it, directly or through the
    // store. Each later member uses earlier ones, so the order must stay.
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    VerzoegerteBewertung bewertung{dienste.dienste().bewertung, uhr};
    VerzoegerteObjekte objekteDaten{dienste.dienste().objekte, uhr};
    // Takes the demo services directly, not the wrappers, so a delay set on objekteDaten does not
    // slow down loading the list.
    ObjekteModell objekte{dienste.dienste().objekte, dienste.dienste().termine, uhr};
    AufgabenBereich aufgaben;

    // Moves the clock on in steps of 50 ms and lets queued wake-ups run.
    void vor(std::chrono::milliseconds dauer = 0ms) {
        // Several passes, because one queued wake-up may queue the next.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        // Small steps let a wait that begins in the middle still run out within the same call. For
        // 120 ms the steps are 50, 50 and 20; the remainder then falls to -30 and the loop ends.
        for (auto rest = dauer; rest.count() > 0; rest -= 50ms) {
            uhr.vorstellen(std::min(rest, std::chrono::milliseconds(50)));
            for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        }
        uhr.vorstellen(0ms);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    void objekteLaden() {
        aufgaben.starten([this](Abbruch ab) { return objekte.ladenAusfuehren(ab); });
        vor();
    }

    // A listing as the detail page loads it (with its kept valuation).
    Objekt geladen(const QUuid& id) {
        std::optional<Objekt> o;
        // The task writes into a local variable by reference, so it has to finish within the vor()
        // below. The store answers without delay, which makes that enough.
        aufgaben.starten([this, id, &o](Abbruch ab) -> QCoro::Task<void> {
            o = co_await dienste.dienste().objekte.objektLaden(id, ab);
        });
        vor();
        EXPECT_TRUE(o.has_value());
        // EXPECT does not stop the test, so a failed load still returns an empty listing with the
        // same id.
        return o.value_or(Objekt::leer(id));
    }

    QList<Objekt> liste() const { return bestand.objekteListe(); }

    // The sheet's model gets the wrappers, so delays set on bewertung and objekteDaten take effect
    // here.
    std::unique_ptr<BewertungBlattModell> blatt(std::optional<Objekt> objekt, bool reduziert = false,
                                                BewertungTexte x = {}) {
        return std::make_unique<BewertungBlattModell>(
            std::move(objekt),
            BewertungBlattModell::Quellen{
                .bewertung = bewertung, .objekte = objekteDaten, .uhr = uhr, .gespeichert = {}, .reduziert = reduziert},
            std::move(x));
    }
};

// An input the start button accepts.
inline BewertungsEingabe fertigeEingabe() {
    // Tests also use this as a starting point and take fields away: without condition and living
    // area, starting does nothing.
    BewertungsEingabe e(QStringLiteral("DE"));
    e.postalCode = QStringLiteral("87435");
    e.propertyType = QStringLiteral("apartment");
    e.condition = QStringLiteral("good");
    e.livingArea = 85;
    e.rooms = 3;
    e.yearBuilt = 1998;
    return e;
}

// The catalog's valuation texts with only the first `n` thinking steps.
inline BewertungTexte mitSchritten(int n) {
    BewertungTexte x;
    // Needs texts that have a catalog, as the default ones do. If n is larger than the list, mid()
    // returns all steps.
    x.k->denkschritte = x.k->denkschritte.mid(0, n);
    return x;
}
