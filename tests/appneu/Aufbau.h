#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "daten/ImportDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Einstellungen.h"
#include "kern/RivurFehler.h"
#include "zustand/ImportModell.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>

using namespace std::chrono_literals;

// An import data source whose answers a test scripts: the registration, failures of uploads and
// reports by count, and a queue of job rows; it records what the driver sent.
class SkriptImport final : public ImportDaten {
public:
    std::function<ImportAnmeldung(const QList<ImportDatei>&)> anmeldung;
    int hochladenScheitert = 0;            // the first n uploads fail
    int meldenScheitert = 0;               // the first n reports of all files fail
    QList<std::optional<ImportJob>> jobs;  // one per read; the last stays
    std::optional<ImportJob> sofort;

    QList<QList<ImportDatei>> angemeldet;
    QStringList hochgeladen;
    QList<QList<qint64>> gemeldet;
    QStringList angestossen, abgebrochen;
    int gelesen = 0;

    QCoro::Task<ImportAnmeldung> importAnmelden(QList<ImportDatei> dateien, Abbruch) override {
        angemeldet.append(dateien);
        if (!anmeldung) throw RivurFehler::server(std::nullopt, QStringLiteral("Zu viele Dateien."));
        co_return anmeldung(dateien);
    }
    QCoro::Task<void> importDateiHochladen(QString pfad, QByteArray, QString, Abbruch) override {
        hochgeladen.append(pfad);
        if (hochladenScheitert > 0) {
            --hochladenScheitert;
            throw RivurFehler::keinNetz();
        }
        co_return;
    }
    QCoro::Task<void> importUploadsMelden(QString, QList<qint64> indizes, Abbruch) override {
        gemeldet.append(indizes);
        if (indizes.size() != 1 && meldenScheitert > 0) {
            --meldenScheitert;
            throw RivurFehler::keinNetz();
        }
        co_return;
    }
    QCoro::Task<void> importAnstossen(QString jobID, Abbruch) override {
        angestossen.append(jobID);
        co_return;
    }
    QCoro::Task<void> importAbbrechen(QString jobID, Abbruch) override {
        abgebrochen.append(jobID);
        co_return;
    }
    QCoro::Task<std::optional<ImportJob>> importJobLesen(QString, Abbruch) override {
        ++gelesen;
        if (jobs.isEmpty()) co_return std::nullopt;
        co_return jobs.size() > 1 ? jobs.takeFirst() : jobs.first();
    }
    QCoro::Task<WebsiteFund> websiteDurchsuchen(QString, Abbruch) override { co_return WebsiteFund{}; }
    QCoro::Task<ImportJob> importSofort(QString, Abbruch) override {
        if (!sofort) throw RivurFehler::keinNetz();
        co_return *sofort;
    }
};

inline ImportJob job(const QString& status) {
    ImportJob j;
    j.status = status;
    return j;
}

// A registration answer for every file, "import/<n>" as storage path.
inline ImportAnmeldung alleAngenommen(const QList<ImportDatei>& dateien) {
    ImportAnmeldung a;
    a.jobId = QStringLiteral("job-1");
    for (qsizetype i = 0; i < dateien.size(); ++i)
        a.dateien.append({i, dateien.at(i).name, dateien.at(i).daten.size(), QStringLiteral("import/%1").arg(i), {}});
    return a;
}

inline ImportDatei pdf(const QString& name = QStringLiteral("Exposé.pdf")) {
    return ImportDatei(name, QStringLiteral("application/pdf"), QByteArrayLiteral("%PDF-1.4\n%%EOF\n"));
}

// The import driver on a scripted or the demo data source, a test clock and settings of its own.
struct ImportAufbau {
    explicit ImportAufbau(const QString& name, bool demo = false)
        : einstellungen(testOrdner() + QStringLiteral("/import-") + name + QStringLiteral(".json")),
          modell(ImportModell::Teile{
              demo ? static_cast<ImportDaten&>(dienste.dienste().kiImport) : static_cast<ImportDaten&>(skript), uhr,
              einstellungen, [this] { return nutzer; }}) {}

    TestUhr uhr;
    DemoBestand bestand{uhr, 0ms, uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    SkriptImport skript;
    Einstellungen einstellungen;
    std::optional<QUuid> nutzer = QUuid::fromString(QStringLiteral("{6a1f4b0e-3c2d-4e5f-8a9b-0c1d2e3f4a5b}"));
    ImportModell modell;

    void vor(std::chrono::milliseconds dauer = 0ms) {
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
        uhr.vorstellen(dauer);
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    }
    // Moves on in steps until the import no longer runs (at most `hoechstens`).
    void bisFertig(std::chrono::milliseconds schritt = 500ms, int hoechstens = 100) {
        for (int i = 0; i < hoechstens && (modell.laeuftGerade() || modell.aufgabe()); ++i) vor(schritt);
    }
    std::optional<QString> gemerkt() { return modell.gemerkterJob(nutzer); }
};
