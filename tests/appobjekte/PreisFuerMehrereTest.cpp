/*
 * Exercises giving several listings one price, in PreisFuerMehrereModell and through the
 * PreisFuerMehrere sheet on top of it, and how ObjektListeModell takes in a changed listing. An
 * entered text is cleaned and checked, a question built from it is confirmed, and speichern() then
 * writes the listings through `daten`. Saved listings go to a callback, which the tests collect in
 * `ersetzt`. Saving is asynchronous and ends with `fertig` or `fehlgeschlagen`, so the tests wait
 * before they look at prices.
 */
#include "support/Test.h"
#include "support/TestUhr.h"

#include "teile/ObjektListeModell.h"
#include "bereiche/objekte/PreisFuerMehrere.h"
#include "bereiche/objekte/PreisFuerMehrereModell.h"
#include "daten/ObjekteAblauf.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "kern/Format.h"
#include "kern/RivurFehler.h"

#include <QLabel>
#include <QLineEdit>
#include "design/Blatt.h"
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// `alle` is loaded through `daten` while the members are built, so it has to stand below it. It is
// a snapshot: after a save it still holds the old prices, which is why tests load a listing again
// to see the new one.
struct Umgebung {
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoObjekte daten{bestand};
    QList<Objekt> alle = warteAuf(alleObjekte(daten, {}));
    QList<Objekt> ersetzt;
    // The model is returned as a temporary and so built directly in the caller's variable, without
    // a copy or move. Its callback captures `this`, so the Umgebung must outlive it.
    PreisFuerMehrereModell modell(QList<Objekt> objekte) {
        return PreisFuerMehrereModell(std::move(objekte), daten, Katalog::standard(),
                                      [this](Objekt o) { ersetzt.append(std::move(o)); });
    }
};
}  // namespace

TEST(PreisFuerMehrere, EingabeHinweisUndFrage) {
    Umgebung u;
    // Copies, so that setting currencies leaves `u.alle` as loaded.
    Objekt a = u.alle[0], b = u.alle[1];
    a.waehrung = b.waehrung = QStringLiteral("EUR");
    auto m = PreisFuerMehrereModell({a}, u.daten, Katalog::standard(), {});
    EXPECT_TRUE(m.hinweis().startsWith(QStringLiteral("Gilt für 1 Objekt.")));
    EXPECT_TRUE(m.eingabeFehler().isEmpty());
    m.setzeEingabe(QStringLiteral("abc"));
    EXPECT_FALSE(m.gueltig());
    EXPECT_EQ(m.eingabeFehler(), QStringLiteral("Das ist keine Zahl."));
    // Grouping dot, space and currency sign fall away: "350.000 €" becomes "350000", and the title
    // formats that number anew with the listing's currency.
    m.setzeEingabe(QStringLiteral("350.000 €"));
    EXPECT_EQ(m.bereinigt(), QStringLiteral("350000"));
    EXPECT_EQ(m.frageTitel(), QStringLiteral("Preis auf ") +
                                  Format::preis(350000, QStringLiteral("EUR"), std::nullopt) +
                                  QStringLiteral(" ändern?"));
    // A negative number is valid input and stands for a price on request, not for an error.
    m.setzeEingabe(QStringLiteral("-5"));
    EXPECT_TRUE(m.gueltig());
    EXPECT_EQ(m.preisText(), QStringLiteral("Preis auf Anfrage"));

    // With EUR and CHF in one selection no single currency fits, so the title shows the bare
    // number 350.000.
    b.waehrung = QStringLiteral("CHF");
    auto zwei = PreisFuerMehrereModell({a, b}, u.daten, Katalog::standard(), {});
    zwei.setzeEingabe(QStringLiteral("350.000"));
    EXPECT_TRUE(zwei.hinweis().startsWith(QStringLiteral("Gilt für 2 Objekte.")));
    EXPECT_EQ(zwei.frageTitel(), QStringLiteral("Preis für 2 Objekte auf 350.000 ändern?"));

    // Counted from the demo data instead of written down, so the expected text follows when the
    // samples change. It must exceed 1 because the text below is the plural one.
    const int online = int(std::count_if(u.alle.begin(), u.alle.end(),
                                         [](const Objekt& o) { return o.stand() == Objekt::Stand::online; }));
    ASSERT_GT(online, 1);
    auto alle = PreisFuerMehrereModell(u.alle, u.daten, Katalog::standard(), {});
    EXPECT_EQ(alle.frageText(), QStringLiteral("Der neue Preis wird sofort gespeichert. %1 davon sind veröffentlicht, "
                                               "dort ist er sofort öffentlich sichtbar.")
                                    .arg(online));
}

// The sheet's content stands 20 pixels in from its sides, the head's margin counted in.
TEST(PreisFuerMehrere, InhaltZwanzigVomRand) {
    Umgebung u;
    PreisFuerMehrere blatt({u.alle[0], u.alle[1]}, u.daten, Katalog::standard(), {}, Uhr::system());
    blatt.show();
    auto* hinweis = blatt.findChild<QWidget*>(QStringLiteral("hinweis"));
    auto* eingabe = blatt.findChild<QLineEdit*>(QStringLiteral("preis"));
    ASSERT_TRUE(hinweis && eingabe);
    EXPECT_EQ(hinweis->mapTo(&blatt, QPoint(0, 0)).x(), 20);
    // Mapping x = width() gives the point just past the field's last pixel, so the difference is
    // exactly the free space on the right.
    EXPECT_EQ(blatt.width() - eingabe->mapTo(&blatt, QPoint(eingabe->width(), 0)).x(), 20);
}

TEST(PreisFuerMehrere, VeralteterZweiterStandIstKonflikt) {
    Umgebung u;
    Objekt veraltet = u.alle[1];
    // A state that differs from the stored one makes the save of this listing a conflict. It
    // stands in the middle to show that the run goes on to the third listing.
    veraltet.standRoh = QStringLiteral("alt");
    auto m = u.modell({u.alle[0], veraltet, u.alle[2]});
    QSignalSpy fertig(&m, &PreisFuerMehrereModell::fertig);
    QSignalSpy ruetteln(&m, &PreisFuerMehrereModell::fehlgeschlagen);
    m.setzeEingabe(QStringLiteral("412.000"));
    m.speichern();
    QTRY_VERIFY_WITH_TIMEOUT(!m.arbeitet(), 5000);
    // Two of three saved still counts as a failure: no `fertig`, and one `fehlgeschlagen` for the
    // whole run.
    EXPECT_EQ(fertig.count(), 0);
    EXPECT_EQ(ruetteln.count(), 1);
    EXPECT_EQ(m.fehlerZaehler(), 1);
    EXPECT_EQ(
        m.meldung(),
        QStringLiteral("1 von 3 wurden inzwischen woanders geändert. Lade die Liste neu und versuche es noch einmal."));
    // The first and the third were saved and handed on, in order, with the new price.
    ASSERT_EQ(u.ersetzt.size(), 2);
    EXPECT_EQ(u.ersetzt[0].id(), u.alle[0].id());
    EXPECT_EQ(u.ersetzt[1].id(), u.alle[2].id());
    // Loaded anew, to show that the price was stored and not just passed to the callback.
    EXPECT_EQ(warteAuf(u.daten.objektLaden(u.alle[2].id(), {})).preis, 412000);
    EXPECT_EQ(m.eingabe(), QStringLiteral("412.000"));  // input kept
}

TEST(PreisFuerMehrere, AllesGespeichertUndLeereListe) {
    Umgebung u;
    auto m = u.modell({u.alle[0]});
    QSignalSpy fertig(&m, &PreisFuerMehrereModell::fertig);
    m.setzeEingabe(QStringLiteral("1500"));
    m.speichern();
    QTRY_COMPARE_WITH_TIMEOUT(fertig.count(), 1, 5000);
    EXPECT_TRUE(m.meldung().isEmpty());
    // With no listings there is nothing to save, yet `fertig` has to come once, or whoever waits
    // for it would never go on.
    auto leer = u.modell({});
    QSignalSpy leerFertig(&leer, &PreisFuerMehrereModell::fertig);
    leer.setzeEingabe(QStringLiteral("1"));
    leer.speichern();
    QTRY_COMPARE_WITH_TIMEOUT(leerFertig.count(), 1, 5000);
}

TEST(PreisFuerMehrere, ListeZeigtGespeichertesVorn) {
    Umgebung u;
    ObjektListeModell liste(u.daten);
    liste.setzeObjekte(u.alle);
    Objekt neu = u.alle[3];
    neu.titel = QStringLiteral("Neu bepreist");
    // `neu` keeps the id of the fourth listing, so it replaces that one and moves from index 3 to
    // 0; the size stays the same.
    liste.ersetzen(neu);
    EXPECT_EQ(liste.zeilen().alle().size(), u.alle.size());
    EXPECT_EQ(liste.zeilen().alle().first().titel, QStringLiteral("Neu bepreist"));
}

TEST(PreisFuerMehrere, BlattFragtVorDemSpeichern) {
    Umgebung u;
    PreisFuerMehrere blatt(
        {u.alle[0], u.alle[1]}, u.daten, Katalog::standard(), [&u](Objekt o) { u.ersetzt.append(std::move(o)); },
        Uhr::system());
    QSignalSpy fertig(&blatt, &PreisFuerMehrere::fertig);
    blatt.show();
    auto* preis = blatt.findChild<QLineEdit*>(QStringLiteral("preis"));
    auto* weiter = blatt.findChild<QPushButton*>(QStringLiteral("weiter"));
    auto* fehler = blatt.findChild<QLabel*>(QStringLiteral("eingabeFehler"));
    ASSERT_TRUE(preis && weiter && fehler);
    // Empty input blocks the button without showing an error; "abc" below blocks it and shows one.
    EXPECT_FALSE(weiter->isEnabled());
    QTest::keyClicks(preis, QStringLiteral("abc"));
    EXPECT_FALSE(weiter->isEnabled());
    EXPECT_TRUE(fehler->isVisible());
    EXPECT_EQ(fehler->text(), QStringLiteral("Das ist keine Zahl."));
    // Replaces the typed text as a whole, and the error has to go at once.
    preis->setText(QStringLiteral("299.000"));
    EXPECT_FALSE(fehler->isVisible());
    ASSERT_TRUE(weiter->isEnabled());
    weiter->click();
    auto* frage = blatt.findChild<FrageBlatt*>(QStringLiteral("preisFrage"));
    ASSERT_TRUE(frage && frage->isVisible());
    // The question's wording comes from the model, so both are compared instead of repeating the
    // text.
    EXPECT_EQ(frage->titelFeld()->text(), blatt.modell().frageTitel());
    EXPECT_TRUE(frage->titelFeld()->isVisible());
    EXPECT_EQ(frage->textFeld()->text(), blatt.modell().frageText());
    weiter->click();  // a second click asks no second question
    EXPECT_EQ(blatt.findChildren<FrageBlatt*>(QStringLiteral("preisFrage")).size(), 1);
    EXPECT_TRUE(u.ersetzt.isEmpty());  // nothing written before the confirmation
    frage->findChild<QPushButton*>(QStringLiteral("preisUebernehmen"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(fertig.count(), 1, 5000);
    EXPECT_FALSE(blatt.isVisible());
    ASSERT_EQ(u.ersetzt.size(), 2);
    EXPECT_EQ(warteAuf(u.daten.objektLaden(u.alle[1].id(), {})).preis, 299000);
}
