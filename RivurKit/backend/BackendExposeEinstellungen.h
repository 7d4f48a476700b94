#pragma once

#include "daten/ExposeEinstellungenDaten.h"

#include <QUuid>

class Backend;

// The office's exposé settings live: the table "expose_settings" (read through the offline
// store under "expose-einstellungen"; every save updates the office's row or creates it) and
// the bucket "expose-uploads".
class BackendExposeEinstellungen final : public ExposeEinstellungenDaten {
public:
    explicit BackendExposeEinstellungen(Backend& backend) : m_backend(backend) {}

    QCoro::Task<ExposeEinstellungen> exposeEinstellungenLaden(Abbruch abbruch) override;
    QCoro::Task<void> exposeEinstellungenSpeichern(ExposeEinstellungen einstellungen, Abbruch abbruch) override;
    QCoro::Task<void> wasserzeichenSpeichern(bool an, std::optional<QString> logoPfad, JSONWert konfiguration,
                                             Abbruch abbruch) override;
    QCoro::Task<void> checklistenVorlageSpeichern(QList<CheckEintrag> eintraege, Abbruch abbruch) override;
    QCoro::Task<QString> exposeDateiHochladen(QByteArray daten, QString ordner, QString endung, QString typ,
                                              Abbruch abbruch) override;

    // folder/office/<milliseconds>-<random>.<extension>: two uploads in one millisecond never
    // share a name.
    static QString dateiPfad(const QString& ordner, QUuid buero, qint64 millisekunden, const QString& endung);

private:
    QCoro::Task<void> ablegen(JSONWert::Objekt werte, Abbruch abbruch);

    Backend& m_backend;
};
