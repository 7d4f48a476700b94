#pragma once

#include "kern/json/JSONWert.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// The records of the server-side AI import of a listing: the files handed to an import, the
// registration answer, the job's state row and the open questions of the AI. Readers are
// strict on types; unknown keys are ignored and a missing or null optional member is absent.

// One file handed to an import; `id` is new for every file made.
struct ImportDatei {
    ImportDatei(QString name, QString typ, QByteArray daten)
        : id(QUuid::createUuid()), name(std::move(name)), typ(std::move(typ)), daten(std::move(daten)) {}

    QUuid id;
    QString name;
    QString typ;  // media type
    QByteArray daten;

    friend bool operator==(const ImportDatei&, const ImportDatei&) = default;
};

size_t qHash(const ImportDatei& datei, size_t seed = 0) noexcept;

// The server's answer to registering a job.
struct ImportAnmeldung {
    // One accepted file with its upload place.
    struct Datei {
        qint64 idx = 0;
        QString name;
        std::optional<qint64> size;
        QString storagePath;
        std::optional<QString> rolle;

        static Datei lesen(const JSONWert& json, const QString& pfad = {});
        friend bool operator==(const Datei&, const Datei&) = default;
    };

    // One refused file with the server's reason.
    struct Abgelehnt {
        QString name;
        QString grund;

        static Abgelehnt lesen(const JSONWert& json, const QString& pfad = {});
        friend bool operator==(const Abgelehnt&, const Abgelehnt&) = default;
    };

    QString jobId;
    QList<Datei> dateien;
    std::optional<QList<Abgelehnt>> abgelehnt;

    static ImportAnmeldung lesen(const JSONWert& json, const QString& pfad = {});

    // One entry per registered file, in registration order: the local file whose bytes are
    // uploaded for it (same name and, when registered, the same size; else the same name
    // whatever its size), each local file used once; absent when none is left.
    static QList<std::optional<ImportDatei>> dateienZuordnen(const QList<Datei>& dateien,
                                                             const QList<ImportDatei>& lokal);
};

size_t qHash(const ImportAnmeldung::Datei& datei, size_t seed = 0) noexcept;
size_t qHash(const ImportAnmeldung::Abgelehnt& abgelehnt, size_t seed = 0) noexcept;

// An open question of the AI about one listing field.
struct ImportRueckfrage {
    QString field;
    QString question;
    std::optional<QString> suggestion;
    std::optional<QString> severity;  // "must" weighs most

    static ImportRueckfrage lesen(const JSONWert& json, const QString& pfad = {});
    friend bool operator==(const ImportRueckfrage&, const ImportRueckfrage&) = default;
};

size_t qHash(const ImportRueckfrage& frage, size_t seed = 0) noexcept;

// The state of a job: a row of "import_jobs", or built from a one-call import's answer.
struct ImportJob {
    // The answer of a one-call import; every member optional.
    struct Antwort {
        std::optional<QString> status;
        std::optional<QUuid> resultListingId;
        std::optional<JSONWert> normalizedListing;
        std::optional<JSONWert> extractedFields;
        std::optional<JSONWert> blockers;
        std::optional<JSONWert> softWarnings;
        std::optional<JSONWert> openQuestions;

        static Antwort lesen(const JSONWert& json, const QString& pfad = {});
    };

    QString status;
    std::optional<qint64> dateienFertig;
    std::optional<qint64> dateienGesamt;
    std::optional<QUuid> ergebnisObjekt;
    std::optional<JSONWert> normalisiert;
    std::optional<JSONWert> entscheidung;
    std::optional<JSONWert> parser;
    std::optional<JSONWert> fehlerDetails;

    // The columns of "import_jobs" a row is read from, in this order.
    static const QStringList& spalten();

    static ImportJob lesen(const JSONWert& json, const QString& pfad = {});
    // A one-call answer in the shape of a finished job: "completed" with a created listing,
    // else "review_needed". Throws Dekodierfehler when the bytes are no readable answer.
    static ImportJob ausSofortAntwort(const QByteArray& bytes);

    // Whether the status is terminal ("completed", "review_needed", "failed").
    bool istFertig() const;
    // The error sentence of a failed job; absent for every other status.
    std::optional<QString> fehlerText() const;
    // The extracted listing fields: the normalised ones, else the parser's.
    JSONWert::Objekt felder() const;
    // The AI's open questions; empty when any of them does not read.
    QList<ImportRueckfrage> rueckfragen() const;
    // Reasons that block creating the listing ("hardBlockers", else "blockers").
    QStringList blocker() const;
    QStringList warnungen() const;
};
