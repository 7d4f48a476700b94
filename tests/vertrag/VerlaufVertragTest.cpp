/*
 * Checks that a history source returns entries newest first, keeps to the limit, gives an empty
 * list for an unknown target and ends a cancelled load with Abgebrochen.
 */
#include "Umgebungen.h"

#include "kern/Aufgaben.h"

// What every history data source does.
template <class U>
class VerlaufVertrag : public testing::Test {
protected:
    U u;
};

using VerlaufQuellen = testing::Types<DemoVerlaufUmgebung, LiveVerlaufUmgebung>;
TYPED_TEST_SUITE(VerlaufVertrag, VerlaufQuellen);

TYPED_TEST(VerlaufVertrag, NeuesteZuerstHoechstensDieGrenze) {
    const QList<VerlaufEintrag> alle = warteAuf(this->u.daten.verlaufLaden(this->u.mitEintraegen(), 50, {}));
    ASSERT_GE(alle.size(), 3);
    // Equal timestamps are allowed next to each other.
    for (qsizetype i = 1; i < alle.size(); ++i) EXPECT_GE(alle[i - 1].zeitstempel, alle[i].zeitstempel);
    const QList<VerlaufEintrag> zwei = warteAuf(this->u.daten.verlaufLaden(this->u.mitEintraegen(), 2, {}));
    // The limit must cut off the oldest: of the scripted rows e3, e2 and e1, the first two remain.
    EXPECT_EQ(zwei, alle.mid(0, 2));
}

TYPED_TEST(VerlaufVertrag, UnbekanntesZielIstLeer) {
    EXPECT_TRUE(warteAuf(this->u.daten.verlaufLaden(VerlaufZiel::termin(QUuid::createUuid()), 50, {})).isEmpty());
}

TYPED_TEST(VerlaufVertrag, AbbruchEndetStill) {
    AbbruchQuelle quelle;
    quelle.abbrechen();
    EXPECT_THROW(warteAuf(this->u.daten.verlaufLaden(this->u.mitEintraegen(), 5, quelle.abbruch())), Abgebrochen);
}
