#pragma once

#include "kern/json/JSONWert.h"
#include "portale/ObjektPortalRegeln.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

// The answer to an ImmoScout24 action. A refusal of the portal arrives as an answer too; only
// `geprueft` turns it into an error.
struct Is24Antwort {
    std::optional<bool> success;
    std::optional<QString> externalListingId;  // a numeric id arrives as its decimal text
    std::optional<ObjektPortalRegeln::Is24Fotos> fotos;
    std::optional<QString> meldung;
    std::optional<JSONWert> error_details;
    std::optional<JSONWert> is24_response;
    std::optional<qint64> is24_status;
    std::optional<QString> error;

    // Lenient: the answer must be an object (else Dekodierfehler); a key whose value does not
    // read is absent.
    static Is24Antwort lesen(const JSONWert& wert);
    // The answer unchanged, or the refusal it carries as RivurFehler::server without code.
    Is24Antwort geprueft(const QString& aktion) const;
    friend bool operator==(const Is24Antwort&, const Is24Antwort&) = default;
};

// The answer to a push to a file portal.
struct DateiAntwort {
    std::optional<bool> success;
    std::optional<QStringList> fehlendeBilder;
    std::optional<QString> hinweis;
    std::optional<QString> error;

    // Every key may be missing or null; a value of another type fails the answer.
    static DateiAntwort lesen(const JSONWert& wert);
    friend bool operator==(const DateiAntwort&, const DateiAntwort&) = default;
};

// Whether the agent's contact data changed since the listing went to one file portal.
struct PortalKontaktPruefung {
    bool geaendert = false;
    QStringList felder;

    // Both keys required.
    static PortalKontaktPruefung lesen(const JSONWert& wert, const QString& pfad = {});
    // The answer's "portale" (missing or null: empty).
    static QHash<QString, PortalKontaktPruefung> portaleLesen(const JSONWert& antwort);
    friend bool operator==(const PortalKontaktPruefung&, const PortalKontaktPruefung&) = default;
};
size_t qHash(const PortalKontaktPruefung& p, size_t seed = 0) noexcept;

// The release of a listing was refused because required details are missing.
class PflichtangabenFehlen : public std::exception {
public:
    explicit PflichtangabenFehlen(QStringList fehlend) : fehlend(std::move(fehlend)) {}
    QStringList fehlend;  // as the server names them; may be empty
    const char* what() const noexcept override { return "Pflichtangaben fehlen"; }
    bool operator==(const PflichtangabenFehlen& o) const { return fehlend == o.fehlend; }
};

// The portal refused a placement.
class PlatzierungAbgelehnt : public std::exception {
public:
    PlatzierungAbgelehnt(QString meldung, std::optional<std::optional<QString>> bestaetigt)
        : meldung(std::move(meldung)), bestaetigt(std::move(bestaetigt)) {}
    QString meldung;
    // Not given; given as none (no placement in force); or given as the placement in force.
    std::optional<std::optional<QString>> bestaetigt;

    // From the refusal's status and body: "error" as the message (else "ImmoScout24 hat
    // abgelehnt (<status>)."), "placement" as the confirmed placement.
    static PlatzierungAbgelehnt aus(int status, const QByteArray& koerper);
    const char* what() const noexcept override { return "Platzierung abgelehnt"; }
    bool operator==(const PlatzierungAbgelehnt& o) const { return meldung == o.meldung && bestaetigt == o.bestaetigt; }
};
