#pragma once

#include <QLocale>
#include <QString>
#include <QUuid>

#include <optional>

// Text helpers shared by records, forms and data sources. Each white-space set has its own
// name; QString::trimmed() is not used for record data.
namespace Text {

// White space and line breaks (Unicode separators, tab, line feed, vertical tab, form feed,
// carriage return, U+0085) removed at both ends.
QString getrimmt(const QString& text);
// Blanks only (tab and Unicode space separators); line breaks stay.
QString ohneLeerzeichen(const QString& text);
// Like getrimmt, and also the byte-order mark U+FEFF.
QString getrimmtMitBOM(const QString& text);

// Number of characters a person sees (grapheme clusters).
qsizetype zeichenAnzahl(const QString& text);
// The first `anzahl` characters a person sees.
QString ersteZeichen(const QString& text, qsizetype anzahl);

// The fixed German locale used for every display text and German input.
const QLocale& deutsch();

}  // namespace Text

// The text trimmed of white space and line breaks; nothing when nothing remains.
std::optional<QString> nilWennLeer(const QString& text);
std::optional<QString> nilWennLeer(const std::optional<QString>& text);

// UUID texts: strict reading (36 characters, no braces, either case) and the two spellings.
namespace Kennung {
std::optional<QUuid> lesen(QStringView text);
QString klein(const QUuid& id);
QString gross(const QUuid& id);
}  // namespace Kennung

// Numbers as wire and canonical text, independent of the process locale.
namespace Zahl {
// Reads the whole text as a decimal number ("." as decimal point, optional sign and
// exponent, "inf" and "nan" as the C library knows them); nothing when anything is left over,
// including white space.
std::optional<double> lesen(QStringView text);
// Shortest text that reads back as the same double ("2.5", "1e+15", "-0").
QString text(double wert);
// Fixed number of fraction digits ("0.100" for 0.1 with 3).
QString festText(double wert, int nachkommastellen);
}  // namespace Zahl
