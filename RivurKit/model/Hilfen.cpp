/*
 * Reads a date text in two steps, either of which may yield none.
 */
#include "model/Hilfen.h"

#include "kern/RivurDatum.h"


namespace Hilfen {

std::optional<QDateTime> optDatum(const JSONLeser& l, const QString& s) {
    auto t = l.optText(s);
    if (!t) return std::nullopt;
    return RivurDatum::lesen(*t);
}

}  // namespace Hilfen
