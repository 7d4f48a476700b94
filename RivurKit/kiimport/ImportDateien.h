#pragma once

#include "kiimport/ImportSaetze.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Files from the desktop for an AI import: dropped, picked or handed to the application.
namespace ImportDateien {

// The media type of a file name by its extension alone; "application/octet-stream" when the
// extension is missing or unknown.
QString medienTyp(const QString& name);
// Whether the path names a regular file (links followed); cheap, opens nothing.
bool istDatei(const QString& pfad);
// The whole file under its last path component; nothing for anything but a readable regular
// file (a folder, a pipe or a device is never opened for reading).
std::optional<ImportDatei> lesen(const QString& pfad);
// Every readable file of the list, in its order.
QList<ImportDatei> alleLesen(const QStringList& pfade);
// A picked photo: "Foto-NN" with the extension of its content's type, and that type; nothing
// when the bytes are no image.
std::optional<ImportDatei> foto(int position, const QByteArray& daten);
// The photos of a pick, at most 60, numbered by their place in the pick; unreadable ones are
// left out without giving their number to another.
QList<ImportDatei> fotosLesen(const QStringList& pfade);
static constexpr int fotosHoechstens = 60;

}  // namespace ImportDateien
