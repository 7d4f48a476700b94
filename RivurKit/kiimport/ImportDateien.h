#pragma once

#include "kern/FremdeDatei.h"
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
// The largest file handed to an import, and the largest picked photo.
inline constexpr qint64 grenze = 100 * 1024 * 1024;
// The most that files handed over together (a pick, a drop, a hand-over, a delivery) may hold.
inline constexpr qint64 gesamtGrenze = 500 * 1024 * 1024;
// "zu groß (zusammen mehr als 500 MB)": a file that would take the files read together past it.
QString zusammenZuGrossGrund(qint64 gesamt = gesamtGrenze);

// Files read together: each within its own limit, all of them within `gesamt`. A file that
// would take them past it is refused before it is read ("„Name“ ist zu groß (zusammen mehr als
// 500 MB).").
class Zusammen {
public:
    explicit Zusammen(qint64 gesamt = gesamtGrenze) : m_gesamt(gesamt), m_rest(gesamt) {}
    FremdeDatei::Gelesen lesen(const QString& pfad, qint64 grenze);
    FremdeDatei::Gelesen lesenIn(int ordner, const QString& name, qint64 grenze);

private:
    FremdeDatei::Gelesen anrechnen(FremdeDatei::Gelesen g, const QString& name, qint64 grenze);
    qint64 m_gesamt, m_rest;
};
// The whole file under its last path component, read by `FremdeDatei` (links followed, since
// the user chose the path); nothing for anything but a regular file of at most `grenze` bytes,
// `fehler` then holds the German sentence and `grund` the reason ("zu groß (mehr als 100 MB)").
std::optional<ImportDatei> lesen(const QString& pfad, QString* fehler = nullptr, QString* grund = nullptr);
// The files of a pick, a drop or a hand-over: the readable ones in their order, and a refusal
// (the file's name and the reason) for every other one; all of them within `gesamtGrenze`.
struct Gelesen {
    QList<ImportDatei> dateien;
    QList<ImportAnmeldung::Abgelehnt> abgelehnt;
};
Gelesen alleLesen(const QStringList& pfade);
// A picked photo: "Foto-NN" with the extension of its content's type, and that type; nothing
// when the bytes are no image.
std::optional<ImportDatei> foto(int position, const QByteArray& daten);
// The photos of a pick, at most 60 within `gesamtGrenze`, numbered by their place in the pick;
// unreadable ones are left out (refused) without giving their number to another.
Gelesen fotosLesen(const QStringList& pfade);
static constexpr int fotosHoechstens = 60;

}  // namespace ImportDateien
