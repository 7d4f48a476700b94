#pragma once

#include "kern/Uhr.h"

#include <QDateTime>

#include <optional>

// The tour's clock: "now" stands still at a fixed moment, so that every picture shows the
// same dates. Waits end at once (on the next turn of the event loop) unless the clock is
// held; a held clock lets no wait end until it is released, which keeps a loading state on
// screen.
class RundgangUhr final : public Uhr {
public:
    explicit RundgangUhr(QDateTime jetzt) : m_jetzt(std::move(jetzt)) {}

    QDateTime jetzt() const override { return m_jetzt; }
    QCoro::Task<void> warten(std::chrono::milliseconds dauer, Abbruch abbruch) override;

    void halten(bool an) {
        m_gehalten = an;
        if (!an) m_haltenAb.reset();
    }
    // Holds only the waits of at least `dauer` (until `halten(false)`): a finished state that
    // gives way after a pause stays on screen, while the demo's shorter answers still come.
    void haltenAb(std::chrono::milliseconds dauer) { m_haltenAb = dauer; }
    // Runs `tun` with "now" moved on by `dauer`, then puts it back: a picture taken inside sees
    // every animation started at the standing moment as settled, while the dates stay.
    template <class F>
    void voraus(std::chrono::milliseconds dauer, F&& tun) {
        const QDateTime stand = m_jetzt;
        m_jetzt = stand.addMSecs(dauer.count());
        tun();
        m_jetzt = stand;
    }
    bool gehalten() const { return m_gehalten; }

private:
    QDateTime m_jetzt;
    bool m_gehalten = false;
    std::optional<std::chrono::milliseconds> m_haltenAb;
};
