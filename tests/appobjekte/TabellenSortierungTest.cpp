#include "support/Test.h"

#include "modell/TabellenSortierung.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

std::vector<int> sortiert(const QStringList& titel, bool rueckwaerts = false) {
    TabellenSortierung s;
    s.neu(int(titel.size()));
    std::vector<int> reihe(size_t(titel.size()));
    for (size_t i = 0; i < reihe.size(); ++i) reihe[i] = int(i);
    TabellenSortierung::Spalte spalte;
    spalte.rueckwaerts = rueckwaerts;
    spalte.text = [&](int i) { return std::optional<QString>(titel.at(i)); };
    s.sortieren(reihe, {spalte});
    return reihe;
}

// The plain sort: the whole texts compared by the collator, equal ones in the order handed in,
// empty ones last in both directions.
std::vector<int> wieDerCollator(const QStringList& titel, bool rueckwaerts = false) {
    QCollator c{QLocale()};
    c.setNumericMode(true);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> reihe;
    for (int i = 0; i < titel.size(); ++i)
        if (!titel.at(i).trimmed().isEmpty()) reihe.push_back(i);
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
        const int v = c.compare(titel.at(a).trimmed(), titel.at(b).trimmed());
        return rueckwaerts ? v > 0 : v < 0;
    });
    for (int i = 0; i < titel.size(); ++i)
        if (titel.at(i).trimmed().isEmpty()) reihe.push_back(i);
    return reihe;
}

}  // namespace

// A title's key is made of its beginning only, so ten thousand characters cost what a few hundred
// do; titles alike there still come in the collation order of their whole text, equal ones in
// the order handed in, empty ones last.
TEST(TabellenSortierung, SchluesselAusDemAnfang) {
    const QString gleich = QString(5000, u'a');
    struct Fall {
        const char* name;
        QStringList titel;
        std::vector<int> reihe;
    };
    const Fall faelle[] = {
        {"alike for 5,000 characters, told apart after",
         {gleich + u'c', gleich + u'a', gleich + u'B', gleich + u'b'},
         {1, 2, 3, 0}},
        {"equal long titles keep their order",
         {gleich + u'z', gleich + u'z', gleich + u'y', gleich + u'z'},
         {2, 0, 1, 3}},
        {"a short title before the long ones it begins",
         {gleich + u'x', gleich, QStringLiteral("b"), QString()},
         {1, 0, 2, 3}},
        {"numbers within, as before",
         {QStringLiteral("Haus 10"), QStringLiteral("Haus 9"), QStringLiteral("haus 1")},
         {2, 1, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(sortiert(f.titel), f.reihe);
    }
    // Reversed: present values reversed, equal ones stable, empty still last.
    EXPECT_EQ(sortiert({gleich + u'a', QString(), gleich + u'b', gleich + u'a'}, true), (std::vector<int>{2, 0, 3, 1}));
}

// The order of many long titles is the collator's order of the whole texts.
TEST(TabellenSortierung, VieleLangeTitelWieDerCollator) {
    QStringList titel;
    const QString anfang = QStringLiteral("Wohnung am Park ").repeated(30);  // 480 characters
    for (int i = 0; i < 2000; ++i)
        titel << anfang + QString::number((i * 7919) % 2000) + QString(1000, QChar(char16_t(u'a' + i % 26)));
    EXPECT_EQ(sortiert(titel), wieDerCollator(titel));
}

// Long titles whose beginnings decide nothing, or mislead: the order and the ties are still those
// of comparing the whole texts, in both directions.
TEST(TabellenSortierung, LangeTitelGenauWieDerCollator) {
    const qsizetype n = TabellenSortierung::schluesselLaenge;
    const QString woerter = QStringLiteral("Altbau mit Garten ").repeated(600);  // 10,800 characters
    const QString bisSchnitt = woerter.left(n);                                  // ends inside a word
    struct Fall {
        const char* name;
        QStringList titel;
    };
    const Fall faelle[] = {
        {"alike for 10,000 characters, told apart after, some equal, one the others' beginning",
         {woerter + u'c', woerter + u'a', woerter + u'B', woerter + u'b', woerter + u'a', woerter.trimmed(),
          woerter + QStringLiteral("a b"), QStringLiteral("Altbau")}},
        {"told apart right after the key's length",
         {bisSchnitt + u'z' + woerter, bisSchnitt + u'b' + woerter, bisSchnitt + u'B' + woerter, bisSchnitt}},
        {"an accent early, a letter late: the letter decides",
         {QStringLiteral("Résumé ") + woerter + u'a', QStringLiteral("Resume ") + woerter + u'b',
          QStringLiteral("resume ") + woerter + u'a', QStringLiteral("Résumé ") + woerter + u'a'}},
        {"a combining mark or a surrogate pair where the key is cut",
         {QString(n - 1, u'a') + QStringLiteral("z\u0301 ") + woerter, QString(n + 40, u'a'),
          QString(n - 1, u'a') + QStringLiteral("\U0001F3E0 ") + woerter, QString(n, u'a') + u' ' + woerter,
          QString(n - 2, u'a') + QStringLiteral(" e\u0301") + woerter,
          QString(n - 2, u'a') + QStringLiteral(" e") + woerter,
          QString(n - 2, u'a') + QStringLiteral(" \u00E9") + woerter}},
        {"a number across the cut and after the shared part",
         {QString(n - 3, u'x') + QStringLiteral(" 1234 ") + woerter,
          QString(n - 3, u'x') + QStringLiteral(" 123 ") + woerter, woerter + QStringLiteral("Haus 10"),
          woerter + QStringLiteral("Haus 9"), woerter + QStringLiteral("haus 9")}},
        {"a space right at the cut, and U+FFFF inside",
         {QString(n, u'q') + u' ' + woerter, QString(n, u'q') + QChar(u'\uFFFF') + woerter, QString(n, u'q'),
          QString(n - 1, u'q') + u' ' + woerter}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const bool rueckwaerts : {false, true})
            EXPECT_EQ(sortiert(f.titel, rueckwaerts), wieDerCollator(f.titel, rueckwaerts));
    }
    // All of them at once, and repeated, so beginnings recur across the cases.
    QStringList alle;
    for (const Fall& f : faelle) alle << f.titel << f.titel;
    alle << QString() << QStringLiteral("  ");
    for (const bool rueckwaerts : {false, true})
        EXPECT_EQ(sortiert(alle, rueckwaerts), wieDerCollator(alle, rueckwaerts));
}
