/*
 * Holds the demo store and the live class on its in-memory server to one set of rules for text
 * blocks: trimming, order, unique titles and deletion. The typed fixture gets a fresh environment
 * for each test, and its helpers create and list blocks through u.daten. Refusals are compared as
 * whole RivurFehler values, which abgelehnt catches.
 */
#include "LeuteUmgebungen.h"

#include "katalog/Katalog.h"

// What every text-block data source does.
template <class U>
class BausteinVertrag : public testing::Test {
protected:
    U u;
    Textbaustein anlegen(const QString& topf, const QString& titel, const QString& text = QStringLiteral("Text")) {
        return warteAuf(u.daten.bausteinAnlegen(topf, titel, text, {}));
    }
    // No value from bausteineLaden counts as an empty list, so a test that calls last() must have
    // created a block first.
    QList<Textbaustein> alle() { return warteAuf(u.daten.bausteineLaden({})).value_or(QList<Textbaustein>{}); }
};

using BausteinQuellen = testing::Types<DemoBausteinUmgebung, LiveBausteinUmgebung>;
TYPED_TEST_SUITE(BausteinVertrag, BausteinQuellen);

TYPED_TEST(BausteinVertrag, AngelegtGetrimmtUndAmEnde) {
    // The padding mixes a space, a line feed and U+2029, the paragraph separator, so trimming has
    // to cover Unicode white space too.
    const Textbaustein b = this->anlegen(QStringLiteral("description"), QStringLiteral(" \n Neu im Angebot \u2029"),
                                         QStringLiteral("\tText\n"));
    EXPECT_EQ(b.titel, QStringLiteral("Neu im Angebot"));
    EXPECT_EQ(b.text, QStringLiteral("Text"));
    // The sort value stays 0, so the last place checked next cannot come from a higher number.
    EXPECT_EQ(b.reihenfolge, 0);
    EXPECT_EQ(this->alle().last(), b);
}

TYPED_TEST(BausteinVertrag, DoppelterTitelImSelbenTopf) {
    const RivurFehler doppelt =
        RivurFehler::server(QStringLiteral("23505"), Katalog::standard().textbausteine.verwaltung.doppelt);
    const Textbaustein erster = this->anlegen(QStringLiteral("description"), QStringLiteral("Lage am See"));
    EXPECT_EQ(abgelehnt([&] { this->anlegen(QStringLiteral("description"), QStringLiteral("lage am see")); }), doppelt);
    // Titles are unique per field only: the spelling just refused under description is free under
    // features.
    const Textbaustein anderer = this->anlegen(QStringLiteral("features"), QStringLiteral("lage am see"));

    // A block may take its own title in another case; not the title of another block.
    const Textbaustein gross = warteAuf(this->u.daten.bausteinAendern(
        erster.id, QStringLiteral("description"), QStringLiteral("LAGE AM SEE"), QStringLiteral("T"), {}));
    EXPECT_EQ(gross.titel, QStringLiteral("LAGE AM SEE"));
    EXPECT_EQ(abgelehnt([&] {
                  warteAuf(this->u.daten.bausteinAendern(anderer.id, QStringLiteral("description"),
                                                         QStringLiteral("Lage am See"), QStringLiteral("T"), {}));
              }),
              doppelt);
    EXPECT_EQ(this->alle().count(anderer), 1);  // unchanged
}

TYPED_TEST(BausteinVertrag, LoeschenIstStillUndEndgueltig) {
    const Textbaustein b = this->anlegen(QStringLiteral("location"), QStringLiteral("Weg damit"));
    warteAuf(this->u.daten.bausteinLoeschen(b.id, {}));
    // The second call finds no block and must still not throw, as an exception here would fail the
    // test.
    warteAuf(this->u.daten.bausteinLoeschen(b.id, {}));
    EXPECT_EQ(this->alle().count(b), 0);
}
