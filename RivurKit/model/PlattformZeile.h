#pragma once

#include "kern/json/JSONWert.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// One row of "portal_syndications" for a listing, as the archive-and-delete sheet reads it.
struct PlattformZeile {
    QString portalID;
    std::optional<QString> status;
    std::optional<QString> externeID;
    std::optional<QString> zuletztUebertragen;  // the server's text, not read as a date

    // The columns the live source asks for.
    static inline const QString spalten =
        QStringLiteral("listing_id,portal_id,status,external_listing_id,last_synced_at");

    // Throws Dekodierfehler.
    static PlattformZeile lesen(const JSONWert& wert, const QString& pfad = {});
    static QList<PlattformZeile> listeAus(const JSONWert& wert);

    // Portal id -> display name.
    static const QMap<QString, QString>& portalNamen();
    // Display names of the portals on which at least one row is live, sorted by id, no repeats.
    static QStringList aktivePortale(const QList<PlattformZeile>& zeilen);
    bool istLive() const;

    bool operator==(const PlattformZeile&) const = default;
};

size_t qHash(const PlattformZeile& zeile, size_t seed = 0) noexcept;

// The outcome of deleting one listing.
enum class LoeschErgebnis { papierkorb, geloescht };
