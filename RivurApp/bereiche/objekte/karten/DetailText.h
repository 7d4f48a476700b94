#pragma once

#include "design/Beschriftung.h"

// A text of the listing page in its font and colour, with its object name where it has one.
inline Beschriftung* detailText(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                                const QString& name = {}) {
    auto* l = new Beschriftung(t, std::move(schrift), farbe, eltern);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}
