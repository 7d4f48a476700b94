#pragma once

#include <QHash>
#include <QString>

// Values for "{name}" placeholders in texts, by name.
using PlatzhalterWerte = QHash<QString, QString>;

namespace Platzhalter {
// Replaces every "{name}" for each given name literally (case-sensitive, no escaping);
// placeholders without a value stay as written.
QString ersetzen(QString text, const PlatzhalterWerte& werte);
}  // namespace Platzhalter
