/*
 * Checks the appointments interface against a demo and a live environment: creating, reading by
 * id, listing or time window, changing, moving, deleting and cancelling. Tests create their own
 * appointments around fern(), 400 days ahead of the clock, and compare whole Termin values, so
 * what a create call returns must equal what later reads deliver. Times in the tests are minutes
 * relative to that moment.
 */
#include "LeuteUmgebungen.h"

// What every appointments data source does.
template <class U>
class TermineVertrag : public testing::Test {
protected:
    U u;
    TermineDaten& daten() { return u.termine; }
    Termin anlegen(const TerminEingabe& e) { return warteAuf(daten().terminAnlegen(e, {})); }
    // A moment far from the samples, so that windows hold only what a test creates.
    QDateTime fern(int minuten) const { return u.jetzt().addDays(400).addSecs(minuten * 60); }
};

using TerminQuellen = testing::Types<DemoTermineUmgebung, LiveTermineUmgebung>;
TYPED_TEST_SUITE(TermineVertrag, TerminQuellen);

TYPED_TEST(TermineVertrag, AngelegterTerminKommtGetrimmtMitObjekttitelZurueck) {
    TerminEingabe e = terminEingabe(QStringLiteral("  Besichtigung \n"), this->fern(0), this->fern(60));
    e.objektID = this->u.objekt();
    e.ort = QStringLiteral("   ");
    e.erinnerungMail = true;  // without reminder minutes no mail reminder
    const Termin t = this->anlegen(e);
    EXPECT_EQ(t.titel, QStringLiteral("Besichtigung"));
    EXPECT_EQ(t.objektTitel, this->u.objektTitel());
    EXPECT_EQ(t.ort, std::nullopt);
    EXPECT_FALSE(t.erinnerungMail);
    EXPECT_EQ(warteAuf(this->daten().termin(t.id, {})), t);
    // A count of 1 demands that the listing's appointments hold this one unchanged and not twice.
    EXPECT_EQ(warteAuf(this->daten().termineZumObjekt(this->u.objekt(), {})).count(t), 1);
}

TYPED_TEST(TermineVertrag, FensterMitAnfangOhneEndeFruehesteZuerst) {
    // The latest is created first, so plain creation order would fail below. The starts are 90, 0,
    // 0 and 120 minutes.
    const Termin spaet = this->anlegen(terminEingabe(QStringLiteral("Spät"), this->fern(90)));
    const Termin amAnfang = this->anlegen(terminEingabe(QStringLiteral("Am Anfang"), this->fern(0)));
    const Termin gleich = this->anlegen(terminEingabe(QStringLiteral("Gleichzeitig"), this->fern(0)));
    this->anlegen(terminEingabe(QStringLiteral("Am Ende"), this->fern(120)));
    // A start exactly at 0 is inside the window, one exactly at 120 is outside.
    const QList<Termin> fenster = warteAuf(this->daten().termine(this->fern(0), this->fern(120), {}));
    EXPECT_EQ(fenster, (QList<Termin>{amAnfang, gleich, spaet}));  // equal starts in the order created

    // The limit applies after sorting: two of the earliest remain and the one at 90 drops out. A
    // limit of 0 gives an empty list, not an unlimited one.
    const QList<Termin> kommend = warteAuf(this->daten().kommendeTermine(this->fern(0), 2, {}));
    EXPECT_EQ(kommend, (QList<Termin>{amAnfang, gleich}));
    EXPECT_TRUE(warteAuf(this->daten().kommendeTermine(this->fern(0), 0, {})).isEmpty());
}

TYPED_TEST(TermineVertrag, AendernVerschiebenLoeschen) {
    const Termin t = this->anlegen(terminEingabe(QStringLiteral("Erst"), this->fern(0), this->fern(30)));
    TerminEingabe e = TerminEingabe::aus(t);
    e.titel = QStringLiteral("Dann");
    const Termin geaendert = warteAuf(this->daten().terminAendern(t.id, e, {}));
    EXPECT_EQ(geaendert.titel, QStringLiteral("Dann"));
    EXPECT_EQ(geaendert.id, t.id);

    // A move with no end clears the end.
    Termin ohneEnde = geaendert;
    // The end has to go before the move is built from this copy.
    ohneEnde.ende.reset();
    const TerminVerschiebung v(ohneEnde, this->fern(45));
    const Termin verschoben = warteAuf(this->daten().terminVerschieben(t.id, v, {}));
    EXPECT_EQ(verschoben.beginn, this->fern(45));
    EXPECT_EQ(verschoben.ende, std::nullopt);
    EXPECT_EQ(verschoben.titel, QStringLiteral("Dann"));

    warteAuf(this->daten().terminLoeschen(t.id, {}));
    // e and v were accepted before, so only the missing appointment can explain the refusals.
    // Deleting twice is an error here, not a silent success.
    EXPECT_EQ(abgelehnt([&] { warteAuf(this->daten().terminLoeschen(t.id, {})); }), RivurFehler::terminFehlt());
    EXPECT_EQ(abgelehnt([&] { warteAuf(this->daten().termin(t.id, {})); }), RivurFehler::terminFehlt());
    EXPECT_EQ(abgelehnt([&] { warteAuf(this->daten().terminAendern(t.id, e, {})); }), RivurFehler::terminFehlt());
    EXPECT_EQ(abgelehnt([&] { warteAuf(this->daten().terminVerschieben(t.id, v, {})); }), RivurFehler::terminFehlt());
}

TYPED_TEST(TermineVertrag, AbgebrochenerAufrufAendertNichts) {
    AbbruchQuelle quelle;
    quelle.abbrechen();
    EXPECT_THROW(
        warteAuf(this->daten().terminAnlegen(terminEingabe(QStringLiteral("Nie"), this->fern(0)), quelle.abbruch())),
        Abgebrochen);
    // The window reaches one minute to either side of fern(0), where the cancelled appointment
    // would have started.
    EXPECT_TRUE(warteAuf(this->daten().termine(this->fern(-1), this->fern(1), {})).isEmpty());
}
