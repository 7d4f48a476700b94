#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/objektchat/ObjektChatModell.h"
#include "daten/ObjekteDaten.h"
#include "daten/ObjektChatDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoObjektChat.h"
#include "design/Uebergang.h"
#include "katalog/Katalog.h"
#include "services/FalscheTonaufnahme.h"

#include <QCoreApplication>

using namespace std::chrono_literals;

// The demo chat behind a recorder of what it was asked; each history load can be held back on
// the test clock (`verzoegerungen`, one per call, taken in order).
struct AufzeichnenderChat final : ObjektChatDaten {
    struct Gesendet {
        ChatModus modus;
        QString text;
        std::optional<ChatAufnahme> aufnahme;
    };
    struct Entschieden {
        QUuid nachricht;
        ChatEntscheidung entscheidung;
        JSONWert::Objekt entschieden, uebernommen;
        QStringList verworfen;
    };
    AufzeichnenderChat(ObjektChatDaten& innen, Uhr& uhr) : innen(innen), uhr(uhr) {}
    ObjektChatDaten& innen;
    Uhr& uhr;
    QList<std::chrono::milliseconds> verzoegerungen;
    QList<Gesendet> gesendet;
    QList<Entschieden> entschieden;
    int verlaeufe = 0;

    QCoro::Task<QList<ChatNachricht>> verlauf(QUuid objekt, Abbruch ab) override {
        ++verlaeufe;
        QList<ChatNachricht> l = co_await innen.verlauf(objekt, ab);
        if (!verzoegerungen.isEmpty()) co_await uhr.warten(verzoegerungen.takeFirst(), ab);
        co_return l;
    }
    QCoro::Task<void> senden(QUuid objekt, ChatModus modus, QString text, std::optional<ChatAufnahme> aufnahme,
                             Abbruch ab) override {
        gesendet.append({modus, text, aufnahme});
        co_await innen.senden(objekt, modus, text, aufnahme, ab);
    }
    QCoro::Task<void> entscheiden(QUuid objekt, QUuid nachricht, std::optional<ChatModus> modus, ChatEntscheidung e,
                                  JSONWert::Objekt ent, JSONWert::Objekt ueb, QStringList verw, Abbruch ab) override {
        entschieden.append({nachricht, e, ent, ueb, verw});
        co_await innen.entscheiden(objekt, nachricht, modus, e, ent, ueb, verw, ab);
    }
};

// A demo on a test clock (no delay) with the first demo listing loaded complete, and a chat
// model over it with a recording fake.
struct Aufbau {
    // `verzoegerung`: every demo step waits that long on the test clock.
    explicit Aufbau(std::chrono::milliseconds verzoegerung = 0ms) : verzoegerung(verzoegerung) {
        DemoObjektChat::chatSpeicher().setzen({});
        const QUuid id = bestand.objekte.kopie().first().id();
        objekt = ausfuehren(dienste.dienste().objekte.objektLaden(id, {}));
    }
    std::chrono::milliseconds verzoegerung;
    TestUhr uhr;
    DemoBestand bestand{uhr, verzoegerung, uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    AufzeichnenderChat chat{dienste.dienste().objektChat, uhr};
    Objekt objekt = Objekt::leer(QUuid());
    FalscheTonaufnahme* ton = nullptr;
    QList<Objekt> gespeichert;
    AufgabenBereich aussen;

    std::unique_ptr<ObjektChatModell> modell(std::optional<Objekt> o = std::nullopt) {
        auto t = std::make_unique<FalscheTonaufnahme>();
        ton = t.get();
        return std::make_unique<ObjektChatModell>(
            o.value_or(objekt),
            ObjektChatModell::Teile{chat, dienste.dienste().objekte, Katalog::standard(), uhr, std::move(t),
                                    [this](const Objekt& g) { gespeichert.append(g); }, &aussen});
    }
    // Moves the clock on and lets queued wake-ups run.
    void vor(std::chrono::milliseconds dauer = 100ms) {
        uhr.vorstellen(dauer);
        // Transitions read the moved clock now rather than at the kit's next tick.
        Uebergang::alleNachziehen();
        for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
    }
    template <class T>
    T ausfuehren(QCoro::Task<T> aufgabe) {
        using Ergebnis = std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>;
        Ergebnis ergebnis;
        // Parameters, not captures: they live in the coroutine's frame.
        auto huelle = [](QCoro::Task<T> a, Ergebnis* e) -> QCoro::Task<void> {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(a);
                e->emplace(true);
            } else
                e->emplace(co_await std::move(a));
        };
        auto lauf = huelle(std::move(aufgabe), &ergebnis);
        for (int i = 0; i < 50 && !ergebnis; ++i) vor();
        EXPECT_TRUE(ergebnis.has_value());
        if constexpr (!std::is_void_v<T>) return std::move(*ergebnis);
    }
    // The model opened and its first load answered.
    std::unique_ptr<ObjektChatModell> geoeffnet(std::optional<Objekt> o = std::nullopt) {
        auto m = modell(std::move(o));
        m->oeffnen(false);
        for (int i = 0; i < 5; ++i) vor();
        return m;
    }
    QString text(const QString& key, const PlatzhalterWerte& w = {}) const {
        return Katalog::standard().objektChat->text(key, w);
    }
};
