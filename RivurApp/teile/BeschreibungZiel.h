#pragma once

#include <QString>

// One open caption edit: the image's path, the dialog's title and placeholder, and the caption
// at opening (empty when there is none).
struct BeschreibungZiel {
    QString pfad;
    QString titel;
    QString platzhalter;
    QString text;
    bool operator==(const BeschreibungZiel&) const = default;
};
