#pragma once

#include <QFont>
#include <QString>

// A wrapped text whose word is longer than a line: word wrap leaves such a word running past the
// edge, where it is cut. The lines word wrap makes of `text` at `platz`, each that is too wide
// ended with "…" at the edge, joined by line breaks; the text itself when every word fits. The
// label (`Beschriftung`) and the selectable message text (`MarkierText`) draw this instead.
namespace WortKuerzen {

QString gekuerzt(const QString& text, const QFont& schrift, int platz);

}  // namespace WortKuerzen
