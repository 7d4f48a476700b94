#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The light markup of multi-line listing texts and text blocks: paragraphs separated by blank
// lines, bullet and numbered list lines, "**" bold, "*" italic, "***" both. Pure functions;
// every position and length is counted in UTF-16 units (QString positions).
namespace TextFormat {

// One run of text with one style, markers removed.
struct Stueck {
    QString text;
    bool fett = false;
    bool kursiv = false;
    bool operator==(const Stueck&) const = default;
};

// One display line (or list item): its runs.
using Stuecke = QList<Stueck>;

// One block of a paragraph: consecutive plain lines, or consecutive list items of one kind.
struct Block {
    enum class Art { text, liste };

    static Block alsText(QList<Stuecke> zeilen) {
        Block b;
        b.art = Art::text;
        b.zeilen = std::move(zeilen);
        return b;
    }
    static Block alsListe(bool geordnet, int start, QList<Stuecke> posten) {
        Block b;
        b.art = Art::liste;
        b.geordnet = geordnet;
        b.start = start;
        b.posten = std::move(posten);
        return b;
    }

    Art art = Art::text;
    QList<Stuecke> zeilen;  // text: one entry per line
    bool geordnet = false;  // liste: numbered
    int start = 1;          // liste: number of the first item (1 for bullets)
    QList<Stuecke> posten;  // liste: the items
    bool operator==(const Block&) const = default;
};

using Absatz = QList<Block>;

// The classification of one line while blocks are built.
struct Zeile {
    enum class Art { text, rivur, nummer };

    static Zeile alsText(QString t) { return {Art::text, std::move(t), false, 0}; }
    static Zeile alsRivur(QString t, bool strich) { return {Art::rivur, std::move(t), strich, 0}; }
    static Zeile alsNummer(QString t, int n) { return {Art::nummer, std::move(t), false, n}; }

    Art art = Art::text;
    QString text;         // the line (trimmed) or the item's text
    bool strich = false;  // rivur: the marker was an en dash or em dash
    int nummer = 0;       // nummer: the item's number
    bool operator==(const Zeile&) const = default;
};

// White space of the markup: U+0009 to U+000D, U+FEFF and the categories Zs, Zl, Zp.
// A surrogate unit never is.
bool istLeerraum(QChar c);

// The text without leading and trailing white space.
QString beschneiden(const QString& text);
// The text without trailing white space.
QString endeBeschneiden(const QString& text);

// A bold run of one line: from its opening "**" to just after its closing "**".
struct Lauf {
    qsizetype anfang = 0;
    qsizetype ende = 0;
    bool operator==(const Lauf&) const = default;
};
// The bold runs of a text, left to right, in time linear in its length: each opening "**"
// before a visible character pairs with the nearest closing "**" after a visible character
// (the run holds at least one character; "*" counts as neither visible nor white space).
QList<Lauf> fettLaeufe(QStringView text);

// The trimmed, non-empty paragraphs of a text.
QStringList absaetze(const std::optional<QString>& text);
// The classified non-blank lines of one paragraph.
QList<Zeile> zeilen(const QString& absatz);
// The classification of one line.
Zeile zeile(const QString& zeile);
// The runs of one line's text.
Stuecke stuecke(const QString& zeile);
// The blocks of one paragraph.
Absatz bloecke(const QString& absatz);
// A whole text: its paragraphs, each a list of blocks.
QList<Absatz> dokument(const std::optional<QString>& text);
// The text without markers: lines joined by a line feed, paragraphs by two, list items with
// "• " or their number and ". ".
QString klartext(const std::optional<QString>& text);
// The line without the leading "• " or "N. " that klartext writes.
QString ohneListenzeichen(const QString& zeile);
// Whether the text holds a list or an emphasised run.
bool hatFormat(const std::optional<QString>& text);

// ---- Editing commands of the format bar ----

enum class Knopf { fett, kursiv, gross, rivur, nummer };

// All buttons, in the order of the bar.
const QList<Knopf>& alleKnoepfe();
// The raw value ("fett", "kursiv", "gross", "rivur", "nummer").
QString rohwert(Knopf knopf);
// The button of a raw value; nothing for any other text.
std::optional<Knopf> knopf(QStringView rohwert);

// The outcome of one command: the new text and the selection shown afterwards
// (a caret when start equals ende).
struct Bearbeitung {
    QString text;
    qsizetype start = 0;
    qsizetype ende = 0;
    bool operator==(const Bearbeitung&) const = default;
};

// The callers pass 0 <= start <= ende <= text.size(). Other values are clamped into that
// range first. No command fails.
Bearbeitung anwenden(Knopf knopf, const QString& text, qsizetype start, qsizetype ende);
// Toggles "**" or "*" around the trimmed selection or the word at the caret.
Bearbeitung zeichenUmschalten(const QString& text, qsizetype start, qsizetype ende, const QString& zeichen);
// Cycles the case of the selection or the word at the caret (de_DE mappings).
Bearbeitung schreibweiseUmschalten(const QString& text, qsizetype start, qsizetype ende);
// Turns the lines touched by the selection into bullet or numbered items, or removes the markers.
Bearbeitung listeUmschalten(const QString& text, qsizetype start, qsizetype ende, bool geordnet);

}  // namespace TextFormat

size_t qHash(TextFormat::Knopf knopf, size_t seed = 0) noexcept;
