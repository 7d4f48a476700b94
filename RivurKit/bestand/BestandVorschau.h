#pragma once

#include "kern/json/JSONKit.h"
#include "kern/json/JSONWert.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// The server's preview of an OpenImmo package: how many listings its XML holds and which
// attachments it names.
struct BestandVorschau {
    // One attachment named by the XML.
    struct Anhang {
        QString pfad;  // as written in the XML
        QString ziel;  // "bild", "grundriss" or "dokument"

        static Anhang lesen(const JSONWert& json, const QString& pfad = {});
        friend bool operator==(const Anhang&, const Anhang&) = default;
    };

    qint64 objekte = 0;
    QList<Anhang> anhaenge;

    // Throws Dekodierfehler; "objekte" and "anhaenge" are required.
    static BestandVorschau lesen(const JSONWert& json, const QString& pfad = {});
    friend bool operator==(const BestandVorschau&, const BestandVorschau&) = default;
};

size_t qHash(const BestandVorschau::Anhang& anhang, size_t seed = 0) noexcept;

// One attachment stored in the bucket "expose-uploads", sent with the takeover.
struct HochgeladeneDatei {
    HochgeladeneDatei() = default;
    HochgeladeneDatei(QString pfad, std::optional<QString> typ = std::nullopt,
                      std::optional<qint64> groesse = std::nullopt)
        : pfad(std::move(pfad)), typ(std::move(typ)), groesse(groesse) {}

    QString pfad;                   // storage object path
    std::optional<QString> typ;     // media type
    std::optional<qint64> groesse;  // number of bytes

    static HochgeladeneDatei lesen(const JSONWert& json, const QString& pfad = {});
    // "pfad" always; "typ" and "groesse" only when present.
    JSONSchreiber json() const;
    friend bool operator==(const HochgeladeneDatei&, const HochgeladeneDatei&) = default;
};

size_t qHash(const HochgeladeneDatei& datei, size_t seed = 0) noexcept;

// The attachments of a takeover by their path in the XML.
using HochgeladeneDateien = QMap<QString, HochgeladeneDatei>;

// The server's answer to the takeover of a package.
struct BestandErgebnis {
    // The verdict on one listing of the XML.
    struct Objekt {
        std::optional<QString> externalId;
        std::optional<QUuid> listingId;
        QString decision;  // "ACCEPTED" marks a created listing
        QStringList warnings;
        QStringList errors;
        std::optional<qint64> bilder;

        static Objekt lesen(const JSONWert& json, const QString& pfad = {});
        bool angenommen() const { return decision == QLatin1String("ACCEPTED"); }
        friend bool operator==(const Objekt&, const Objekt&) = default;
    };

    std::optional<QString> jobId;
    QString status;
    qint64 totalParsed = 0;
    qint64 accepted = 0;
    qint64 rejected = 0;
    std::optional<qint64> skipped;
    std::optional<qint64> failed;
    std::optional<qint64> bilder;
    QList<Objekt> results;

    // Throws Dekodierfehler; a result row without "warnings" or "errors" fails the whole answer.
    static BestandErgebnis lesen(const JSONWert& json, const QString& pfad = {});
    friend bool operator==(const BestandErgebnis&, const BestandErgebnis&) = default;
};

size_t qHash(const BestandErgebnis::Objekt& objekt, size_t seed = 0) noexcept;
