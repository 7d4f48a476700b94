// Arbitrary text read as markup, flattened to plain text and edited with every format-bar
// command. Nothing may crash or loop, and every returned selection lies inside the new text.

#include "kern/TextFormat.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void pruefen(const QString& text, qsizetype a, qsizetype b) {
    TextFormat::dokument(text);
    TextFormat::klartext(text);
    TextFormat::hatFormat(text);
    for (const QString& zeile : text.split(u'\n')) TextFormat::ohneListenzeichen(zeile);
    if (text.isEmpty())
        a = b = 0;
    else {
        a %= text.size() + 1;
        b %= text.size() + 1;
    }
    if (a > b) std::swap(a, b);
    for (TextFormat::Knopf k : TextFormat::alleKnoepfe()) {
        const TextFormat::Bearbeitung e = TextFormat::anwenden(k, text, a, b);
        if (e.start < 0 || e.start > e.ende || e.ende > e.text.size()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse < 4) return 0;
    const qsizetype a = daten[0] | (daten[1] << 8), b = daten[2] | (daten[3] << 8);
    const char* rest = reinterpret_cast<const char*>(daten + 4);
    const qsizetype laenge = qsizetype(groesse - 4);
    // The bytes as UTF-8, and as UTF-16 units (which may hold lone surrogates).
    pruefen(QString::fromUtf8(rest, laenge), a, b);
    QString einheiten(laenge / 2, Qt::Uninitialized);
    std::memcpy(einheiten.data(), rest, size_t(einheiten.size()) * 2);
    pruefen(einheiten, a, b);
    return 0;
}
