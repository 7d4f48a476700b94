#pragma once

#include "kern/json/JSONKit.h"

#include <QString>
#include <QUuid>

#include <optional>

// A saved text block of the office, a row of "listing_text_templates". Read from JSON only.
struct Textbaustein {
    QUuid id;
    QString topf;  // the group of text fields the block is for
    QString titel;
    QString text;  // light text markup
    qint64 reihenfolge = 0;
    std::optional<QString> erstellt;  // as the server sent it, not parsed

    // Throws Dekodierfehler when a required key is missing or of the wrong type.
    static Textbaustein lesen(const JSONWert& json, const QString& pfad = {});

    // One line of at most 60 UTF-16 units: the first line with content of the plain text,
    // without a list marker, cut with "…" when longer.
    static QString vorschau(const QString& text);
    // The field's new text: the trimmed block text alone when replacing, otherwise appended
    // after an empty line to the field text without its trailing white space.
    static QString einsetzen(const QString& baustein, const std::optional<QString>& feld, bool ersetzen);
    // The text holds something besides white space.
    static bool feldHatText(const std::optional<QString>& feld);

    friend bool operator==(const Textbaustein&, const Textbaustein&) = default;
};
