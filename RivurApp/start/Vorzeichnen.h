#pragma once

#include "design/Symbole.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <thread>

// The symbol pictures a start paints before its first frame, drawn ahead on a thread of its own:
// the pictures the last start asked for are noted in a file of the cache folder, and the next start
// draws them while its window is built.
namespace Vorzeichnen {

// The notes' file in the user's cache folder.
QString datei();
// Draws the noted pictures of `datei` on a thread of its own and notes the pictures asked for from
// now on; a missing or unreadable file draws nothing.
std::jthread starten(const QString& datei);
// Writes the pictures asked for since `starten` into `datei` and stops noting; false when it
// could not be written.
bool festhalten(const QString& datei);

// The file's lines: name, width, height, colour (16 hex digits of the 64-bit colour) and pixel
// ratio, separated by tabs. A line that is not one of them, a name not in the symbol table and
// sizes beyond a screen's symbols are passed over; at most `hoechstens` pictures are read.
inline constexpr int hoechstens = 256;
QList<Symbole::Wunsch> lesen(const QByteArray& inhalt);
QByteArray schreiben(const QList<Symbole::Wunsch>& wuensche);

}  // namespace Vorzeichnen
