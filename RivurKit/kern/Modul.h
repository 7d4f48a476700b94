#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The application's modules opened at run time (the media module, the live module): where they
// are looked for, how one is checked and how its entry is reached. An opened module is never
// unloaded: its objects live until the program ends.
//
// A module is opened only when it is the file this build made: the build records each module's
// size and digest (kern/Pruefsumme.h) in every program it links (cmake/ModulMarken.cpp calls
// `festhalten` before main), and a file whose size, ELF header or digest differ is never handed
// to the loader, so a cut or overwritten module is a sentence for the user, not a crash.
namespace Modul {

// What the build recorded of the module `dateiName` ("librivur_medien.so").
struct Marke {
    qint64 groesse = 0;
    std::uint64_t pruefsumme = 0;
};
void festhalten(const char* dateiName, qint64 groesse, std::uint64_t pruefsumme);
std::optional<Marke> marke(const QString& dateiName);

// Whether `datei` is the module the build recorded under its file name: a regular file of that
// size, an ELF shared object of this machine, with that digest. Read with plain reads (a file cut
// meanwhile ends the reading, it does not fault).
bool passt(const QString& datei);
// Checks the first existing of `dateien` on a thread of its own, so that a start that opens the
// module soon after finds the answer ready (`passt` takes it while the file is still the one
// checked, else checks again).
void vorpruefen(const QStringList& dateien);

// Beside the program, in ../lib/rivur/ (an installed layout: `install` puts the program in bin/
// and the modules in lib/rivur/), then `bau`, where this build put it, but only for a program
// that itself lies in the build's folder `bauOrdner`: an installed program never looks into the
// folder it was built in.
QStringList orte(const QString& dateiName, const QString& bau, const QString& bauOrdner);

// The function `einstieg` of the first of `dateien` that exists, opened with `hinweise`; null
// when none exists, it is not the module this build made (`passt`), it does not open or has no
// such entry. Each of those is a warning naming `art` (for the log; the caller says it to the
// user).
QFunctionPointer einstieg(const QStringList& dateien, const char* einstieg, const char* art,
                          QLibrary::LoadHints hinweise = {});

}  // namespace Modul
