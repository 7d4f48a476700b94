/*
 * Moves recipes between two lists used as stacks: the caller passes the recipe it currently shows
 * and has to apply the returned one itself.
 */
#include "teile/FotoSchritte.h"

void FotoSchritte::merken(const FotoRezept& jetzt) {
    verlauf.append(jetzt);
    while (verlauf.size() > hoechstens) verlauf.removeFirst();
    zukunft.clear();
}

std::optional<FotoRezept> FotoSchritte::rueckgaengig(const FotoRezept& jetzt) {
    if (verlauf.isEmpty()) return std::nullopt;
    FotoRezept zurueck = verlauf.takeLast();
    zukunft.append(jetzt);
    return zurueck;
}

std::optional<FotoRezept> FotoSchritte::wiederherstellen(const FotoRezept& jetzt) {
    if (zukunft.isEmpty()) return std::nullopt;
    FotoRezept vor = zukunft.takeLast();
    verlauf.append(jetzt);
    return vor;
}
