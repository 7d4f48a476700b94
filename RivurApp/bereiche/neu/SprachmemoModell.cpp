/*
 * Turns the recorder's state into the heading, button name and bar heights of the page, and passes
 * a finished recording on to the import. Each recorder change is forwarded as `geaendert`. Leaving
 * the page and destroying the model both stop the recorder.
 */
#include "bereiche/neu/SprachmemoModell.h"

#include "zustand/ImportModell.h"

#include <cmath>

SprachmemoModell::SprachmemoModell(std::unique_ptr<Tonaufnahme> aufnahme, Uhr& uhr, ImportModell& importe,
                                   QObject* eltern)
    : QObject(eltern), m_rekorder(std::move(aufnahme), uhr, zuKurz, 2.0), m_importe(importe) {
    connect(&m_rekorder, &Rekorder::geaendert, this, &SprachmemoModell::geaendert);
}

SprachmemoModell::~SprachmemoModell() { m_rekorder.stoppen(); }

QString SprachmemoModell::zeit(double dauer) {
    // Negative, infinite and NaN durations count as 0, which keeps the cast defined; 75.9 gives
    // "1:15".
    const qint64 s = std::isfinite(dauer) && dauer > 0 ? static_cast<qint64>(std::floor(dauer)) : 0;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

double SprachmemoModell::balkenHoehe(int i, bool nimmtAuf, double dauer, double pegel) {
    if (!nimmtAuf) return 6;
    // The index shifts the phase and the duration moves the wave. Bar 0 at duration 0 and level
    // 0.5 is 0.55 * 0.5 * 44 = 12.1; quiet levels stay at 6.
    return std::max(6.0, (std::sin(0.9 * i + 6 * dauer) * 0.45 + 0.55) * pegel * 44);
}

QString SprachmemoModell::ueberschrift() const {
    return m_rekorder.nimmtAuf() ? zeit(m_rekorder.dauer()) : QStringLiteral("Erzähl einfach");
}

QString SprachmemoModell::knopfName() const {
    if (m_rekorder.nimmtAuf()) return QStringLiteral("Aufnahme beenden");
    return m_rekorder.aufnahme() ? QStringLiteral("Neu aufnehmen") : QStringLiteral("Aufnahme starten");
}

bool SprachmemoModell::anlegenSichtbar() const { return m_rekorder.aufnahme() && !m_rekorder.nimmtAuf(); }

void SprachmemoModell::umschalten() {
    if (!m_rekorder.nimmtAuf()) {
        m_rekorder.starten();
        return;
    }
    // Ending is awaited, so it runs as a task, while starting returns directly.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_rekorder.beenden(ab); });
}

void SprachmemoModell::anlegen() {
    // Guards the dereference below.
    if (!m_rekorder.aufnahme()) return;
    m_importe.starten(
        {ImportDatei(QStringLiteral("Sprachmemo.m4a"), QStringLiteral("audio/mp4"), *m_rekorder.aufnahme())});
}

void SprachmemoModell::verlassen() { m_rekorder.stoppen(); }
