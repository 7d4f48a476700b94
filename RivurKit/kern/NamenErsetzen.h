#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Takes a person's name out of free texts (appointment titles and notes of a deleted contact).
namespace NamenErsetzen {

// The replacement both data sources pass.
inline constexpr QStringView geloeschterKontakt = u"[gelöschter Kontakt]";

// The text with the trimmed name (at least two units) replaced as a whole word, ignoring
// case, and then its last part (at least four units, when the name has two or more parts).
// Nothing when the text is absent.
std::optional<QString> ersetzen(const std::optional<QString>& text, const QString& name, const QString& ersatz);
// Every whole-word occurrence of `wort` (not preceded or followed by a letter), ignoring
// case, replaced literally by `ersatz`.
QString wortErsetzen(const QString& text, const QString& wort, const QString& ersatz);

}  // namespace NamenErsetzen
