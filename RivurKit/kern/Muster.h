#pragma once

#include <QRegularExpression>
#include <QString>

// Shared handling of the regular expressions of the text tools.
namespace Muster {

// Compiles a pattern with Unicode properties and prepares it for matching, so that the
// expression can afterwards be shared read-only between threads.
QRegularExpression bauen(const QString& muster,
                         QRegularExpression::PatternOptions optionen = QRegularExpression::NoPatternOption);

// The text as the expression engine can search it: a lone surrogate unit becomes U+FFFD.
// One unit stays one unit, so every position found in the copy is a position of the text.
// The engine refuses to search ill-formed UTF-16 at all; both characters belong to the
// same classes of every pattern of the text tools (neither is white space, "*", a letter or
// a digit).
QString suchbar(const QString& text);

}  // namespace Muster
