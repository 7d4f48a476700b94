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

    // Releasing the clock also ends the leave of `kurzeFrei` / `haltenAb`.
    void halten(bool an) {
        m_gehalten = an;
        if (!an) {
            m_frei = std::chrono::milliseconds(0);
            m_durchlass = 0;
        }
    }
    // While held, waits of at most `dauer` still end (a spinner's short delay shows, the load it
    // belongs to stays open).
    void kurzeFrei(std::chrono::milliseconds dauer) { m_frei = dauer; }
    // While held, the next `anzahl` waits of exactly `dauer` still end, in the order they begin:
    // an answer comes while the pause of the same length that follows it stays open.
    void durchlassen(std::chrono::milliseconds dauer, int anzahl = 1) {
        m_durchlassDauer = dauer;
        m_durchlass = anzahl;
    }
    // Holds only the waits of at least `ab`: a shorter one still ends at once.
    void haltenAb(std::chrono::milliseconds ab) {
        m_gehalten = true;
        m_frei = ab - std::chrono::milliseconds(1);
    }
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
    std::chrono::milliseconds frei() const { return m_frei; }

private:
    QDateTime m_jetzt;
    bool m_gehalten = false;
    std::chrono::milliseconds m_frei{0};
    std::chrono::milliseconds m_durchlassDauer{0};
    int m_durchlass = 0;
};
