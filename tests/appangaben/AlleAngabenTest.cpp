/*
 * Tests AlleAngabenModell, which groups a listing's details into sections and saves switches at
 * once, and the AlleAngaben card that displays it. Umgebung plays the owner: each listing the
 * model returns is passed back in through setzeObjekt(), and requests to edit a section collect in
 * bearbeitet. Most tests work on the model alone; the last one clicks through the card. With a
 * store delay, a save stays open until the test clock is moved.
 */
#include "support/Test.h"
#include "support/Warten.h"
#include "support/TestUhr.h"

#include "bereiche/angaben/AlleAngaben.h"
#include "bereiche/angaben/AlleAngabenModell.h"
#include "daten/ObjekteAblauf.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Declaration order matters: daten refers to bestand, and the constructor loads objekt through
// daten. modell comes last because it is built from these.
struct Umgebung {
    TestUhr uhr;
    DemoBestand bestand;
    DemoObjekte daten{bestand};
    // With a delay the store's own copy (a load would wait on the test clock).
    Objekt objekt;
    QList<KatalogObjektAbschnitt> bearbeitet;
    std::unique_ptr<AlleAngabenModell> modell;

    explicit Umgebung(std::chrono::milliseconds verzoegerung = std::chrono::milliseconds(0))
        : bestand(uhr, verzoegerung, uhr.jetzt(), {}),
          objekt(verzoegerung.count()
                     ? bestand.objekte.kopie().first()
                     : warteAuf(daten.objektLaden(warteAuf(alleObjekte(daten, {})).first().id(), {}))) {
        // The owner takes every returned listing and passes it in again.
        modell = std::make_unique<AlleAngabenModell>(
            objekt, daten, [this](Objekt o) { modell->setzeObjekt(o); },
            [this](KatalogObjektAbschnitt a) { bearbeitet.append(a); });
    }
    // Changes the store but does not tell the model, which goes on with its old state. The next
    // save from the model is therefore outdated.
    Objekt woandersAendern(const DatenPatch& p) {
        const Objekt jetzt = modell->objekt();
        return warteAuf(daten.formularAendern(jetzt.id(), p, *jetzt.standRoh, {}));
    }
    // Returns a copy of the first row that has a switch, whichever section it is in, or nullopt if
    // there is none. Callers assert on it before reading schalter.
    std::optional<AngabenZeile> schalterZeile() const {
        for (const auto& a : modell->abschnitte())
            for (const auto& z : a.zeilen)
                if (z.schalter) return z;
        return std::nullopt;
    }
};

// The number of rows is independent of the two counts, so a test can build a section with fields
// to fill but no rows to show.
AngabenAbschnitt abschnitt(QString id, int zeilen, int gefuellt, int gesamt) {
    AngabenAbschnitt a;
    a.id = std::move(id);
    for (int i = 0; i < zeilen; ++i)
        a.zeilen.append(AngabenZeile{QString::number(i), QString(), QStringLiteral("x"), std::nullopt, false});
    a.gefuellt = gefuellt;
    a.gesamt = gesamt;
    a.relevant = true;
    return a;
}
}  // namespace

TEST(AlleAngaben, AnfangsOffenNurMitZeilenDannEntscheidetDerNutzer) {
    const QStringList zuerst{"lage", "flaechen"};
    // lage is preferred but has no rows, bau has a row but is not among the preferred, so just
    // flaechen starts open.
    EXPECT_EQ(AlleAngabenModell::anfangsOffen(
                  {abschnitt("lage", 0, 0, 3), abschnitt("flaechen", 2, 2, 5), abschnitt("bau", 1, 1, 2)}, zuerst),
              QSet<QString>{"flaechen"});

    Umgebung u;
    const QSet<QString> anfang = u.modell->offen();
    const QString erster = u.modell->abschnitte().first().id;
    u.modell->umschalten(erster);
    EXPECT_NE(u.modell->offen().contains(erster), anfang.contains(erster));
    // Toggling twice leads back to the initial set, so the user's choice replaces the default
    // without disturbing other sections.
    u.modell->umschalten(erster);
    EXPECT_EQ(u.modell->offen(), anfang);
}

TEST(AlleAngaben, FuellstandUndSummen) {
    // An empty section yields 0.0; 0 divided by 0 would give no usable share.
    EXPECT_EQ(Fuellstand::anteil(0, 0), 0.0);
    EXPECT_EQ(Fuellstand::anteil(3, 3), 1.0);
    EXPECT_EQ(Fuellstand::anteil(1, 4), 0.25);
    Umgebung u;
    int gefuellt = 0, gesamt = 0;
    for (const auto& a : u.modell->abschnitte()) {
        EXPECT_TRUE(a.relevant);
        gefuellt += a.gefuellt;
        gesamt += a.gesamt;
    }
    EXPECT_EQ(u.modell->summenText(), QStringLiteral("%1 von %2 ausgefüllt").arg(gefuellt).arg(gesamt));
}

TEST(AlleAngaben, SchalterWirdSofortGesichertUndNurEinerZurZeit) {
    // The 400 ms delay holds the first save open, so the state during saving can be examined.
    Umgebung u(std::chrono::milliseconds(400));
    const auto zeile = u.schalterZeile();
    ASSERT_TRUE(zeile);
    const bool vorher = *zeile->schalter;
    ASSERT_TRUE(u.modell->schalterSpeichern(*zeile, !vorher));
    EXPECT_EQ(u.modell->schalterArbeitet(), zeile->schluessel);
    // The switch shows the new value at once, before the store has confirmed it.
    EXPECT_EQ(u.modell->schalterZeigt(*zeile), !vorher);
    // A second switch while the first saves: nothing sent.
    EXPECT_FALSE(u.modell->schalterSpeichern(*zeile, vorher));
    // 500 ms passes the delay of 400 ms and lets the first save finish.
    u.uhr.vorstellen(std::chrono::milliseconds(500));
    ASSERT_TRUE(bis([&] { return bool(!u.modell->schalterArbeitet()); }));
    EXPECT_EQ(u.modell->erfolg(), 1);
    EXPECT_EQ(u.modell->objekt().felder().wert(zeile->schluessel), JSONWert(!vorher));
}

TEST(AlleAngaben, VeralteterSchalterBietetNeuLaden) {
    Umgebung u;
    const auto zeile = u.schalterZeile();
    ASSERT_TRUE(zeile);
    // The change concerns the city, not the switch. It still makes the save stale, because the
    // state covers the whole listing and not a single field.
    u.woandersAendern({{QStringLiteral("city"), JSONWert(QStringLiteral("Kiel"))}});
    // True means the save was sent, not that it succeeded; the refusal shows up after the wait.
    ASSERT_TRUE(u.modell->schalterSpeichern(*zeile, !*zeile->schalter));
    ASSERT_TRUE(bis([&] { return bool(!u.modell->schalterArbeitet()); }));
    EXPECT_TRUE(u.modell->veraltet());
    EXPECT_TRUE(u.modell->meldung());
    EXPECT_EQ(u.modell->fehlerZaehler(), 1);
    EXPECT_EQ(u.modell->schalterZeigt(*zeile), *zeile->schalter);  // back to the stored value

    // The first reload is made to fail. Its message replaces the earlier one, but the model stays
    // outdated so that reloading can be tried again, and the error counter does not rise a second
    // time.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("objektLaden"));
    u.modell->neuLaden();
    ASSERT_TRUE(bis([&] { return bool(u.modell->meldung() == RivurFehler::keinNetz().meldung()); }));
    EXPECT_TRUE(u.modell->veraltet());
    EXPECT_EQ(u.modell->fehlerZaehler(), 1);
    u.modell->neuLaden();
    ASSERT_TRUE(bis([&] { return bool(!u.modell->meldung()); }));
    EXPECT_FALSE(u.modell->veraltet());
    EXPECT_EQ(u.modell->objekt().felder().wert(QStringLiteral("city")), JSONWert(QStringLiteral("Kiel")));
}

TEST(AlleAngaben, OhneStandNichtsAenderbar) {
    Umgebung u;
    Objekt ohne = u.objekt;
    // Without a state there is nothing to check a save against, so switches are locked and the
    // request to edit never reaches the owner.
    ohne.standRoh.reset();
    u.modell->setzeObjekt(ohne);
    const auto zeile = u.schalterZeile();
    ASSERT_TRUE(zeile);
    EXPECT_TRUE(u.modell->schalterGesperrt(zeile->schluessel));
    EXPECT_FALSE(u.modell->schalterSpeichern(*zeile, true));
    u.modell->bearbeiten(QStringLiteral("lage"));
    EXPECT_TRUE(u.bearbeitet.isEmpty());
}

TEST(AlleAngaben, KarteZeigtAbschnitteUndOeffnetDenEditor) {
    Umgebung u;
    Objekt o = u.objekt;
    JSONWert::Objekt w = o.felder();
    // Spaces and a line break count as empty for the import remainder, although the value itself
    // is present.
    w.setzen(Katalog::importRestSchluessel, QStringLiteral("  \n "));
    o.formular = w;
    u.modell->setzeObjekt(o);
    AlleAngaben karte(*u.modell, Uhr::system());
    karte.show();
    EXPECT_FALSE(karte.findChild<QWidget*>(QStringLiteral("import-rest")));  // only white space: no card
    EXPECT_EQ(karte.findChild<QLabel*>(QStringLiteral("summe"))->text(), u.modell->summenText());

    const QString id = u.modell->abschnitte().first().id;
    // Clicks the header only if the section is closed, since a click on an open one would close it
    // and hide the edit button.
    if (!u.modell->istOffen(id))
        QTest::mouseClick(karte.findChild<QPushButton*>(QStringLiteral("kopf_") + id), Qt::LeftButton);
    // Lets widgets replaced by the click be deleted before the lookup, so that findChild() cannot
    // return an old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* knopf = karte.findChild<QAbstractButton*>(QStringLiteral("bearbeiten_") + id);
    ASSERT_TRUE(knopf);
    QTest::mouseClick(knopf, Qt::LeftButton);
    ASSERT_EQ(u.bearbeitet.size(), 1);
    EXPECT_EQ(u.bearbeitet[0].id, id);

    w.setzen(Katalog::importRestSchluessel, QStringLiteral("Kamin im Wohnzimmer"));
    o.formular = w;
    // The card is already on screen, so this also checks that it follows a new listing from the
    // model without being rebuilt by the test.
    u.modell->setzeObjekt(o);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* rest = karte.findChild<QLabel*>(QStringLiteral("importText"));
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->text(), QStringLiteral("Kamin im Wohnzimmer"));
    QTest::mouseClick(karte.findChild<QPushButton*>(QStringLiteral("importBearbeiten")), Qt::LeftButton);
    ASSERT_EQ(u.bearbeitet.size(), 2);
    // The expected section is computed from the same form values, so the import text's edit button
    // must lead to the texts section that includes the import.
    EXPECT_EQ(u.bearbeitet[1].id, Katalog::standard().texteAbschnittMitImport(w).id);
}
