/*
 * Checks the start page in two layers: the figures and texts UebersichtModell derives from the
 * stores, and the widgets UebersichtAnsicht shows for them. A test puts records into the demo
 * stock, calls laden() to bring them into the state's stores, and looks up widgets by object name.
 * The view is built on first use, so the place of the first ansicht() call decides whether a test
 * sees the loading look change or a page built on loaded data. Animations follow the test clock
 * and move when a test advances it.
 */
#include "support/Kanarie.h"
#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "teile/AnfrageZeile.h"
#include "ansicht/FehlerKarte.h"
#include "bereiche/uebersicht/UebersichtAnsicht.h"
#include "bereiche/uebersicht/UebersichtModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/Beschriftung.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Kennzahl.h"
#include "design/Platzhalter.h"
#include "katalog/Katalog.h"
#include "modell/BildKachelModell.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QAction>
#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QApplication>
#include <QToolTip>
#include <QHelpEvent>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTimeZone>

namespace {

// The fixed present of this file; the records' times are offsets from it, so the expected counts
// do not depend on the day of the run.
const QDateTime jetzt(QDate(2026, 3, 2), QTime(10, 0), QTimeZone("Europe/Berlin"));

QUuid kennung(int n) { return DemoBestand::kennung(DemoBestand::Kennungsart::kopie, n); }

// Changed n minutes before the present: listing 1 at 09:59, listing 2 at 09:58. The lowest number
// is thus the most recent.
Objekt objekt(int n, Sichtbarkeit sichtbarkeit, bool aktiv = true) {
    Objekt o = Objekt::leer(kennung(n));
    o.titel = QStringLiteral("Objekt %1").arg(n);
    o.sichtbarkeit = sichtbarkeit;
    o.istAktiv = aktiv;
    o.geaendertAm = jetzt.addSecs(-60 * n);
    return o;
}

// Numbers start at 100 here and at 200 for inquiries, so termin(1) has id 101 and anfrage(1) id
// 201, and neither meets a listing's id. No end is set.
Termin termin(int n, const QDateTime& beginn, Termin::Stand stand = Termin::Stand::offen) {
    Termin t;
    t.id = kennung(100 + n);
    t.titel = QStringLiteral("Termin %1").arg(n);
    t.beginn = beginn;
    t.stand = stand;
    return t;
}

// Without a listing id the inquiry belongs to listing 1. It is n hours old, so a lower number is
// newer; unread means that gelesen stays unset.
Anfrage anfrage(int n, bool gelesen, const QUuid& objektID = {}) {
    Anfrage a;
    a.id = kennung(200 + n);
    a.objektID = objektID.isNull() ? kennung(1) : objektID;
    a.name = QStringLiteral("Interessent %1").arg(n);
    a.erstellt = jetzt.addSecs(-3600 * n);
    if (gelesen) a.gelesen = jetzt;
    return a;
}

// A signed-in demo state on a test clock, its stores filled with the given records.
struct Aufbau {
    // The name becomes the settings file, so it has to differ from test to test. The model
    // receives the state's own stores, not copies, which is why loading into them changes what the
    // page shows.
    explicit Aufbau(const QString& name, bool kompakt = false)
        : uhr(jetzt),
          einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen, uhr)),
          katalog(Katalog::standard()),
          modell(UebersichtModell::Teile{zustand.objekte(), zustand.anfragen(), zustand.mitteilungen(),
                                         zustand.navigation(), dienste.dienste().anfragen,
                                         dienste.dienste().mitteilungen, katalog, uhr, zustand.aufgaben()},
                 kompakt),
          kacheln(dienste.dienste().bilder, dienste.dienste().bildLader) {
        zustand.sitzung().setzeStand(
            Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), QStringLiteral("anna@example.org")}));
    }
    // Appointments need no call of their own: tests that set them find them after these two.
    void laden() {
        warteAuf(zustand.objekte().ladenAusfuehren({}));
        warteAuf(zustand.anfragen().ladenAusfuehren(dienste.dienste().anfragen, {}));
        // Rows that were replaced may still await their deferred deletion, which would make counts
        // too high and keep QPointers set. Sending those events here clears them before the
        // checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // For loads started by a button or an action, where the test holds nothing to wait for. On a
    // timeout the assertion leaves this method but not the calling test.
    void fertig() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return zustand.aufgaben().laufend() == 0; }, 5000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Looking up a widget by any of the helpers below also builds the view.
    UebersichtAnsicht& ansicht() {
        if (!m_ansicht) {
            m_ansicht = std::make_unique<UebersichtAnsicht>(modell, kacheln, uhr);
            m_ansicht->resize(1000, 1600);
            m_ansicht->show();
        }
        return *m_ansicht;
    }
    // The first match by object name, or null if there is none of that type.
    template <class T = QWidget>
    T* finden(const QString& name) {
        return ansicht().findChild<T*>(name);
    }
    // A missing label gives a text that fails the comparison and shows up in the message, instead
    // of a null access.
    QString text(const QString& name) {
        auto* b = finden<QLabel>(name);
        return b ? b->text() : QStringLiteral("<fehlt>");
    }
    int anzahl(const QString& name) { return int(ansicht().findChildren<QWidget*>(name).size()); }

    TestUhr uhr;
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
    // A copy of the standard catalog. A test may change it, and the model sees the change.
    Katalog katalog;
    UebersichtModell modell;
    BildKachelModell kacheln;
    // Declared last and so destroyed first, while the model, the tiles and the clock it refers to
    // still exist.
    std::unique_ptr<UebersichtAnsicht> m_ansicht;
};

TEST(UebersichtZahlen, CountStatesAndTheNextSevenDays) {
    // Public and active, so nothing but the block keeps it out of the online figure.
    Objekt gesperrt = objekt(5, Sichtbarkeit::oeffentlich());
    gesperrt.gesperrtSeit = jetzt;
    // Listing 1 is online. Drafts are 2 (not active), 3 (private) and 7 (a visibility the
    // application has no case for). Listing 4 is off-market, while 5 and 6 add to the total alone.
    const QList<Objekt> liste{objekt(1, Sichtbarkeit::oeffentlich()),
                              objekt(2, Sichtbarkeit::oeffentlich(), false),  // not active: a draft
                              objekt(3, Sichtbarkeit::privat()),
                              objekt(4, Sichtbarkeit::offMarket()),
                              gesperrt,
                              objekt(6, Sichtbarkeit::archiviert()),
                              objekt(7, Sichtbarkeit::andere(QStringLiteral("intern")))};
    // Appointments around the edges: 604800 seconds are 7 × 86400, so the third begins one second
    // before seven days are over and the fourth exactly then. Three of the four count.
    const QList<Termin> termine{termin(1, jetzt.addSecs(-1800)),  // began half an hour ago
                                termin(2, jetzt.addSecs(3600), Termin::Stand::abgesagt),
                                termin(3, jetzt.addSecs(604799)),
                                termin(4, jetzt.addSecs(604800))};  // exactly seven days on
    const UebersichtModell::Zahlen z = UebersichtModell::zahlen(liste, termine, jetzt);
    EXPECT_EQ(z.online, 1);
    EXPECT_EQ(z.entwuerfe, 3);
    EXPECT_EQ(z.offMarket, 1);
    EXPECT_EQ(z.bestand, 7);  // archived and blocked in the total only
    EXPECT_EQ(z.termine, 3);
    // Nothing at all gives the default figures, not an error.
    EXPECT_EQ(UebersichtModell::zahlen({}, {}, jetzt), UebersichtModell::Zahlen{});
}

TEST(UebersichtZahlen, TextsForOneAndMany) {
    // Zero takes the plural like five; one has a heading without a number.
    const std::tuple<int, const char*, const char*> tabelle[] = {
        {0, "Objekte", "0 neue Anfragen"}, {1, "Objekt", "Neue Anfrage"}, {5, "Objekte", "5 neue Anfragen"}};
    for (const auto& [n, einheit, titel] : tabelle) {
        EXPECT_EQ(UebersichtModell::einheit(n), QString::fromUtf8(einheit));
        EXPECT_EQ(UebersichtModell::anfragenTitel(n), QString::fromUtf8(titel));
    }
}

TEST(Uebersicht, TrashAndUnitsAreCountedNowhere) {
    Aufbau a(QStringLiteral("papierkorb"));
    Objekt papierkorb = objekt(2, Sichtbarkeit::oeffentlich());
    papierkorb.imPapierkorbSeit = jetzt;
    Objekt projekt = objekt(3, Sichtbarkeit::oeffentlich());
    projekt.rolle = ObjektRolle::projekt;
    Objekt einheit = objekt(4, Sichtbarkeit::oeffentlich());
    einheit.rolle = ObjektRolle::einheit;
    einheit.projektID = projekt.id();
    // Four public listings, of which listing 1 and the project count: trash and unit drop out of
    // the total as well as of the online figure.
    a.bestand.objekte.setzen({objekt(1, Sichtbarkeit::oeffentlich()), papierkorb, projekt, einheit});
    a.laden();
    const auto z = a.modell.zahlen();
    EXPECT_EQ(z.bestand, 2);
    EXPECT_EQ(z.online, 2);
    EXPECT_EQ(a.text(QStringLiteral("bestandZeile")), QStringLiteral("von 2 im Bestand, 0 im Entwurf"));
    EXPECT_EQ(a.finden<Kennzahl>(QStringLiteral("bestandZahl"))->einheit(), QStringLiteral("Objekte"));
}

TEST(Uebersicht, OneListingOnlineAndTheFigureRow) {
    Aufbau a(QStringLiteral("einObjekt"));
    a.bestand.objekte.setzen({objekt(1, Sichtbarkeit::oeffentlich()), objekt(2, Sichtbarkeit::privat()),
                              objekt(3, Sichtbarkeit::offMarket()), objekt(4, Sichtbarkeit::offMarket())});
    // Built before loading, so the checks below cover a page that has to change from its loading
    // look.
    a.ansicht();
    a.laden();
    auto* zahl = a.finden<Kennzahl>(QStringLiteral("bestandZahl"));
    ASSERT_NE(zahl, nullptr);
    EXPECT_EQ(zahl->wert(), 1);
    EXPECT_EQ(zahl->einheit(), QStringLiteral("Objekt"));
    EXPECT_EQ(a.text(QStringLiteral("bestandZeile")), QStringLiteral("von 4 im Bestand, 1 im Entwurf"));
    EXPECT_EQ(a.finden<KleineKennzahl>(QStringLiteral("kennzahlEntwuerfe"))->kennzahl()->wert(), 1);
    EXPECT_EQ(a.finden<KleineKennzahl>(QStringLiteral("kennzahlOffMarket"))->kennzahl()->wert(), 2);
    // Read aloud with the figures of now, not those of the loading look.
    EXPECT_EQ(a.finden(QStringLiteral("bestandKachel"))->accessibleName(),
              QStringLiteral("Online: 1 Objekt, von 4 im Bestand, 1 im Entwurf"));
    EXPECT_EQ(a.finden(QStringLiteral("kennzahlOffMarket"))->accessibleName(), QStringLiteral("Off-Market: 2"));
    EXPECT_EQ(a.finden(QStringLiteral("bewertungKachel"))->accessibleName(), a.modell.bewertungTitel());
}

TEST(Uebersicht, TenAppointmentsGiveAtMostEightAndFourRows) {
    Aufbau a(QStringLiteral("termine"));
    QList<Termin> zehn;
    // Hourly from 11:00 to 20:00 on the same day. All ten lie within seven days, so the 8 below is
    // a cap and not the end of the window.
    for (int i = 0; i < 10; ++i) zehn.append(termin(i, jetzt.addSecs(3600 * (i + 1))));
    a.bestand.termine.setzen(zehn);
    a.laden();
    EXPECT_EQ(a.modell.zahlen().termine, 8);
    EXPECT_EQ(a.finden<KleineKennzahl>(QStringLiteral("kennzahlTermine"))->kennzahl()->wert(), 8);
    const QList<Termin> naechste = a.modell.naechste();
    // The list has a smaller cap than the figure and starts with the earliest appointment.
    ASSERT_EQ(naechste.size(), 4);
    EXPECT_EQ(naechste.first().titel, QStringLiteral("Termin 0"));
    a.ansicht();
    EXPECT_EQ(a.anzahl(QStringLiteral("terminZeile")), 4);
    // The line for "no appointments" does not exist beside rows; it is not merely hidden.
    EXPECT_EQ(a.finden(QStringLiteral("termineLeer")), nullptr);
}

TEST(Uebersicht, UnreadInquiriesHeadingRowsAndTitles) {
    Aufbau a(QStringLiteral("anfragen"));
    // Blanks and a line break count as no title, and there is no address to take its place.
    Objekt ohneTitel = objekt(2, Sichtbarkeit::oeffentlich());
    ohneTitel.titel = QStringLiteral("  \n");
    // Here an address is at hand, so it stands in for the blank title.
    Objekt nurAdresse = objekt(3, Sichtbarkeit::oeffentlich());
    nurAdresse.titel = QStringLiteral(" ");
    nurAdresse.strasse = QStringLiteral("Hauptstraße 1");
    nurAdresse.plz = QStringLiteral("87435");
    nurAdresse.ort = QStringLiteral("Kempten");
    Objekt getrimmt = objekt(1, Sichtbarkeit::oeffentlich());
    getrimmt.titel = QStringLiteral("  Villa am See ");
    a.bestand.objekte.setzen({getrimmt, ohneTitel, nurAdresse});

    // One unread: the singular heading, one row.
    a.bestand.anfragen.setzen({anfrage(1, false, getrimmt.id()), anfrage(2, true)});
    a.ansicht();
    a.laden();
    EXPECT_TRUE(a.finden(QStringLiteral("neueAnfragen"))->isVisible());
    EXPECT_EQ(a.text(QStringLiteral("anfragenTitel")), QStringLiteral("Neue Anfrage"));
    auto zeilen = a.ansicht().findChildren<AnfrageZeileAnsicht*>();
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(a.modell.objektTitel(zeilen.first()->anfrage()), QStringLiteral("Villa am See"));

    // Five unread: the count of all of them, the three newest as rows.
    a.bestand.anfragen.setzen({anfrage(1, false, getrimmt.id()), anfrage(2, false, ohneTitel.id()), anfrage(3, true),
                               anfrage(4, false, nurAdresse.id()), anfrage(5, false, kennung(99)), anfrage(6, false)});
    a.laden();
    // The heading counts on the clock from the count it showed.
    EXPECT_EQ(a.text(QStringLiteral("anfragenTitel")), QStringLiteral("Neue Anfrage"));
    // The clock stands still between calls, so without this step the heading would stay at its old
    // text.
    a.uhr.vorstellen(std::chrono::seconds(2));
    EXPECT_TRUE(bis([&] { return a.text(QStringLiteral("anfragenTitel")) == QStringLiteral("5 neue Anfragen"); }));
    zeilen = a.ansicht().findChildren<AnfrageZeileAnsicht*>();
    ASSERT_EQ(zeilen.size(), 3);
    QList<QUuid> ids;
    for (auto* z : zeilen) ids << z->anfrage().id;
    // Inquiry 3 is newer than 4 but read, so the rows are 1, 2 and 4; 5 and 6 are in the count
    // alone.
    EXPECT_EQ(ids, (QList<QUuid>{kennung(201), kennung(202), kennung(204)}));
    EXPECT_EQ(a.modell.objektTitel(zeilen[1]->anfrage()), QStringLiteral("Objekt ohne Titel"));
    EXPECT_EQ(a.modell.objektTitel(zeilen[2]->anfrage()), QStringLiteral("Hauptstraße 1, 87435 Kempten"));
    // Listing 99 does not exist. That gives no title at all, unlike a listing whose title is
    // blank.
    EXPECT_EQ(a.modell.objektTitel(anfrage(5, false, kennung(99))), std::nullopt);

    // None unread: the section fades out with its last heading, then goes.
    QWidget* abschnitt = a.finden(QStringLiteral("neueAnfragen"));
    a.bestand.anfragen.setzen({anfrage(3, true)});
    a.laden();
    // The data are already empty, but the clock has not moved: the section is still at the start
    // of its fade and keeps the old heading.
    EXPECT_TRUE(abschnitt->isVisible());
    EXPECT_EQ(a.text(QStringLiteral("anfragenTitel")), QStringLiteral("5 neue Anfragen"));
    a.uhr.vorstellen(std::chrono::seconds(2));
    EXPECT_TRUE(bis([&] { return !abschnitt->isVisible(); }));

    // One unread again: the section fades in from transparent to fully drawn.
    a.bestand.anfragen.setzen({anfrage(1, false, getrimmt.id())});
    a.laden();
    ASSERT_TRUE(abschnitt->isVisible());
    EXPECT_EQ(a.text(QStringLiteral("anfragenTitel")), QStringLiteral("Neue Anfrage"));
    // The fade is an opacity effect on the section. It begins near transparent and is switched off
    // at the end, so the finished section is drawn without it.
    auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(abschnitt->graphicsEffect());
    ASSERT_NE(effekt, nullptr);
    EXPECT_TRUE(effekt->isEnabled());
    EXPECT_LT(effekt->opacity(), 0.5);
    a.uhr.vorstellen(std::chrono::seconds(2));
    EXPECT_TRUE(bis([&] { return !effekt->isEnabled(); }));
    EXPECT_TRUE(abschnitt->isVisible());
}

// A change of the stores builds again only the sections whose rows it changes: the others keep
// their widgets (and with them their images and their place in the layout).
TEST(Uebersicht, UnchangedSectionsKeepTheirRows) {
    Aufbau a(QStringLiteral("behalten"));
    Objekt eins = objekt(1, Sichtbarkeit::oeffentlich());
    a.bestand.objekte.setzen({eins});
    a.bestand.termine.setzen({termin(1, jetzt.addSecs(3600))});
    a.bestand.anfragen.setzen({anfrage(1, false, eins.id())});
    a.ansicht();
    a.laden();
    // A QPointer turns null when its widget is deleted, so it tells a kept row from a new one that
    // looks the same. This relies on laden() carrying out deferred deletions.
    const QPointer<QWidget> karte = a.finden(QStringLiteral("zuletztKarte"));
    const QPointer<QWidget> terminZeile = a.finden(QStringLiteral("terminZeile"));
    const QPointer<QWidget> anfrageZeile = a.finden(QStringLiteral("anfrageZeile"));
    ASSERT_TRUE(karte && terminZeile && anfrageZeile);

    // Only the appointments change.
    a.bestand.termine.setzen({termin(2, jetzt.addSecs(7200))});
    a.laden();
    EXPECT_TRUE(karte) << "the listing card was built again";
    EXPECT_TRUE(anfrageZeile) << "the inquiry row was built again";
    EXPECT_FALSE(terminZeile);
    // Exactly one title also shows that the old row did not stay beside the new one.
    const auto zeiten = a.ansicht().findChildren<QLabel*>(QStringLiteral("terminZeileTitel"));
    ASSERT_EQ(zeiten.size(), 1);
    EXPECT_EQ(zeiten.first()->text(), QStringLiteral("Termin 2"));

    // The listing's new title reaches its card and the inquiry's row that names it.
    const QPointer<QWidget> neueTerminZeile = a.finden(QStringLiteral("terminZeile"));
    eins.titel = QStringLiteral("Villa am See");
    a.bestand.objekte.setzen({eins});
    a.laden();
    EXPECT_FALSE(karte);
    // The inquiry itself is unchanged; its row is rebuilt because it shows the listing's title.
    EXPECT_FALSE(anfrageZeile);
    EXPECT_TRUE(neueTerminZeile) << "the appointment row was built again";
    const auto zeilen = a.ansicht().findChildren<AnfrageZeileAnsicht*>();
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_NE(a.finden(QStringLiteral("zuletztKarte"))->accessibleName().indexOf(QStringLiteral("Villa am See")), -1);
}

TEST(Uebersicht, LoadingEmptyAndFailedLooks) {
    Aufbau a(QStringLiteral("zustaende"));
    a.bestand.objekte.setzen({});
    a.bestand.termine.setzen({});
    a.bestand.anfragen.setzen({});
    // Not loaded yet: placeholders and the loading texts, no figures.
    a.ansicht();
    EXPECT_TRUE(a.modell.laedt());
    EXPECT_EQ(a.text(QStringLiteral("bestandZeile")), QStringLiteral("Bestand wird geladen"));
    EXPECT_EQ(a.text(QStringLiteral("termineLeer")), QStringLiteral("Termine werden geladen"));
    EXPECT_EQ(a.anzahl(QStringLiteral("fotoPlatzhalter")), 3);
    // While loading there is no value at all. A 0 would claim an empty stock.
    EXPECT_FALSE(a.finden<Kennzahl>(QStringLiteral("bestandZahl"))->wert().has_value());
    EXPECT_FALSE(a.finden<KleineKennzahl>(QStringLiteral("kennzahlTermine"))->kennzahl()->wert().has_value());
    EXPECT_EQ(a.finden(QStringLiteral("bestandKachel"))->accessibleName(),
              QStringLiteral("Online, Bestand wird geladen"));
    // Redacted: the line is drawn as a bar in the placeholder colour, in place of its text.
    auto* zeile = a.finden<QLabel>(QStringLiteral("bestandZeile"));
    // Measures how much of the line is covered by the bar: it draws the label onto the card colour
    // and returns the share of pixels in its middle row that have the bar's colour, from 0 to 1.
    const auto balkenAnteil = [zeile] {
        QImage bild(zeile->size(), QImage::Format_ARGB32_Premultiplied);
        const QColor grund = RivurFarbe::karte.jetzt();
        bild.fill(grund);
        // Draws without the window background, so the card colour filled in above remains wherever
        // the label paints nothing.
        zeile->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        // The bar's colour (translucent) over the card.
        const QColor f = LadePlatzhalter::farbe();
        // Ordinary blending of a translucent colour over a ground: at alpha 0.25, a value of 0
        // over 1 gives 0.75.
        const auto mischen = [&f](double v, double g) { return v * f.alphaF() + g * (1 - f.alphaF()); };
        const QColor balken =
            QColor::fromRgbF(float(mischen(f.redF(), grund.redF())), float(mischen(f.greenF(), grund.greenF())),
                             float(mischen(f.blueF(), grund.blueF())));
        // The label can be wider than its text. Measuring the full width would count empty card
        // beside the bar as misses.
        const int breite = std::min(bild.width(), zeile->fontMetrics().horizontalAdvance(zeile->text()));
        int treffer = 0;
        for (int x = 0; x < breite; ++x) {
            const QColor c = bild.pixelColor(x, bild.height() / 2);
            // The differences of the three channels together must stay below 12, which leaves room
            // for rounding in the blending. The comparison adds 1 or 0.
            treffer += std::abs(c.red() - balken.red()) + std::abs(c.green() - balken.green()) +
                           std::abs(c.blue() - balken.blue()) <
                       12;
        }
        // An empty width gives 0 instead of a division by zero.
        return breite > 0 ? double(treffer) / breite : 0.0;
    };
    EXPECT_TRUE(a.ansicht().schwaerzung().geschwaerzt(zeile));
    EXPECT_TRUE(a.ansicht().schwaerzung().geschwaerzt(a.finden(QStringLiteral("bestandZahl"))));
    EXPECT_GT(balkenAnteil(), 0.9);
    // The figure tiles' symbols are redacted like every other symbol.
    const QList<QWidget*> kachelSymbole = a.ansicht().findChildren<QWidget*>(QStringLiteral("kennzahlSymbol"));
    ASSERT_EQ(kachelSymbole.size(), 3);
    for (QWidget* s : kachelSymbole) EXPECT_TRUE(a.ansicht().schwaerzung().geschwaerzt(s));

    // Loaded and empty: the empty texts, no placeholder cards, nothing redacted.
    a.laden();
    EXPECT_FALSE(a.ansicht().schwaerzung().geschwaerzt(zeile));
    // Not exactly 0, because the edges of letters may happen to come close to the bar's colour.
    EXPECT_LT(balkenAnteil(), 0.2);
    EXPECT_EQ(a.text(QStringLiteral("termineLeer")), QStringLiteral("Keine Termine in den nächsten Tagen."));
    EXPECT_EQ(a.anzahl(QStringLiteral("fotoPlatzhalter")), 0);
    EXPECT_EQ(a.anzahl(QStringLiteral("zuletztKarte")), 0);
    // An empty stock that has loaded is a real 0, unlike the missing value before.
    EXPECT_EQ(a.finden<Kennzahl>(QStringLiteral("bestandZahl"))->wert(), 0);
    // The error card is built with the first error only.
    EXPECT_EQ(a.anzahl(QStringLiteral("uebersichtFehler")), 0);

    // Failed with nothing held: the error card alone; its retry loads the listings again.
    a.zustand.objekte().zuruecksetzen();
    // Applies to the next call of that name alone, so the retry further down can succeed.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("objektSeite"));
    warteAuf(a.zustand.objekte().ladenAusfuehren({}));
    auto* karte = a.finden<FehlerKarte>(QStringLiteral("uebersichtFehler"));
    ASSERT_TRUE(karte->isVisible());
    EXPECT_EQ(karte->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_FALSE(a.finden(QStringLiteral("uebersichtInhalt"))->isVisible());
    // Something to load for the retry, and a figure to keep when the load after it fails.
    a.bestand.objekte.setzen({objekt(1, Sichtbarkeit::oeffentlich())});
    karte->findChild<QAbstractButton*>(QStringLiteral("erneutVersuchen"))->click();
    // The click merely starts the load; this waits for it.
    a.fertig();
    EXPECT_FALSE(karte->isVisible());
    EXPECT_TRUE(a.finden(QStringLiteral("uebersichtInhalt"))->isVisible());

    // Failed with listings held: the parts with the figures at hand.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("objektSeite"));
    warteAuf(a.zustand.objekte().ladenAusfuehren({}));
    // Makes sure the load did fail. Otherwise the hidden error card below would prove nothing.
    ASSERT_TRUE(a.zustand.objekte().laden().istFehler());
    EXPECT_FALSE(karte->isVisible());
    EXPECT_EQ(a.finden<Kennzahl>(QStringLiteral("bestandZahl"))->wert(), 1);
}

TEST(Uebersicht, FigureRowTurnsVerticalAtTheLargestTextSizes) {
    Aufbau a(QStringLiteral("textgroesse"));
    Darstellung& d = Darstellung::aktuell();
    // Darstellung::aktuell() is shared by the whole program, so the text size is put back at the
    // end for the tests that follow.
    const Textgroesse vorher = d.textgroesse();
    a.ansicht();
    // The row turns between xxxl and ax1. The last entry goes back to a smaller size, so turning
    // upright again is covered too.
    const std::pair<Textgroesse, bool> tabelle[] = {{Textgroesse::m, false},
                                                    {Textgroesse::xxxl, false},
                                                    {Textgroesse::ax1, true},
                                                    {Textgroesse::ax5, true},
                                                    {Textgroesse::l, false}};
    for (const auto& [groesse, senkrecht] : tabelle) {
        d.setzeTextgroesse(groesse);
        // Lets events posted by the new size run before the row is examined.
        QCoreApplication::processEvents();
        EXPECT_EQ(a.ansicht().leisteSenkrecht(), senkrecht) << int(groesse);
        auto* linie = a.finden<Haarlinie>(QStringLiteral("leisteLinie"));
        ASSERT_NE(linie, nullptr);
        // The dividers stand across the row's direction: upright lines between tiles side by side,
        // flat ones between tiles on top of each other.
        EXPECT_EQ(linie->richtung(), senkrecht ? Qt::Horizontal : Qt::Vertical);
        // Two dividers for three tiles, and none left over from the arrangement before.
        EXPECT_EQ(a.ansicht().findChildren<Haarlinie*>(QStringLiteral("leisteLinie")).size(), 2);
    }
    d.setzeTextgroesse(vorher);
}

TEST(Uebersicht, ValuationTileTextsFromTheCatalog) {
    Aufbau a(QStringLiteral("bewertung"));
    // Has to hold before the section is dereferenced in the next line.
    ASSERT_TRUE(Katalog::standard().bewertung.has_value());
    EXPECT_EQ(a.modell.bewertungTitel(), Katalog::standard().bewertung->text(u"dialogTitle"));
    EXPECT_FALSE(a.modell.bewertungTitel().isEmpty());
    // A non-text value at the path, then no section at all: empty texts.
    a.katalog.bewertung->texte = JSONWert::Objekt{{QStringLiteral("dialogTitle"), JSONWert(3)}};
    EXPECT_EQ(a.modell.bewertungTitel(), QString());
    EXPECT_EQ(a.modell.bewertungBeschreibung(), QString());
    a.katalog.bewertung.reset();
    EXPECT_EQ(a.modell.bewertungTitel(), QString());
    // The view is built with the section already gone and must cope with the empty texts.
    a.ansicht();
    EXPECT_EQ(a.text(QStringLiteral("bewertungKachelTitel")), QString());
}

TEST(Uebersicht, WhereEachPartLeads) {
    Aufbau a(QStringLiteral("wege"));
    a.bestand.objekte.setzen({objekt(1, Sichtbarkeit::oeffentlich()), objekt(2, Sichtbarkeit::privat())});
    a.bestand.anfragen.setzen({anfrage(1, false)});
    a.ansicht();
    a.laden();
    Navigation& n = a.zustand.navigation();
    // A path left over from earlier use; the click on a card below has to replace it, not add to
    // it.
    n.setzeObjektPfad({kennung(2), kennung(1)});

    a.finden<QAbstractButton>(QStringLiteral("bestandKachel"))->click();
    EXPECT_EQ(n.bereich(), Navigation::Bereich::objekte);

    // Goes back to the start page before the next click, so the area found afterwards must come
    // from that click.
    n.setzeBereich(Navigation::Bereich::uebersicht);
    // A selection left over on purpose: the button for all inquiries has to clear it.
    n.setzeAnfrageAuswahl(kennung(201));
    a.finden<QPushButton>(QStringLiteral("anfragenAlle"))->click();
    EXPECT_EQ(n.bereich(), Navigation::Bereich::anfragen);
    EXPECT_EQ(n.anfrageAuswahl(), std::nullopt);

    n.setzeBereich(Navigation::Bereich::uebersicht);
    auto* zeile = a.ansicht().findChild<AnfrageZeileAnsicht*>();
    ASSERT_NE(zeile, nullptr);
    // Sends the row's own signal in place of a mouse click.
    emit zeile->gewaehlt();
    EXPECT_EQ(n.bereich(), Navigation::Bereich::anfragen);
    EXPECT_EQ(n.anfrageAuswahl(), kennung(201));

    n.setzeBereich(Navigation::Bereich::uebersicht);
    const auto karten = a.ansicht().findChildren<QAbstractButton*>(QStringLiteral("zuletztKarte"));
    ASSERT_EQ(karten.size(), 2);
    karten[1]->click();
    EXPECT_EQ(n.bereich(), Navigation::Bereich::objekte);
    // The card carries its listing's id as a property, so the check does not depend on the order
    // of the cards. The path holds this one id.
    EXPECT_EQ(n.objektPfad(), QList<QUuid>{karten[1]->property("objektId").toUuid()});

    n.setzeBereich(Navigation::Bereich::uebersicht);
    a.finden<QPushButton>(QStringLiteral("objekteAlle"))->click();
    EXPECT_EQ(n.bereich(), Navigation::Bereich::objekte);

    // The valuation opens as a sheet, and without a listing, since the tile belongs to none.
    a.finden<QAbstractButton>(QStringLiteral("bewertungKachel"))->click();
    ASSERT_NE(n.offen<Navigation::Blatt::Bewertung>(), nullptr);
    EXPECT_EQ(n.offen<Navigation::Blatt::Bewertung>()->objekt, std::nullopt);
}

TEST(Uebersicht, CompactOpensInquiriesInsideTheContacts) {
    Aufbau a(QStringLiteral("kompakt"), true);
    // In the compact layout inquiries have no area of their own: the contacts open with the
    // inquiries shown inside them and this one selected.
    a.modell.anfrageOeffnen(kennung(201));
    EXPECT_EQ(a.zustand.navigation().bereich(), Navigation::Bereich::kontakte);
    EXPECT_TRUE(a.zustand.navigation().anfragenOffen());
    EXPECT_EQ(a.zustand.navigation().anfrageAuswahl(), kennung(201));
}

TEST(Uebersicht, RefreshReloadsListingsInquiriesAndNotificationsFromTheStatesSources) {
    Aufbau a(QStringLiteral("aktualisieren"));
    a.ansicht();
    a.laden();
    // laden() leaves notifications out, so they are loaded here. They must not be empty
    // beforehand, or the empty list after the refresh would show nothing.
    warteAuf(a.zustand.mitteilungen().ladenAusfuehren(a.dienste.dienste().mitteilungen, {}));
    ASSERT_FALSE(a.zustand.mitteilungen().liste().isEmpty());
    // The state's own demo store changes; the shared demo data stay as they are.
    a.bestand.objekte.setzen({objekt(1, Sichtbarkeit::oeffentlich())});
    a.bestand.anfragen.setzen({});
    a.bestand.mitteilungen.setzen(QList<Mitteilung>{});
    QAction* aktion = a.ansicht().findChild<QAction*>(QStringLiteral("aktualisieren"));
    ASSERT_NE(aktion, nullptr);
    EXPECT_EQ(aktion->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}));
    aktion->trigger();
    // The action starts several loads; the checks have to wait until the last of them is done.
    a.fertig();
    EXPECT_EQ(a.zustand.objekte().liste().size(), 1);
    EXPECT_TRUE(a.zustand.anfragen().liste().isEmpty());
    EXPECT_TRUE(a.zustand.mitteilungen().liste().isEmpty());
    EXPECT_EQ(a.text(QStringLiteral("bestandZeile")), QStringLiteral("von 1 im Bestand, 0 im Entwurf"));
}

}  // namespace

// Labels inside the tiles keep their quiet colours (a button's roles would paint them in the
// text colour); the recent row scrolls sideways with Shift and the wheel and with a sideways
// swipe, a plain wheel goes on to the page; a long card title ends in "…".
TEST(Uebersicht, KachelFarbenSeitwaertsRadUndKuerzung) {
    Aufbau a(QStringLiteral("kacheln"));
    QList<Objekt> objekte;
    for (int i = 1; i <= 6; ++i) objekte.append(objekt(i, Sichtbarkeit::oeffentlich()));
    // Too long for a card, for the check of the shortened title at the end.
    objekte[0].titel = QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick und Garten");
    a.bestand.objekte.setzen(objekte);
    a.laden();
    // Narrow enough that six cards do not fit side by side, so the row has something to scroll.
    a.ansicht().resize(700, 1600);
    QApplication::processEvents();

    for (const char* name : {"bestandZeile", "bewertungKachelText"}) {
        auto* label = a.finden<QLabel>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        // Taken from the whole view, not from the label alone, so the surroundings that influence
        // its colours are included.
        const QImage bild = a.ansicht().grab(QRect(label->mapTo(&a.ansicht(), QPoint(0, 0)), label->size())).toImage();
        // Starts at white, the highest possible sum, and goes down to the darkest pixel found.
        int dunkelste = 255 * 3;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                dunkelste = std::min(dunkelste, c.red() + c.green() + c.blue());
            }
        const QColor leise = RivurFarbe::textLeise.jetzt();
        // Letters in the stronger text colour would have pixels darker than the quiet colour. The
        // 6 allows for 2 steps of rounding per channel.
        EXPECT_GE(dunkelste, leise.red() + leise.green() + leise.blue() - 6) << name << " in the text colour";
    }

    auto* flaeche = a.finden<QScrollArea>(QStringLiteral("zuletztFlaeche"));
    ASSERT_NE(flaeche, nullptr);
    QScrollBar* leiste = flaeche->horizontalScrollBar();
    ASSERT_GT(leiste->maximum(), 0) << "six cards are wider than the row";
    const QPoint mitte = flaeche->viewport()->rect().center();
    // Sends a wheel event to the middle of the row. The angle counts in eighths of a degree, so
    // 120 is one notch of 15°; negative values scroll on, positive ones back.
    const auto rad = [&](QPoint pixel, QPoint winkel, Qt::KeyboardModifiers tasten) {
        QWheelEvent e(mitte, flaeche->viewport()->mapToGlobal(mitte), pixel, winkel, Qt::NoButton, tasten,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(flaeche->viewport(), &e);
    };
    rad({}, {0, -120}, Qt::NoModifier);
    // The plain wheel must leave the row where it is, as it is meant for the page.
    EXPECT_EQ(leiste->value(), 0);
    rad({}, {0, -120}, Qt::ShiftModifier);
    EXPECT_GT(leiste->value(), 0);
    const int danach = leiste->value();
    // A sideways movement needs no Shift. It is positive and so leads back towards the first card.
    rad({40, 0}, {120, 0}, Qt::NoModifier);
    EXPECT_LT(leiste->value(), danach);
    // A hundred notches at once, far past the end: the row stops at its maximum.
    rad({}, {0, -12000}, Qt::ShiftModifier);
    EXPECT_EQ(leiste->value(), leiste->maximum()) << "the last card is reachable";
    // Left between two cards, the row moves on the clock to the nearer card's edge.
    leiste->setValue(50);
    // The clock has to be advanced inside the condition, because the movement takes several steps.
    // From 50 the start at 0 is the nearer edge.
    EXPECT_TRUE(bis([&] {
        a.uhr.vorstellen(std::chrono::milliseconds(100));
        return leiste->value() == 0;
    }));

    const auto titel = a.ansicht().findChildren<QLabel*>(QStringLiteral("fotoTitel"));
    // Looked up by its beginning, since the end of the shown title is cut off.
    const auto lang = std::find_if(titel.begin(), titel.end(),
                                   [](QLabel* l) { return l->text().startsWith(QStringLiteral("Lichtdurchflutete")); });
    ASSERT_NE(lang, titel.end());
    EXPECT_TRUE((*lang)->text().endsWith(QChar(0x2026)));
    EXPECT_LE((*lang)->fontMetrics().horizontalAdvance((*lang)->text()), (*lang)->width());
    // The full title stays available in the tooltip.
    EXPECT_EQ((*lang)->toolTip(), objekte[0].titel);
}

// A listing title that smuggles in a picture of a local file (as markup, and with its slashes
// written as entities) is shown on the card and in its tooltip as it stands: hovering the card
// reads no file.
TEST(Uebersicht, FremderTitelImTooltipBleibtText) {
    Kanarie kanarie(testOrdner() + QStringLiteral("/kanarie-karte.png"));
    // If the file could not be watched, the last check would hold without meaning anything.
    ASSERT_TRUE(kanarie.beobachtet());
    Aufbau a(QStringLiteral("fremdertitel"));
    QList<Objekt> objekte;
    for (int i = 1; i <= 2; ++i) objekte.append(objekt(i, Sichtbarkeit::oeffentlich()));
    // The words behind the markup make the title long, and the label's tooltip holds the title at
    // full length.
    objekte[0].titel = kanarie.html() + QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick");
    objekte[1].titel = kanarie.entitaeten() + QStringLiteral("Stadthaus am Park mit Garten und Blick");
    a.bestand.objekte.setzen(objekte);
    a.laden();
    a.ansicht().resize(900, 1200);
    a.ansicht().show();
    // The window must really be on screen before tooltips can appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a.ansicht()));
    const auto titel = a.ansicht().findChildren<QLabel*>(QStringLiteral("fotoTitel"));
    int gezeigt = 0;
    for (QLabel* l : titel) {
        // Picks out the two prepared titles by the markup their tooltips contain as plain
        // characters.
        if (!l->toolTip().contains(QStringLiteral("<img"))) continue;
        ++gezeigt;
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
        // Removes the tip of the card before, so the search below cannot find it instead of the
        // new one.
        QToolTip::hideText();
        const QPoint mitte = l->rect().center();
        // The event Qt sends when the pointer rests on a widget, sent directly so that the test
        // need not wait for the hover delay.
        QHelpEvent e(QEvent::ToolTip, mitte, l->mapToGlobal(mitte));
        QApplication::sendEvent(l, &e);
        QLabel* tipp = nullptr;
        ASSERT_TRUE(bis([&] {
            // Qt's tooltip window is a private class, so it can be recognised by its class name
            // alone.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QTipLabel") && w->isVisible()) tipp = qobject_cast<QLabel*>(w);
            return tipp != nullptr;
        }));
        (void)tipp->grab();
        // Read as plain text, the tip shows the characters of the markup and loads no picture for
        // them.
        EXPECT_EQ(tipp->textFormat(), Qt::PlainText);
        EXPECT_EQ(tipp->text(), l->toolTip());
    }
    // Ensures that the loop tested both forms, the markup and the one with entities, and did not
    // pass over them.
    EXPECT_EQ(gezeigt, 2);
    QToolTip::hideText();
    (void)a.ansicht().grab();
    // Comes last, after both tips and the page itself have been painted, since a picture may be
    // loaded as late as painting.
    EXPECT_FALSE(kanarie.geoeffnet());
}
