#include "support/Test.h"

#include "modell/TabellenSortierung.h"

#include <QCollator>
#include <QLocale>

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

}  // namespace

// A title's key is made of its beginning only, so ten thousand characters cost what a few hundred
// do; titles alike there still come in the collation order of their whole text, equal ones in
// the order handed in, empty ones last.
TEST(TabellenSortierung, SchluesselAusDemAnfang) {
    const QString gleich = QString(5000, u'a');
    // The beginning's key has a bounded length whatever the title's.
    for (const qsizetype laenge : {10, 256, 257, 10000}) {
        const QString t = QString(laenge, u'x');
        EXPECT_EQ(TabellenSortierung::schluesselTeil(t).size(), std::min(laenge, TabellenSortierung::schluesselLaenge));
    }
    // Not cut inside a character: the 256th unit starts a pair of surrogates.
    const QString paar = QString(255, u'x') + QStringLiteral("\U0001F3E0") + u'y';
    EXPECT_EQ(TabellenSortierung::schluesselTeil(paar).size(), 255);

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
    const std::vector<int> reihe = sortiert(titel);
    QCollator c{QLocale()};
    c.setNumericMode(true);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    for (size_t k = 1; k < reihe.size(); ++k) ASSERT_LE(c.compare(titel.at(reihe[k - 1]), titel.at(reihe[k])), 0) << k;
}
