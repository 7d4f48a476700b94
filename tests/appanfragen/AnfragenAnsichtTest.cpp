/*
 * Drives the inquiry list, its area, single rows and the correspondence card as live widgets and
 * checks what a user would see: texts, pixels, positions and the effect of clicks. The list tests
 * build a fixture with demo data, models and a test clock, put a list view model on it and a
 * widget on that, then find the parts by object name. A click travels from the widget through the
 * view model into the navigation or filter, and the result is read back from the rows, the
 * navigation or the detail column. Loading and layout finish in the event loop, so most list tests
 * poll for the loaded state before they measure. The fixture is declared first because the objects
 * built on it refer to it and must be destroyed before it.
 */
#include "DetailAufbau.h"

#include "teile/AnfrageZeile.h"
#include "bereiche/anfragen/AnfragenBereich.h"
#include "bereiche/anfragen/AnfragenListe.h"
#include "bereiche/anfragen/AnfragenListeModell.h"
#include "teile/KorrespondenzKarte.h"
#include "demo/DemoDienste.h"
#include "design/KleinerKnopf.h"
#include "design/Werkzeugknopf.h"
#include "model/Platzhalter.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"
#include "support/TestUhr.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Searches the whole subtree, not just direct children, and matches name and type together. A
// widget of the right name but another class gives null, just like a missing one, so tests also
// use it to check that a part is absent.
template <class T = QWidget>
T* kind(QWidget& w, const QString& name) {
    return w.findChild<T*>(name);
}

}  // namespace

// The area driven by object name: the pills filter, the responsibility menu filters and its
// symbol fills, a clicked row becomes the application's inquiry and the detail column shows it.
TEST(AnfragenAnsicht, BereichMitPillenMenueUndAuswahl) {
    DetailAufbau u;
    auto& navigation = u.navigation;
    // With `true` a tapped row becomes the choice in the navigation. With `false`, as in the
    // embedded lists further down, the view model opens the inquiry itself and leaves the
    // navigation's choice empty.
    AnfragenListeModell modell(u.modell, u.daten, u.objekte, navigation, true, Platzhalter::anfragen());
    // The area gets its detail views from this function, one per inquiry id. It captures the
    // fixture by reference, so `u` has to outlive the area.
    AnfragenBereich bereich(modell, navigation, u.uhr,
                            [&u](const QUuid& id, QWidget* eltern) { return u.ansicht(id, {}, eltern); });
    bereich.resize(1000, 900);
    auto* menue = kind<QToolButton>(bereich, QStringLiteral("zustaendigkeit"));
    ASSERT_TRUE(menue);
    bereich.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bereich));
    auto* zeilen = kind<QListView>(bereich, QStringLiteral("anfrageZeilen"));
    // Eight rows are six inquiries and two section titles: a title, 2 unread, a title, 4 earlier
    // ones. Before the first load the list holds at most five placeholder rows, so reaching 8 also
    // proves that the data arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return zeilen->model()->rowCount() == 8; }));
    EXPECT_TRUE(menue->isVisible());
    // The pill counts by state, not by unread: three inquiries are in the state `neu`, though the
    // first section holds just two unread ones.
    EXPECT_EQ(kind<FilterPille>(bereich, QStringLiteral("filter-neu"))->anzahl(), 3);
    // The column is wide enough for the four pills whole; the rows never scroll sideways.
    auto* leiste = kind<QScrollArea>(bereich, QStringLiteral("filterLeiste"));
    for (const char* name : {"filter-alle", "filter-neu", "filter-kontaktiert", "filter-erledigt"}) {
        auto* pille = kind<FilterPille>(bereich, QString::fromLatin1(name));
        // The pills sit inside the scrolled content, so their own geometry says nothing about
        // being seen. Mapped to the viewport, the rectangle includes the scroll offset.
        const QRect in = QRect(pille->mapTo(leiste->viewport(), QPoint(0, 0)), pille->size());
        EXPECT_TRUE(leiste->viewport()->rect().contains(in)) << name;
        // Lying inside the viewport is not enough: a layout could squeeze a pill until its text is
        // cut. Being at least as wide as its size hint rules that out.
        EXPECT_GE(pille->width(), pille->sizeHint().width()) << name;
    }
    EXPECT_EQ(zeilen->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The area as wide as it is in the smallest window: the pills still show whole (the list
    // keeps the width they need at their narrowest; the detail gives way).
    bereich.resize(717, 640);
    // Delivers the layout requests left pending by the resize to every receiver now, instead of at
    // the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Forces the pill row's own layout up to date before measuring, so that a try does not
        // read positions from before the resize. The lambda is run again until it holds or the
        // wait times out.
        leiste->widget()->layout()->activate();
        for (const char* name : {"filter-alle", "filter-neu", "filter-kontaktiert", "filter-erledigt"}) {
            auto* pille = kind<FilterPille>(bereich, QString::fromLatin1(name));
            const QRect in(pille->mapTo(leiste->viewport(), QPoint(0, 0)), pille->size());
            if (!leiste->viewport()->rect().contains(in) || pille->width() < pille->sizeHint().width()) return false;
        }
        return true;
    }));
    EXPECT_LE(kind(bereich, QStringLiteral("anfragenListe"))->width(), 420);

    // One inquiry is closed, and a state filter shows its rows without section titles, hence
    // exactly one row.
    QTest::mouseClick(kind(bereich, QStringLiteral("filter-erledigt")), Qt::LeftButton);
    EXPECT_EQ(zeilen->model()->rowCount(), 1);
    EXPECT_TRUE(kind<FilterPille>(bereich, QStringLiteral("filter-erledigt"))->isChecked());
    EXPECT_FALSE(kind<FilterPille>(bereich, QStringLiteral("filter-alle"))->isChecked());
    QTest::mouseClick(kind(bereich, QStringLiteral("filter-alle")), Qt::LeftButton);
    EXPECT_EQ(zeilen->model()->rowCount(), 8);

    // Two of the six inquiries have an agent. That leaves four inquiries plus the two section
    // titles, so six rows.
    menue->menu()->findChild<QAction*>(QStringLiteral("zustaendig-niemand"))->trigger();
    EXPECT_EQ(zeilen->model()->rowCount(), 6);
    // The button was looked up as a plain `QToolButton`; the symbol is known only to the derived
    // class. The cast gives null for another class, which the assertion stops before the use
    // below.
    auto* werkzeug = qobject_cast<Werkzeugknopf*>(menue);
    ASSERT_TRUE(werkzeug);
    EXPECT_EQ(werkzeug->symbol(), QStringLiteral("person.crop.circle.fill"));
    EXPECT_TRUE(menue->menu()->findChild<QAction*>(QStringLiteral("zustaendig-niemand"))->isChecked());
    // Going back to everyone also restores the eight rows that the row index used below relies on.
    menue->menu()->findChild<QAction*>(QStringLiteral("zustaendig-alle"))->trigger();
    EXPECT_EQ(werkzeug->symbol(), QStringLiteral("person.crop.circle"));

    auto* detail = kind<QStackedWidget>(bereich, QStringLiteral("anfrageDetailSpalte"));
    EXPECT_EQ(detail->currentWidget()->objectName(), QStringLiteral("keineAnfrage"));
    // Row 0 is the section title, so row 1 is the first unread inquiry, the one with demo number
    // 1.
    const QModelIndex zeile = zeilen->model()->index(1, 0);
    EXPECT_EQ(zeile.data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Jana Pfister, ungelesen, vor 2 Std., ") + u.eintrag(1).nachricht.value_or(QString()));
    // An item view takes its mouse events on the viewport, and `visualRect` is in viewport
    // coordinates too. Sent to the view itself, the click would miss the row.
    QTest::mouseClick(zeilen->viewport(), Qt::LeftButton, {}, zeilen->visualRect(zeile).center());
    EXPECT_EQ(navigation.anfrageAuswahl(), AnfragenAufbau::anfrage(1));
    EXPECT_EQ(detail->currentWidget()->objectName(), QStringLiteral("anfrageDetail"));
    // The detail marked it read, so its row moved out of the new ones; it stays the chosen one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !u.eintrag(1).ungelesen(); }));
    // Counts over the whole list instead of asking row 1, since the row has moved by now. A count
    // of 1 shows both that the choice followed the row and that no second row kept the mark.
    int gewaehlt = 0;
    for (int i = 0; i < zeilen->model()->rowCount(); ++i)
        if (zeilen->model()->index(i, 0).data(AnfrageZeileMaler::ausgewaehltRolle).toBool()) ++gewaehlt;
    EXPECT_EQ(gewaehlt, 1);
    // Clears the choice from outside the area: the detail column has to follow the navigation, not
    // just clicks on its own list.
    navigation.setzeAnfrageAuswahl(std::nullopt);
    EXPECT_EQ(detail->currentWidget()->objectName(), QStringLiteral("keineAnfrage"));
}

// Without agents there is no responsibility menu.
TEST(AnfragenAnsicht, OhneMaklerKeinMenue) {
    // With a delay each demo call waits for the test clock. The load therefore cannot end before
    // the clock is moved, which holds the list in its state without agents for the first check.
    AnfragenAufbau u(100ms);
    DemoDienste dienste(u.bestand);
    ObjekteModell objekte(dienste.dienste().objekte, dienste.dienste().termine, u.uhr);
    Navigation navigation;
    AnfragenListeModell modell(u.modell, u.daten, objekte, navigation, true, Platzhalter::anfragen());
    AnfragenListe liste(modell, u.uhr);
    liste.resize(400, 700);
    // `isVisible` is false for any child of a window that is not shown. Without this call the
    // first check would hold for the wrong reason and the last one would fail.
    liste.show();
    EXPECT_FALSE(kind(liste, QStringLiteral("zustaendigkeit"))->isVisible());
    // Nothing in this test starts the load, so the shown list must have done so itself. One second
    // covers ten delays of 100 ms in a row.
    u.uhr.vorstellen(1s);
    ASSERT_TRUE(u.modell.laden().istFertig());
    EXPECT_TRUE(kind(liste, QStringLiteral("zustaendigkeit"))->isVisible());
}

// A name, message and listing title from outside are drawn without what reorders or hides
// text: the row looks as the same texts without those characters.
TEST(AnfrageZeile, FremdeTexteOhneUmkehrzeichen) {
    const QDateTime jetzt(QDate(2026, 3, 4), QTime(10, 0), QTimeZone("Europe/Berlin"));
    // Paints one row into an image of exactly the row's height, at a fixed time and one hour after
    // the inquiry arrived. Two calls can then differ only through the three texts.
    auto bild = [&](const QString& name, const QString& nachricht, const QString& objekt) {
        Anfrage a;
        a.name = name;
        a.nachricht = nachricht;
        a.erstellt = jetzt.addSecs(-3600);
        const AnfrageZeile zeile{a, objekt, QStringLiteral("Anna")};
        QImage bild(360, int(zeile.hoehe(360)), QImage::Format_ARGB32_Premultiplied);
        // A new `QImage` has undefined pixels. Without the fill, places the row leaves unpainted
        // could differ between two images of the same texts.
        bild.fill(Qt::white);
        QPainter maler(&bild);
        zeile.malen(maler, QRectF(0, 0, 360, bild.height()), jetzt);
        // The return value is formed before local objects are destroyed, so the painter has to
        // finish with the image explicitly first.
        maler.end();
        return bild;
    };
    // U+202E makes the text after it run right to left: the listing title would read
    // "Villaexe.pdf" if drawn as it is. U+2067 isolates a right-to-left run, and U+200B takes no
    // width.
    const QImage roh =
        bild(QStringLiteral("Jana\u202E retsfiP"), QStringLiteral("Hallo\u2067, ich\u200B habe Interesse"),
             QStringLiteral("Villa\u202Efdp.exe"));
    const QImage sauber = bild(QStringLiteral("Jana retsfiP"), QStringLiteral("Hallo, ich habe Interesse"),
                               QStringLiteral("Villafdp.exe"));
    EXPECT_TRUE(roh == sauber);
    // Control: another name draws another row.
    EXPECT_FALSE(bild(QStringLiteral("Jana Pfister"), QStringLiteral("Hallo, ich habe Interesse"),
                      QStringLiteral("Villafdp.exe")) == sauber);
}

// The row's texts: the fallbacks, the badges per state, the detail text of each combination.
TEST(AnfrageZeile, Texte) {
    Anfrage a;
    EXPECT_EQ(AnfrageZeile::name(a), QStringLiteral("Interessent"));
    EXPECT_EQ(AnfrageZeile::initialen(a), QStringLiteral("I"));
    EXPECT_EQ(AnfrageZeile::nachricht(a), QStringLiteral("Ohne Nachricht"));
    a.name = QStringLiteral("Jana Pfister");
    // A message that is present but empty stays empty. The fallback "Ohne Nachricht" stands for a
    // missing message, so the two cases must not be merged.
    a.nachricht = QString();
    EXPECT_EQ(AnfrageZeile::initialen(a), QStringLiteral("JP"));
    EXPECT_EQ(AnfrageZeile::nachricht(a), QString());

    // A new inquiry has no badge: the result is an empty optional, not an empty text.
    EXPECT_FALSE(AnfrageZeile::abzeichenText(Anfrage::Stand::neu));
    EXPECT_EQ(AnfrageZeile::abzeichenText(Anfrage::Stand::kontaktiert), QStringLiteral("Kontaktiert"));
    EXPECT_EQ(AnfrageZeile::abzeichenFarbe(Anfrage::Stand::kontaktiert), RivurFarbe::erfolg);
    EXPECT_EQ(AnfrageZeile::abzeichenText(Anfrage::Stand::erledigt), QStringLiteral("Geschlossen"));
    EXPECT_EQ(AnfrageZeile::abzeichenFarbe(Anfrage::Stand::erledigt), RivurFarbe::neutral);

    const std::optional<QString> keiner;
    const struct {
        std::optional<QString> titel, makler;
        QString text;
    } faelle[] = {
        {QStringLiteral("Haus"), keiner, QStringLiteral("Haus")},
        {keiner, QStringLiteral("Carina"), QStringLiteral("Carina")},
        {QStringLiteral("Haus"), QStringLiteral("Carina"), QStringLiteral("Haus · Carina")},
        {keiner, keiner, QString()},
        {QString(), QStringLiteral("Carina"), QStringLiteral(" · Carina")},
    };
    // A part counts as there when the optional holds a value, even an empty one. Two parts are
    // joined by " · ", so an empty title with "Carina" gives " · Carina", while a missing title
    // gives just "Carina".
    for (const auto& f : faelle) EXPECT_EQ(AnfrageZeile::detailText(f.titel, f.makler), f.text);
}

// The widget form: a chosen row is filled with `flaeche` up to its edge, an unchosen one is
// clear; the arrow takes room only when asked for; a long message takes two lines at most.
TEST(AnfrageZeile, WidgetForm) {
    Anfrage a;
    a.name = QStringLiteral("Jana Pfister");
    a.nachricht = QStringLiteral("Kurz");
    const auto jetzt = [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()); };
    a.erstellt = jetzt().addSecs(-7200);
    // The two flags are chosen and arrow, in this order: this row is chosen without an arrow, the
    // next one is free with an arrow. The time is passed as a function, so the row asks for it
    // itself.
    AnfrageZeileAnsicht gewaehlt(a, QStringLiteral("Haus"), std::nullopt, true, false, jetzt);
    AnfrageZeileAnsicht frei(a, QStringLiteral("Haus"), std::nullopt, false, true, jetzt);
    // The height follows from the width through the wrapped message, so the widgets need a
    // matching size before they are grabbed; they are never shown.
    for (AnfrageZeileAnsicht* z : {&gewaehlt, &frei}) z->resize(360, z->heightForWidth(360));
    const QImage g = gewaehlt.grab().toImage(), f = frei.grab().toImage();
    // A pixel right at the corner is taken because an inset or rounded fill would leave it clear.
    EXPECT_EQ(g.pixelColor(1, 1).rgb(), RivurFarbe::flaeche.jetzt().rgb());
    EXPECT_NE(f.pixelColor(1, 1).rgb(), RivurFarbe::flaeche.jetzt().rgb());

    const int kurz = gewaehlt.heightForWidth(360);
    Anfrage lang = a;
    // The sentence has 39 characters, so this message has 780 and the next one 156. Both are too
    // long for two lines' worth of text to grow further: equal heights prove the limit, and being
    // higher than the short row proves that the text wraps.
    lang.nachricht = QString(QStringLiteral("Ein sehr langer Satz über die Wohnung. ")).repeated(20);
    AnfrageZeileAnsicht zwei(lang, std::nullopt, std::nullopt, false, false, jetzt);
    Anfrage mittel = a;
    mittel.nachricht = QString(QStringLiteral("Ein sehr langer Satz über die Wohnung. ")).repeated(4);
    AnfrageZeileAnsicht auchZwei(mittel, std::nullopt, std::nullopt, false, false, jetzt);
    EXPECT_GT(zwei.heightForWidth(360), kurz);
    EXPECT_EQ(zwei.heightForWidth(360), auchZwei.heightForWidth(360));

    bool gewaehltGemeldet = false;
    QObject::connect(&frei, &AnfrageZeileAnsicht::gewaehlt, [&] { gewaehltGemeldet = true; });
    QTest::mouseClick(&frei, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(gewaehltGemeldet);
}

namespace {

// An outgoing mail from the day before the time the card tests use. Recipient and subject may be
// missing, which the card and the bubble treat as cases of their own.
Nachricht mail(QString id, std::optional<QString> an, std::optional<QString> betreff, QString text) {
    return Nachricht{std::move(id),   Nachricht::Richtung::ausgehend,
                     std::move(an),   std::move(betreff),
                     std::move(text), QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc())};
}

// Reduces a card to one text per bubble, in the order `findChildren` yields them. Comparing this
// list checks number, order and kind of the bubbles at once.
QStringList blasen(QWidget& karte) {
    QStringList b;
    for (auto* blase : karte.findChildren<NachrichtBlase*>())
        b.append(blase->objectName() == QLatin1String("blasePlatzhalter")
                     ? QStringLiteral("platzhalter")
                     : NachrichtBlase::kopfText(blase->nachricht()));
    return b;
}

}  // namespace

// The card's phases for an inquiry's thread, and its lines: the error line, the empty line,
// the placeholder bubble, the hint; the write button only with a write action.
TEST(KorrespondenzKarte, Phasen) {
    // Three inquiries that differ in the message alone: with text, with an empty text, and without
    // one. The first two give a bubble for the inquiry itself, the third gives none.
    Anfrage mit;
    mit.id = QUuid::createUuid();
    mit.nachricht = QStringLiteral("Ist die Wohnung frei?");
    Anfrage leer = mit;
    leer.nachricht = QString();
    Anfrage ohne = mit;
    ohne.nachricht.reset();
    // Without a recipient the bubble's head falls back to "Du an Interessent".
    const QList<Nachricht> mails{mail(QStringLiteral("m1"), std::nullopt, std::nullopt, QStringLiteral("Hallo"))};
    const QString eingang = QStringLiteral("Anfrage über die Objektseite");
    const QString anInteressent = QStringLiteral("Du an Interessent");
    // A missing thread means not fetched yet, an empty list means fetched with no mails. The empty
    // line belongs to the second case alone, and only when the inquiry brings no bubble either.
    const struct {
        const char* name;
        Anfrage anfrage;
        std::optional<QList<Nachricht>> verlauf;
        std::optional<QString> fehler;
        QStringList blasen;
        bool leerZeile;
    } faelle[] = {
        {"fetching", mit, std::nullopt, std::nullopt, {eingang, QStringLiteral("platzhalter")}, false},
        {"fetching without a message", ohne, std::nullopt, std::nullopt, {QStringLiteral("platzhalter")}, false},
        {"fetched", mit, mails, std::nullopt, {eingang, anInteressent}, false},
        {"fetched, nothing", ohne, QList<Nachricht>{}, std::nullopt, {}, true},
        {"empty message text", leer, QList<Nachricht>{}, std::nullopt, {eingang}, false},
        {"failed", mit, std::nullopt, QStringLiteral("Keine Verbindung."), {eingang}, false},
        {"failed after a success", ohne, mails, QStringLiteral("Keine Verbindung."), {anInteressent}, false},
    };
    TestUhr uhr(QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()));
    for (const auto& f : faelle) {
        // The card counts as loading while there is neither a thread nor an error. In "failed" the
        // error ends the loading, so the placeholder goes; in "failed after a success" both are
        // set, and the mails stay next to the error line.
        const bool laedt = !f.verlauf && !f.fehler;
        // `eintraege` puts the inquiry's own message before the mails. The empty braces are the
        // missing write action, which is why no case in this loop has a button.
        KorrespondenzKarte karte(KorrespondenzKarte::eintraege(f.anfrage, f.verlauf), laedt, f.fehler,
                                 KorrespondenzKarte::anfrageHinweis(), {}, uhr);
        EXPECT_EQ(blasen(karte), f.blasen) << f.name;
        EXPECT_EQ(kind(karte, QStringLiteral("korrespondenzLeer")) != nullptr, f.leerZeile) << f.name;
        auto* fehler = kind<QLabel>(karte, QStringLiteral("korrespondenzFehler"));
        EXPECT_EQ(fehler != nullptr, f.fehler.has_value()) << f.name;
        // An `EXPECT` lets the test go on, and in the cases without an error the label is null.
        if (fehler) {
            EXPECT_EQ(fehler->text(), *f.fehler);
        }
        EXPECT_EQ(kind<QLabel>(karte, QStringLiteral("korrespondenzHinweis"))->text(),
                  KorrespondenzKarte::anfrageHinweis());
        EXPECT_FALSE(kind(karte, QStringLiteral("mailSchreiben"))) << f.name;
    }

    // Loading and failed together: the error line and the placeholder, no empty line.
    int geschrieben = 0;
    // Built by hand because the loop above derives loading from the absence of an error and so
    // cannot produce both together.
    KorrespondenzKarte beides(
        {}, true, QStringLiteral("Fehler"), QStringLiteral("Hinweis"), [&] { ++geschrieben; }, uhr);
    EXPECT_EQ(blasen(beides), QStringList{QStringLiteral("platzhalter")});
    EXPECT_TRUE(kind(beides, QStringLiteral("korrespondenzFehler")));
    EXPECT_FALSE(kind(beides, QStringLiteral("korrespondenzLeer")));
    auto* knopf = kind<KleinerKnopfInhalt>(beides, QStringLiteral("mailSchreiben"));
    ASSERT_TRUE(knopf);
    EXPECT_EQ(knopf->titel(), QStringLiteral("Mail schreiben"));
    EXPECT_EQ(knopf->symbol(), QStringLiteral("envelope"));
    EXPECT_GE(knopf->sizeHint().height(), 44);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(geschrieben, 1);
}

// A bubble: the subject row only with a subject; the body as plain text that can be selected.
TEST(KorrespondenzKarte, Blase) {
    const QDateTime jetzt(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    TestUhr uhr(jetzt);
    // The tags in the body are there for the format check below: as plain text they are shown as
    // written, not turned into bold type.
    NachrichtBlase ohne(
        mail(QStringLiteral("a"), QStringLiteral("j@example.com"), std::nullopt, QStringLiteral("<b>kein</b> Markup")),
        jetzt, uhr);
    EXPECT_EQ(NachrichtBlase::kopfText(ohne.nachricht()), QStringLiteral("Du an j@example.com"));
    EXPECT_FALSE(kind(ohne, QStringLiteral("blaseBetreff")));
    auto* text = kind<QLabel>(ohne, QStringLiteral("blaseText"));
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    NachrichtBlase mit(mail(QStringLiteral("b"), std::nullopt, QStringLiteral("Betreff"), QStringLiteral("x")), jetzt,
                       uhr);
    EXPECT_EQ(kind<QLabel>(mit, QStringLiteral("blaseBetreff"))->text(), QStringLiteral("Betreff"));
    // The placeholder carries a subject, so its bubble takes the form with a subject row.
    const Nachricht platzhalter = KorrespondenzKarte::platzhalter(jetzt);
    EXPECT_EQ(platzhalter.id, QStringLiteral("platzhalter"));
    EXPECT_EQ(platzhalter.betreff, QStringLiteral("Ihre Anfrage"));
}

// The rows are laid out again as soon as the list's width changes: a row whose wrapped message
// became shorter leaves no gap of the background before the next (Qt waits a tenth of a second
// for a list that adjusts its layout, and paints the old positions with the new heights meanwhile).
TEST(AnfragenAnsicht, ZeilenSchliessenNachBreitenwechselOhneLuecke) {
    DetailAufbau u;
    AnfragenListeModell modell(u.modell, u.daten, u.objekte, u.navigation, true, Platzhalter::anfragen());
    AnfragenListe liste(modell, u.uhr);
    liste.resize(300, 900);
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    auto* zeilen = kind<QListView>(liste, QStringLiteral("anfrageZeilen"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return zeilen->model()->rowCount() == 8; }));
    // A row without a place in the layout yet has an empty rectangle, whose bottom is -1. Once the
    // last of the eight rows has a real one, the first layout is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return zeilen->visualRect(zeilen->model()->index(7, 0)).bottom() > 0; }));
    // `QRect::bottom` is the last pixel inside the rectangle: a row at 0 with height 60 ends at
    // 59, and the next must start at 60. Both a gap and an overlap break the equality.
    const auto lueckenlos = [&] {
        for (int i = 0; i + 1 < zeilen->model()->rowCount(); ++i) {
            const QRect a = zeilen->visualRect(zeilen->model()->index(i, 0));
            const QRect b = zeilen->visualRect(zeilen->model()->index(i + 1, 0));
            if (a.bottom() + 1 != b.top()) return false;
        }
        return true;
    };
    EXPECT_TRUE(lueckenlos());
    // The widths go up, down and up again from 300, so the messages wrap into fewer lines as well
    // as into more. Fewer lines are the case that could leave a gap, more lines could make rows
    // overlap.
    for (const int breite : {520, 300, 420}) {
        SCOPED_TRACE(breite);
        liste.resize(breite, 900);
        // Handles what is pending once and then checks. Polling with `qWaitFor` here would wait
        // out the view's delayed layout and pass even if the rows stood wrong in the meantime.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(lueckenlos());
    }
}

// Choosing a pill moves nothing: the column keeps its width whichever filter is chosen. In the
// contacts section's narrower column the pills narrow their insets and all four show whole.
TEST(AnfragenAnsicht, PillenPassenUndSpringenNicht) {
    DetailAufbau u;
    AnfragenListeModell bereichModell(u.modell, u.daten, u.objekte, u.navigation, true, Platzhalter::anfragen());
    AnfragenListe bereich(bereichModell, u.uhr);
    bereich.resize(bereich.sizeHint().width(), 700);
    bereich.show();
    // The width to compare with is read after the counts have arrived, so that a change by loading
    // is not taken for one by a click.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return kind<FilterPille>(bereich, QStringLiteral("filter-neu"))->anzahl() == 3; }));
    const int breit = bereich.sizeHint().width();
    // Starts from the filter for all, visits two others and returns, so a width that grew on the
    // way and stayed would show too.
    for (const char* name : {"filter-erledigt", "filter-kontaktiert", "filter-alle"}) {
        QTest::mouseClick(kind(bereich, QString::fromLatin1(name)), Qt::LeftButton);
        EXPECT_EQ(bereich.sizeHint().width(), breit) << name;
    }

    // The second list shares the inquiries and the navigation with the first but has its own view
    // model, and with it its own filter.
    AnfragenListeModell modell(u.modell, u.daten, u.objekte, u.navigation, false, Platzhalter::anfragen());
    AnfragenListe liste(modell, u.uhr);
    liste.resize(390, 700);
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kind<FilterPille>(liste, QStringLiteral("filter-neu"))->anzahl() == 3; }));
    auto* leiste = kind<QScrollArea>(liste, QStringLiteral("filterLeiste"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        leiste->widget()->layout()->activate();
        for (const char* name : {"filter-alle", "filter-neu", "filter-kontaktiert", "filter-erledigt"}) {
            auto* pille = kind<FilterPille>(liste, QString::fromLatin1(name));
            const QRect in(pille->mapTo(leiste->viewport(), QPoint(0, 0)), pille->size());
            if (!leiste->viewport()->rect().contains(in) || pille->width() < pille->sizeHint().width()) return false;
        }
        return true;
    }));
}

// In a column narrower than the pills (the contacts area's at 960) the row starts at the cards'
// inset, scrolls as far as a pill chosen at its end needs, and comes back with the first.
TEST(AnfragenAnsicht, PillenAmEinzugDerKarten) {
    DetailAufbau u;
    AnfragenListeModell modell(u.modell, u.daten, u.objekte, u.navigation, false, Platzhalter::anfragen());
    AnfragenListe liste(modell, u.uhr);
    liste.resize(340, 700);
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kind<FilterPille>(liste, QStringLiteral("filter-neu"))->anzahl() == 3; }));
    auto* zeilen = kind<QListView>(liste, QStringLiteral("anfrageZeilen"));
    auto* leiste = kind<QScrollArea>(liste, QStringLiteral("filterLeiste"));
    auto* alle = kind<FilterPille>(liste, QStringLiteral("filter-alle"));
    auto* letzte = kind<FilterPille>(liste, QStringLiteral("filter-erledigt"));
    // The pointers are used without further checks from here on, so a missing part has to end the
    // test.
    ASSERT_TRUE(zeilen && leiste && alle && letzte);
    // The precondition of this test: if the pills fitted, there would be nothing to scroll and the
    // checks below would prove nothing.
    ASSERT_GT(leiste->widget()->width(), leiste->viewport()->width());
    // The rows draw their cards 20 in from the list's edge.
    const int karten = zeilen->mapTo(&liste, QPoint(0, 0)).x() + 20;
    // Left edge in the list's coordinates. The mapping passes through the scrolled content, so the
    // value changes as the row scrolls and can be compared with the card's edge.
    const auto links = [&](QWidget* w) { return w->mapTo(&liste, QPoint(0, 0)).x(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return links(alle) == karten; })) << links(alle) << " " << karten;
    QTest::mouseClick(letzte, Qt::LeftButton);
    ASSERT_TRUE(letzte->isChecked());
    // Both sides are the position just past the right edge, so the pill may end exactly where the
    // viewport does. There is no wait after the click: the scrolling has to be done by the time it
    // returns.
    EXPECT_LE(links(letzte) + letzte->width(),
              leiste->viewport()->mapTo(&liste, QPoint(leiste->viewport()->width(), 0)).x());
    QTest::mouseClick(alle, Qt::LeftButton);
    EXPECT_EQ(links(alle), karten);
}
