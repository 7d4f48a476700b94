/*
 * Orders two texts by the default locale's collation, with a collator cached between calls.
 */
#include "kern/LeereZuletzt.h"

#include <QCollator>
#include <QLocale>

namespace LeereZuletztIntern {

std::weak_ordering textVergleich(const QString& a, const QString& b) {
    // A collator per thread, rebuilt when the default locale changes.
    thread_local std::optional<QCollator> collator;
    thread_local QLocale fuer;
    const QLocale jetzt;
    if (!collator || fuer != jetzt) {
        collator.emplace(jetzt);
        // Digit runs compare by value, so "Haus 2" comes before "Haus 10".
        collator->setNumericMode(true);
        collator->setCaseSensitivity(Qt::CaseInsensitive);
        fuer = jetzt;
    }
    const int ergebnis = collator->compare(a, b);
    if (ergebnis < 0) return std::weak_ordering::less;
    if (ergebnis > 0) return std::weak_ordering::greater;
    // Equivalent, not equal: texts differing only in case also end here.
    return std::weak_ordering::equivalent;
}

}  // namespace LeereZuletztIntern
