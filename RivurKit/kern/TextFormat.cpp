/*
 * Parses the light markup into paragraphs, blocks and styled runs, and turns that tree back into
 * plain text. dokument splits a text with absaetze and hands each paragraph to bloecke, which
 * groups the lines classified by zeilen and sends their texts through stuecke. Emphasis is peeled
 * off in three passes: triple stars, then bold, then italic. Patterns run on the result of
 * Muster::suchbar while pieces are cut from the text itself, so match positions have to hold in
 * both.
 */
#include "kern/TextFormat.h"

#include "kern/Muster.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The patterns are the grammar of the markup; "[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]" is its white space.
const QRegularExpression& aufzaehlungsZeile() {
    // Group 1 is the item's text. It has to end in a character that is not white space, so a
    // marker with nothing behind it does not match. White space is required after the marker,
    // which keeps a line starting with "**bold**" from becoming a bullet.
    static const QRegularExpression a = Muster::bauen(QStringLiteral(
        R"re(^[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]*[•●▪◦‣∙*-][\t\n\x{0B}\f\r\p{Z}\x{FEFF}]+([^\n\r\x{2028}\x{2029}]*[^\t\n\x{0B}\f\r\p{Z}\x{FEFF}])[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]*$)re"));
    return a;
}

const QRegularExpression& strichZeile() {
    // Kept apart from the bullets because zeilen turns a lone dash line back into text; the plain
    // hyphen belongs to the bullet pattern.
    static const QRegularExpression a = Muster::bauen(QStringLiteral(
        R"re(^[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]*[–—][\t\n\x{0B}\f\r\p{Z}\x{FEFF}]+([^\n\r\x{2028}\x{2029}]*[^\t\n\x{0B}\f\r\p{Z}\x{FEFF}])[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]*$)re"));
    return a;
}

const QRegularExpression& nummerZeile() {
    // At most two digits count as an item number, so a line starting with "2024. " stays text,
    // while "12) x" gives 12 and "x".
    static const QRegularExpression a = Muster::bauen(QStringLiteral(
        R"re(^[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]*([0-9]{1,2})[.)][\t\n\x{0B}\f\r\p{Z}\x{FEFF}]+([^\n\r\x{2028}\x{2029}]*[^\t\n\x{0B}\f\r\p{Z}\x{FEFF}])[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]*$)re"));
    return a;
}

const QRegularExpression& fettKursiv() {
    // The text between the markers holds no star and no line feed, and its first and last
    // characters are not white space. One character is enough, as in "***a***".
    static const QRegularExpression a = Muster::bauen(QStringLiteral(
        R"re(\*\*\*(?=[^\t\n\x{0B}\f\r\p{Z}\x{FEFF}*])([^*\n]*?[^\t\n\x{0B}\f\r\p{Z}\x{FEFF}*])\*\*\*(?!\*))re"));
    return a;
}

const QRegularExpression& kursiv() {
    // Group 1 is the character before the opening star, or empty at the start; group 2 is the
    // italic text. Letters, digits and underscores directly outside the stars prevent a match, so
    // "2*3*4" stays plain.
    static const QRegularExpression a = Muster::bauen(QStringLiteral(
        R"re((^|[^*A-Za-z0-9_])\*(?=[^\t\n\x{0B}\f\r\p{Z}\x{FEFF}*])([^*\n]*?[^\t\n\x{0B}\f\r\p{Z}\x{FEFF}*])\*(?![*A-Za-z0-9_]))re"));
    return a;
}

const QRegularExpression& absatzTrenner() {
    // The white space class includes line feeds, so a run of several blank lines is one separator.
    static const QRegularExpression a =
        Muster::bauen(QStringLiteral(R"re(\r?\n[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]*\r?\n)re"));
    return a;
}

const QRegularExpression& sichtbaresListenzeichen() {
    // Anchored at the start and takes the white space after the marker too. Unlike the item
    // pattern it accepts any count of digits, since klartext may number past 99.
    static const QRegularExpression a = Muster::bauen(
        QStringLiteral(R"re(^(?:•[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]+|[0-9]+\.[\t\n\x{0B}\f\r\p{Z}\x{FEFF}]+))re"));
    return a;
}

// Cuts the text at every match; the pieces between matches in order, empty ones included.
QStringList zerschneiden(const QString& text, const QRegularExpression& trenner) {
    QStringList teile;
    qsizetype anfang = 0;
    auto treffer = trenner.globalMatch(Muster::suchbar(text));
    while (treffer.hasNext()) {
        const QRegularExpressionMatch t = treffer.next();
        teile.append(text.mid(anfang, t.capturedStart() - anfang));
        anfang = t.capturedEnd();
    }
    // The rest after the last match; without a match this is the whole text, so the list has at
    // least one piece.
    teile.append(text.mid(anfang));
    return teile;
}

QString gruppe(const QString& text, const QRegularExpressionMatch& t, int nummer) {
    return text.mid(t.capturedStart(nummer), t.capturedLength(nummer));
}

void anhaengen(TextFormat::Stuecke& stuecke, const QString& text, bool istFett, bool istKursiv) {
    if (text.isEmpty()) return;
    // A run with the style of its predecessor is joined to it, so the cuts made between passes do
    // not show up as separate runs.
    if (!stuecke.isEmpty() && stuecke.last().fett == istFett && stuecke.last().kursiv == istKursiv) {
        stuecke.last().text += text;
        return;
    }
    stuecke.append({text, istFett, istKursiv});
}

// Pass 3: italic runs of one segment with a given weight.
void kursivDurchgang(TextFormat::Stuecke& stuecke, const QString& segment, bool istFett) {
    qsizetype anfang = 0;
    auto treffer = kursiv().globalMatch(Muster::suchbar(segment));
    while (treffer.hasNext()) {
        const QRegularExpressionMatch t = treffer.next();
        // The character in group 1 was matched but is not italic, so the plain piece runs to the
        // end of that group. "a *b* c" gives "a " plain, "b" italic and " c" plain.
        anhaengen(stuecke, segment.mid(anfang, t.capturedEnd(1) - anfang), istFett, false);
        anhaengen(stuecke, gruppe(segment, t, 2), istFett, true);
        anfang = t.capturedEnd();
    }
    anhaengen(stuecke, segment.mid(anfang), istFett, false);
}

// Pass 2: bold runs of one segment; everything goes on to the italic pass.
void fettDurchgang(TextFormat::Stuecke& stuecke, const QString& segment) {
    qsizetype anfang = 0;
    for (const TextFormat::Lauf& lauf : TextFormat::fettLaeufe(segment)) {
        kursivDurchgang(stuecke, segment.mid(anfang, lauf.anfang - anfang), false);
        // A run includes both markers of two units each: for "**ab**" it is 0 to 6, and the inner
        // text starts at 2 with length 2.
        kursivDurchgang(stuecke, segment.mid(lauf.anfang + 2, lauf.ende - lauf.anfang - 4), true);
        anfang = lauf.ende;
    }
    kursivDurchgang(stuecke, segment.mid(anfang), false);
}

QString stueckText(const TextFormat::Stuecke& stuecke) {
    QString text;
    for (const TextFormat::Stueck& s : stuecke) text += s.text;
    return text;
}

}  // namespace

namespace TextFormat {

bool istLeerraum(QChar c) {
    const char16_t u = c.unicode();
    // U+0085 lies outside this range and is not white space here, although Text::getrimmt removes
    // it.
    if (u >= 0x09 && u <= 0x0D) return true;
    if (u == 0xFEFF) return true;
    if (c.isSurrogate()) return false;
    switch (c.category()) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

QList<Lauf> fettLaeufe(QStringView text) {
    // An opener is "**" before a character that is neither white space nor "*"; a closer is
    // "**" after such a character. Each opener takes the first closer that starts at least
    // one character after it. When an opener finds none, no later opener can, so one forward
    // scan with a closer index that only moves ahead finds every run.
    const auto sichtbar = [&](qsizetype i) { return text[i] != u'*' && !istLeerraum(text[i]); };
    // Has no bounds check of its own; the loop condition and the closer's starting point keep its
    // index inside the text.
    const auto sternPaar = [&](qsizetype i) { return i + 1 < text.size() && text[i] == u'*' && text[i + 1] == u'*'; };
    QList<Lauf> laeufe;
    qsizetype schliesser = 0;  // candidate position of the closing "**"
    for (qsizetype i = 0; i + 2 < text.size();) {
        if (!sternPaar(i) || !sichtbar(i + 2)) {
            ++i;
            continue;
        }
        // Three units on is the earliest closer, because the run needs one character: "**a**"
        // opens at 0, closes at 3 and is stored as 0 to 5.
        schliesser = std::max(schliesser, i + 3);
        while (schliesser < text.size() && !(sternPaar(schliesser) && sichtbar(schliesser - 1))) ++schliesser;
        if (schliesser >= text.size()) break;
        laeufe.append({i, schliesser + 2});
        // The search goes on behind the closer, so its stars cannot also open the next run.
        i = schliesser + 2;
    }
    return laeufe;
}

QString beschneiden(const QString& text) {
    qsizetype anfang = 0, ende = text.size();
    while (anfang < ende && istLeerraum(text.at(anfang))) ++anfang;
    while (ende > anfang && istLeerraum(text.at(ende - 1))) --ende;
    if (anfang == 0 && ende == text.size()) return text;
    return text.mid(anfang, ende - anfang);
}

QString endeBeschneiden(const QString& text) {
    qsizetype ende = text.size();
    while (ende > 0 && istLeerraum(text.at(ende - 1))) --ende;
    if (ende == text.size()) return text;
    return text.left(ende);
}

QStringList absaetze(const std::optional<QString>& text) {
    QStringList ergebnis;
    if (!text || text->isEmpty()) return ergebnis;
    for (const QString& stueck : zerschneiden(*text, absatzTrenner())) {
        QString absatz = beschneiden(stueck);
        // Line breaks at the very start or end of the text leave blank pieces, which are dropped
        // here.
        if (!absatz.isEmpty()) ergebnis.append(std::move(absatz));
    }
    return ergebnis;
}

Zeile zeile(const QString& text) {
    const QString such = Muster::suchbar(text);
    // The three patterns ask for different marker characters, so at most one can match a line;
    // whatever matches none becomes text.
    if (const auto t = aufzaehlungsZeile().match(such); t.hasMatch()) return Zeile::alsRivur(gruppe(text, t, 1), false);
    if (const auto t = strichZeile().match(such); t.hasMatch()) return Zeile::alsRivur(gruppe(text, t, 1), true);
    if (const auto t = nummerZeile().match(such); t.hasMatch()) {
        bool gelesen = false;
        // The pattern admits one or two ASCII digits, so the value lies between 0 and 99; "07"
        // reads as 7.
        const int nummer = t.capturedView(1).toInt(&gelesen, 10);
        return Zeile::alsNummer(gruppe(text, t, 2), gelesen ? nummer : 0);
    }
    return Zeile::alsText(beschneiden(text));
}

QList<Zeile> zeilen(const QString& absatz) {
    // Pieces between line feeds; a carriage return right before a line feed belongs to the break.
    QStringList stuecke;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < absatz.size(); ++i) {
        if (absatz.at(i) != u'\n') continue;
        // For "a\r\nb" the line feed at 2 ends the piece at 1, giving "a" and then "b". The test
        // against anfang keeps i - 1 from reaching before the current piece.
        const qsizetype ende = (i > anfang && absatz.at(i - 1) == u'\r') ? i - 1 : i;
        stuecke.append(absatz.mid(anfang, ende - anfang));
        anfang = i + 1;
    }
    stuecke.append(absatz.mid(anfang));

    // Runs parallel to ergebnis, index for index, because a classified line has lost its marker
    // and can become text again only from its raw form. Blank lines must therefore be skipped in
    // both.
    QStringList roh;
    QList<Zeile> ergebnis;
    for (const QString& stueck : stuecke) {
        if (beschneiden(stueck).isEmpty()) continue;
        roh.append(stueck);
        ergebnis.append(zeile(stueck));
    }

    const auto alsText = [&](qsizetype i) { ergebnis[i] = Zeile::alsText(beschneiden(roh.at(i))); };
    // A numbered list starts only with the number 1.
    if (!ergebnis.isEmpty() && ergebnis.first().art == Zeile::Art::nummer && ergebnis.first().nummer != 1) alsText(0);
    // Goes from front to back because a line turned into text also decides about the next one: "3.
    // a", "4. b" both become text, whereas "1. a", "5. b" both stay items.
    for (qsizetype i = 1; i < ergebnis.size(); ++i) {
        if (ergebnis.at(i).art == Zeile::Art::nummer && ergebnis.at(i).nummer != 1 &&
            ergebnis.at(i - 1).art != Zeile::Art::nummer)
            alsText(i);
    }
    // A single dash line is ordinary text; two or more neighbouring dash lines form a list.
    const auto istStrich = [&](qsizetype i) {
        // The range check lets the first and last line ask for neighbours that do not exist.
        return i >= 0 && i < ergebnis.size() && ergebnis.at(i).art == Zeile::Art::rivur && ergebnis.at(i).strich;
    };
    // Changing entries during the loop is harmless to later decisions, since a changed line had no
    // dash line beside it.
    for (qsizetype i = 0; i < ergebnis.size(); ++i) {
        if (istStrich(i) && !istStrich(i - 1) && !istStrich(i + 1)) alsText(i);
    }
    return ergebnis;
}

Stuecke stuecke(const QString& zeile) {
    Stuecke ergebnis;
    qsizetype anfang = 0;
    // Triple stars go first. Left to the bold pass, "***a***" would give a run from 1 to 6 with a
    // stray star on either side.
    auto treffer = fettKursiv().globalMatch(Muster::suchbar(zeile));
    while (treffer.hasNext()) {
        const QRegularExpressionMatch t = treffer.next();
        fettDurchgang(ergebnis, zeile.mid(anfang, t.capturedStart() - anfang));
        anhaengen(ergebnis, gruppe(zeile, t, 1), true, true);
        anfang = t.capturedEnd();
    }
    fettDurchgang(ergebnis, zeile.mid(anfang));
    return ergebnis;
}

Absatz bloecke(const QString& absatz) {
    Absatz ergebnis;
    for (const Zeile& z : zeilen(absatz)) {
        Stuecke teile = stuecke(z.text);
        if (z.art == Zeile::Art::text) {
            // Neighbouring text lines share one block but keep their own entries, so the line
            // break between them is not lost.
            if (!ergebnis.isEmpty() && ergebnis.last().art == Block::Art::text)
                ergebnis.last().zeilen.append(std::move(teile));
            else
                ergebnis.append(Block::alsText({std::move(teile)}));
            continue;
        }
        const bool geordnet = z.art == Zeile::Art::nummer;
        // Only the numbered or unnumbered kind decides whether a list continues; dash lines and
        // bullets therefore end up in the same list, and the numbers of later items are dropped.
        if (!ergebnis.isEmpty() && ergebnis.last().art == Block::Art::liste && ergebnis.last().geordnet == geordnet)
            ergebnis.last().posten.append(std::move(teile));
        else
            ergebnis.append(Block::alsListe(geordnet, geordnet ? z.nummer : 1, {std::move(teile)}));
    }
    return ergebnis;
}

QList<Absatz> dokument(const std::optional<QString>& text) {
    QList<Absatz> ergebnis;
    for (const QString& absatz : absaetze(text)) ergebnis.append(bloecke(absatz));
    return ergebnis;
}

QString klartext(const std::optional<QString>& text) {
    QStringList absatzTexte;
    for (const Absatz& absatz : dokument(text)) {
        QStringList zeilenTexte;
        for (const Block& block : absatz) {
            if (block.art == Block::Art::text) {
                for (const Stuecke& z : block.zeilen) zeilenTexte.append(stueckText(z));
                continue;
            }
            for (qsizetype k = 0; k < block.posten.size(); ++k) {
                // Items are counted on from the block's start, so "1. a", "1. b" come out as "1.
                // a", "2. b". The sum is formed in 64 bits.
                const QString vorsatz = block.geordnet ? QString::number(qint64(block.start) + k) + QStringLiteral(". ")
                                                       : QStringLiteral("• ");
                zeilenTexte.append(vorsatz + stueckText(block.posten.at(k)));
            }
        }
        absatzTexte.append(zeilenTexte.join(u'\n'));
    }
    return absatzTexte.join(QStringLiteral("\n\n"));
}

QString ohneListenzeichen(const QString& zeile) {
    const QRegularExpressionMatch t = sichtbaresListenzeichen().match(Muster::suchbar(zeile));
    // A line without such a marker comes back unchanged, including its leading white space.
    if (!t.hasMatch()) return zeile;
    return zeile.mid(t.capturedEnd());
}

bool hatFormat(const std::optional<QString>& text) {
    // Answers for a missing or blank text without building the tree.
    if (!text || beschneiden(*text).isEmpty()) return false;
    for (const Absatz& absatz : dokument(text)) {
        for (const Block& block : absatz) {
            if (block.art == Block::Art::liste) return true;
            for (const Stuecke& z : block.zeilen) {
                for (const Stueck& s : z) {
                    // Stars that form no pair remain in plain runs, so they do not count as
                    // format.
                    if (s.fett || s.kursiv) return true;
                }
            }
        }
    }
    return false;
}

}  // namespace TextFormat
