#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// File names as the system gives them: bytes, not necessarily UTF-8. A name that is valid UTF-8
// is its text; every byte that is not part of a valid UTF-8 sequence is kept as a lone low
// surrogate U+DC80 + byte (the convention of PEP 383), so a path from the command line, a hand-
// over or a drop opens with its original bytes. Shown to a person (`anzeige`), such a byte is
// the replacement character.
namespace Dateiname {

// The name's text, every byte kept.
QString ausBytes(const QByteArray& bytes);
// The bytes of a name made by `ausBytes` (any other text: its UTF-8).
QByteArray bytes(const QString& name);
// The name as a person reads it: each kept byte as U+FFFD.
QString anzeige(const QString& name);
// The local path of a file address with its bytes ("file:///a/Grundri%DF.pdf"); empty for any
// other address.
QString ausUrl(const QUrl& adresse);

}  // namespace Dateiname
