#pragma once

#include "kiimport/ImportSaetze.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>
#include <utility>

// The share inbox: deliveries of files and links that a hand-over from outside (`rivur
// --ablegen`, run by a file manager's "Öffnen mit" while the application is closed or nobody is
// signed in) leaves for the application, which takes them one at a time into an AI import.
// One folder per delivery, named by its id, with the files and the manifest "sendung.json"
// written last; nothing is kept between calls but what is on disk.
//
// Another program writes what is read here: a manifest's names are used only as plain
// components, only regular files inside the delivery folder are read (links never followed),
// a delivery folder that is a link is removed as a link, and no removal follows a link.
namespace Eingang {

struct Sendung {
    struct Datei {
        QString name;  // unique within the delivery
        QString typ;   // media type
        friend bool operator==(const Datei&, const Datei&) = default;
    };
    QUuid id;
    QDateTime erstellt;  // when all files were written; the pick-up order
    QList<Datei> dateien;
    std::optional<QString> link;

    // Dates as seconds since 2001-01-01 00:00 UTC, the id in upper case, no "link" when none.
    JSONWert json() const;
    // Throws Dekodierfehler for a missing "id", "erstellt" or "dateien", a wrong type or a bad id.
    static Sendung lesen(const JSONWert& wert);
    friend bool operator==(const Sendung&, const Sendung&) = default;
};

// The application group's folder ("Gruppe" under the user's data folder), shared with the
// snapshot file; none without a data folder.
std::optional<QString> gruppenOrdner();
// Its "Eingang"; neither made nor checked.
std::optional<QString> ordner();

// Writes one delivery: the folder (0700, with missing parents), each file under a cleaned
// unique name, atomically, then the manifest. Throws RivurFehler when a folder or file cannot
// be written; what was written stays as an incomplete delivery.
Sendung ablegen(const QList<ImportDatei>& dateien, const std::optional<QString>& link, const QString& eingang,
                const QDateTime& jetzt = QDateTime::currentDateTimeUtc());
// The file name as stored: "/" and ":" become "-", trimmed, "Datei" in front of an empty name or
// one starting with ".".
QString bereinigt(const QString& name);
// The name made unique against `benutzt` (lower-case forms, changed in place) and
// "sendung.json": "Foto 2.jpg", "Notiz 3".
QString eindeutigerName(const QString& name, QSet<QString>& benutzt);

// A folder's age in seconds at `jetzt`: from its creation time, else (a file system that keeps
// none) its modification time, else 0.
qint64 alter(const QDateTime& erstellt, const QDateTime& geaendert, const QDateTime& jetzt);

// The largest manifest read; a larger one makes the folder an incomplete delivery.
inline constexpr qint64 manifestGrenze = 1024 * 1024;

// One delivery taken: the files that could be read (fresh ids) and a refusal for every listed
// file that could not (missing, no regular file, larger than `ImportDateien::grenze`).
struct Abgeholt {
    Sendung sendung;
    QList<ImportDatei> dateien;
    QList<ImportAnmeldung::Abgelehnt> abgelehnt;
};

// Takes at most `hoechstens` complete deliveries, oldest first, and removes their folders,
// whatever their files were: a refused file never keeps a delivery in the inbox. Every call
// first removes incomplete folders more than an hour old (by their creation, else their
// modification time). Never fails; reads files, so it belongs on a worker thread.
QList<Abgeholt> annehmen(const QString& eingang, int hoechstens, const QDateTime& jetzt);
// The same as pairs of the delivery and its readable files.
QList<std::pair<Sendung, QList<ImportDatei>>> abholen(const QString& eingang, int hoechstens, const QDateTime& jetzt);

}  // namespace Eingang
