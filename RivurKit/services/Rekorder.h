#pragma once

#include "kern/Aufgaben.h"
#include "kern/Medien.h"
#include "kern/Uhr.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// One audio recorder of a screen: records one spoken memo into a private file of its own, shows
// its time and level ten times a second and hands the accepted recording over as bytes. The file
// is removed once read, and when the recorder stops or goes.
class Rekorder : public QObject {
    Q_OBJECT
public:
    // `zuKurz` is the message for a recording shorter than `mindestens` seconds.
    Rekorder(std::unique_ptr<Tonaufnahme> aufnahme, Uhr& uhr, QString zuKurz, double mindestens,
             QObject* eltern = nullptr);
    ~Rekorder() override;

    static constexpr double hoechstens = 600;
    static constexpr std::chrono::milliseconds takt{100};
    // Every start that does not get a recording going, a machine without audio input included.
    static inline const QString startFehler = QStringLiteral("Die Aufnahme ließ sich nicht starten.");

    bool nimmtAuf() const { return m_nimmtAuf; }
    double dauer() const { return m_dauer; }
    double pegel() const { return m_pegel; }
    const std::optional<QByteArray>& aufnahme() const { return m_aufnahme; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    // The file of the running recording (empty when none runs).
    const QString& datei() const { return m_datei; }

    // The media module's capture; without the module a stand-in whose every start fails with
    // the module's sentence.
    static std::unique_ptr<Tonaufnahme> modulAufnahme(Medien* medien = Medien::modul());

    // 10^(dB/40), held between 0.08 and 1.
    static double pegelAus(double db);

    // Starts a recording; a failure is only the message (an earlier recording stays).
    void starten();
    // Ends the recording and accepts it when it is long enough; the file is finished off the main
    // thread, read and removed. Ends with Abgebrochen when the recorder goes meanwhile.
    QCoro::Task<void> beenden(Abbruch abbruch = {});
    // Aborts a running recording; nothing is kept.
    void stoppen();

signals:
    void geaendert();

private:
    QCoro::Task<void> ticken(Abbruch abbruch);
    void dateiWeg();

    std::unique_ptr<Tonaufnahme> m_ton;
    Uhr& m_uhr;
    QString m_zuKurz;
    double m_mindestens;
    bool m_nimmtAuf = false;
    double m_dauer = 0;
    double m_pegel = 0;
    std::optional<QByteArray> m_aufnahme;
    std::optional<QString> m_meldung;
    QString m_datei;
    std::shared_ptr<AbbruchQuelle> m_takt;
    AufgabenBereich m_aufgaben{this};
};
