#pragma once

#include "support/Warten.h"

#include <QStringList>

#include <chrono>
#include <future>

// A second start's hand-over from a worker thread while this thread, the running instance's,
// goes on with its event loop: the hand-over waits for the running instance's confirmation.
// The result: what `uebergeben` gave, within the tests' deadline.
template <class Instanz>
auto zweiterStart(const Instanz& instanz, const QStringList& argumente, int wartezeitMs = testFrist) {
    auto ergebnis = std::async(
        std::launch::async, [&instanz, argumente, wartezeitMs] { return instanz.uebergeben(argumente, wartezeitMs); });
    bis([&] { return ergebnis.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, wartezeitMs + 5000);
    return ergebnis.get();
}
