#pragma once

#include "kern/json/JSONWert.h"

#include <QString>

// One field a portal still needs before the listing can go there: the data key of the field
// and its German label.
struct PortalLuecke {
    QString feld;
    QString label;

    // Both keys are required texts; throws Dekodierfehler otherwise.
    static PortalLuecke lesen(const JSONWert& wert, const QString& pfad = {});
    JSONWert json() const;

    bool operator==(const PortalLuecke&) const = default;
};

size_t qHash(const PortalLuecke& luecke, size_t seed = 0) noexcept;
