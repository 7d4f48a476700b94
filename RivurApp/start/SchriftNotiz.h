#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What the last start learnt of the system family's faces (`RivurSchrift::ohneZwischenstufe`),
// noted in the user's cache folder: the next start knows it before fontconfig is read and its
// first widgets ask for their fonts.
namespace SchriftNotiz {

// The note's file in the user's cache folder.
QString datei();
// The file's one line: the system family as the platform names it, a tab, 1 or 0. The noted answer
// for `familie`, or none when the content is not such a line or names another family.
std::optional<bool> lesen(const QByteArray& inhalt, const QString& familie);
QByteArray schreiben(const QString& familie, bool ohneZwischenstufe);
// Sets `RivurSchrift::ohneZwischenstufe` from the note in `datei` for the current system family;
// a missing, unreadable or other family's note leaves it unset.
void anwenden(const QString& datei);
// Asks the font database (only once fontconfig is read), sets `RivurSchrift::ohneZwischenstufe`
// for the fonts made from now on and writes the note; false when it could not be written.
bool festhalten(const QString& datei);

}  // namespace SchriftNotiz
