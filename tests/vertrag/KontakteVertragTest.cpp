/*
 * Holds the demo and the live contacts source to the same behaviour: how a new contact is stored
 * and sorted, how it is linked to listings and what its deletion does to appointments. Contacts go
 * through u.kontakte and appointments through u.termine. The two must share one store, as the
 * tests create appointments on one side and look for them on the other.
 */
#include "LeuteUmgebungen.h"

// What every contacts data source does.
template <class U>
class KontakteVertrag : public testing::Test {
protected:
    U u;
    KontakteDaten& daten() { return u.kontakte; }
    Kontakt anlegen(const KontaktEingabe& e) { return warteAuf(daten().kontaktAnlegen(e, {})); }
    Termin termin(const QString& titel, int minuten, const QUuid& kontakt, const QString& notizen = {}) {
        // The start lies 300 days after the test clock plus minuten, so the minutes alone set the
        // order: 120 comes two hours after 0.
        TerminEingabe e = terminEingabe(titel, u.jetzt().addDays(300).addSecs(minuten * 60));
        e.kontaktID = kontakt;
        e.notizen = notizen;
        return warteAuf(u.termine.terminAnlegen(e, {}));
    }
};

using KontaktQuellen = testing::Types<DemoKontakteUmgebung, LiveKontakteUmgebung>;
TYPED_TEST_SUITE(KontakteVertrag, KontaktQuellen);

TYPED_TEST(KontakteVertrag, AngelegterKontaktGetrimmtUndNeuesterZuerst) {
    // Moving the clock on first gives the new contact a creation time one hour after the
    // environment was built, so that it has to come first.
    this->u.uhr.vorstellen(std::chrono::hours(1));
    const Kontakt k = this->anlegen(kontaktEingabe(QStringLiteral("  Anna Berg \n"), QStringLiteral("   ")));
    EXPECT_EQ(k.name, QStringLiteral("Anna Berg"));
    // An e-mail of blanks is trimmed to nothing and kept as no value, not as an empty string.
    EXPECT_EQ(k.email, std::nullopt);
    EXPECT_EQ(k.quelle, QStringLiteral("manual"));
    const QList<Kontakt> alle = warteAuf(this->daten().kontakte({}));
    ASSERT_FALSE(alle.isEmpty());
    EXPECT_EQ(alle.first(), k);
    for (qsizetype i = 1; i < alle.size(); ++i) EXPECT_GE(alle[i - 1].erstellt, alle[i].erstellt);
}

TYPED_TEST(KontakteVertrag, VerknuepfenZweimalUndLoesen) {
    const Kontakt k = this->anlegen(kontaktEingabe(QStringLiteral("Anna Berg")));
    // Taken before linking, so the comparison after the release does not assume that a new contact
    // has no links.
    const QList<QUuid> vorher = warteAuf(this->daten().verknuepfteObjekte(k.id, {}));
    const QUuid objekt = QUuid::createUuid();
    warteAuf(this->daten().verknuepfen(k.id, objekt, {}));
    // Linking again must stay silent and add nothing. The scripted server answers it with 409,
    // which the live source has to absorb.
    warteAuf(this->daten().verknuepfen(k.id, objekt, {}));
    const QList<QUuid> verknuepft = warteAuf(this->daten().verknuepfteObjekte(k.id, {}));
    EXPECT_EQ(verknuepft.count(objekt), 1);
    warteAuf(this->daten().verknuepfungLoesen(k.id, objekt, {}));
    EXPECT_EQ(warteAuf(this->daten().verknuepfteObjekte(k.id, {})), vorher);
    // Unlike linking twice, releasing a link that is already gone is refused.
    EXPECT_EQ(abgelehnt([&] { warteAuf(this->daten().verknuepfungLoesen(k.id, objekt, {})); }),
              RivurFehler::verknuepfungFehlt());
}

TYPED_TEST(KontakteVertrag, TermineDesKontaktsFruehesterZuerst) {
    const Kontakt k = this->anlegen(kontaktEingabe(QStringLiteral("Anna Berg")));
    const Termin spaet = this->termin(QStringLiteral("Spät"), 120, k.id);
    const Termin frueh = this->termin(QStringLiteral("Früh"), 0, k.id);
    const Termin gleich1 = this->termin(QStringLiteral("Mitte eins"), 60, k.id);
    // Starts at the same minute as gleich1: equal starts must come back in the order created.
    const Termin gleich2 = this->termin(QStringLiteral("Mitte zwei"), 60, k.id);
    this->termin(QStringLiteral("Fremd"), 30, QUuid::createUuid());
    EXPECT_EQ(warteAuf(this->daten().termineZumKontakt(k.id, {})), (QList<Termin>{frueh, gleich1, gleich2, spaet}));
}

TYPED_TEST(KontakteVertrag, LoeschenNimmtDenNamenAusDenTerminen) {
    const Kontakt k = this->anlegen(kontaktEingabe(QStringLiteral("Anna Berg")));
    // The title holds the full name and the notes only the surname. Both must turn into the
    // placeholder, the full name into a single one.
    const Termin t = this->termin(QStringLiteral("Besichtigung mit Anna Berg"), 0, k.id,
                                  QStringLiteral("Berg bringt die Pläne mit."));
    warteAuf(this->daten().kontaktLoeschen(k.id, {}));

    const Termin danach = warteAuf(this->u.termine.termin(t.id, {}));
    EXPECT_EQ(danach.titel, QStringLiteral("Besichtigung mit [gelöschter Kontakt]"));
    EXPECT_EQ(danach.notizen, QStringLiteral("[gelöschter Kontakt] bringt die Pläne mit."));
    EXPECT_EQ(danach.beginn, t.beginn);
    EXPECT_TRUE(warteAuf(this->daten().termineZumKontakt(k.id, {})).isEmpty());
    for (const Kontakt& x : warteAuf(this->daten().kontakte({}))) EXPECT_NE(x.id, k.id);
    EXPECT_EQ(abgelehnt([&] { warteAuf(this->daten().kontaktLoeschen(k.id, {})); }),
              RivurFehler::kontaktNichtGeloescht());
}
