#pragma once

#include <QUrl>

#include <functional>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

// The player an audio row plays through: a source, play and pause, the position and the length
// in seconds (not a finite number while unknown), and back to the start. No seeking otherwise.
class TonSpieler {
public:
    virtual ~TonSpieler() = default;
    virtual void setzeQuelle(const QUrl& adresse) = 0;
    virtual void spielen() = 0;
    virtual void pausieren() = 0;
    virtual double position() const = 0;
    virtual double dauer() const = 0;
    virtual void zumAnfang() = 0;
    // Called when the length becomes known.
    std::function<void(double)> dauerBekannt;
};

using TonSpielerFabrik = std::function<std::unique_ptr<TonSpieler>()>;

// QMediaPlayer with an audio output of its own.
class QtTonSpieler final : public TonSpieler {
public:
    QtTonSpieler();
    ~QtTonSpieler() override;
    void setzeQuelle(const QUrl& adresse) override;
    void spielen() override;
    void pausieren() override;
    double position() const override;
    double dauer() const override;
    void zumAnfang() override;

    // Whether the system has an audio output device at all.
    static bool ausgabeVorhanden();
    static TonSpielerFabrik fabrik();

private:
    bool m_gewaehlt;
    std::unique_ptr<QMediaPlayer> m_spieler;
    std::unique_ptr<QAudioOutput> m_ausgabe;
};
