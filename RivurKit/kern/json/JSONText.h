#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QStringView>

// Writing JSON text ourselves: insertion order kept, numbers through std::to_chars (whole
// numbers below 1e15 as digits), "/" not escaped, non-finite numbers as null.
namespace JSONText {
void wert(QByteArray& ziel, const QJsonValue& wert);
void text(QByteArray& ziel, QStringView text);
void zahl(QByteArray& ziel, double zahl);
}  // namespace JSONText
