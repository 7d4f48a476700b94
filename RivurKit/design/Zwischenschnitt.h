#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QRawFont;

// Faces between a family's regular and bold ones (medium, semibold) for a family that has none:
// made from its regular TrueType face with every stroke widened by the weight's share of what the
// bold face adds (horizontal strokes by half of it), the advances by the widening, without
// hinting instructions, and named as the family's face of that weight. Registered with the font
// database, they are what Qt draws medium and semibold with, in every widget alike.
namespace Zwischenschnitt {

// A face as its tables: the bytes of the table with the given four-letter tag, empty when the
// face has none (as `QRawFont::fontTable` answers).
using Tabellen = std::function<QByteArray(const char* tag)>;

// The weights made: medium and semibold.
inline constexpr QFont::Weight gewichte[] = {QFont::Medium, QFont::DemiBold};

// How much wider the bold face's vertical stroke is than the regular one's, in em, measured at
// "l"; within 0.02 to 0.15 em, 0.06 em where it cannot be measured.
qreal strichZuwachs(const QRawFont& regulaer, const QRawFont& fett);

// The face of `gewicht` (between 400 and 700) of `familie` made from `regulaer`, widened by
// `zuwachsEm` times the weight's share between regular and bold; none when the tables are not
// those of a TrueType face with outlines or do not hold together.
std::optional<QByteArray> bauen(const Tabellen& regulaer, const QString& familie, int gewicht, qreal zuwachsEm);
// The faces of several weights at once (the glyphs read once), in their order.
std::optional<QList<QByteArray>> bauen(const Tabellen& regulaer, const QString& familie, const QList<int>& gewichte,
                                       qreal zuwachsEm);
// The faces as one TrueType collection (tables they hold alike stored once); empty when one is
// not a font file.
QByteArray sammlung(const QList<QByteArray>& schnitte);

// A face's fingerprint: its family, its glyph count and its head table's checksum and dates,
// so that another version of the system's face is told apart.
QByteArray kennung(const QRawFont& regulaer);

// Whether the system family has a regular and a bold face and none in between (asks the font
// database, so only once fontconfig is read; faces registered here count).
bool fehlenSie();

// The system family's regular and bold faces at the text size, as Qt draws them.
QRawFont systemSchnitt(QFont::Weight gewicht);

// The faces the system family lacks, made now (none when it has them or they cannot be made).
QList<QByteArray> machen();

// Registers faces made by `machen` as one collection, from memory or from the file it was
// written to (`sammlung`); earlier ones registered here are removed first, none removes them.
// False when the font database refused them.
bool registrieren(const QList<QByteArray>& schnitte);
bool registrierenAus(const QString& datei);

}  // namespace Zwischenschnitt
