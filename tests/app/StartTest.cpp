#include "support/Test.h"

#include "fenster/Hauptfenster.h"
#include "start/AppStart.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

TEST(Start, OeffnetDasHauptfensterMitTitel) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/start.json"));
    AppStart start(einstellungen);
    start.fensterZeigen();
    Hauptfenster& fenster = start.hauptfenster();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Rivur Zovadadove"));
    EXPECT_GE(fenster.width(), 960);
    // The test build has no backend configured: demo data.
    EXPECT_TRUE(start.zustand().istDemo());
    auto* modus = fenster.findChild<QLabel*>(QStringLiteral("modus"));
    ASSERT_NE(modus, nullptr);
    EXPECT_EQ(modus->text(), QStringLiteral("Demo-Daten"));
    fenster.close();
    EXPECT_FALSE(fenster.isVisible());
}

TEST(Start, DemoEinstellungUeberstimmtKonfiguration) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/demo.json"));
    const Konfiguration k{QUrl(QStringLiteral("https://x.example.org")), QStringLiteral("key"), QStringLiteral("1 (2)"),
                          Konfiguration::festeWebBasis()};
    EXPECT_FALSE(AppZustand(k, einstellungen).istDemo());
    einstellungen.setzen(QStringLiteral("RivurDemo"), true);
    EXPECT_TRUE(AppZustand(k, einstellungen).istDemo());
    // A value of the wrong form is no setting.
    einstellungen.setzen(QStringLiteral("RivurDemo"), QStringLiteral("ja"));
    EXPECT_FALSE(AppZustand(k, einstellungen).istDemo());
}
