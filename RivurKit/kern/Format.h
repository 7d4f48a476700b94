#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// German display texts of amounts, areas, rooms and dates (fixed locale de_DE, the
// system's time zone).
namespace Format {
QString preis(std::optional<double> betrag, const QString& waehrung, const std::optional<QString>& vermarktungsart);
// An amount in the currency `waehrung` (a code, "EUR" as "€") without fraction digits.
QString betrag(double betrag, const QString& waehrung);
bool istMiete(const std::optional<QString>& vermarktungsart);
std::optional<QString> preisKurz(std::optional<double> betrag);
std::optional<QString> flaeche(std::optional<double> quadratmeter);
std::optional<QString> zimmer(std::optional<double> anzahl);
QString tagUndDatum(const QDateTime& datum, const QDateTime& bezug);
QString tag(const QDateTime& datum, const QDateTime& bezug);
QString langesDatum(const QDateTime& datum);
// Distance from `jetzt` (default: now) in the German relative form.
QString relativ(const QDateTime& datum, const QDateTime& jetzt = QDateTime::currentDateTimeUtc());
// A number in German notation with at most `nachkomma` fraction digits ("84,4", "1.250").
QString zahl(double wert, int nachkomma);
}  // namespace Format
