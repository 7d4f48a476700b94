#pragma once

// Reading a text stream to its end in the streaming contract tests.

#include "Lauf.h"

#include "kern/Abbruch.h"
#include "kern/RivurFehler.h"
#include "kern/Strom.h"

#include <QStringList>

#include <functional>

// One server-sent line carrying a piece of a chat answer.
inline QByteArray stueck(const QByteArray& inhalt) {
    return R"(data: {"choices":[{"delta":{"content":")" + inhalt + R"("}}]})";
}

// Everything the stream gives until it ends, and how it ended.
struct Ausgang {
    QStringList werte;
    std::optional<RivurFehler> fehler;
    bool abgebrochen = false;
};

// Reads until the end, a failure, or `hoechstens` values (then stops the stream; -1: no limit).
// `nachDemErsten` runs once the first value is in (a test cutting the connection there).
inline QCoro::Task<void> lesen(Strom<QString> strom, std::shared_ptr<Ausgang> aus, int hoechstens,
                               std::function<void()> nachDemErsten = {}) {
    try {
        while (auto w = co_await strom.naechster({})) {
            aus->werte << *w;
            if (aus->werte.size() == 1 && nachDemErsten) nachDemErsten();
            if (static_cast<int>(aus->werte.size()) == hoechstens) {
                strom.stoppen();
                co_return;
            }
        }
    } catch (const RivurFehler& f) {
        aus->fehler = f;
    } catch (const Abgebrochen&) {
        aus->abgebrochen = true;
    }
}

// Reads a demo stream, moving the clock on by `schritt` until it ends (at most `schritte` times).
inline Ausgang mitUhrLesen(TestUhr& uhr, Strom<QString> strom, int hoechstens, std::chrono::milliseconds schritt,
                           int schritte) {
    auto aus = std::make_shared<Ausgang>();
    Lauf<void> l(lesen(std::move(strom), aus, hoechstens));
    for (int i = 0; i < schritte && !l.fertig(); ++i) {
        abarbeiten();
        if (!l.fertig()) uhr.vorstellen(schritt);
    }
    EXPECT_TRUE(l.fertig());
    return *aus;
}

// A live stream whose connection the server cuts once the first value is in; `erwarten` scripts
// the answer (the first piece, then one that never comes), `strom` asks. Qt 6.4 over HTTP/1.1 now
// and then ends a chunked body that the server cut off as if it were complete (about one cut in
// 8,000 under load, however long after the last piece it comes; over HTTP/2, as the backend is
// reached, a cut is explicit), so the cut is made again until the client reports it, at most
// five times. Every run keeps the values that came before the cut.
template <class Umgebung, class Erwarten, class Fragen>
Ausgang abgeschnittenLesen(Umgebung& u, Erwarten erwarten, Fragen strom, const QString& erster) {
    Ausgang a;
    for (int versuch = 0; versuch < 5 && !a.fehler; ++versuch) {
        erwarten();
        auto aus = std::make_shared<Ausgang>();
        const auto l = u.laufen(lesen(strom(), aus, -1, [&u] { u.server.verbindungenTrennen(); }));
        EXPECT_TRUE(l.fertig());
        a = *aus;
        EXPECT_FALSE(a.werte.isEmpty() || a.werte.first() != erster) << a.werte.join(u'|').toStdString();
    }
    return a;
}
