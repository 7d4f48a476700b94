/*
 * Picks the office in use by trying the candidates in turn; when there are memberships, the result
 * is one of them.
 */
#include "model/AktivesBuero.h"

std::optional<QUuid> AktivesBuero::waehlen(const std::optional<QUuid>& gespeichert, const std::optional<QUuid>& ersatz,
                                           const QList<QUuid>& mitgliedschaften) {
    if (gespeichert && mitgliedschaften.contains(*gespeichert)) return gespeichert;
    if (ersatz && (mitgliedschaften.isEmpty() || mitgliedschaften.contains(*ersatz))) return ersatz;
    if (mitgliedschaften.isEmpty()) return std::nullopt;
    return mitgliedschaften.first();
}
