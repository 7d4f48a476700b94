/*
 * Checks the change history of listings and inquiries, from the example entries to newly written
 * ones. Entries belong to a VerlaufZiel, which combines a kind with an id. DemoBeispiel::verlauf
 * builds the example store, whose lists run from oldest to newest, whereas verlaufLaden returns
 * the newest first and cuts the list at the given limit. Times are compared with seeding(), the
 * moment from which the example data is dated.
 */
#include "DemoHilfe.h"

namespace {

// The id follows from `nummer` alone, so two inquiries with the same number share one history
// target whatever their names.
Anfrage anfrage(int nummer, const QString& name, const QDateTime& erstellt) {
    Anfrage a;
    a.id = DemoBestand::kennung(DemoBestand::Kennungsart::anfrageUndMakler, nummer);
    a.objektID = DemoUmgebung::kennung(0);
    a.name = name;
    a.erstellt = erstellt;
    return a;
}

QList<QDateTime> zeiten(const QList<VerlaufEintrag>& l) {
    QList<QDateTime> z;
    for (const auto& e : l) z << e.zeitstempel;
    return z;
}

}  // namespace

TEST(DemoVerlauf, BeispielobjektNeuesteZuerst) {
    DemoUmgebung u;
    const VerlaufZiel ziel = VerlaufZiel::objekt(DemoUmgebung::kennung(0));
    const QList<VerlaufEintrag> zwei = warteAuf(u.verlauf.verlaufLaden(ziel, 2, {}));
    ASSERT_EQ(zwei.size(), 2);
    EXPECT_EQ(zwei[0].zeitstempel, seeding().addDays(-2));
    EXPECT_EQ(zwei[0].aenderungen[1],
              (VerlaufEintrag::Aenderung{QStringLiteral("listing_data.heatingTypes"), texteListe({u"underfloor"}),
                                         texteListe({u"underfloor", u"district"})}));
    EXPECT_EQ(zwei[1].zeitstempel, seeding().addDays(-18));
    // The actor is stored as the lower-case form of the agent's id, so a comparison has to convert
    // the id first.
    EXPECT_EQ(zwei[1].akteur, Kennung::klein(DemoBestand::demoMakler().at(1).id));

    const QList<VerlaufEintrag> alle = warteAuf(u.verlauf.verlaufLaden(ziel, 50, {}));
    ASSERT_EQ(alle.size(), 4);
    EXPECT_EQ(alle[3].ereignis, QStringLiteral("listing.imported"));
    EXPECT_EQ(alle[3].art, QStringLiteral("insert"));
    EXPECT_EQ(alle[2].aenderungen[0].von, JSONWert(495000));
    // Every entry has its own upper-case id.
    EXPECT_NE(alle[0].id, alle[1].id);
    EXPECT_EQ(alle[0].id, alle[0].id.toUpper());

    // A limit of 0 gives an empty list, not an unlimited one. The same id asked for as a contact
    // finds nothing, since the kind is part of the target, and an unknown id gives an empty list
    // instead of an error.
    EXPECT_TRUE(warteAuf(u.verlauf.verlaufLaden(ziel, 0, {})).isEmpty());
    EXPECT_TRUE(warteAuf(u.verlauf.verlaufLaden(VerlaufZiel::kontakt(DemoUmgebung::kennung(0)), 50, {})).isEmpty());
    EXPECT_TRUE(warteAuf(u.verlauf.verlaufLaden(VerlaufZiel::objekt(QUuid::createUuid()), 50, {})).isEmpty());
}

TEST(DemoVerlauf, BeispielanfragenNachNamen) {
    // Five days leave room for the latest offset: t plus 52 hours is still 68 hours before
    // seeding().
    const QDateTime t = seeding().addDays(-5);
    const QList<Anfrage> anfragen{
        anfrage(1, QStringLiteral("Erika Muster"), t), anfrage(3, DemoVerlauf::anfrage3Name(), t),
        anfrage(5, DemoVerlauf::anfrage5Name(), t), anfrage(6, DemoVerlauf::anfrage6Name(), t)};
    const auto speicher = DemoBeispiel::verlauf(anfragen, seeding());
    EXPECT_EQ(speicher.value(VerlaufZiel::anfrage(anfragen[0].id)).size(), 1);
    const QList<VerlaufEintrag> sechs = speicher.value(VerlaufZiel::anfrage(anfragen[3].id));
    ASSERT_EQ(sechs.size(), 3);
    EXPECT_EQ(sechs[0].akteur, QStringLiteral("system"));
    EXPECT_FALSE(sechs[0].akteurName);
    EXPECT_EQ(zeiten(sechs), (QList<QDateTime>{t, t.addSecs(3 * 3600), t.addSecs(52 * 3600)}));
    EXPECT_EQ(sechs[1].aenderungen[0].zu, JSONWert(Kennung::klein(DemoBestand::demoMakler().at(1).id)));
    EXPECT_EQ(speicher.value(VerlaufZiel::anfrage(anfragen[1].id)).last().zeitstempel, t.addSecs(4 * 3600));
    EXPECT_EQ(speicher.value(VerlaufZiel::anfrage(anfragen[2].id)).size(), 2);
    // Without the names nothing further is added.
    const auto ohne = DemoBeispiel::verlauf({anfrage(3, QStringLiteral("Jemand"), t)}, seeding());
    EXPECT_EQ(ohne.value(VerlaufZiel::anfrage(anfragen[1].id)).size(), 1);
}

TEST(DemoVerlauf, EintragenImSelbenAugenblick) {
    DemoUmgebung u;
    const VerlaufZiel ziel = VerlaufZiel::anfrage(QUuid::createUuid());
    // The clock does not move between the two calls, so both entries carry the same time; neither
    // may replace the other. The target needs no existing inquiry, as its id is random.
    u.bestand.verlaufEintragen(ziel, QStringLiteral("inquiry.updated"), {});
    u.bestand.verlaufEintragen(ziel, QStringLiteral("inquiry.updated"),
                               {{QStringLiteral("status"), JSONWert(u"new"), JSONWert(u"closed")}});
    const QList<VerlaufEintrag> l = warteAuf(u.verlauf.verlaufLaden(ziel, 10, {}));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].zeitstempel, seeding());
    EXPECT_EQ(l[0].akteurName, DemoBestand::demoMakler().first().name);
}
