#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

// The writer mode `rivur --ablegen DATEI… [--link ADRESSE]`: files and a link handed over from
// outside (the desktop entry "An Rivur senden", a file manager's "Öffnen mit") go into the
// share inbox as one delivery, also while the application is closed or nobody is signed in.
namespace Ablegen {

// The organisation and application names every mode of the binary shares (they fix the data
// folder and so the inbox).
void namenSetzen();

// Whether the arguments (without the program) ask for the writer mode.
bool gewuenscht(const QStringList& argumente);

// Writes the delivery into `eingang` (each file's media type from its content) and tells a
// running instance through `anstossen`; messages go to `fehler`. The exit status: 0 when a
// delivery was written, 1 otherwise.
int ausfuehren(const QStringList& argumente, const std::optional<QString>& eingang,
               const std::function<void()>& anstossen, QTextStream& fehler);

// What a running instance gets from the writer: look into the inbox now.
inline const QString anstoss = QStringLiteral("--eingang");

}  // namespace Ablegen
