/*
 * Checks the two option pickers, MehrfachAuswahl with its chips and KachelWahl with its tiles.
 * Both report clicks by signal and leave it to the owner to set the selection: the chip tests
 * connect that signal back to setzeAuswahl(), while the tile test leaves it unconnected to show
 * that the picker does not change by itself. Static helpers are tested directly with plain values.
 */
#include "support/Test.h"

#include "formular/KachelWahl.h"
#include "formular/MehrfachAuswahl.h"

#include <QSignalSpy>
#include <QTest>

namespace {
using Option = KatalogObjektAbschnitt::Option;
// Values and labels differ in case, so a test would notice if a label were reported in place of a
// value.
const QList<Option> abc{{QStringLiteral("a"), QStringLiteral("A")},
                        {QStringLiteral("b"), QStringLiteral("B")},
                        {QStringLiteral("c"), QStringLiteral("C")}};

QStringList werte(const QList<Option>& o) {
    QStringList l;
    for (const auto& e : o) l << e.wert;
    return l;
}
}  // namespace

// The selection keeps the order of the clicks, not that of the options: clicking c, a, b gives
// exactly that list, and taking a away leaves c, b.
TEST(MehrfachAuswahl, ChipsBehaltenDieKlickfolge) {
    MehrfachAuswahl m(QStringLiteral("Heizung"), abc);
    // The owner's binding: every reported list is shown again.
    QObject::connect(&m, &MehrfachAuswahl::auswahlGeaendert, &m, &MehrfachAuswahl::setzeAuswahl);
    m.resize(400, 200);
    m.show();
    for (const char* w : {"c", "a", "b"})
        QTest::mouseClick(m.findChild<QWidget*>(QStringLiteral("chip_") + QLatin1String(w)), Qt::LeftButton);
    EXPECT_EQ(m.auswahl(), (QStringList{"c", "a", "b"}));
    EXPECT_TRUE(m.findChild<AuswahlChip*>(QStringLiteral("chip_a"))->gewaehlt());
    QTest::mouseClick(m.findChild<QWidget*>(QStringLiteral("chip_a")), Qt::LeftButton);
    EXPECT_EQ(m.auswahl(), (QStringList{"c", "b"}));
    EXPECT_FALSE(m.findChild<AuswahlChip*>(QStringLiteral("chip_a"))->gewaehlt());
}

TEST(MehrfachAuswahl, UnbekannteUndDoppelteWerte) {
    // Known options keep their order and unknown selected values follow once each: "x" appears
    // twice in the selection but yields one chip, so it can still be seen and removed.
    EXPECT_EQ(werte(MehrfachAuswahl::angezeigteOptionen(abc, {"x", "b", "x"})), (QStringList{"a", "b", "c", "x"}));
    // Switching off removes all occurrences. If one "b" were left, the chip would stay selected
    // after the click.
    EXPECT_EQ(MehrfachAuswahl::umschalten({"b", "a", "b"}, "b"), QStringList{"a"});

    MehrfachAuswahl m(QStringLiteral("Heizung"), abc);
    QObject::connect(&m, &MehrfachAuswahl::auswahlGeaendert, &m, &MehrfachAuswahl::setzeAuswahl);
    m.setzeAuswahl({"x"});
    m.show();
    auto* x = m.findChild<AuswahlChip*>(QStringLiteral("chip_x"));
    ASSERT_TRUE(x);
    EXPECT_TRUE(x->gewaehlt());
    QTest::mouseClick(x, Qt::LeftButton);
    EXPECT_TRUE(m.auswahl().isEmpty());
    // The chip for the unknown value exists only while that value is selected. Its removal may be
    // deferred, so pending deletions are carried out before looking for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m.findChild<AuswahlChip*>(QStringLiteral("chip_x")));  // gone for good
}

TEST(KachelWahl, KlickMeldetAuchDieGewaehlteKachel) {
    KachelWahl k(QStringLiteral("Vermarktung"), abc, 150, [](const QString&) { return QStringLiteral("tag"); });
    QSignalSpy klicks(&k, &KachelWahl::gewaehlt);
    k.resize(480, 300);
    k.show();
    // A value that matches no option selects no tile, so each keeps the symbol from the function
    // passed in, here "tag" for all.
    k.setzeGewaehlt(QStringLiteral("unbekannt"));
    for (const auto* kachel : k.findChildren<OptionsKachel*>()) {
        EXPECT_FALSE(kachel->gewaehlt());
        EXPECT_EQ(kachel->gezeigtesSymbol(), QStringLiteral("tag"));
    }
    k.setzeGewaehlt(QStringLiteral("b"));
    auto* b = k.findChild<OptionsKachel*>(QStringLiteral("kachel_b"));
    EXPECT_EQ(b->gezeigtesSymbol(), QStringLiteral("checkmark.circle.fill"));
    QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseClick(b, Qt::LeftButton);
    // Both clicks are reported although b was already selected, so the owner can react to a
    // repeated choice.
    ASSERT_EQ(klicks.count(), 2);
    EXPECT_EQ(klicks[1][0].toString(), QStringLiteral("b"));
    EXPECT_EQ(k.gewaehltWert(), QStringLiteral("b"));  // the picker keeps what the owner gave
    EXPECT_EQ(k.spalten(), 3);
}

// The match is exact and case-sensitive: "House", the empty string and an unknown type all get the
// same default symbol.
TEST(KachelWahl, ObjektartSymbol) {
    const std::pair<QString, QString> faelle[] = {
        {"room", "door.left.hand.open"},
        {"apartment", "building.2"},
        {"land", "tree"},
        {"parking", "car"},
        {"House", "square.stack.3d.up"},
        {"", "square.stack.3d.up"},
        {"castle", "square.stack.3d.up"},
    };
    for (const auto& [schluessel, symbol] : faelle)
        EXPECT_EQ(KachelWahl::objektartSymbol(schluessel), symbol) << schluessel.toStdString();
}
