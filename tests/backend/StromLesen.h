#pragma once

// Reading a text stream to its end in the streaming contract tests.

#include "Lauf.h"

#include "kern/Abbruch.h"
#include "kern/RivurFehler.h"
#include "kern/Strom.h"

#include <QStringList>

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
inline QCoro::Task<void> lesen(Strom<QString> strom, std::shared_ptr<Ausgang> aus, int hoechstens) {
    try {
        while (auto w = co_await strom.naechster({})) {
            aus->werte << *w;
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
