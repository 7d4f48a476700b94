// Writes what the build records of the application's modules: a source with each module's file
// name, size and digest (kern/Pruefsumme.h), which every program of the build links and which
// hands them to kern/Modul.h before main. A module that does not match is never opened.
//
//   rivur_modulmarken AUSGABE.cpp NAME DATEI [NAME DATEI ...]
//
// AUSGABE is written only when its content changes, so that an unchanged module links nothing
// anew.

#include "kern/Pruefsumme.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "Aufruf: %s AUSGABE.cpp NAME DATEI ...\n", argv[0]);
        return 2;
    }
    std::ostringstream quelle;
    quelle << "// Written by the build (cmake/ModulMarken.cpp): the modules this build made.\n"
              "#include \"kern/Modul.h\"\n\nnamespace {\nconst bool festgehalten = [] {\n";
    for (int i = 2; i + 1 < argc; i += 2) {
        std::ifstream datei(argv[i + 1], std::ios::binary);
        if (!datei) {
            std::fprintf(stderr, "%s lässt sich nicht lesen\n", argv[i + 1]);
            return 1;
        }
        Pruefsumme summe;
        std::uint64_t groesse = 0;
        char puffer[1 << 16];
        while (datei.read(puffer, sizeof puffer) || datei.gcount() > 0) {
            summe.hinzu(puffer, std::size_t(datei.gcount()));
            groesse += std::uint64_t(datei.gcount());
        }
        char zeile[256];
        std::snprintf(zeile, sizeof zeile, "    Modul::festhalten(\"%s\", %" PRIu64 "LL, 0x%016" PRIx64 "ULL);\n",
                      argv[i], groesse, summe.wert());
        quelle << zeile;
    }
    quelle << "    return true;\n}();\n}  // namespace\n";
    const std::string neu = quelle.str();
    std::ifstream alt(argv[1], std::ios::binary);
    const std::string bisher((std::istreambuf_iterator<char>(alt)), std::istreambuf_iterator<char>());
    if (bisher == neu) return 0;
    std::ofstream aus(argv[1], std::ios::binary | std::ios::trunc);
    aus << neu;
    return aus ? 0 : 1;
}
