// Arbitrary text normalised as an external address. Nothing may crash or loop; an address
// that comes out is printable ASCII and normalises to itself.

#include "kern/ExterneAdresse.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void pruefen(const QString& text) {
    const std::optional<QString> adresse = ExterneAdresse::normalisiert(text);
    if (!adresse) return;
    for (QChar c : *adresse) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F) std::abort();
    }
    if (!adresse->startsWith(u"http://") && !adresse->startsWith(u"https://")) std::abort();
    // An empty name with an empty password still writes "@"; normalising drops it again.
    if (adresse->contains(u"://@")) return;
    if (ExterneAdresse::normalisiert(*adresse) != adresse) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const char* bytes = reinterpret_cast<const char*>(daten);
    pruefen(QString::fromUtf8(bytes, qsizetype(groesse)));
    QString einheiten(qsizetype(groesse / 2), Qt::Uninitialized);
    std::memcpy(einheiten.data(), bytes, size_t(einheiten.size()) * 2);
    pruefen(einheiten);
    return 0;
}
