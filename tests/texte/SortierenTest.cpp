/*
 * Tests two helpers: a comparator that sorts by a chosen property with empty values last, and the
 * replacement of a person's name in free text. The sorting tests build a comparator from a way to
 * a property and a direction, then either sort a small list and compare the names or ask for the
 * ordering of two entries. The name tests run a table of text, name and expected result, followed
 * by cases for a literal replacement and an absent text.
 */
#include "support/Test.h"

#include "kern/LeereZuletzt.h"
#include "kern/NamenErsetzen.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// The tests fill this by position, so the order of the fields matters.
struct Eintrag {
    QString name;
    std::optional<QString> titel;
    std::optional<double> preis;
    std::optional<QDateTime> am;
    QString ort;
    // A computed property, so that a way can be built from a method as well as from a field. It is
    // empty exactly when preis is, and being a tenth of it gives the same order.
    std::optional<double> flaeche() const { return preis ? std::optional(*preis / 10) : std::nullopt; }
};

using Vergleicher = LeereZuletzt<Eintrag>;

QStringList namen(const QList<Eintrag>& liste) {
    QStringList aus;
    for (const Eintrag& e : liste) aus.append(e.name);
    return aus;
}

QStringList sortiert(QList<Eintrag> liste, const Vergleicher& v) {
    // The stable sort keeps entries that compare equal in the order of the list, which makes the
    // place of several empty values predictable.
    std::stable_sort(liste.begin(), liste.end(), v);
    return namen(liste);
}

QStringList nl(std::initializer_list<const char*> l) {
    QStringList aus;
    for (const char* s : l) aus.append(QString::fromUtf8(s));
    return aus;
}

TEST(LeereZuletzt, TexteInBeidenRichtungenMitLeerenAmEnde) {
    // Covers three rules at once: numbers within a text count by value (2 before 10), blanks
    // around it and case do not matter (" haus 3"), and a text of nothing but white space counts
    // as empty.
    const QList<Eintrag> liste{
        {QStringLiteral("zehn"), QStringLiteral("Haus 10")}, {QStringLiteral("leer"), QStringLiteral("  \n")},
        {QStringLiteral("zwei"), QStringLiteral("Haus 2")},  {QStringLiteral("fehlt"), std::nullopt},
        {QStringLiteral("drei"), QStringLiteral(" haus 3")}, {QStringLiteral("wohnung"), QStringLiteral("Wohnung")},
    };
    Vergleicher v(Vergleicher::Weg::text(&Eintrag::titel));
    EXPECT_EQ(sortiert(liste, v), nl({"zwei", "drei", "zehn", "wohnung", "leer", "fehlt"}));
    // Turning the direction reverses just the filled entries. The two empty ones stay at the end
    // and in list order, which simply reversing the sorted list would not give.
    v.order = Sortierung::rueckwaerts;
    EXPECT_EQ(sortiert(liste, v), nl({"wohnung", "zehn", "drei", "zwei", "leer", "fehlt"}));
}

TEST(LeereZuletzt, GetrimmterTextUndGrossschreibungZaehlenGleich) {
    const Vergleicher v(Vergleicher::Weg::text(&Eintrag::ort));
    Eintrag a{QStringLiteral("a")}, b{QStringLiteral("b")};
    a.ort = QStringLiteral(" Köln");
    b.ort = QStringLiteral("köln");
    EXPECT_EQ(v.vergleichen(a, b), std::weak_ordering::equivalent);
    b.ort = QStringLiteral("Lübeck");
    EXPECT_EQ(v.vergleichen(a, b), std::weak_ordering::less);
    // An empty text comes after any filled one, hence greater; below, an empty and a blank text
    // are equivalent.
    a.ort.clear();
    EXPECT_EQ(v.vergleichen(a, b), std::weak_ordering::greater);
    b.ort = QStringLiteral(" ");
    EXPECT_EQ(v.vergleichen(a, b), std::weak_ordering::equivalent);
}

TEST(LeereZuletzt, ZahlenUndDaten) {
    const QDateTime t = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    // A price of 0 is a value and sorts between -5 and 500000; only the missing price goes to the
    // end.
    const QList<Eintrag> liste{
        {QStringLiteral("teuer"), {}, 500000.0, t.addDays(2)},
        {QStringLiteral("ohne"), {}, std::nullopt, std::nullopt},
        {QStringLiteral("null"), {}, 0.0, t},
        {QStringLiteral("billig"), {}, -5.0, t.addDays(-3)},
    };
    Vergleicher preis(Vergleicher::Weg::zahl(&Eintrag::preis));
    EXPECT_EQ(sortiert(liste, preis), nl({"billig", "null", "teuer", "ohne"}));
    preis.order = Sortierung::rueckwaerts;
    EXPECT_EQ(sortiert(liste, preis), nl({"teuer", "null", "billig", "ohne"}));

    // The direction can be given on construction as well as set afterwards.
    const Vergleicher flaeche(Vergleicher::Weg::zahl(&Eintrag::flaeche), Sortierung::rueckwaerts);
    EXPECT_EQ(sortiert(liste, flaeche), nl({"teuer", "null", "billig", "ohne"}));

    Vergleicher am(Vergleicher::Weg::datum(&Eintrag::am));
    EXPECT_EQ(sortiert(liste, am), nl({"billig", "null", "teuer", "ohne"}));
    am.order = Sortierung::rueckwaerts;
    EXPECT_EQ(sortiert(liste, am), nl({"teuer", "null", "billig", "ohne"}));
}

TEST(LeereZuletzt, KeineZahlIstGleichJederZahl) {
    const Vergleicher v(Vergleicher::Weg::zahl(&Eintrag::preis), Sortierung::rueckwaerts);
    Eintrag a{QStringLiteral("a")}, b{QStringLiteral("b")};
    // NaN is present but not comparable, so it counts as equal to the number 3. Against a missing
    // value it still comes first, even in the reverse direction.
    a.preis = std::nan("");
    b.preis = 3.0;
    EXPECT_EQ(v.vergleichen(a, b), std::weak_ordering::equivalent);
    b.preis = std::nullopt;
    EXPECT_EQ(v.vergleichen(a, b), std::weak_ordering::less);
}

// Two comparators are equal when way and direction are both equal, and equal ones must have the
// same hash. Ways of the same value type, such as preis and flaeche, still differ by the member
// they lead to.
TEST(LeereZuletzt, GleichheitUndHash) {
    using Weg = Vergleicher::Weg;
    const Vergleicher a(Weg::text(&Eintrag::titel)), b(Weg::text(&Eintrag::titel));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, Vergleicher(Weg::text(&Eintrag::titel), Sortierung::rueckwaerts));
    EXPECT_NE(a, Vergleicher(Weg::text(&Eintrag::ort)));
    EXPECT_NE(Weg::zahl(&Eintrag::preis), Weg::zahl(&Eintrag::flaeche));
    EXPECT_EQ(Weg::zahl(&Eintrag::flaeche), Weg::zahl(&Eintrag::flaeche));
    // Three entries give a size of 2, because the way to titel is in the list twice.
    const QSet<Weg> wege{Weg::text(&Eintrag::titel), Weg::text(&Eintrag::titel), Weg::datum(&Eintrag::am)};
    EXPECT_EQ(wege.size(), 2);
}

struct NamensFall {
    const char16_t* text;
    const char16_t* name;
    const char16_t* erwartet;
};

class Namen : public ::testing::TestWithParam<NamensFall> {};

// Every case puts in "X", so a replaced place is easy to spot in the expected text.
TEST_P(Namen, Ersetzen) {
    const NamensFall& f = GetParam();
    EXPECT_EQ(NamenErsetzen::ersetzen(QString::fromUtf16(f.text), QString::fromUtf16(f.name), QStringLiteral("X")),
              QString::fromUtf16(f.erwartet));
}

// The whole name is replaced, and so is its last part alone, but not the first name. A single
// letter is left alone, and so is a two-letter last part: "Anna Li und Li" becomes "X und Li". A
// letter directly before or after prevents a match, whereas a digit or hyphen does not, so
// "Lindner2" turns into "X2". Case is ignored, and characters such as "." or "(" in a name stand
// for themselves.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Namen,
    ::testing::Values(
        NamensFall{u"Termin mit A", u"A", u"Termin mit A"}, NamensFall{u"Termin mit Al", u" Al ", u"Termin mit X"},
        NamensFall{u"Anna Lindner, dann LINDNER, Anna und lindner", u"Anna Lindner", u"X, dann X, Anna und X"},
        NamensFall{u"Anna Li und Li", u"Anna Li", u"X und Li"},
        NamensFall{u"Anna  \n Lindner", u"Anna\t Lindner", u"Anna  \n X"},
        NamensFall{u"Lindners Haus, (Lindner), Lindner2", u"Lindner", u"Lindners Haus, (X), X2"},
        NamensFall{u"Lindner Lindner", u"Lindner", u"X X"},
        NamensFall{u"Müller-Lüdenscheidt und MÜLLER", u"Müller", u"X-Lüdenscheidt und X"},
        NamensFall{u"Herrmüller", u"Müller", u"Herrmüller"}, NamensFall{u"AxB und A.B", u"A.B", u"AxB und X"},
        NamensFall{u"(Li) und Li", u"(Li)", u"X und Li"}, NamensFall{u"", u"Anna", u""}));

TEST(NamenErsetzen, ErsatzWirdWoertlichEingesetzt) {
    // In a regular expression replacement "\1" would refer to a group; here such characters must
    // arrive in the text as they are.
    EXPECT_EQ(
        NamenErsetzen::ersetzen(QStringLiteral("mit Lindner."), QStringLiteral("Lindner"), QStringLiteral("$1\\0 \\1")),
        QStringLiteral("mit $1\\0 \\1."));
    EXPECT_EQ(NamenErsetzen::ersetzen(QStringLiteral("mit Lindner"), QStringLiteral("Lindner"),
                                      NamenErsetzen::geloeschterKontakt.toString()),
              QStringLiteral("mit [gelöschter Kontakt]"));
}

TEST(NamenErsetzen, AbwesenderText) {
    // An absent text stays absent and does not turn into an empty one; the empty text has its own
    // case in the table above.
    EXPECT_EQ(NamenErsetzen::ersetzen(std::nullopt, QStringLiteral("Anna"), QStringLiteral("X")), std::nullopt);
}

}  // namespace
