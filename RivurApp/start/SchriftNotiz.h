#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The faces between regular and bold that the system family lacks (`Zwischenschnitt`), made once
// and kept in the user's cache folder, as one collection beside a note of the face they were
// made from: a start
// registers them from there before its texts are measured, and checks after its first frame that
// the system's face is still the one noted.
namespace SchriftNotiz {

struct Notiz {
    // `Zwischenschnitt::kennung` of the regular face the faces were made from.
    QByteArray kennung;
    // How many faces were made (none where the family has its own).
    int schnitte = 0;
    bool operator==(const Notiz&) const = default;
};

// The note's file in the user's cache folder; the faces lie beside it.
QString datei();
// The file's one line: the system family as the platform names it, a tab, the face's fingerprint
// in hex, a tab, the number of faces (0 to 2). The note for `familie`, or none when the content is
// not such a line or names another family.
std::optional<Notiz> lesen(const QByteArray& inhalt, const QString& familie);
QByteArray schreiben(const QString& familie, const Notiz& notiz);
// The file of the faces beside the note (one collection).
QString schnitteDatei(const QString& datei);
// Registers the faces the note in `datei` names for the current system family (only once
// fontconfig is read, before any text is measured); without such a note, or when a face does not
// load, makes them now and notes them. False when the faces or the note could not be written.
bool anwenden(const QString& datei);
// Checks after the first frame that the faces were made from the system's face as it is now;
// makes and notes them anew where not. False when they could not be written.
bool festhalten(const QString& datei);

}  // namespace SchriftNotiz
