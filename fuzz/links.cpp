// Arbitrary text through the guide's link filter: it never crashes, never recurses, stays
// linear (each character gives at most two).

#include "assistent/AssistentRegeln.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    const QString sicher = AssistentRegeln::sichereLinks(text);
    if (sicher.size() > 2 * text.size()) std::abort();
    return 0;
}
