// The editing commands of the format bar.

#include "kern/TextFormat.h"

#include "kern/Muster.h"
#include "kern/Text.h"

#include <QHashFunctions>
#include <QRegularExpression>

#include <algorithm>

namespace {

using TextFormat::Bearbeitung;

// Takes leading blanks, one bullet, dash or number of one or two digits, and at least one blank
// after it: "- a" and "12) a" match, "-a" and "100. a" do not.
const QRegularExpression& irgendeinListenzeichen() {
    static const QRegularExpression a = Muster::bauen(QStringLiteral(
        R"re(^([\t\n\x{0B}\f\r\p{Z}\x{FEFF}]*)(?:[•●▪◦‣∙*–—-]|[0-9]{1,2}[.)])[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]+)re"));
    return a;
}

// Accepts "•" alone, so lines starting with "- " do not count as bulleted yet and get converted
// instead of stripped.
const QRegularExpression& aufzaehlungsZeichen() {
    static const QRegularExpression a =
        Muster::bauen(QStringLiteral(R"re(^[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]*•[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]+)re"));
    return a;
}

// Neither value nor order of the numbers is checked: lines "3. " and "7) " both count as numbered.
const QRegularExpression& nummernZeichen() {
    static const QRegularExpression a = Muster::bauen(
        QStringLiteral(R"re(^[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]*[0-9]{1,2}[.)][\t\n\x{0B}\f\r\p{Z}\x{FEFF}]+)re"));
    return a;
}

// "-", "_", or a letter or number that is not a surrogate unit.
bool istWortEinheit(QChar c) {
    if (c == u'-' || c == u'_') return true;
    if (c.isSurrogate()) return false;
    return c.isLetterOrNumber();
}

struct Bereich {
    qsizetype anfang;
    qsizetype ende;
};

// Grows from the cursor in both directions, so a cursor at either edge of a word still finds it;
// between two blanks the range stays empty. The cursor must already lie within the text.
Bereich wortAmCursor(const QString& text, qsizetype cursor) {
    qsizetype anfang = cursor, ende = cursor;
    while (anfang > 0 && istWortEinheit(text.at(anfang - 1))) --anfang;
    while (ende < text.size() && istWortEinheit(text.at(ende))) ++ende;
    return {anfang, ende};
}

Bereich beschnitteneAuswahl(const QString& text, qsizetype start, qsizetype ende) {
    qsizetype anfang = start, schluss = ende;
    while (anfang < schluss && TextFormat::istLeerraum(text.at(anfang))) ++anfang;
    while (schluss > anfang && TextFormat::istLeerraum(text.at(schluss - 1))) --schluss;
    // A selection of nothing but blanks becomes a cursor at its end.
    if (anfang == schluss) return {ende, ende};
    return {anfang, schluss};
}

// The units right before `pos` equal `zeichen` (false where they would start before the text).
bool stehtDavor(const QString& text, qsizetype pos, QStringView zeichen) {
    const qsizetype n = zeichen.size();
    return pos >= n && QStringView(text).mid(pos - n, n) == zeichen;
}

bool stehtDanach(const QString& text, qsizetype pos, QStringView zeichen) {
    const qsizetype n = zeichen.size();
    return pos + n <= text.size() && QStringView(text).mid(pos, n) == zeichen;
}

// The start is clamped first because it is the lower bound for the end: with 5 units, the range 4
// to 2 becomes 4 to 4.
void begrenzen(const QString& text, qsizetype& start, qsizetype& ende) {
    start = std::clamp<qsizetype>(start, 0, text.size());
    ende = std::clamp<qsizetype>(ende, start, text.size());
}

bool istBuchstabe(QChar c) {
    if (c.isSurrogate()) return false;
    switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other: return true;
    default: return false;
    }
}

}  // namespace

namespace TextFormat {

const QList<Knopf>& alleKnoepfe() {
    static const QList<Knopf> alle{Knopf::fett, Knopf::kursiv, Knopf::gross, Knopf::rivur, Knopf::nummer};
    return alle;
}

QString rohwert(Knopf k) {
    switch (k) {
    case Knopf::fett: return QStringLiteral("fett");
    case Knopf::kursiv: return QStringLiteral("kursiv");
    case Knopf::gross: return QStringLiteral("gross");
    case Knopf::rivur: return QStringLiteral("rivur");
    case Knopf::nummer: return QStringLiteral("nummer");
    }
    return {};
}

// Searches alleKnoepfe(), so a button left out of that list is not found by its raw value. The
// comparison is exact, including case.
std::optional<Knopf> knopf(QStringView wert) {
    for (Knopf k : alleKnoepfe()) {
        if (rohwert(k) == wert) return k;
    }
    return std::nullopt;
}

Bearbeitung anwenden(Knopf k, const QString& text, qsizetype start, qsizetype ende) {
    switch (k) {
    case Knopf::fett: return zeichenUmschalten(text, start, ende, QStringLiteral("**"));
    case Knopf::kursiv: return zeichenUmschalten(text, start, ende, QStringLiteral("*"));
    case Knopf::gross: return schreibweiseUmschalten(text, start, ende);
    case Knopf::rivur: return listeUmschalten(text, start, ende, false);
    case Knopf::nummer: return listeUmschalten(text, start, ende, true);
    }
    return {text, start, ende};
}

// Toggles a marker pair in three steps: strip it from inside the range, else strip it from around
// the range, else add it. The returned range covers the text without the markers, so a second
// press finds them around it.
Bearbeitung zeichenUmschalten(const QString& text, qsizetype start, qsizetype ende, const QString& zeichen) {
    begrenzen(text, start, ende);
    const qsizetype n = zeichen.size();
    const Bereich b = start == ende ? wortAmCursor(text, start) : beschnitteneAuswahl(text, start, ende);
    const qsizetype e = b.anfang, d = b.ende;
    const QString s = text.mid(e, d - e);
    const QString davor = text.left(e);
    const QString danach = text.mid(d);

    // The selection carries the markers itself.
    const bool kursivUmFett = zeichen == u"*" && s.startsWith(u"**") && s.endsWith(u"**");
    // The size check demands content between the markers: "****" is not stripped as an empty bold
    // text. Italic on a selected "**x**" must not peel one star off each side, so it falls through
    // to the wrapping below.
    if (n > 0 && s.size() > 2 * n && s.startsWith(zeichen) && s.endsWith(zeichen) && !kursivUmFett) {
        const QString kurz = s.mid(n, s.size() - 2 * n);
        return {davor + kurz + danach, e, e + kurz.size()};
    }

    // The markers stand around the range. Italic does not take the inner "*" of a bold pair
    // unless the range is bold and italic.
    const bool istKursiv = zeichen == u"*";
    // With the cursor in the word of "**wort**", g is true and f false, so italic adds stars and
    // gives "***wort***". The next press sees f true and goes back to "**wort**".
    const bool g = istKursiv && stehtDavor(text, e, u"**") && stehtDanach(text, d, u"**");
    const bool f = istKursiv && stehtDavor(text, e, u"***") && stehtDanach(text, d, u"***");
    if (n > 0 && stehtDavor(text, e, zeichen) && stehtDanach(text, d, zeichen) && (f || !g)) {
        return {text.left(e - n) + s + text.mid(d + n), e - n, d - n};
    }

    // With nothing to enclose, the cursor lands between an empty pair, where the next press
    // removes it again.
    if (e == d) return {davor + zeichen + zeichen + danach, d + n, d + n};
    return {davor + zeichen + s + zeichen + danach, e + n, d + n};
}

// Anything not fully upper case goes to upper case, and upper case goes to lower case with one
// capital: "haus", "HAUS", "Haus", "HAUS".
Bearbeitung schreibweiseUmschalten(const QString& text, qsizetype start, qsizetype ende) {
    begrenzen(text, start, ende);
    const Bereich b = start == ende ? wortAmCursor(text, start) : Bereich{start, ende};
    if (b.anfang == b.ende) return {text, start, ende};

    const QLocale& de = Text::deutsch();
    const QString s = text.mid(b.anfang, b.ende - b.anfang);
    const QString gross = de.toUpper(s);
    QString ersatz;
    if (s != gross) {
        ersatz = gross;
    } else {
        const QString klein = de.toLower(s);
        // Text without case, such as "123", equals both forms and stays as it is.
        if (s == klein) {
            ersatz = s;
        } else {
            ersatz = klein;
            // Only the first letter of the whole range is raised, not one per word: "(DAS HAUS)"
            // becomes "(Das haus)".
            for (qsizetype i = 0; i < ersatz.size(); ++i) {
                if (!istBuchstabe(ersatz.at(i))) continue;
                ersatz.replace(i, 1, de.toUpper(QString(ersatz.at(i))));
                break;
            }
        }
    }
    // The end comes from the replacement's length, since changing case can change it: "Straße" has
    // 6 units, "STRASSE" 7.
    return {text.left(b.anfang) + ersatz + text.mid(b.ende), b.anfang, b.anfang + ersatz.size()};
}

// Works on whole lines, widening the range to them. If every non-blank line has the requested
// marker, the markers are removed; otherwise all those lines get it.
Bearbeitung listeUmschalten(const QString& text, qsizetype start, qsizetype ende, bool geordnet) {
    begrenzen(text, start, ende);
    // Only the line feed ends a line here.
    const qsizetype b = start > 0 ? text.lastIndexOf(u'\n', start - 1) + 1 : 0;
    // A selection ending just after a line feed does not take in the next line: in "a\nb", the
    // range 0 to 2 changes only "a".
    if (start < ende && text.at(ende - 1) == u'\n') --ende;
    qsizetype i = text.indexOf(u'\n', ende);
    if (i < 0) i = text.size();

    const QString block = text.mid(b, i - b);
    if (beschneiden(block).isEmpty()) {
        const QString vorsatz = geordnet ? QStringLiteral("1. ") : QStringLiteral("• ");
        return {text.left(b) + vorsatz + text.mid(b), b + vorsatz.size(), b + vorsatz.size()};
    }

    QStringList zeilen = block.split(u'\n');
    const QRegularExpression& zeichen = geordnet ? nummernZeichen() : aufzaehlungsZeichen();
    bool alleMitZeichen = true;
    for (const QString& z : zeilen) {
        if (beschneiden(z).isEmpty()) continue;
        if (!zeichen.match(Muster::suchbar(z)).hasMatch()) {
            alleMitZeichen = false;
            break;
        }
    }

    // Blank lines are neither marked nor counted: "a", "", "b" become "1. a", "", "2. b".
    qsizetype zaehler = 0;
    for (QString& z : zeilen) {
        if (beschneiden(z).isEmpty()) continue;
        ++zaehler;
        const QRegularExpressionMatch t = irgendeinListenzeichen().match(Muster::suchbar(z));
        // Any kind of marker is taken off first, so switching from bullets to numbers does not
        // stack them. The offset is applied to z itself and therefore relies on suchbar() keeping
        // positions.
        if (t.hasMatch()) z.remove(0, t.capturedEnd());
        if (alleMitZeichen) continue;
        qsizetype anfang = 0;
        while (anfang < z.size() && istLeerraum(z.at(anfang))) ++anfang;
        const QString vorsatz = geordnet ? QString::number(zaehler) + QStringLiteral(". ") : QStringLiteral("• ");
        z = vorsatz + z.mid(anfang);
    }
    const QString neu = zeilen.join(u'\n');
    // The whole rewritten block is returned as the selection, so another press acts on the same
    // lines.
    return {text.left(b) + neu + text.mid(i), b, b + neu.size()};
}

}  // namespace TextFormat

// The cast selects the integer overload; passing the enum itself would call this function again.
size_t qHash(TextFormat::Knopf knopf, size_t seed) noexcept { return qHash(static_cast<int>(knopf), seed); }
