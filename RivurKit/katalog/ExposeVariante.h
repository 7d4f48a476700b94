/*
 * Holds the four texts of one layout and reads them from a JSON object.
 */
#pragma once

#include "kern/json/JSONKit.h"

// One exposé layout.
struct ExposeVariante {
    QString key;
    QString variante;
    QString titel;
    QString beschreibung;

    // All four keys are required texts.
    static ExposeVariante lesen(const JSONLeser& l) {
        // Filled by position: reordering the members without this list would silently swap texts.
        return {l.text(QStringLiteral("key")), l.text(QStringLiteral("variante")), l.text(QStringLiteral("titel")),
                l.text(QStringLiteral("beschreibung"))};
    }
    friend bool operator==(const ExposeVariante&, const ExposeVariante&) = default;
};
