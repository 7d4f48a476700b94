/*
 * Drives the contacts area as a user would, inside a plain window over demo data, once in list
 * mode and once in table mode. Each test builds settings, demo store, services and app state in
 * that order, then lets the area fill a layout and waits for the contacts to load. From there it
 * sets the contact path in the navigation or clicks buttons, and reads the result from widgets
 * found by object name. Page, form and data may change some event loop turns later, so most checks
 * poll instead of looking once.
 */
#include "support/Test.h"

#include "bereiche/kontakte/KontaktListe.h"
#include "bereiche/kontakte/KontaktTabelle.h"
#include "aufbau/Bereich.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "kern/Aufgaben.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractButton>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

// The area over the demo state: a chosen contact shows its page (a new one for another
// contact), "Neuer Kontakt" opens the form, and saving chooses the new contact.
TEST(KontaktSeiteBereich, SeiteUndNeuerKontakt) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/kontaktseite-bereich.json"));
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {});
    DemoDienste dienste(bestand);
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen));
    // Declared after the state its widgets show, so it is destroyed before that state.
    QWidget fenster;
    fenster.resize(1200, 900);
    auto* l = new QVBoxLayout(&fenster);
    auto* kopf = new QHBoxLayout;
    // The frame's header holds its title before what an area inserts.
    kopf->addStretch();
    kopf->addStretch();
    l->addLayout(kopf);
    l->addWidget(kontakteBereich().bauen(zustand, *kopf, &fenster));
    fenster.show();
    // isVisible() is false for a child of a window that isn't shown, so the checks below need the
    // window up first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QTRY_VERIFY(zustand.kontakte().laden().istFertig());
    const QList<Kontakt> alle = zustand.kontakte().liste();
    ASSERT_GE(alle.size(), 2);

    // Looks the page up afresh on each call, because another contact brings a new page and a kept
    // pointer would dangle. A missing or hidden page gives an empty string, so the caller can poll
    // through the change.
    auto nameAufSeite = [&fenster]() -> QString {
        auto* seite = fenster.findChild<QWidget*>(QStringLiteral("kontaktDetail"));
        auto* name = seite ? seite->findChild<QLabel*>(QStringLiteral("kontaktName")) : nullptr;
        return name && name->isVisible() ? name->text() : QString();
    };
    zustand.navigation().setzeKontaktPfad({alle[0].id});
    QTRY_COMPARE(nameAufSeite(), alle[0].name);
    // The last id of the path decides the page: with {first, second} the second contact's name is
    // expected.
    zustand.navigation().setzeKontaktPfad({alle[0].id, alle[1].id});
    QTRY_COMPARE(nameAufSeite(), alle[1].name);

    // The list's button (the hidden table has one of its own).
    auto* liste = fenster.findChild<KontaktListe*>();
    ASSERT_TRUE(liste);
    auto* neu = liste->findChild<QToolButton*>(QStringLiteral("neuerKontakt"));
    ASSERT_TRUE(neu);
    EXPECT_TRUE(neu->isVisible());
    neu->click();
    QDialog* formular = nullptr;
    // The assignment sits inside the polled condition, so formular holds the dialog found by the
    // last, successful try.
    QTRY_VERIFY((formular = fenster.findChild<QDialog*>(QStringLiteral("kontaktFormular"))) && formular->isVisible());
    EXPECT_EQ(formular->windowTitle(), QStringLiteral("Neuer Kontakt"));
    // The page's label is also called "kontaktName"; asking for a QLineEdit below the form picks
    // the input field.
    QTest::keyClicks(formular->findChild<QLineEdit*>(QStringLiteral("kontaktName")), QStringLiteral("Neue Person"));
    QTest::mouseClick(formular->findChild<QPushButton*>(QStringLiteral("kontaktSpeichernKnopf")), Qt::LeftButton);
    QTRY_COMPARE(nameAufSeite(), QStringLiteral("Neue Person"));
    // Saving replaces the two-id path by the new contact's id alone, and that contact stands first
    // in the list.
    EXPECT_EQ(zustand.navigation().kontaktPfad(), QList<QUuid>{zustand.kontakte().liste().first().id});
    // findChild also finds hidden dialogs, so this waits until the form is really deleted, not
    // merely closed.
    QTRY_VERIFY(!fenster.findChild<QDialog*>(QStringLiteral("kontaktFormular")));
}

namespace {
// The colour of the most opaque pixel of a symbol.
QRgb deckendsteFarbe(const QImage& bild) {
    // Brings the image to straight, not premultiplied, ARGB with eight bits per channel.
    const QImage b = bild.convertToFormat(QImage::Format_ARGB32);
    // Starts at alpha 0 and gives way only to a higher alpha: among equally opaque pixels the
    // first in reading order wins, and a fully transparent image yields black.
    QRgb beste = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (qAlpha(b.pixel(x, y)) > qAlpha(beste)) beste = b.pixel(x, y);
    return qRgb(qRed(beste), qGreen(beste), qBlue(beste));
}
}  // namespace

// Table mode: the chosen contact's page stands over the table with "Zurück", and the table
// offers "Neuer Kontakt", which opens the contact form.
TEST(KontaktSeiteBereich, SeiteUeberDerTabelle) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/kontaktseite-tabelle.json"));
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {});
    DemoDienste dienste(bestand);
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen));
    // Set before the area is built, so the area finds table mode already chosen.
    zustand.tabellen().setzeKontakte(true);
    QWidget fenster;
    fenster.resize(1200, 900);
    auto* l = new QVBoxLayout(&fenster);
    auto* kopf = new QHBoxLayout;
    kopf->addStretch();
    kopf->addStretch();
    l->addLayout(kopf);
    l->addWidget(kontakteBereich().bauen(zustand, *kopf, &fenster));
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QTRY_VERIFY(zustand.kontakte().laden().istFertig());
    const QList<Kontakt> alle = zustand.kontakte().liste();
    ASSERT_FALSE(alle.isEmpty());

    auto* tabelle = fenster.findChild<KontaktTabelle*>();
    ASSERT_TRUE(tabelle);
    QTRY_VERIFY(tabelle->isVisible());
    auto* neu = tabelle->findChild<QToolButton*>(QStringLiteral("neuerKontakt"));
    ASSERT_TRUE(neu);
    EXPECT_TRUE(neu->isVisible());

    zustand.navigation().setzeKontaktPfad({alle[0].id});
    auto* ueber = fenster.findChild<QWidget*>(QStringLiteral("kontaktUeberTabelle"));
    // The widget over the table has to exist right after the path is set; only its becoming
    // visible is waited for.
    ASSERT_TRUE(ueber);
    QTRY_VERIFY(ueber->isVisible());
    QLabel* name = nullptr;
    QTRY_VERIFY((name = ueber->findChild<QLabel*>(QStringLiteral("kontaktName"))) && name->isVisible());
    EXPECT_EQ(name->text(), alle[0].name);
    // Its chevron follows the appearance shown.
    auto* zurueck = ueber->findChild<QPushButton*>(QStringLiteral("zurTabelle"));
    ASSERT_TRUE(zurueck);
    Darstellung darstellung(einstellungen);
    // The current appearance now points at a local object, so it must be set back to nullptr
    // before this test returns.
    Darstellung::setzeAktuell(&darstellung);
    // Light, dark and light again, so the icon has to follow a change in both directions.
    for (const Schema schema : {Schema::hell, Schema::dunkel, Schema::hell}) {
        darstellung.setzeVorgabe(schema);
        QCoreApplication::processEvents();
        const QRgb ist = deckendsteFarbe(zurueck->icon().pixmap(16).toImage());
        const QColor soll = RivurFarbe::text.jetzt();
        // Adds up the distances of the three channels: off by 2 in each gives 6 and passes, 3 + 2
        // + 2 = 7 fails.
        EXPECT_LE(std::abs(qRed(ist) - soll.red()) + std::abs(qGreen(ist) - soll.green()) +
                      std::abs(qBlue(ist) - soll.blue()),
                  6)
            << (schema == Schema::dunkel ? "dunkel" : "hell");
    }
    Darstellung::setzeAktuell(nullptr);
    zurueck->click();
    QTRY_VERIFY(tabelle->isVisible());
    EXPECT_TRUE(zustand.navigation().kontaktPfad().isEmpty());

    // The button found before the page covered the table is used again, so the table must have
    // been hidden, not rebuilt.
    neu->click();
    QDialog* formular = nullptr;
    QTRY_VERIFY((formular = fenster.findChild<QDialog*>(QStringLiteral("kontaktFormular"))) && formular->isVisible());
    formular->findChild<QAbstractButton*>(QStringLiteral("kontaktAbbrechen"))->click();
}
