#pragma once

#include "services/Rekorder.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <cmath>

// The recording fake of tests: a test feeds it generated samples (22,050 Hz, mono, -1…1); it
// counts them, measures their level and writes the samples' count as the file's bytes when the
// recording is finished. `startGeht` false acts as a missing input device.
class FalscheTonaufnahme final : public Tonaufnahme {
public:
    static constexpr double rate = 22050;

    bool startGeht = true;
    // False: the machine has no audio input at all.
    bool eingang = true;
    int gestartet = 0;
    int abgebrochen = 0;
    // Counts the cancellations also here, for a test that reads them after its owner ended it.
    int* abgebrochenAuch = nullptr;
    QString datei;

    bool starten(const QString& d, double hoechstens) override {
        ++gestartet;
        if (!startGeht) return false;
        datei = d;
        m_hoechstens = hoechstens;
        m_proben = 0;
        m_summe = 0;
        m_neu = 0;
        m_laeuft = true;
        QFile f(d);
        return f.open(QIODevice::WriteOnly);
    }
    bool eingangDa() const override { return eingang; }
    bool nimmtAuf() const override { return m_laeuft; }
    double zeit() const override { return static_cast<double>(m_proben) / rate; }
    double pegelDb() override {
        const double db = m_neu == 0 || m_summe <= 0 ? -160.0 : 10.0 * std::log10(m_summe / double(m_neu));
        m_summe = 0;
        m_neu = 0;
        return std::max(db, -160.0);
    }
    QCoro::Task<void> abschliessen() override {
        m_laeuft = false;
        QFile f(datei);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(m_proben));
        co_return;
    }
    void abbrechen() override {
        ++abgebrochen;
        if (abgebrochenAuch) ++*abgebrochenAuch;
        m_laeuft = false;
    }

    // Captures the samples; capture stops by itself at the limit.
    void zufuehren(const QList<float>& proben) {
        for (float p : proben) {
            if (!m_laeuft) return;
            ++m_proben;
            ++m_neu;
            m_summe += double(p) * double(p);
            if (zeit() >= m_hoechstens) m_laeuft = false;
        }
    }
    // `sekunden` of a sine tone peaking at `db` dB full scale, or of silence for none.
    void ton(double sekunden, std::optional<double> db) {
        QList<float> proben;
        const qint64 n = static_cast<qint64>(std::llround(sekunden * rate));
        const double amplitude = db ? std::pow(10.0, *db / 20.0) : 0.0;
        proben.reserve(n);
        for (qint64 i = 0; i < n; ++i)
            proben.append(static_cast<float>(amplitude * std::sin(2.0 * M_PI * 440.0 * double(i) / rate)));
        zufuehren(proben);
    }
    // The device ends capture.
    void geraetWeg() { m_laeuft = false; }

private:
    bool m_laeuft = false;
    double m_hoechstens = 600;
    qint64 m_proben = 0;
    double m_summe = 0;
    qint64 m_neu = 0;
};
