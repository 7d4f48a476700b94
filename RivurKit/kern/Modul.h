#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

// The application's modules opened at run time (the media module, the live module): where they
// are looked for and how one's entry is reached. An opened module is never unloaded: its objects
// live until the program ends.
namespace Modul {

// Beside the program, in ../lib/rivur/ (an installed layout: `install` puts the program in bin/
// and the modules in lib/rivur/), then `bau`, where this build put it.
QStringList orte(const QString& dateiName, const QString& bau);

// The function `einstieg` of the first of `dateien` that exists, opened with `hinweise`; null
// when none exists, it does not open or has no such entry. Each of those is a warning naming
// `art` (for the log; the caller says it to the user).
QFunctionPointer einstieg(const QStringList& dateien, const char* einstieg, const char* art,
                          QLibrary::LoadHints hinweise = {});

}  // namespace Modul
