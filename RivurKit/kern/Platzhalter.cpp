/*
 * Fills in one name after another, in the hash's unspecified order.
 */
#include "kern/Platzhalter.h"

QString Platzhalter::ersetzen(QString text, const PlatzhalterWerte& werte) {
    for (auto it = werte.constBegin(); it != werte.constEnd(); ++it) text.replace(u'{' + it.key() + u'}', it.value());
    return text;
}
