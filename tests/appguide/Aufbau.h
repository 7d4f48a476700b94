/*
 * Drives the guide model in tests step by step, on a test clock and against demo data. A question
 * sent through the model reaches the scripted assistant, which returns a stream and keeps its
 * sending end; the test then pushes answer text through that end and closes it. The services, the
 * app state and the script share one clock, so a single step moves demo waits and scripted waits
 * together. A question has to be asked before an answer can be sent or ended.
 */
#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "zustand/GuideModell.h"
#include "demo/DemoAssistent.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "katalog/Katalog.h"
#include "kern/Einstellungen.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>

using namespace std::chrono_literals;

// An assistant whose answers the test sends by hand and whose saves take `dauer` on the test
// clock; it records what it was asked.
struct SkriptAssistent final : AssistentDaten {
    explicit SkriptAssistent(Uhr& uhr) : uhr(uhr) {}
    Uhr& uhr;
    std::chrono::milliseconds dauer{0};
    // Empty until the first question; each further question replaces it, so the test talks to the
    // newest stream.
    std::optional<Strom<QString>::Sender> sender;
    QList<QList<GuideNachricht>> gefragt;
    int angelegt = 0;
    QList<std::pair<QList<GuideNachricht>, qint64>> gespeichert;
    QList<QUuid> gespeichertIn;
    int zusammengefasst = 0;
    bool speichernScheitert = false;

    QCoro::Task<QList<Gespraech>> gespraeche(bool, Abbruch) override { co_return QList<Gespraech>{}; }
    QCoro::Task<QList<GuideNachricht>> nachrichten(QUuid, Abbruch) override { co_return QList<GuideNachricht>{}; }
    QCoro::Task<Gespraech> gespraechAnlegen(Abbruch ab) override {
        // Counted before the wait, so a creation still under way, or one cancelled in the wait, is
        // included.
        ++angelegt;
        co_await uhr.warten(dauer, ab);
        Gespraech g;
        g.id = QUuid::createUuid();
        co_return g;
    }
    QCoro::Task<void> nachrichtenSpeichern(QUuid id, QList<GuideNachricht> n, qint64 anzahl, Abbruch ab) override {
        // The wait comes first: a failing save also takes `dauer`, and the lists below hold
        // finished saves only.
        co_await uhr.warten(dauer, ab);
        if (speichernScheitert) throw RivurFehler::keinNetz();
        gespeichert.append({n, anzahl});
        gespeichertIn.append(id);
    }
    QCoro::Task<void> gespraechAendern(QUuid, std::optional<QString>, std::optional<QString>,
                                       std::optional<QStringList>, std::optional<bool>, Abbruch) override {
        co_return;
    }
    QCoro::Task<void> gespraechLoeschen(QUuid, Abbruch) override { co_return; }
    QCoro::Task<std::optional<GespraechZusammenfassung>> zusammenfassen(QList<GuideNachricht>, Abbruch) override {
        ++zusammengefasst;
        co_return GespraechZusammenfassung{QStringLiteral("Titel"), std::nullopt, std::nullopt};
    }
    Strom<QString> assistentFragen(QList<GuideNachricht> verlauf, GuideKontext, QString) override {
        gefragt.append(verlauf);
        auto paar = Strom<QString>::paar();
        sender = paar.second;
        return std::move(paar.first);
    }
};

// A demo state on a test clock (every demo step waits 100 ms), with a guide model of its own
// over the scripted assistant and a private folder for the done-set.
struct Aufbau {
    // Runs after the members are built. They are built in the order declared, and each uses
    // earlier ones, so `guide` has to stay last.
    Aufbau() { DemoAssistent::zuruecksetzen(); }
    TestUhr uhr;
    QTemporaryDir ordner;
    Einstellungen einstellungen{ordner.path() + QStringLiteral("/einstellungen.json")};
    DemoBestand bestand{uhr, std::chrono::milliseconds(100), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand{Umgebungen::demo(dienste.dienste(), einstellungen, uhr)};
    SkriptAssistent skript{uhr};
    std::unique_ptr<GuideModell> guide = neu();

    // Further calls give more models over the same script, state and folder.
    std::unique_ptr<GuideModell> neu() {
        return std::make_unique<GuideModell>(GuideModell::Teile{skript, dienste.dienste(), zustand.navigation(),
                                                                zustand.objekte(), zustand.anfragen(),
                                                                Katalog::standard(), ordner.path()});
    }
    // Moves the clock on and lets queued wake-ups run.
    void vor(std::chrono::milliseconds dauer = 100ms) {
        uhr.vorstellen(dauer);
        // Several passes, because a woken coroutine can queue further events that need a pass of
        // their own.
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    }
    // `wert` is the whole answer so far, not just the new piece.
    void senden(const QString& wert) {
        skript.sender->senden(wert);
        vor(0ms);
    }
    void ende() {
        skript.sender->schliessen();
        // Twenty steps of 100 ms give the work after the stream's end 2 s of test time.
        for (int i = 0; i < 20; ++i) vor();
    }
    // One exchange: question, answer, end.
    void austausch(const QString& frage, const QString& antwort) {
        guide->senden(frage, QStringLiteral("chat"));
        senden(antwort);
        ende();
    }
    template <class F>
    void ausfuehren(F arbeit) {
        bool fertig = false;
        zustand.aufgaben().starten([&, arbeit = std::move(arbeit)](Abbruch ab) -> QCoro::Task<void> {
            co_await arbeit(ab);
            fertig = true;
        });
        // Gives up after 100 steps, 10 s of test time, so stuck work fails the test instead of
        // hanging it.
        for (int i = 0; i < 100 && !fertig; ++i) vor();
        EXPECT_TRUE(fertig);
    }
};
