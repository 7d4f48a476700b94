/*
 * Runs one voice recording from its start to the accepted bytes. starten opens the capture on a
 * fresh file and launches ticken, which copies time and level until the recording ends. beenden
 * finishes the file and reads it, while stoppen and the destructor discard it. They share
 * m_nimmtAuf, which the tick checks after each wait, and geaendert tells observers to read the
 * getters again.
 */
#include "services/Rekorder.h"

#include "kern/MitAbbruch.h"
#include "kern/PrivateDatei.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <algorithm>
#include <cmath>

Rekorder::Rekorder(std::unique_ptr<Tonaufnahme> aufnahme, Uhr& uhr, QString zuKurz, double mindestens, QObject* eltern)
    : QObject(eltern), m_ton(std::move(aufnahme)), m_uhr(uhr), m_zuKurz(std::move(zuKurz)), m_mindestens(mindestens) {}

// The capture is aborted before its file is removed, so it is not still writing to it.
Rekorder::~Rekorder() {
    if (m_nimmtAuf && m_ton) m_ton->abbrechen();
    dateiWeg();
}

// 0 dB gives 1, -40 dB gives 0.1, and -160 dB gives 0.0001, which is raised to 0.08. A value that
// is not finite, such as the minus infinity of pure silence, takes the same floor.
double Rekorder::pegelAus(double db) {
    if (!std::isfinite(db)) return 0.08;
    return std::clamp(std::pow(10.0, db / 40.0), 0.08, 1.0);
}

void Rekorder::dateiWeg() {
    if (!m_datei.isEmpty()) QFile::remove(m_datei);
    m_datei.clear();
}

namespace {

class OhneModul final : public Tonaufnahme {
public:
    bool starten(const QString&, double) override { return false; }
    bool nimmtAuf() const override { return false; }
    double zeit() const override { return 0; }
    double pegelDb() override { return -160; }
    QCoro::Task<void> abschliessen() override { co_return; }
    void abbrechen() override {}
    QString grundsatzFehler() const override { return Medien::fehltText; }
};

}  // namespace

std::unique_ptr<Tonaufnahme> Rekorder::modulAufnahme(Medien* medien) {
    if (medien) return medien->tonaufnahme();
    return std::make_unique<OhneModul>();
}

void Rekorder::starten() {
    if (m_nimmtAuf) return;
    m_meldung.reset();
    emit geaendert();
    // A unique file in the private folder, so that no two recordings (nor another user) share one.
    const std::optional<QString> ordner = PrivateDatei::ordner();
    if (!ordner || !m_ton) {
        m_meldung = startFehler;
        emit geaendert();
        return;
    }
    // Asked before the input check, so that a missing module is reported with its own sentence and
    // not with the general one.
    if (const QString grund = m_ton->grundsatzFehler(); !grund.isEmpty()) {
        m_meldung = grund;
        emit geaendert();
        return;
    }
    if (!m_ton->eingangDa()) {
        m_meldung = startFehler;
        emit geaendert();
        return;
    }
    const QString datei = QDir(*ordner).filePath(
        QStringLiteral("sprachmemo-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".m4a"));
    if (!m_ton->starten(datei, hoechstens)) {
        // m_datei does not name this file yet, so dateiWeg would not remove what a failed start
        // left behind.
        QFile::remove(datei);
        m_meldung = startFehler;
        emit geaendert();
        return;
    }
    // The earlier recording is given up only here, once the new one runs; every return above
    // leaves it in place.
    dateiWeg();
    m_datei = datei;
    m_aufnahme.reset();
    m_dauer = 0;
    m_nimmtAuf = true;
    emit geaendert();
    // Each recording needs a new source, because ending the previous one cancelled its token for
    // good.
    m_takt = std::make_shared<AbbruchQuelle>();
    m_aufgaben.starten(m_takt->abbruch(), [this](Abbruch ab) -> QCoro::Task<void> { co_await ticken(ab); });
}

QCoro::Task<void> Rekorder::ticken(Abbruch abbruch) {
    while (!abbruch.abgebrochen()) {
        co_await m_uhr.warten(takt, abbruch);
        // The recording may have been ended or aborted during the wait.
        if (!m_nimmtAuf) co_return;
        if (!m_ton->nimmtAuf()) {
            // Stopped by itself (the limit, or the device ended): the samples it took count.
            m_dauer = m_ton->zeit();
            co_await beenden(m_aufgaben.abbruch());  // not the tick's token, which the end cancels
            co_return;
        }
        m_dauer = m_ton->zeit();
        m_pegel = pegelAus(m_ton->pegelDb());
        emit geaendert();
    }
}

QCoro::Task<void> Rekorder::beenden(Abbruch abbruch) {
    if (m_takt) m_takt->abbrechen();
    m_takt.reset();
    const bool lief = m_nimmtAuf;
    // Cleared before the wait below, so that a tick waking meanwhile leaves at once and does not
    // end the recording a second time.
    m_nimmtAuf = false;
    m_pegel = 0;
    emit geaendert();
    // Cut short when the recorder or the caller goes while the file is being finished.
    const VerbundenerAbbruch beide(abbruch, m_aufgaben.abbruch());
    if (lief) co_await mitAbbruch(m_ton->abschliessen(), beide.abbruch());
    // Compares the time read at the last tick; a recording of exactly `mindestens` seconds is
    // accepted.
    if (m_dauer < m_mindestens) {
        m_meldung = m_zuKurz;
        m_aufnahme.reset();
    } else {
        QFile f(m_datei);
        if (!m_datei.isEmpty() && f.open(QIODevice::ReadOnly))
            m_aufnahme = f.readAll();
        else
            m_aufnahme.reset();
    }
    dateiWeg();
    emit geaendert();
}

// Sets no message, and m_aufnahme is already empty since starten cleared it.
void Rekorder::stoppen() {
    if (!m_nimmtAuf) return;
    if (m_takt) m_takt->abbrechen();
    m_ton->abbrechen();
    m_nimmtAuf = false;
    dateiWeg();
    emit geaendert();
}
