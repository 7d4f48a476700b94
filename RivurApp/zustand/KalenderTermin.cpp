/*
 * Turns an appointment into the event the calendar mirror stores.
 */
#include "zustand/KalenderTermin.h"

namespace {
// Line breaks as the calendar file reads them back: line feeds.
QString zeilen(QString text) {
    // Pairs go first: replacing single returns first would turn one "\r\n" into two line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
}  // namespace

namespace KalenderAbgleich {

std::optional<Eintrag> eintrag(const Termin& t) {
    if (t.stand == Termin::Stand::abgesagt) return std::nullopt;
    // A start at 11:00 with an end at 10:00 gives 11:00 to 11:00.
    const QDateTime ende = t.ende && *t.ende > t.beginn ? *t.ende : t.beginn;
    return Eintrag{t.id,
                   zeilen(t.titel),
                   t.beginn,
                   ende,
                   zeilen(t.ort.value_or(QString()).trimmed()),
                   zeilen(notiz(t.objektTitel, t.kontaktName))};
}

}  // namespace KalenderAbgleich
