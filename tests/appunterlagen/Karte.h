/*
 * Builds the documents card's model on demo data and a test clock, so a test can drive its
 * coroutines step by step. Calls from the model pass through wrappers that either replace or
 * record them: image addresses can be set per entry, fetched URLs are logged, and saved listings
 * are collected and handed back to the model. Time moves when the fixture pumps the event loop, so
 * an operation has to be run through it to get past a wait on the clock.
 */
#pragma once

#include "support/Warten.h"
#include "support/MitschnittObjekte.h"
#include "support/TestUhr.h"

#include "bereiche/unterlagen/ObjektUnterlagenKarteModell.h"
#include "daten/BildDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoBilder.h"
#include "demo/DemoFotos.h"
#include "demo/DemoObjekte.h"
#include "kern/Aufgaben.h"
#include "katalog/Katalog.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

// Image addresses the test sets per entry; the demo's answer for every other.
class FesteAdressen final : public BildDaten {
public:
    FesteAdressen(BildDaten& sonst, Uhr& uhr) : m_sonst(sonst), m_uhr(uhr) {}
    QHash<QString, QUrl> adressen_;
    // When set, every answer waits this long on the test clock first.
    std::optional<std::chrono::milliseconds> warteZeit;
    std::optional<BildAdressen> adressen(const QString& eintrag) const override {
        // A set address fills both fields of the answer. An entry set to an empty QUrl still
        // counts as set and is not passed on.
        if (adressen_.contains(eintrag)) return BildAdressen{adressen_.value(eintrag), adressen_.value(eintrag)};
        return m_sonst.adressen(eintrag);
    }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch ab) override {
        if (warteZeit) co_await m_uhr.warten(*warteZeit, ab);
        // Looked up after the wait, so a change to adressen_ made meanwhile shows in the answer.
        co_return adressen(eintrag);
    }

private:
    BildDaten& m_sonst;
    Uhr& m_uhr;
};

inline QCoro::Task<void> markiert(QCoro::Task<void> aufgabe, std::shared_ptr<bool> fertig) {
    // If the task throws, the exception leaves here and fertig stays false.
    co_await std::move(aufgabe);
    *fertig = true;
}

// The documents card's model on the demo data, the first sample listing by default.
struct UnterlagenKarte {
    using M = ObjektUnterlagenKarteModell;

    // Declared first because the members below are built from it.
    TestUhr uhr;
    DemoBestand bestand{uhr, 0ms, uhr.jetzt(), {}};
    DemoObjekte demo{bestand};
    MitschnittObjekte daten{demo};
    DemoFotos fotos{bestand};
    QTemporaryDir tmp;
    DemoBilder demoBilder{tmp.path()};
    FesteAdressen bilder{demoBilder, uhr};
    QStringList geholt;
    std::function<QByteArray(const QUrl&)> holen = [](const QUrl&) -> QByteArray { throw RivurFehler::keinNetz(); };
    QList<Objekt> gespeichert;
    // Declared last, so it is destroyed before the members it was given.
    std::unique_ptr<M> modell;

    Objekt erstes() { return laden(bestand.objekteListe().first().id()); }
    Objekt laden(const QUuid& id) {
        auto fertig = std::make_shared<bool>(false);
        std::optional<Objekt> o;
        // Captures nothing: a coroutine's parameters live in its frame, while captures would die
        // with the lambda.
        auto t = [](DemoObjekte& d, QUuid id, std::optional<Objekt>& ziel) -> QCoro::Task<void> {
            ziel = co_await d.objektLaden(id, {});
        };
        auto h = markiert(t(demo, id, o), fertig);
        // At most 50 steps of 50 ms, so 2.5 s on the test clock.
        for (int i = 0; i < 50 && !*fertig; ++i) vor();
        return *o;
    }

    explicit UnterlagenKarte(std::optional<KatalogUnterlagen> katalog = Katalog::standard().unterlagen,
                             std::optional<Objekt> objekt = std::nullopt,
                             std::optional<M::Stempel> stempel = std::nullopt, M::Lesen lesen = {}) {
        M::Teile teile{.objekte = daten,
                       .fotos = fotos,
                       .bilder = bilder,
                       .holen = [this](QUrl u, Abbruch) -> QCoro::Task<QByteArray> {
                           // Logged before holen runs, so failed fetches are listed too.
                           geholt << u.toString();
                           co_return holen(u);
                       },
                       .katalog = std::move(katalog),
                       .stempel = std::move(stempel),
                       .lesen = std::move(lesen)};
        modell = std::make_unique<M>(std::move(teile), objekt ? *objekt : erstes(), [this](const Objekt& neu) {
            gespeichert << neu;
            // Works once the constructor has set modell.
            modell->setzeObjekt(neu);
        });
    }

    void vor() {
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
        uhr.vorstellen(50ms);
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    }
    // Runs an operation to its end (real time too: worker threads, the loopback server).
    bool laufen(QCoro::Task<void> aufgabe) {
        auto fertig = std::make_shared<bool>(false);
        auto h = markiert(std::move(aufgabe), fertig);
        // Each pass moves the test clock 50 ms but waits about 2 ms of real time; testFrist limits
        // the real time. False means the task threw or did not finish in time.
        for (QDeadlineTimer frist(testFrist); !*fertig && !frist.hasExpired();) {
            vor();
            if (!*fertig) QTest::qWait(2);
        }
        return *fertig;
    }
    QString meldung() const { return modell->meldung() ? modell->meldung()->text : QString(); }
    QStringList namen() const {
        QStringList n;
        for (const Unterlage& d : modell->unterlagen().dateien) n << d.name();
        return n;
    }
};
