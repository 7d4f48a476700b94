#pragma once

#include "bereiche/unterlagen/TonSpieler.h"
#include "katalog/KatalogUnterlagen.h"
#include "kern/Aufgaben.h"
#include "kern/Versprechen.h"
#include "model/ObjektUnterlagen.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class BildDaten;
class Uhr;

// The state of one audio note's row: the player (made once, when the row is first shown), play
// and pause, the position read every 0.2 s on the clock while playing, the length, and whether
// the transcript is shown. The end counts within 0.05 s of the length: the player goes back to
// the start. There is no seeking.
class TonZeileModell : public QObject {
    Q_OBJECT
public:
    static constexpr double endeToleranz = 0.05;
    static constexpr std::chrono::milliseconds takt{200};

    // Said instead of playing where the machine has no audio output: Qt's player crashes when
    // it plays into none.
    static inline const QString keineAusgabeText = QStringLiteral(
        "Dieser Rechner hat keine Tonausgabe. Schließe Lautsprecher oder Kopfhörer an, um die Notiz "
        "zu hören.");

    // `ausgabeDa` says whether the machine has an audio output (none: it has).
    TonZeileModell(Unterlage datei, std::optional<KatalogUnterlagen> katalog, BildDaten& bilder, Uhr& uhr,
                   TonSpielerFabrik fabrik, std::function<bool()> ausgabeDa = {}, QObject* eltern = nullptr);

    Uhr& uhr() const { return m_uhr; }
    ~TonZeileModell() override;

    // "m:ss", the seconds rounded half away from zero, minutes without an upper bound.
    static QString zeitText(double sekunden);

    const Unterlage& datei() const { return m_datei; }
    bool spielt() const { return m_spielt; }
    double position() const { return m_position; }
    double dauer() const { return m_dauer; }
    bool hatSpieler() const { return m_spieler != nullptr; }
    // Why the row cannot play (no player could be made, no audio output); empty while it can.
    const QString& fehler() const { return m_fehler; }
    // position / dauer, at most 1; 0 without a length.
    double fortschritt() const;
    // The position while playing or paused part-way, else the length.
    QString angezeigteZeit() const;

    std::optional<QString> transkript() const { return m_datei.transkript(); }
    bool transkriptOffen() const { return m_transkriptOffen; }
    void transkriptUmschalten();
    // The toggle's title; empty without the catalog section.
    QString transkriptTitel() const;

    // Makes the player once (the row is shown); a second call while it runs waits for it.
    QCoro::Task<void> vorbereiten();
    QCoro::Task<void> umschalten();
    // The row left the display: the sound stops.
    void entfernt();

    void vorbereitenStarten();
    void umschaltenStarten();

signals:
    void geaendert();

private:
    QCoro::Task<void> bereiten();
    void setzeSpielt(bool an);
    QCoro::Task<void> beobachten(Abbruch abbruch);
    void ablesen();

    Unterlage m_datei;
    std::optional<KatalogUnterlagen> m_katalog;
    BildDaten& m_bilder;
    Uhr& m_uhr;
    TonSpielerFabrik m_fabrik;
    std::function<bool()> m_ausgabeDa;
    std::unique_ptr<TonSpieler> m_spieler;
    QString m_fehler;
    bool m_spielt = false;
    bool m_transkriptOffen = false;
    double m_position = 0;
    double m_dauer = 0;
    // The running preparation, which a second call awaits.
    std::optional<Versprechen<bool>> m_bereitung;
    AufgabenBereich m_aufgaben{this};
    std::unique_ptr<AufgabenBereich> m_wache;
};
