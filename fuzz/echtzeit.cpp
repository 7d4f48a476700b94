// Frames of the realtime server as the realtime client reads them. Nothing crashes and no
// number is converted out of range (the sanitizer build checks float casts); a frame that is
// read has the shape the client relies on.

#include "backend/client/EchtzeitClient.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    const auto n = EchtzeitNachricht::lesen(text);
    if (!n) return 0;
    if (!n->nutzlast.objektWert()) std::abort();
    if (n->ereignis != u"phx_reply" && (!n->abos.isEmpty() || !n->status.isEmpty())) std::abort();
    if (n->ereignis != u"postgres_changes" && !n->ids.isEmpty()) std::abort();
    return 0;
}
