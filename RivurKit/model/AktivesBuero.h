#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// How the office in use is chosen from the offices a user belongs to.
namespace AktivesBuero {
// The key of the office in use in the signed-in user's preferences record.
inline const QString schluessel = QStringLiteral("active_organization_id");
// The stored office when the user still belongs to it; else the second candidate when the list
// is empty or holds it; else the first membership; else nothing.
std::optional<QUuid> waehlen(const std::optional<QUuid>& gespeichert, const std::optional<QUuid>& ersatz,
                             const QList<QUuid>& mitgliedschaften);
}  // namespace AktivesBuero
