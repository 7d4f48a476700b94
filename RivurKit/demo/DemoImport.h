#pragma once

#include "daten/ImportDaten.h"
#include "demo/DemoBestand.h"

#include <QDateTime>

#include <functional>

// The AI import in demo mode: nothing is analysed. A process-wide table keeps each job's start
// and file count; its stage follows from the time since then, and after five seconds it
// answers one fixed result for review. A website scan answers a fixed office website.
class DemoImport final : public ImportDaten {
public:
    // `langsam` is asked at every job query (the setting "RivurImportLangsam" by default).
    explicit DemoImport(DemoBestand& bestand, std::function<bool()> langsam = {});

    QCoro::Task<ImportAnmeldung> importAnmelden(QList<ImportDatei> dateien, Abbruch abbruch) override;
    QCoro::Task<void> importDateiHochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) override;
    QCoro::Task<void> importUploadsMelden(QString jobID, QList<qint64> indizes, Abbruch abbruch) override;
    QCoro::Task<void> importAnstossen(QString jobID, Abbruch abbruch) override;
    QCoro::Task<void> importAbbrechen(QString jobID, Abbruch abbruch) override;
    QCoro::Task<std::optional<ImportJob>> importJobLesen(QString jobID, Abbruch abbruch) override;
    QCoro::Task<WebsiteFund> websiteDurchsuchen(QString adresse, Abbruch abbruch) override;
    QCoro::Task<ImportJob> importSofort(QString link, Abbruch abbruch) override;

    static constexpr std::chrono::milliseconds websiteDauer{1500};
    static constexpr std::chrono::milliseconds linkDauer{2000};

    // The state of a job `sekunden` after its start with `dateien` files.
    static ImportJob jobNach(double sekunden, qint64 dateien, bool langsam);
    static WebsiteFund website();

private:
    struct Lauf {
        QDateTime start;
        qint64 dateien = 0;
    };
    static Gesperrt<QHash<QString, Lauf>>& laeufe();

    DemoBestand& m_bestand;
    std::function<bool()> m_langsam;
};
