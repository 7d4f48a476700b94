#pragma once

#include "kern/Abbruch.h"
#include "kern/Medien.h"

#include <QThreadPool>

#include <memory>

class QAudioSource;
class QIODevice;
class AacKodierer;
struct SwrContext;

// The Linux capture: PCM from the default audio input through QAudioSource, converted to
// 22,050 Hz mono with libswresample when the device gives another format, and encoded by
// `AacKodierer` on a worker thread of its own, fed in capture order.
class LinuxTonaufnahme final : public QObject, public Tonaufnahme {
    Q_OBJECT
public:
    LinuxTonaufnahme();
    ~LinuxTonaufnahme() override;

    bool starten(const QString& datei, double hoechstens) override;
    bool nimmtAuf() const override { return m_laeuft; }
    double zeit() const override;
    double pegelDb() override;
    QCoro::Task<void> abschliessen() override;
    void abbrechen() override;
    bool eingangDa() const override;

private:
    void lesen();
    void anhalten();

    QThreadPool m_arbeiter;
    AbbruchQuelle m_ende;  // fires when the capture goes: a finishing file is no longer awaited
    std::shared_ptr<AacKodierer> m_kodierer;
    QAudioSource* m_quelle = nullptr;
    QIODevice* m_geraet = nullptr;
    SwrContext* m_wandler = nullptr;
    int m_bytesJeRahmen = 0;
    bool m_laeuft = false;
    qint64 m_proben = 0;
    qint64 m_grenze = 0;
    double m_summe = 0;
    qint64 m_neu = 0;
};
