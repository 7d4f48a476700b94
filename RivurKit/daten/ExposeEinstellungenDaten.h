#pragma once

#include "expose/ExposeEinstellungen.h"
#include "kern/Abbruch.h"
#include "model/Checkliste.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The active office's exposé settings: read, save the edited settings, save the watermark,
// save the checklist template, upload an image for them. Fails with RivurFehler; no office is
// keinZugriff before any request.
class ExposeEinstellungenDaten {
public:
    virtual ~ExposeEinstellungenDaten() = default;

    virtual QCoro::Task<ExposeEinstellungen> exposeEinstellungenLaden(Abbruch abbruch) = 0;
    virtual QCoro::Task<void> exposeEinstellungenSpeichern(ExposeEinstellungen einstellungen, Abbruch abbruch) = 0;
    // `konfiguration` is the watermark as its own coding writes it.
    virtual QCoro::Task<void> wasserzeichenSpeichern(bool an, std::optional<QString> logoPfad, JSONWert konfiguration,
                                                     Abbruch abbruch) = 0;
    virtual QCoro::Task<void> checklistenVorlageSpeichern(QList<CheckEintrag> eintraege, Abbruch abbruch) = 0;
    // The storage path of the uploaded file.
    virtual QCoro::Task<QString> exposeDateiHochladen(QByteArray daten, QString ordner, QString endung, QString typ,
                                                      Abbruch abbruch) = 0;

    static inline const QString keinRecht =
        QStringLiteral("Die Einstellungen wurden nicht gespeichert. Dir fehlt in diesem Büro das Recht dazu.");
};
