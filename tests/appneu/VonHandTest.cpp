// The page "Von Hand": the completeness and number rules, the title, the create request, one
// creation after the pause, a failure keeping the entries; the page in the sheet.

#include "Aufbau.h"

#include "bereiche/neu/VonHand.h"
#include "bereiche/neu/VonHandModell.h"
#include "design/Zustandsknopf.h"
#include "katalog/Katalog.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using Feld = VonHandModell::Feld;

// The base class is built first and supplies the services and the clock that the model's
// initialiser uses. bereich and angelegt stand before modell, so they exist before it and outlive
// it.
struct HandAufbau : ImportAufbau {
    HandAufbau() : ImportAufbau(QStringLiteral("hand"), true) {}
    AufgabenBereich bereich;
    QList<QUuid> angelegt;
    // The callback captures this and records each id reported as created, so the fixture must stay
    // at its address while the model lives.
    VonHandModell modell{VonHandModell::Teile{dienste.dienste().objekte, Katalog::standard(), uhr,
                                              [this](QUuid id) { angelegt.append(id); }},
                         bereich};
    // Sets the entries the tests need for a complete form; the marketing type already has the
    // default "buy". Repeated calls overwrite the earlier values, so one fixture can run through
    // many cases.
    void fuellen(const QString& plz, const QString& ort) {
        modell.setzeObjektart(QStringLiteral("apartment"));
        modell.setzeEingabe(Feld::plz, plz);
        modell.setzeEingabe(Feld::ort, ort);
    }
};

TEST(VonHand, VollstaendigUndZahlen) {
    HandAufbau a;
    EXPECT_EQ(a.modell.vermarktung(), QStringLiteral("buy"));
    EXPECT_FALSE(a.modell.vollstaendig());
    // Empty number fields count as readable, so an untouched form is incomplete but shows no
    // number error.
    EXPECT_TRUE(a.modell.zahlenLesbar());
    EXPECT_EQ(a.modell.fussText(),
              QStringLiteral("Alles optional. Ein ungefährer Preis reicht, du kannst ihn später ändern."));
    struct Fall {
        const char* plz;
        const char* ort;
        bool vollstaendig;
    };
    // Lengths count after trimming: the postcode needs at least four characters and the town two.
    // " 87 " shrinks to two and fails, as does the town that is only K between blanks and tabs.
    // Digits are not required, since "abcd" passes.
    for (const Fall& f : {Fall{"874", "Kempten", false}, Fall{"87435", "Kempten", true}, Fall{"8743", "Ke", true},
                          Fall{" 87 ", "Kempten", false}, Fall{"abcd", "Kempten", true}, Fall{"87435", "K", false},
                          Fall{"87435", " \tK\t ", false}}) {
        SCOPED_TRACE(f.plz);
        a.fuellen(QString::fromUtf8(f.plz), QString::fromUtf8(f.ort));
        EXPECT_EQ(a.modell.vollstaendig(), f.vollstaendig);
    }
    a.fuellen(QStringLiteral("87435"), QStringLiteral("Kempten"));
    a.modell.setzeEingabe(Feld::preis, QStringLiteral("ca. 80"));
    EXPECT_FALSE(a.modell.zahlenLesbar());
    // The required entries are complete here, so the unreadable optional price alone blocks the
    // button.
    EXPECT_FALSE(a.modell.knopfAktiv());
    EXPECT_EQ(a.modell.fussText(), Katalog::standard().objektAnsicht.keineZahl);
    a.modell.setzeEingabe(Feld::preis, QStringLiteral("1.250.000 €"));
    EXPECT_TRUE(a.modell.knopfAktiv());
}

TEST(VonHand, TitelUndAnfrage) {
    HandAufbau a;
    a.fuellen(QStringLiteral(" 87435 "), QStringLiteral("Kempten "));
    // Entries left empty are missing from the request altogether: no rooms, area or price key. The
    // expected list is in alphabetical order.
    EXPECT_EQ(a.modell.anfrage().keys(),
              (QStringList{QStringLiteral("city"), QStringLiteral("mainCategory"), QStringLiteral("marketingType"),
                           QStringLiteral("objectTitle"), QStringLiteral("postalCode"), QStringLiteral("source")}));
    a.modell.setzeEingabe(Feld::zimmer, QStringLiteral("3,5"));
    a.modell.setzeEingabe(Feld::flaeche, QStringLiteral("82,5 m²"));
    a.modell.setzeEingabe(Feld::preis, QStringLiteral("1.250.000 €"));
    // The title check relies on "apartment", set by fuellen, being the first kind in the standard
    // catalogue.
    const QString art = Katalog::standard().basis.objektarten.first().text;
    EXPECT_EQ(a.modell.titel(), art + QStringLiteral(" · 3,5 Zi. · Kempten"));
    DatenPatch p = a.modell.anfrage();
    // Numbers travel as strings in plain notation: the decimal comma becomes a point, thousands
    // dots and units disappear. So "82,5 m²" turns into "82.5" and "1.250.000 €" into "1250000".
    EXPECT_EQ(p.value(QStringLiteral("rooms")), JSONWert(QStringLiteral("3.5")));
    EXPECT_EQ(p.value(QStringLiteral("livingArea")), JSONWert(QStringLiteral("82.5")));
    EXPECT_EQ(p.value(QStringLiteral("purchasePrice")), JSONWert(QStringLiteral("1250000")));
    // The blanks around the typed postcode are gone in the request.
    EXPECT_EQ(p.value(QStringLiteral("postalCode")), JSONWert(QStringLiteral("87435")));
    EXPECT_EQ(p.value(QStringLiteral("source")), JSONWert(QStringLiteral("app-von-hand")));
    EXPECT_EQ(a.modell.preisTitel(), QStringLiteral("Kaufpreis"));
    // There is one price entry for both marketing types. Switching changes its heading and moves
    // the same 1250000 from purchasePrice to coldRent, so the two keys don't appear together.
    a.modell.setzeVermarktung(QStringLiteral("lease"));
    EXPECT_EQ(a.modell.preisTitel(), QStringLiteral("Kaltmiete"));
    p = a.modell.anfrage();
    EXPECT_EQ(p.value(QStringLiteral("coldRent")), JSONWert(QStringLiteral("1250000")));
    EXPECT_FALSE(p.contains(QStringLiteral("purchasePrice")));
    // A kind the catalogue doesn't know is left out of the title along with its separator, instead
    // of showing the raw key.
    a.modell.setzeObjektart(QStringLiteral("zz_unbekannt"));
    EXPECT_EQ(a.modell.titel(), QStringLiteral("3,5 Zi. · Kempten"));
}

TEST(VonHand, AnlegenEinmalUndFehler) {
    HandAufbau a;
    a.fuellen(QStringLiteral("87435"), QStringLiteral("Kempten"));
    a.modell.setzeEingabe(Feld::zimmer, QStringLiteral("3,5"));
    // The failure is set up for the next "objektAnlegen" call only, so the retry below can succeed
    // with the same entries.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("objektAnlegen"));
    a.modell.anlegen();
    a.vor();
    EXPECT_EQ(a.modell.knopf(), Knopfzustand::fehler(QStringLiteral("Nicht angelegt")));
    EXPECT_EQ(a.modell.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(a.modell.eingabe(Feld::zimmer), QStringLiteral("3,5"));
    a.modell.anlegen();
    // Checked before the clock moves: the old message vanishes as soon as the retry starts, not
    // when its answer arrives.
    EXPECT_FALSE(a.modell.meldung());
    a.vor();
    EXPECT_EQ(a.modell.knopf(), Knopfzustand::fertig(QStringLiteral("Angelegt")));
    a.modell.anlegen();  // after success: ignored
    // The id is reported only after a pause following the success; the button shows "Angelegt" in
    // the meantime.
    a.vor(450ms);
    ASSERT_EQ(a.angelegt.size(), 1);
    // A further second would bring out a late second report from the ignored call.
    a.vor(1s);
    EXPECT_EQ(a.angelegt.size(), 1);
    // Looks up the created object by the reported id. If none matches, the empty string makes the
    // title check fail.
    const auto titel = a.bestand.objekte.mit([&](QList<Objekt>& l) {
        for (const Objekt& o : l)
            if (o.id() == a.angelegt.first()) return o.titel;
        return QString();
    });
    // Only the end is compared, so the catalogue's wording for the kind stays open.
    EXPECT_TRUE(titel.endsWith(QStringLiteral("3,5 Zi. · Kempten")));
}

TEST(VonHand, SeiteFuehrtZumKnopf) {
    HandAufbau a;
    VonHand seite(a.modell, a.uhr);
    seite.resize(560, 900);
    seite.show();
    auto* knopf = seite.findChild<Zustandsknopf*>(QStringLiteral("vonHandAnlegen"));
    EXPECT_FALSE(knopf->isEnabled());
    // The kind is set in the model while the other entries are typed, so the button has to follow
    // changes from both sides.
    a.modell.setzeObjektart(QStringLiteral("house"));
    QTest::keyClicks(seite.findChild<QLineEdit*>(QStringLiteral("vonHandPlz")), QStringLiteral("87435"));
    QTest::keyClicks(seite.findChild<QLineEdit*>(QStringLiteral("vonHandOrt")), QStringLiteral("Kempten"));
    EXPECT_TRUE(knopf->isEnabled());
    // The button must also go back to disabled: one unreadable price undoes a form that was ready,
    // and the footer gives the reason.
    QTest::keyClicks(seite.findChild<QLineEdit*>(QStringLiteral("vonHandPreis")), QStringLiteral("ca. 80"));
    EXPECT_FALSE(knopf->isEnabled());
    EXPECT_EQ(seite.findChild<QLabel*>(QStringLiteral("vonHandFuss"))->text(),
              Katalog::standard().objektAnsicht.keineZahl);
    EXPECT_EQ(seite.findChild<QLabel*>(QStringLiteral("vonHandPreisTitel"))->text(), QStringLiteral("Kaufpreis"));
}

}  // namespace
