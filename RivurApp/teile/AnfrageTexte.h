#pragma once

#include "model/Anfrage.h"

#include <QString>

// What an inquiry's row shows of the texts that came from outside: cleaned of what reorders or
// hides text (`Text::zeigbar`) and cut to what a row can show, so that a message of megabytes
// costs a row no more than a short one. Made once per inquiry where the rows keep it.
struct AnfrageTexte {
    // A row shows one line of the name and two of the message: these hold more than the widest
    // row shows (about 250 characters a line).
    static constexpr qsizetype nameGrenze = 500, nachrichtGrenze = 600;

    QString name;       // or "Interessent" when none shows
    QString nachricht;  // its start with its line breaks, or "Ohne Nachricht" when there is none

    static AnfrageTexte aus(const Anfrage& a);
    friend bool operator==(const AnfrageTexte&, const AnfrageTexte&) = default;
};
