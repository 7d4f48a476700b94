/*
 * Checks the history of stored conversations: the model that loads, groups and filters them, the
 * page and row painter that show them, and the model and view of a single conversation. The model
 * and the guide share one data source and one clock through VerlaufAufbau, so a deletion in the
 * history can be seen to empty the guide. Loading is asynchronous: tests start a load, directly or
 * by building the page, and then step with vor before reading the list. Search and topic act on
 * the loaded list at once and need no step.
 */
#include "Aufbau.h"

#include "bereiche/guide/GuideAnsicht.h"
#include "bereiche/guide/GuideBlase.h"
#include "bereiche/guide/GuideVerlauf.h"
#include "bereiche/guide/GuideVerlaufModell.h"
#include "design/Farbe.h"
#include "design/Stil.h"
#include "design/ZeilenListe.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QListView>
#include <QMenu>
#include <QPainter>

namespace {

struct VerlaufAufbau : Aufbau {
    // Must stand before verlauf: members are initialised in the order of their declaration, and
    // verlauf is built from this reference.
    AssistentDaten& demo = dienste.dienste().assistent;
    GuideVerlaufModell verlauf{demo, *guide, uhr};

    // Starts a load and steps until it has finished; the list may not be read before that.
    void laden() {
        verlauf.laden();
        for (int i = 0; i < 10; ++i) vor();
    }
    QStringList titel() const {
        // Reads the filtered list, so search, topic and archive all have their effect here. A
        // conversation without a title appears as an empty string.
        QStringList t;
        for (const Gespraech& g : verlauf.gefiltert()) t << g.titel.value_or(QString());
        return t;
    }
    // Looks through the whole loaded list, whatever the filter, and needs a finished load because
    // it dereferences the list. Without a match it records a test failure and gives an empty
    // conversation. The result is a copy and stays valid when the list is loaded again.
    Gespraech mitTitel(const QString& t) const {
        for (const Gespraech& g : *verlauf.liste())
            if (g.titel == t) return g;
        ADD_FAILURE() << t.toStdString();
        return {};
    }
};

TEST(GuideVerlauf, ZeitgruppenUndArchiv) {
    VerlaufAufbau a;
    a.laden();
    QStringList gruppen;
    for (const auto& g : a.verlauf.gruppen()) gruppen << g.schluessel;
    // The groups run from the newest to the oldest. Each of the four holds one conversation, which
    // makes 8 rows with the headings.
    EXPECT_EQ(gruppen, (QStringList{"today", "yesterday", "week", "older"}));
    EXPECT_EQ(a.verlauf.zeilen().anzahl(), 8) << "four headings, four conversations";
    // Switching to the archive starts its own load, so only the steps are needed here and no call
    // of laden.
    a.verlauf.setzeArchiv(true);
    for (int i = 0; i < 10; ++i) a.vor();
    EXPECT_EQ(a.titel(), QStringList{"Portale verbinden"});
}

TEST(GuideVerlauf, SucheUndThema) {
    VerlaufAufbau a;
    a.laden();
    // The spaces around the word are not part of the search, otherwise no title would match.
    a.verlauf.setzeSuche(QStringLiteral(" Logo "));
    EXPECT_EQ(a.titel(), QStringList{"Exposé mit eigenem Logo"});
    a.verlauf.setzeSuche(QStringLiteral("#logo"));
    EXPECT_TRUE(a.titel().isEmpty()) << "the # shown before tags is not searched";
    EXPECT_EQ(a.verlauf.leer().first, QStringLiteral("Keine Treffer"));
    // Clears the search so that the topic alone decides what follows.
    a.verlauf.setzeSuche(QString());

    // Choosing the chosen topic again shows all.
    a.verlauf.themaWaehlen(QStringLiteral("recht"));
    EXPECT_EQ(a.titel(), QStringList{"Energieausweis Pflicht?"});
    // Choosing another topic replaces the first one. No conversation has this topic, so the list
    // is empty and reads the same as after a search without a match.
    a.verlauf.themaWaehlen(QStringLiteral("sonstiges"));
    EXPECT_TRUE(a.titel().isEmpty());
    EXPECT_EQ(a.verlauf.leer().first, QStringLiteral("Keine Treffer"));
    a.verlauf.themaWaehlen(QStringLiteral("sonstiges"));
    EXPECT_FALSE(a.verlauf.thema());
    EXPECT_EQ(a.titel().size(), 4);
}

// The topic capsules: one is marked, a click on the marked one goes back to all; the marked
// capsule lies on the card colour, the others on the raised one.
TEST(GuideVerlauf, ThemenAlsKapseln) {
    VerlaufAufbau a;
    GuideVerlauf seite(a.verlauf, *a.guide, a.uhr);
    seite.resize(420, 600);
    // The page starts the load itself when it is built, so the test only has to step.
    for (int i = 0; i < 10; ++i) a.vor();
    auto* alle = seite.findChild<QAbstractButton*>(QStringLiteral("thema-alle"));
    // The button held here is the capsule of the topic "objekte", which the click below is
    // expected to choose.
    auto* recht = seite.findChild<QAbstractButton*>(QStringLiteral("thema-objekte"));
    ASSERT_TRUE(alle && recht);
    // Collects every checked capsule, so two marked at once would fail just as none would.
    const auto markiert = [&] {
        QStringList m;
        for (auto* b : seite.findChildren<QAbstractButton*>())
            if (b->objectName().startsWith(QStringLiteral("thema-")) && b->isChecked()) m << b->objectName();
        return m;
    };
    EXPECT_EQ(markiert(), QStringList{QStringLiteral("thema-alle")});
    recht->click();
    EXPECT_EQ(a.verlauf.thema(), QStringLiteral("objekte"));
    EXPECT_EQ(markiert(), QStringList{QStringLiteral("thema-objekte")});
    // Takes the colour 6 pixels from the right edge at half height, where the capsule's fill is
    // seen and not its label.
    const auto mitte = [](QAbstractButton* b) {
        const QImage bild = b->grab().toImage();
        return QColor(bild.pixel(bild.width() - 6, bild.height() / 2));
    };
    EXPECT_EQ(mitte(recht), RivurFarbe::karte.jetzt());
    EXPECT_EQ(mitte(alle), RivurFarbe::flaeche.jetzt());
    recht->click();
    EXPECT_FALSE(a.verlauf.thema());
    EXPECT_EQ(markiert(), QStringList{QStringLiteral("thema-alle")});
}

// The spinner stands until the first list has come, and goes also when that load failed.
TEST(GuideVerlauf, KreiselBisZurErstenListe) {
    for (const bool scheitert : {false, true}) {
        VerlaufAufbau a;
        // Armed before the page is built, because building it starts the load. Naming the call
        // keeps the failure for the list and away from other calls.
        if (scheitert) a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("gespraeche"));
        GuideVerlauf seite(a.verlauf, *a.guide, a.uhr);
        auto* laedt = seite.findChild<QWidget*>(QStringLiteral("verlaufLaedt"));
        ASSERT_TRUE(laedt);
        // The page is never shown, so isVisible would be false for all its parts. isVisibleTo
        // tells whether the spinner would appear if the page were shown.
        EXPECT_TRUE(laedt->isVisibleTo(&seite));
        for (int i = 0; i < 10; ++i) a.vor();
        // A failed load must set a list too, or the spinner would have nothing to end it.
        ASSERT_TRUE(a.verlauf.liste());
        EXPECT_FALSE(laedt->isVisibleTo(&seite)) << scheitert;
        // The message appears in the failed case and only there.
        EXPECT_EQ(seite.findChild<QWidget*>(QStringLiteral("verlaufMeldung"))->isVisibleTo(&seite), scheitert);
    }
}

TEST(GuideVerlauf, ArchivierenUndReaktivieren) {
    VerlaufAufbau a;
    a.laden();
    const Gespraech g = a.mitTitel(QStringLiteral("Energieausweis Pflicht?"));
    a.verlauf.archivUmschalten(g);
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_FALSE(a.titel().contains(g.titel.value()));
    a.verlauf.setzeArchiv(true);
    for (int i = 0; i < 10; ++i) a.vor();
    EXPECT_TRUE(a.titel().contains(g.titel.value()));
    // Fetched anew from the archive, because g is a copy made before the archiving and still has
    // the old state.
    a.verlauf.archivUmschalten(a.mitTitel(*g.titel));
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_FALSE(a.titel().contains(g.titel.value()));
}

// What assistive technology reads and does on the rows: a heading is its text and has no
// action; a conversation reads its title and topic and archives through the row's action.
TEST(GuideVerlauf, ZeilenFuerHilfsmittel) {
    VerlaufAufbau a;
    GuideVerlauf seite(a.verlauf, *a.guide, a.uhr);
    for (int i = 0; i < 10; ++i) a.vor();
    auto* liste = seite.findChild<ZeilenListe*>(QStringLiteral("verlaufListe"));
    ASSERT_TRUE(liste);
    const GuideVerlaufListe& zeilen = a.verlauf.zeilen();
    const QModelIndex kopf = zeilen.index(0, 0);
    // Tested before the group is dereferenced; row 0 has to be a heading for this part to mean
    // anything.
    ASSERT_TRUE(zeilen.eintrag(0).gruppe);
    EXPECT_EQ(kopf.data(Qt::AccessibleTextRole).toString(), *zeilen.eintrag(0).gruppe);
    const int anzahl = zeilen.anzahl();
    // The call returns true although a heading has nothing to archive, so the return value says
    // nothing about the effect. The unchanged number of rows does.
    EXPECT_TRUE(liste->zugangsAktionAusfuehren(a.verlauf.text(QStringLiteral("archivieren")), kopf));
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_EQ(zeilen.anzahl(), anzahl) << "a heading row archives nothing";

    const Gespraech g = a.mitTitel(QStringLiteral("Energieausweis Pflicht?"));
    // Headings take up rows as well, so the row has to be looked up by id and not by the position
    // among the conversations.
    const QModelIndex zeile = zeilen.index(zeilen.zeileVon(g.id), 0);
    const QString name = zeile.data(Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(name.startsWith(*g.titel)) << name.toStdString();
    EXPECT_GT(name.size(), g.titel->size()) << "the topic follows the title";
    // Reactivating an active conversation does nothing; archiving it takes it off the list.
    EXPECT_TRUE(liste->zugangsAktionAusfuehren(a.verlauf.text(QStringLiteral("reaktivieren")), zeile));
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_TRUE(a.titel().contains(*g.titel));
    EXPECT_TRUE(liste->zugangsAktionAusfuehren(a.verlauf.text(QStringLiteral("archivieren")), zeile));
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_FALSE(a.titel().contains(*g.titel));
}

TEST(GuideVerlauf, LoeschenFragtZuerstUndLeertDasFortgesetzteGespraech) {
    VerlaufAufbau a;
    GuideVerlauf seite(a.verlauf, *a.guide, a.uhr);
    for (int i = 0; i < 10; ++i) a.vor();
    const Gespraech g = a.mitTitel(QStringLiteral("Kontakte aus Excel übernehmen"));
    // Makes the conversation the guide's open one and puts a page on its path, so that the
    // deletion has both to clear.
    a.guide->fortsetzen(g, {{QUuid::createUuid(), GuideNachricht::Rolle::nutzer, QStringLiteral("Frage")}});
    a.guide->setzePfad({GuideModell::GuideSeite::verlauf()});
    const int zeile = a.verlauf.zeilen().zeileVon(g.id);
    ASSERT_GE(zeile, 0);

    // The answer is set before the question is asked, so no dialog waits for input. Cancelling
    // leaves the list as it was, which is why the same row number can be used again below.
    Dialoge::Vorgabe::antwort(QStringLiteral("abbrechen"));
    seite.loeschenFragen(zeile);
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_TRUE(a.titel().contains(g.titel.value()));

    Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
    seite.loeschenFragen(zeile);
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_FALSE(a.titel().contains(g.titel.value()));
    // The deleted conversation was the one open in the guide. Its messages and id must go, or the
    // next save would aim at a conversation that no longer exists.
    EXPECT_TRUE(a.guide->nachrichten().isEmpty());
    EXPECT_FALSE(a.guide->gespraechID());
    EXPECT_TRUE(a.guide->pfad().isEmpty());
}

TEST(GuideVerlauf, NurDieNeuesteLadungZaehlt) {
    VerlaufAufbau a;
    // Four loads follow each other without a step between them: active, archive, active, archive.
    // Only the last may fill the list; a late result of an earlier one would bring back the active
    // titles.
    a.verlauf.laden();
    a.verlauf.setzeArchiv(true);
    a.verlauf.setzeArchiv(false);
    a.verlauf.setzeArchiv(true);
    for (int i = 0; i < 10; ++i) a.vor();
    EXPECT_EQ(a.titel(), QStringList{"Portale verbinden"});
}

TEST(GuideVerlauf, DatumText) {
    // The calendar day decides, not the distance in hours. 23:59 on the day before is only 15
    // hours and 1 minute earlier and still gives a date, while 14:05 on the same day gives the
    // time.
    const QDateTime jetzt(QDate(2026, 3, 2), QTime(15, 0));
    EXPECT_EQ(GuideVerlaufModell::datumText(QDateTime(QDate(2026, 3, 2), QTime(14, 5)), jetzt),
              QStringLiteral("14:05"));
    EXPECT_EQ(GuideVerlaufModell::datumText(QDateTime(QDate(2026, 3, 1), QTime(23, 59)), jetzt),
              QStringLiteral("01.03."));
    // Only the first two of the five tags follow the topic.
    EXPECT_EQ(GuideVerlaufZeile::detailText(QStringLiteral("Recht"), {"a", "b", "c", "d", "e"}),
              QStringLiteral("Recht · #a · #b"));
}

// A conversation's title and tags come from outside: the history row draws and names them as the
// same texts without what reorders or hides text; a tag made only of such characters is left out,
// a title made only of them reads as a new conversation's.
TEST(GuideVerlauf, FremdeTexteOhneUmkehrzeichen) {
    VerlaufAufbau a;
    GuideVerlaufZeile maler(a.verlauf, a.uhr);
    // What one row shows and what it reads out; both have to agree between two inputs.
    struct Zeile {
        QImage bild;
        QString name;
    };
    // Paints a list of one row into an image of fixed size. Topic, date and size are the same on
    // each call, so two images can differ only through title and tags.
    auto zeigen = [&](const std::optional<QString>& titel, const QStringList& tags) {
        Gespraech g;
        g.id = QUuid::createUuid();
        g.titel = titel;
        g.kategorie = QStringLiteral("recht");
        g.tags = tags;
        g.angelegt = a.uhr.jetzt().toString(Qt::ISODate);
        GuideVerlaufListe liste;
        // This list is built by hand, so it needs the substitute for a missing title set here.
        liste.setzeOhneTitel(a.verlauf.text(QStringLiteral("neuesGespraech")));
        liste.setzen(QList<GuideVerlaufEintrag>{{g.id, std::nullopt, g}});
        QImage bild(360, 52, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        QPainter p(&bild);
        QStyleOptionViewItem option;
        option.rect = bild.rect();
        maler.paint(&p, option, liste.index(0, 0));
        // Ends the painting before the image is copied into the result.
        p.end();
        return Zeile{bild, liste.index(0, 0).data(Qt::AccessibleTextRole).toString()};
    };
    // The title holds a right-to-left override and the first tag an isolate. The second tag
    // consists only of invisible characters and must vanish, so three tags are drawn as the two of
    // the clean row.
    const Zeile roh = zeigen(
        QStringLiteral("Mak\u202Elervertrag"),
        {QStringLiteral("mie\u2067te"), QStringLiteral("\U000E0041\u3164"), QStringLiteral("ver\u200Btrag\U000E007F")});
    const Zeile sauber = zeigen(QStringLiteral("Maklervertrag"), {QStringLiteral("miete"), QStringLiteral("vertrag")});
    EXPECT_EQ(roh.name, sauber.name);
    EXPECT_TRUE(roh.bild == sauber.bild);
    // The counter-check: another tag must change the image. Without it, the equality above would
    // also hold if tags were not drawn at all.
    EXPECT_FALSE(zeigen(QStringLiteral("Maklervertrag"), {QStringLiteral("miete"), QStringLiteral("kauf")}).bild ==
                 sauber.bild);
    // Nothing visible remains of this title, so the row must match one that has no title.
    const Zeile leer = zeigen(QStringLiteral("\u202E\uFFA0"), {QStringLiteral("miete")});
    const Zeile ohneTitel = zeigen(std::nullopt, {QStringLiteral("miete")});
    EXPECT_EQ(leer.name, ohneTitel.name);
    EXPECT_TRUE(leer.bild == ohneTitel.bild);
}

TEST(GuideGespraech, UmbenennenFortsetzenLoeschen) {
    VerlaufAufbau a;
    // The conversation used here is in the archive, so the archive has to be loaded before
    // mitTitel can find it.
    a.verlauf.setzeArchiv(true);
    for (int i = 0; i < 10; ++i) a.vor();
    const Gespraech g = a.mitTitel(QStringLiteral("Portale verbinden"));
    GuideGespraechModell seite(a.demo, *a.guide, g);
    seite.laden();
    for (int i = 0; i < 5; ++i) a.vor();
    ASSERT_TRUE(seite.nachrichten());
    EXPECT_EQ(seite.nachrichten()->size(), 2);

    // A title of nothing but white space is not taken over; the old one stays.
    seite.speichern(QStringLiteral("  \n "), std::nullopt);
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_EQ(seite.gespraech().titel, g.titel);
    seite.speichern(QStringLiteral("  Neuer Titel \n"), std::nullopt);
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_EQ(seite.gespraech().titel, QStringLiteral("Neuer Titel"));
    // The check before reads the page's own copy. Loading the history again shows what the data
    // source has actually stored.
    a.verlauf.laden();
    for (int i = 0; i < 10; ++i) a.vor();
    EXPECT_EQ(a.titel(), QStringList{"Neuer Titel"}) << "stored trimmed";

    seite.fortsetzen();
    EXPECT_EQ(a.guide->nachrichten(), *seite.nachrichten());
    EXPECT_EQ(a.guide->gespraechID(), g.id);
    // Both messages taken over count as stored already, and the conversation as titled, so
    // continuing it neither saves them again nor replaces the title.
    EXPECT_EQ(a.guide->gespeichert(), 2);
    EXPECT_TRUE(a.guide->betitelt());

    seite.loeschen();
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_TRUE(a.guide->nachrichten().isEmpty());
    // Deleting from the conversation's page leads back to the history, whereas deleting from the
    // list clears the path.
    EXPECT_EQ(a.guide->pfad(), QList{GuideModell::GuideSeite::verlauf()});
}

TEST(GuideGespraech, GeleseneAntwortenZeigenKeineKarten) {
    VerlaufAufbau a;
    a.laden();
    GuideModell& guide = a.zustand.guide();
    // Two pages lie on the path, the history and the conversation above it; the last one is shown.
    guide.setzePfad(
        {GuideModell::GuideSeite::verlauf(), GuideModell::GuideSeite::zu(a.mitTitel("Exposé mit eigenem Logo"))});
    GuideAnsicht panel(guide, a.uhr, {});
    // The panel has to be shown because the checks below use isVisible, which is false in a window
    // that is not.
    panel.show();
    for (int i = 0; i < 5; ++i) a.vor();
    auto* seite = panel.findChild<GuideGespraechAnsicht*>(QStringLiteral("guideGespraech"));
    ASSERT_TRUE(seite);
    // One bubble for each of the two stored messages, and no row of action buttons beneath the
    // answer.
    EXPECT_EQ(seite->findChildren<GuideBlase*>().size(), 2);
    EXPECT_FALSE(seite->findChild<QWidget*>(QStringLiteral("guideKnoepfe")));
    // The panel's title row belongs to the conversation only; the pushed page has its own.
    EXPECT_FALSE(panel.findChild<QWidget*>(QStringLiteral("guideTitel"))->isVisible());
    EXPECT_TRUE(seite->findChild<QWidget*>(QStringLiteral("gespraechTitel"))->isVisible());
    // The header's dot has the topic's colour, as the conversation's row in the history.
    const Gespraech g = a.mitTitel("Exposé mit eigenem Logo");
    const auto thema = AssistentRegeln::kategorie(g.kategorie);
    ASSERT_TRUE(thema);
    auto* punkt = seite->findChild<QWidget*>(QStringLiteral("gespraechThemaPunkt"));
    ASSERT_TRUE(punkt);
    // The pixel in the middle is used because the dot's edge is blended with the background.
    const QImage bild = punkt->grab().toImage();
    EXPECT_EQ(QColor(bild.pixel(bild.width() / 2, bild.height() / 2)), RivurFarbe::bereich(thema->schluessel).jetzt());
    // Guards the check above: if the two colours were equal, it could not tell the topic's colour
    // from the quiet text colour.
    EXPECT_NE(RivurFarbe::bereich(thema->schluessel).jetzt(), RivurFarbe::textLeise.jetzt());
    // An empty path returns to the open conversation, and with it the panel's own title row.
    guide.setzePfad({});
    EXPECT_TRUE(panel.findChild<QWidget*>(QStringLiteral("guideTitel"))->isVisible());
}

// Both empty states carry the conversation symbol; the row menu names its actions with their
// symbols and marks "Löschen" as destructive.
TEST(GuideVerlauf, LeerzustandUndZeilenmenue) {
    VerlaufAufbau a;
    GuideVerlauf seite(a.verlauf, *a.guide, a.uhr);
    // Size and display matter here: isVisible needs a shown page, and the row's rectangle below
    // needs a list that is laid out.
    seite.resize(420, 640);
    seite.show();
    for (int i = 0; i < 10; ++i) a.vor();
    auto* symbol = seite.findChild<QWidget*>(QStringLiteral("verlaufLeerSymbol"));
    ASSERT_TRUE(symbol);
    EXPECT_FALSE(symbol->isVisible());
    // The filter works on the loaded list, so the empty state appears without a step in between.
    a.verlauf.setzeSuche(QStringLiteral("nichts dergleichen"));
    EXPECT_TRUE(symbol->isVisible());
    EXPECT_TRUE(seite.findChild<QWidget*>(QStringLiteral("verlaufLeer"))->isVisible());
    a.verlauf.setzeSuche(QString());
    EXPECT_FALSE(symbol->isVisible());

    auto* liste = seite.findChild<QListView*>(QStringLiteral("verlaufListe"));
    ASSERT_TRUE(liste);
    // Emits the signal a right click would cause. Row 0 is a heading, so row 1 is the first
    // conversation, and the position is the centre of its rectangle.
    emit liste->customContextMenuRequested(liste->visualRect(liste->model()->index(1, 0)).center());
    // The menu must open without blocking, otherwise the test would not get from the signal to
    // this line. It is looked up as a child of the page.
    QMenu* menue = seite.findChild<QMenu*>(QStringLiteral("verlaufMenue"));
    ASSERT_TRUE(menue);
    auto* archiv = menue->findChild<QAction*>(QStringLiteral("verlaufArchiv"));
    auto* loeschen = menue->findChild<QAction*>(QStringLiteral("verlaufLoeschen"));
    ASSERT_TRUE(archiv && loeschen);
    EXPECT_FALSE(archiv->icon().isNull());
    EXPECT_FALSE(loeschen->icon().isNull());
    EXPECT_TRUE(istZerstoerend(loeschen));
    EXPECT_FALSE(istZerstoerend(archiv));
    // Closed by the test so that no open popup is left when the page is destroyed.
    menue->close();
}

}  // namespace
