#include "bereiche/unterlagen/TonSpieler.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>

#include <limits>

namespace {

// Qt's GStreamer backend crashes on a machine without GStreamer's base plugins; the FFmpeg
// backend ships with Qt Multimedia itself. A backend the user chose stays.
bool backendGewaehlt() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return true;
}

}  // namespace

QtTonSpieler::QtTonSpieler()
    : m_gewaehlt(backendGewaehlt()),
      m_spieler(std::make_unique<QMediaPlayer>()),
      m_ausgabe(std::make_unique<QAudioOutput>()) {
    m_spieler->setAudioOutput(m_ausgabe.get());
    QObject::connect(m_spieler.get(), &QMediaPlayer::durationChanged, m_spieler.get(), [this](qint64 ms) {
        if (ms > 0 && dauerBekannt) dauerBekannt(double(ms) / 1000.0);
    });
}

QtTonSpieler::~QtTonSpieler() {
    m_spieler->stop();
    m_spieler->setAudioOutput(nullptr);
}

void QtTonSpieler::setzeQuelle(const QUrl& adresse) { m_spieler->setSource(adresse); }
void QtTonSpieler::spielen() { m_spieler->play(); }
void QtTonSpieler::pausieren() { m_spieler->pause(); }
double QtTonSpieler::position() const { return double(m_spieler->position()) / 1000.0; }

double QtTonSpieler::dauer() const {
    const qint64 ms = m_spieler->duration();
    return ms > 0 ? double(ms) / 1000.0 : std::numeric_limits<double>::quiet_NaN();
}

void QtTonSpieler::zumAnfang() { m_spieler->setPosition(0); }

bool QtTonSpieler::ausgabeVorhanden() {
    backendGewaehlt();
    return !QMediaDevices::defaultAudioOutput().isNull();
}

TonSpielerFabrik QtTonSpieler::fabrik() {
    return [] { return std::make_unique<QtTonSpieler>(); };
}
