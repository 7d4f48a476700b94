#pragma once

#include "daten/ImportDaten.h"

class Backend;

// The AI import live: the server function "ai-expose-intake" (registration, start, one-call
// import), the bucket "expose-uploads", the procedures "import_uploads_gemeldet" and
// "import_job_abbrechen", the table "import_jobs" and the server function "crawl-website".
class BackendImport final : public ImportDaten {
public:
    explicit BackendImport(Backend& backend) : m_backend(backend) {}

    QCoro::Task<ImportAnmeldung> importAnmelden(QList<ImportDatei> dateien, Abbruch abbruch) override;
    QCoro::Task<void> importDateiHochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) override;
    QCoro::Task<void> importUploadsMelden(QString jobID, QList<qint64> indizes, Abbruch abbruch) override;
    QCoro::Task<void> importAnstossen(QString jobID, Abbruch abbruch) override;
    QCoro::Task<void> importAbbrechen(QString jobID, Abbruch abbruch) override;
    QCoro::Task<std::optional<ImportJob>> importJobLesen(QString jobID, Abbruch abbruch) override;
    QCoro::Task<WebsiteFund> websiteDurchsuchen(QString adresse, Abbruch abbruch) override;
    QCoro::Task<ImportJob> importSofort(QString link, Abbruch abbruch) override;

    // The multipart body of a one-call import with its boundary ("rivur-" and an upper-case UUID).
    struct Formular {
        QByteArray grenze;
        QByteArray koerper;
    };
    static Formular sofortFormular(const QString& link);

private:
    Backend& m_backend;
};
