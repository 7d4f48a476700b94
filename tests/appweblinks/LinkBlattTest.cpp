// The web-link sheet on the root view, offscreen on demo data: each link to its page, a newer
// link replacing the page, closing; and links handed over by a second start as the running
// application receives them.

#include "Aufbau.h"

#include "bereiche/weblinks/LinkBlattAnsicht.h"
#include "bereiche/weblinks/EinladungAnnehmenModell.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "fenster/Wurzel.h"
#include "design/Blatt.h"
#include "modell/Dialoge.h"
#include "start/AppStart.h"
#include "start/EinzelInstanz.h"
#include "support/ZweiterStart.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

namespace {

using LinkArt = Navigation::LinkArt;
using Blatt = Navigation::Blatt;

const QString web = QStringLiteral("https://rivur-zovadadove.de");

LinkBlattAnsicht* blattVon(QWidget& fenster) {
    return fenster.findChild<LinkBlattAnsicht*>(QStringLiteral("linkBlatt"));
}

QString seiteVon(QWidget& fenster) {
    auto* blatt = blattVon(fenster);
    if (!blatt || !blatt->isVisible() || !blatt->seite()) return {};
    return blatt->seite()->objectName();
}

QString kopfTitel(QWidget& fenster) {
    auto* blatt = blattVon(fenster);
    auto* titel =
        blatt && blatt->seite() ? blatt->seite()->findChild<QLabel*>(QStringLiteral("linkKopfTitel")) : nullptr;
    return titel ? titel->text() : QString();
}

}  // namespace

TEST(LinkBlatt, JedeLinkartIhreSeiteUndErsetzen) {
    Aufbau u;
    FensterFabrik fabrik(u.zustand);
    Hauptfenster fenster(fabrik);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    // The demo restores no session; then the demo user signs in.
    QTRY_COMPARE(fenster.wurzel().currentWidget()->objectName(), QStringLiteral("anmeldeAnsicht"));
    u.anmelden();
    // No sheet until the first link asks for one; then that one sheet stays.
    EXPECT_EQ(blattVon(fenster), nullptr);
    LinkBlattAnsicht* blatt = nullptr;

    struct Fall {
        LinkArt art;
        QString seite;
    };
    const Fall faelle[] = {
        {LinkArt{LinkArt::Passwort{true}}, QStringLiteral("passwortSetzen")},
        {LinkArt{LinkArt::Email{QStringLiteral("v1")}}, QStringLiteral("emailBestaetigen")},
        {LinkArt{LinkArt::Einladung{QStringLiteral("t1")}}, QStringLiteral("einladungAnnehmen")},
        {LinkArt{LinkArt::Is24{QStringLiteral("o"), QStringLiteral("v"), true}}, QStringLiteral("is24Ruecksprung")},
    };
    for (const Fall& f : faelle) {
        u.zustand.navigation().oeffnen(Blatt{Blatt::Link{f.art}});
        if (!blatt) {
            blatt = blattVon(fenster);
            ASSERT_NE(blatt, nullptr);
            EXPECT_EQ(blatt->windowModality(), Qt::WindowModal);
            EXPECT_GE(blatt->minimumWidth(), 440);
            EXPECT_GE(blatt->minimumHeight(), 420);
        }
        EXPECT_EQ(blattVon(fenster), blatt);
        EXPECT_EQ(seiteVon(fenster), f.seite);
        EXPECT_EQ(blatt->kennung(), f.art.id());
        QTest::mouseClick(blatt->findChild<QAbstractButton*>(QStringLiteral("linkBlattSchliessen")), Qt::LeftButton);
        EXPECT_FALSE(blatt->isVisible());
        EXPECT_FALSE(u.zustand.navigation().blatt().has_value());
    }

    // An invitation under way (taken at its question), then a confirmation link: a fresh page
    // replaces it, and the cancelled acceptance leaves the waiting token in place.
    Dialoge::Vorgabe::antwort(QStringLiteral("linkOeffnen"));
    u.zustand.spruenge().oeffnen(web + QStringLiteral("/einladung?token=t2"));
    EXPECT_EQ(seiteVon(fenster), QStringLiteral("einladungAnnehmen"));
    EXPECT_EQ(kopfTitel(fenster), QStringLiteral("Team-Einladung"));
    QPointer<QWidget> einladung = blatt->seite();
    u.zustand.spruenge().oeffnen(web + QStringLiteral("/verify-email?v=v2"));
    EXPECT_EQ(seiteVon(fenster), QStringLiteral("emailBestaetigen"));
    QTRY_VERIFY(einladung.isNull());
    u.vor(100ms);
    EXPECT_EQ(kopfTitel(fenster), QStringLiteral("E-Mail bestätigt"));
    EXPECT_EQ(u.einstellungen.text(EinladungAnnehmenModell::schluessel), QStringLiteral("t2"));
    // "Weiter" closes the sheet.
    QTest::mouseClick(blatt->seite()->findChild<QAbstractButton*>(QStringLiteral("emailWeiter")), Qt::LeftButton);
    EXPECT_FALSE(blatt->isVisible());
    EXPECT_FALSE(u.zustand.navigation().blatt().has_value());

    // A sign-out closes the sheet.
    u.zustand.spruenge().oeffnen(web + QStringLiteral("/passwort-festlegen"));
    EXPECT_EQ(kopfTitel(fenster), QStringLiteral("Passwort festlegen"));
    u.ausfuehren([&u](Abbruch ab) { return u.zustand.sitzung().abmelden(ab); });
    EXPECT_FALSE(blatt->isVisible());
}

// Signed in, a reset or an invitation link from outside asks in the question sheet first: who
// is signed in and the account the link names, "Abbrechen" the default (Return takes it); only
// "Link öffnen" lets the link act.
TEST(LinkBlatt, FrageVorDemLinkWennAngemeldet) {
    Dialoge::Vorgabe::zuruecksetzen();
    Aufbau u;
    FensterFabrik fabrik(u.zustand);
    Hauptfenster fenster(fabrik);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QTRY_COMPARE(fenster.wurzel().currentWidget()->objectName(), QStringLiteral("anmeldeAnsicht"));
    u.anmelden();
    // The question on screen; one that was replaced goes later.
    const auto frage = [&fenster]() -> FrageBlatt* {
        for (auto* f : fenster.findChildren<FrageBlatt*>(QStringLiteral("linkFrage")))
            if (f->isVisible()) return f;
        return nullptr;
    };
    const QByteArray nutzdaten = R"({"email":"max@boese.example"})";
    u.zustand.spruenge().oeffnen(
        web + QStringLiteral("/reset-password#access_token=eyJ9.") +
        QString::fromLatin1(nutzdaten.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
        QStringLiteral(".c2ln&type=recovery"));
    QPointer<FrageBlatt> blatt = frage();
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->titelFeld()->text(), QStringLiteral("Link zum Zurücksetzen öffnen?"));
    EXPECT_TRUE(blatt->textFeld()->text().contains(DemoBestand::demoNutzerEmail()));
    EXPECT_TRUE(blatt->textFeld()->text().contains(QStringLiteral("max@boese.example")));
    ASSERT_TRUE(blatt->standardKnopf());
    EXPECT_EQ(blatt->standardKnopf()->objectName(), QStringLiteral("abbrechen"));
    QTest::keyClick(blatt, Qt::Key_Return);
    QTRY_VERIFY(!frage());
    u.vor(100ms);
    EXPECT_FALSE(u.zustand.spruenge().frage());
    EXPECT_EQ(u.zustand.nutzerID(), DemoBestand::demoNutzerID());
    EXPECT_EQ(seiteVon(fenster), QString());

    // A newer link replaces the question; "Link öffnen" takes the invitation to its page.
    u.zustand.spruenge().oeffnen(web + QStringLiteral("/reset-password#access_token=x"));
    ASSERT_TRUE(frage());
    u.zustand.spruenge().oeffnen(web + QStringLiteral("/einladung?token=t3"));
    blatt = frage();
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->titelFeld()->text(), QStringLiteral("Team-Einladung öffnen?"));
    int sichtbar = 0;
    for (auto* f : fenster.findChildren<FrageBlatt*>(QStringLiteral("linkFrage"))) sichtbar += f->isVisible() ? 1 : 0;
    EXPECT_EQ(sichtbar, 1);
    QTest::mouseClick(blatt->knopf(QStringLiteral("linkOeffnen")), Qt::LeftButton);
    QTRY_COMPARE(seiteVon(fenster), QStringLiteral("einladungAnnehmen"));
    EXPECT_EQ(u.einstellungen.text(EinladungAnnehmenModell::schluessel), QStringLiteral("t3"));
}

// The links of a second start reach the running application: a confirmation opens over the
// sign-in screen at once, an invitation only after the sign-in, also after a restart.
TEST(LinkBlatt, LinksEinesZweitenStarts) {
    const QString datei = testOrdner() + QStringLiteral("/weblinks-start.json");
    QFile::remove(datei);
    Einstellungen einstellungen(datei);
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {});
    const QString name = QStringLiteral("rivur-weblinks-%1").arg(QCoreApplication::applicationPid());
    auto anmelden = [](AppStart& start) {
        start.zustand().sitzung().setzeStand(
            Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    };
    auto seite = [](AppStart& start) {
        return start.hauptfenster().findChild<QStackedWidget*>(QStringLiteral("wurzel"))->currentWidget()->objectName();
    };
    {
        AppStart start(std::nullopt, einstellungen, &bestand);
        EinzelInstanz erste(name);
        ASSERT_TRUE(erste.lauschen([&start](const QString& a) { start.argumentAnnehmen(a); }));
        start.fensterZeigen();
        Hauptfenster& fenster = start.hauptfenster();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        QTRY_COMPARE(seite(start), QStringLiteral("anmeldeAnsicht"));

        EinzelInstanz zweite(name);
        ASSERT_EQ(zweiterStart(zweite, {web + QStringLiteral("/verify-email?v=abc")}),
                  EinzelInstanz::Weitergabe::genommen);
        QTRY_COMPARE(seiteVon(fenster), QStringLiteral("emailBestaetigen"));
        QTRY_COMPARE(kopfTitel(fenster), QStringLiteral("E-Mail bestätigt"));
        EXPECT_EQ(seite(start), QStringLiteral("anmeldeAnsicht"));
        EXPECT_EQ(blattVon(fenster)->seite()->findChild<QLabel*>(QStringLiteral("linkKopfSatz"))->text(),
                  QStringLiteral("Danke. Melde dich jetzt an."));
        QTest::mouseClick(blattVon(fenster)->findChild<QAbstractButton*>(QStringLiteral("linkBlattSchliessen")),
                          Qt::LeftButton);

        ASSERT_EQ(zweiterStart(zweite, {web + QStringLiteral("/einladung?token=t9")}),
                  EinzelInstanz::Weitergabe::genommen);
        QTRY_VERIFY(start.zustand().navigation().wartenderLink().has_value());
        EXPECT_EQ(seiteVon(fenster), QString());
        EXPECT_EQ(einstellungen.text(EinladungAnnehmenModell::schluessel), QStringLiteral("t9"));
    }
    // Quit before signing in: the next start keeps the invitation until the sign-in.
    AppStart start(std::nullopt, einstellungen, &bestand);
    start.fensterZeigen();
    Hauptfenster& fenster = start.hauptfenster();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QTRY_COMPARE(seite(start), QStringLiteral("anmeldeAnsicht"));
    EXPECT_EQ(seiteVon(fenster), QString());
    anmelden(start);
    QTRY_COMPARE(seiteVon(fenster), QStringLiteral("einladungAnnehmen"));
    QTRY_COMPARE(kopfTitel(fenster), QStringLiteral("Du bist im Team"));
    EXPECT_FALSE(einstellungen.enthaelt(EinladungAnnehmenModell::schluessel));
}
