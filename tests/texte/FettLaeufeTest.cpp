/*
 * Checks the linear scan for bold runs against fixed cases and against a regular expression that
 * serves as the reference. Fixed texts pin down the expected ranges, while random texts and the
 * fuzz corpus only require that scan and expression agree. A change to what counts as bold
 * therefore has to be made in both, or the comparisons fail.
 */
#include "support/Test.h"

#include "TestPfade.h"
#include "kern/Muster.h"
#include "kern/TextFormat.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <random>

using TextFormat::Lauf;

namespace TextFormat {
// GoogleTest finds this overload through the namespace of Lauf, so it cannot move into the unnamed
// namespace below. The end is exclusive: "**a**" prints as [0, 5).
void PrintTo(const Lauf& l, std::ostream* os) { *os << '[' << l.anfang << ", " << l.ende << ')'; }
}  // namespace TextFormat

namespace {

// The pattern the bold runs were once found with; the linear scan must find the same runs.
QList<Lauf> mitMuster(const QString& text) {
    // The opening stars must be followed, and the closing stars preceded, by a character that is
    // neither white space nor a star. In "**a ** b**" the middle pair follows a blank, so the lazy
    // match runs on to the end at 10.
    static const QRegularExpression fett = Muster::bauen(
        QStringLiteral(R"re(\*\*(?=[^\t\n\x{0B}\f\r\p{Z}\x{FEFF}*])([\s\S]*?[^\t\n\x{0B}\f\r\p{Z}\x{FEFF}*])\*\*)re"));
    QList<Lauf> laeufe;
    // The offsets come from the string suchbar returns but are compared with offsets in text, so
    // both must agree position by position.
    auto treffer = fett.globalMatch(Muster::suchbar(text));
    while (treffer.hasNext()) {
        const QRegularExpressionMatch t = treffer.next();
        laeufe.append({t.capturedStart(), t.capturedEnd()});
    }
    return laeufe;
}

QString zeigen(const QString& text) {
    QString aus;
    for (QChar c : text)
        aus += c.unicode() < 0x80 && c.isPrint() ? QString(c)
                                                 : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return aus;
}

TEST(FettLaeufe, Faelle) {
    struct Fall {
        const char16_t* text;
        QList<Lauf> laeufe;
    };
    // Matches do not share stars: in "**a**b**" the run ends at 5, and the pair left over has no
    // opening partner.
    const Fall faelle[] = {
        {u"**a**", {{0, 5}}},
        {u"**a** und **b c**", {{0, 5}, {10, 17}}},
        {u"** a**", {}},
        {u"**a **", {}},
        {u"****", {}},
        {u"**a*b**", {{0, 7}}},
        {u"***a ***a ***a ", {}},
        {u"**a ** b**", {{0, 10}}},
        {u"x**a**y**b**", {{1, 6}, {7, 12}}},
        {u"**a**b**", {{0, 5}}},
        {u"**\u3000a**", {}},
    };
    for (const Fall& f : faelle) {
        const QString text = QString::fromUtf16(f.text);
        EXPECT_EQ(TextFormat::fettLaeufe(text), f.laeufe) << zeigen(text).toStdString();
    }
}

// Random texts over the characters that matter to the markup: stars, letters, every kind of
// white space, U+0085 (none), surrogate pairs and lone surrogates.
TEST(FettLaeufe, WieDasMusterAufZufallstexten) {
    // The star stands here four times among 20 entries, so about every fifth character is one and
    // runs come up often even in short texts.
    const char16_t zeichen[] = {u'*', u'*', u'*', u'*',   u'a',   u'b',   u' ', u'\t',  u'\n',  u'\r',
                                0x0B, 0x85, 0xA0, 0x2028, 0x3000, 0xFEFF, u'ä', 0xD83D, 0xDE00, 0xDC00};
    // The fixed seed makes a failing run repeatable with the same standard library.
    std::mt19937 zufall(29);
    std::uniform_int_distribution<int> laenge(0, 24), welches(0, int(std::size(zeichen)) - 1);
    for (int runde = 0; runde < 20000; ++runde) {
        QString text;
        for (int n = laenge(zufall); n > 0; --n) text += QChar(zeichen[welches(zufall)]);
        // Stops at the first difference, as thousands of further rounds would bury it.
        ASSERT_EQ(TextFormat::fettLaeufe(text), mitMuster(text)) << zeigen(text).toStdString();
    }
}

// The fuzz corpus of the markup, read as the fuzz target reads it: UTF-8 and UTF-16 units.
TEST(FettLaeufe, WieDasMusterAufDemKorpus) {
    const QDir ordner(QStringLiteral(RIVUR_QUELLEN "/fuzz/korpus/textformat"));
    const QStringList dateien = ordner.entryList(QDir::Files);
    // With an empty folder the loop would compare nothing and the test would still pass.
    ASSERT_FALSE(dateien.isEmpty());
    for (const QString& name : dateien) {
        QFile datei(ordner.filePath(name));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // The first four bytes of a corpus file are not part of the text.
        const QByteArray rest = datei.readAll().mid(4);
        // An odd last byte is dropped by the division, so the copy below stays within rest: 7
        // bytes give 3 units.
        QString einheiten(rest.size() / 2, Qt::Uninitialized);
        std::memcpy(einheiten.data(), rest.constData(), size_t(einheiten.size()) * 2);
        for (const QString& text : {QString::fromUtf8(rest), einheiten}) {
            EXPECT_EQ(TextFormat::fettLaeufe(text), mitMuster(text)) << name.toStdString();
            // A run may cross line breaks, so the single lines can give other runs than the whole
            // text and are compared as well.
            for (const QString& zeile : text.split(u'\n'))
                EXPECT_EQ(TextFormat::fettLaeufe(zeile), mitMuster(zeile)) << name.toStdString();
        }
    }
}

}  // namespace
