#pragma once

#include "kern/json/JSONWert.h"

#include <QString>
#include <QStringList>

#include <optional>

// One row of "portal_syndications": where a listing stands on one portal in one variant.
// Timestamps stay the backend's text; rules read them with RivurDatum::lesen when they compare.
struct PortalSyndikation {
    QString id;
    std::optional<QString> listing_id;
    QString portal_id;
    std::optional<QString> status;       // "draft", "queued", "published", "error", "removed" or another text
    std::optional<QString> variant_key;  // absent means "standard"
    std::optional<QString> external_listing_id;
    std::optional<QString> last_synced_at;
    std::optional<JSONWert> error_details;  // any JSON value but null
    std::optional<QString> updated_at;

    // "id" and "portal_id" are required texts, every other key may be missing or null; a value
    // of the wrong type fails. Unknown keys are ignored. Throws Dekodierfehler.
    static PortalSyndikation lesen(const JSONWert& wert, const QString& pfad = {});
    // A list read in one piece: one bad row fails it.
    static QList<PortalSyndikation> listeLesen(const JSONWert& wert);
    // "id" and "portal_id" always, the optional keys only when present.
    JSONWert json() const;

    friend bool operator==(const PortalSyndikation&, const PortalSyndikation&) = default;
};

size_t qHash(const PortalSyndikation& s, size_t seed = 0) noexcept;

// What one publish run does: the portal ids to create on, to update and to withdraw from,
// each in the order of the portal list it came from.
struct PortalPlan {
    QStringList neu;
    QStringList aktualisieren;
    QStringList zurueckziehen;

    bool istLeer() const { return neu.isEmpty() && aktualisieren.isEmpty() && zurueckziehen.isEmpty(); }

    // All three keys are required lists of texts. Throws Dekodierfehler.
    static PortalPlan lesen(const JSONWert& wert, const QString& pfad = {});
    JSONWert json() const;

    friend bool operator==(const PortalPlan&, const PortalPlan&) = default;
};

size_t qHash(const PortalPlan& plan, size_t seed = 0) noexcept;
