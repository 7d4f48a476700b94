/*
 * Trims, counts and cuts text, and converts UUIDs and numbers to and from strict spellings. The
 * trimming functions share one template and differ in the predicate they pass to it. The readers
 * answer malformed input with an empty optional instead of a default value.
 */
#include "kern/Text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <charconv>
#include <string>

namespace {

bool istLeerOderUmbruch(QChar c) { return c.isSpace(); }
// A line feed has the category of a control character, so it fails both tests and stops the
// trimming.
bool istLeerzeichen(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

template <class Pruefung>
QString trimmen(const QString& text, Pruefung pruefung) {
    qsizetype anfang = 0, ende = text.size();
    while (anfang < ende && pruefung(text.at(anfang))) ++anfang;
    while (ende > anfang && pruefung(text.at(ende - 1))) --ende;
    // With nothing to cut, the result shares the argument's data instead of copying it.
    if (anfang == 0 && ende == text.size()) return text;
    return text.mid(anfang, ende - anfang);
}

}  // namespace

namespace Text {

QString getrimmt(const QString& text) { return trimmen(text, istLeerOderUmbruch); }
QString ohneLeerzeichen(const QString& text) { return trimmen(text, istLeerzeichen); }
QString getrimmtMitBOM(const QString& text) {
    // U+FEFF is a format character that isSpace() does not cover, hence the extra test.
    return trimmen(text, [](QChar c) { return c.isSpace() || c == QChar(0xFEFF); });
}

qsizetype zeichenAnzahl(const QString& text) {
    if (text.isEmpty()) return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder starts at position 0 and each step lands on the end of one cluster, so steps
    // equal characters: "e" followed by a combining accent counts 1.
    qsizetype anzahl = 0;
    while (finder.toNextBoundary() != -1) ++anzahl;
    return anzahl;
}

QString ersteZeichen(const QString& text, qsizetype anzahl) {
    if (anzahl <= 0) return {};
    // The boundaries of a prefix first: a finder reads its whole text, and a text from outside
    // may be megabytes long. A boundary before the prefix's end is one of the whole text too.
    const qsizetype vorn = std::min(text.size(), anzahl * 4 + 64);
    // For 10 characters the first round reads at most 104 units; the whole text is read when that
    // does not settle the answer.
    for (const qsizetype laenge : {vorn, text.size()}) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), laenge);
        qsizetype gezaehlt = 0;
        qsizetype pos = 0;
        while (gezaehlt < anzahl) {
            const qsizetype naechste = finder.toNextBoundary();
            if (naechste == -1) break;
            pos = naechste;
            ++gezaehlt;
        }
        // A boundary exactly at the prefix's end may come from the cut itself, in the middle of a
        // cluster, so it counts only when the prefix is the whole text.
        if (gezaehlt == anzahl && (pos < laenge || laenge == text.size())) return text.left(pos);
        if (laenge == text.size()) return text;
    }
    return text;
}

const QLocale& deutsch() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

}  // namespace Text

std::optional<QString> nilWennLeer(const QString& text) {
    QString t = Text::getrimmt(text);
    if (t.isEmpty()) return std::nullopt;
    // The caller gets the trimmed text, not the original one.
    return t;
}

std::optional<QString> nilWennLeer(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    return nilWennLeer(*text);
}

namespace Kennung {

std::optional<QUuid> lesen(QStringView text) {
    if (text.size() != 36) return std::nullopt;
    for (qsizetype i = 0; i < 36; ++i) {
        const QChar c = text[i];
        // The hyphens split the 32 hex digits into groups of 8, 4, 4, 4 and 12. Checking every
        // position first keeps other spellings away from QUuid::fromString.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-') return std::nullopt;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            return std::nullopt;
        }
    }
    QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != u"00000000-0000-0000-0000-000000000000") return std::nullopt;
    return id;
}

QString klein(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }
QString gross(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

}  // namespace Kennung

namespace Zahl {

std::optional<double> lesen(QStringView text) {
    if (text.isEmpty()) return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        // Refused before the cast, which would otherwise drop the upper bits and could turn a
        // foreign character into a digit.
        if (c.unicode() > 0x7F) return std::nullopt;
        bytes.push_back(static_cast<char>(c.unicode()));
    }
    const char* anfang = bytes.data();
    const char* ende = anfang + bytes.size();
    if (*anfang == '+') {
        ++anfang;
        // from_chars knows no leading plus, so it is skipped by hand. Without this check "+-5"
        // would then read as -5.
        if (anfang == ende || *anfang == '-' || *anfang == '+') return std::nullopt;
    }
    double wert = 0;
    auto [ptr, fehler] = std::from_chars(anfang, ende, wert, std::chars_format::general);
    if (fehler == std::errc::result_out_of_range) {
        // Like strtod: overflow gives infinity, underflow zero.
        bool negativ = *anfang == '-';
        bool klein = false;
        for (const char* p = anfang; p < ptr; ++p) {
            if (*p == 'e' || *p == 'E') {
                // from_chars leaves the value untouched when out of range, so the exponent's sign
                // picks the result: "1e-400" gives 0 and "-1e400" gives minus infinity.
                klein = p + 1 < ptr && p[1] == '-';
                break;
            }
        }
        if (ptr != ende) return std::nullopt;
        wert = klein ? (negativ ? -0.0 : 0.0) : (negativ ? -HUGE_VAL : HUGE_VAL);
        return wert;
    }
    if (fehler != std::errc() || ptr != ende) return std::nullopt;
    return wert;
}

QString text(double wert) {
    char puffer[64];
    auto [ptr, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
    if (fehler != std::errc()) return {};
    return QString::fromLatin1(puffer, ptr - puffer);
}

QString festText(double wert, int nachkommastellen) {
    // The largest double has 309 digits before the point; with sign and point, 89 fraction digits
    // still fit. A longer result gives an empty text.
    char puffer[400];
    auto [ptr, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, nachkommastellen);
    if (fehler != std::errc()) return {};
    return QString::fromLatin1(puffer, ptr - puffer);
}

}  // namespace Zahl
