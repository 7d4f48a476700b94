/*
 * Records the default audio input into an encoder as mono float samples at the encoder's rate.
 * `starten` opens the device and, if its format differs, a resampler; each readyRead then runs
 * `lesen`, which converts a block, updates the counters behind `zeit` and `pegelDb`, and queues
 * the block for the worker thread. `abschliessen` queues the encoder's end behind those blocks,
 * while `abbrechen` lets go of the encoder without it.
 */
#include "LinuxTonaufnahme.h"

#include "kern/MitAbbruch.h"
#include "services/AacKodierer.h"
#include "services/LibAv.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QtConcurrent>

#include <QCoro/QCoroFuture>

#include <cmath>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {

// Qt delivers interleaved samples, hence the packed formats and not the planar ones; `lesen` can
// so pass a single source pointer.
AVSampleFormat avFormat(QAudioFormat::SampleFormat f) {
    switch (f) {
    case QAudioFormat::UInt8: return AV_SAMPLE_FMT_U8;
    case QAudioFormat::Int16: return AV_SAMPLE_FMT_S16;
    case QAudioFormat::Int32: return AV_SAMPLE_FMT_S32;
    case QAudioFormat::Float: return AV_SAMPLE_FMT_FLT;
    default: return AV_SAMPLE_FMT_NONE;
    }
}

}  // namespace

// One thread keeps the blocks in the order they were queued and the encoder's writes from
// overlapping.
LinuxTonaufnahme::LinuxTonaufnahme() { m_arbeiter.setMaxThreadCount(1); }

LinuxTonaufnahme::~LinuxTonaufnahme() {
    m_ende.abbrechen();
    anhalten();
    m_arbeiter.waitForDone();
    // A converter exists only once the libraries are open.
    if (m_wandler) LibAv::laden()->swr_free(&m_wandler);
}

// May be called repeatedly. Encoder and counters stay, so a recording stopped by its limit can
// still be finished and `zeit` keeps its value.
void LinuxTonaufnahme::anhalten() {
    m_laeuft = false;
    if (m_quelle) {
        // Disconnected first, so that the state change from `stop` does not lead back in here.
        // Deletion is deferred because this can run inside a signal of the source or its device.
        m_quelle->disconnect(this);
        m_quelle->stop();
        m_quelle->deleteLater();
    }
    m_quelle = nullptr;
    m_geraet = nullptr;
}

bool LinuxTonaufnahme::eingangDa() const { return !QMediaDevices::defaultAudioInput().isNull(); }

bool LinuxTonaufnahme::starten(const QString& datei, double hoechstens) {
    anhalten();
    const QAudioDevice eingang = QMediaDevices::defaultAudioInput();
    if (eingang.isNull()) return false;
    QAudioFormat wunsch;
    wunsch.setSampleRate(AacKodierer::rate);
    wunsch.setChannelCount(1);
    wunsch.setSampleFormat(QAudioFormat::Float);
    const QAudioFormat format = eingang.isFormatSupported(wunsch) ? wunsch : eingang.preferredFormat();
    const AVSampleFormat ein = avFormat(format.sampleFormat());
    if (ein == AV_SAMPLE_FMT_NONE || format.channelCount() < 1 || format.sampleRate() < 1) return false;
    const LibAv* av = LibAv::laden();
    if (!av) return false;
    // Frees the previous recording's converter and nulls the pointer; `lesen` takes null to mean
    // that the device already delivers the wanted format.
    av->swr_free(&m_wandler);
    if (format != wunsch) {
        AVChannelLayout aus, quelle;
        av->av_channel_layout_default(&aus, 1);
        av->av_channel_layout_default(&quelle, format.channelCount());
        if (av->swr_alloc_set_opts2(&m_wandler, &aus, AV_SAMPLE_FMT_FLT, AacKodierer::rate, &quelle, ein,
                                    format.sampleRate(), 0, nullptr) < 0 ||
            av->swr_init(m_wandler) < 0) {
            av->swr_free(&m_wandler);
            return false;
        }
    }
    std::shared_ptr<AacKodierer> kodierer(AacKodierer::oeffnen(datei));
    if (!kodierer) return false;
    m_kodierer = std::move(kodierer);
    m_bytesJeRahmen = format.bytesPerFrame();
    m_proben = 0;
    m_summe = 0;
    m_neu = 0;
    m_grenze = static_cast<qint64>(hoechstens * AacKodierer::rate);
    m_quelle = new QAudioSource(eingang, format, this);
    connect(m_quelle, &QAudioSource::stateChanged, this, [this](QAudio::State s) {
        // A device that stops with an error counts as stopped by the platform.
        if (s == QAudio::StoppedState && m_quelle && m_quelle->error() != QAudio::NoError) anhalten();
    });
    m_geraet = m_quelle->start();
    if (!m_geraet || m_quelle->error() != QAudio::NoError) {
        anhalten();
        m_kodierer.reset();
        return false;
    }
    connect(m_geraet, &QIODevice::readyRead, this, &LinuxTonaufnahme::lesen);
    m_laeuft = true;
    return true;
}

void LinuxTonaufnahme::lesen() {
    if (!m_laeuft || !m_geraet) return;
    const QByteArray roh = m_geraet->readAll();
    if (roh.isEmpty() || m_bytesJeRahmen < 1) return;
    // A frame holds one sample per channel: 960 bytes of 16-bit stereo, at 4 bytes a frame, are
    // 240 frames.
    const int rahmen = int(roh.size() / m_bytesJeRahmen);
    std::vector<float> proben;
    if (m_wandler) {
        const LibAv* av = LibAv::laden();
        // An upper bound that includes samples the resampler still holds back; the vector is cut
        // to the real count afterwards, to zero on an error.
        proben.resize(size_t(av->swr_get_out_samples(m_wandler, rahmen)) + 16);
        auto* ziel = reinterpret_cast<uint8_t*>(proben.data());
        const auto* quelle = reinterpret_cast<const uint8_t*>(roh.constData());
        const int n = av->swr_convert(m_wandler, &ziel, int(proben.size()), &quelle, rahmen);
        proben.resize(size_t(std::max(n, 0)));
    } else {
        proben.assign(reinterpret_cast<const float*>(roh.constData()),
                      reinterpret_cast<const float*>(roh.constData()) + rahmen);
    }
    // Cuts the block at the limit: with a limit of 1000 and 900 samples counted, a block of 200
    // keeps 100. The condition ensures that this never lengthens the block.
    if (m_proben + qint64(proben.size()) >= m_grenze) proben.resize(size_t(std::max<qint64>(m_grenze - m_proben, 0)));
    for (float p : proben) m_summe += double(p) * double(p);
    m_neu += qint64(proben.size());
    m_proben += qint64(proben.size());
    if (!proben.empty() && m_kodierer) {
        // The task owns block and encoder jointly, as it may run after this function has returned
        // and `m_kodierer` has been reset.
        auto block = std::make_shared<std::vector<float>>(std::move(proben));
        m_arbeiter.start([k = m_kodierer, block] { k->schreiben(block->data(), qsizetype(block->size())); });
    }
    // The limit: capture ends; the recorder's next tick ends the recording.
    if (m_proben >= m_grenze) anhalten();
}

double LinuxTonaufnahme::zeit() const { return double(m_proben) / AacKodierer::rate; }

double LinuxTonaufnahme::pegelDb() {
    // Mean square since the previous call, as each call clears the sums: a constant amplitude of
    // 0.1 gives 0.01, thus -20 dB. Without samples or in silence the floor avoids a logarithm of
    // zero.
    const double db = m_neu == 0 || m_summe <= 0 ? -160.0 : 10.0 * std::log10(m_summe / double(m_neu));
    m_summe = 0;
    m_neu = 0;
    return std::max(db, -160.0);
}

QCoro::Task<void> LinuxTonaufnahme::abschliessen() {
    // Must precede `anhalten`, which drops the device and with it whatever is still unread.
    lesen();
    anhalten();
    // Moving leaves the member null, so a second call returns without ending the encoder twice.
    std::shared_ptr<AacKodierer> k = std::move(m_kodierer);
    if (!k) co_return;
    // Flush and trailer after every block queued before, on the encoder's thread.
    co_await mitAbbruch(QtConcurrent::run(&m_arbeiter, [k] { k->abschliessen(); }), m_ende.abbruch());
}

void LinuxTonaufnahme::abbrechen() {
    anhalten();
    // Blocks already queued are still written, since their tasks hold the encoder; the last holder
    // releases it.
    m_kodierer.reset();
}
