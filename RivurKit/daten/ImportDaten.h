#pragma once

#include "kern/Abbruch.h"
#include "kiimport/ImportSaetze.h"
#include "kiimport/WebsiteFund.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The server-side AI import of a listing. Staged file import: importAnmelden once,
// importDateiHochladen per accepted file (at its storagePath), importUploadsMelden with the
// uploaded indexes, importAnstossen, then importJobLesen until ImportJob::istFertig;
// importAbbrechen when the agent cancels. The link and website imports use importSofort
// (after websiteDurchsuchen for a website). Failures are RivurFehler; nothing retries.
class ImportDaten {
public:
    virtual ~ImportDaten() = default;

    virtual QCoro::Task<ImportAnmeldung> importAnmelden(QList<ImportDatei> dateien, Abbruch abbruch) = 0;
    // Replaces an object already stored at the path, so a retried upload succeeds.
    virtual QCoro::Task<void> importDateiHochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> importUploadsMelden(QString jobID, QList<qint64> indizes, Abbruch abbruch) = 0;
    // Never fails: the outcome is learnt only by reading the job.
    virtual QCoro::Task<void> importAnstossen(QString jobID, Abbruch abbruch) = 0;
    // Best effort; never fails.
    virtual QCoro::Task<void> importAbbrechen(QString jobID, Abbruch abbruch) = 0;
    // The job's state row; absent for an unknown id.
    virtual QCoro::Task<std::optional<ImportJob>> importJobLesen(QString jobID, Abbruch abbruch) = 0;
    // The address as typed; sent as linkBereinigt gives it.
    virtual QCoro::Task<WebsiteFund> websiteDurchsuchen(QString adresse, Abbruch abbruch) = 0;
    // One listing page imported in one call; the job is already final.
    virtual QCoro::Task<ImportJob> importSofort(QString link, Abbruch abbruch) = 0;
};
