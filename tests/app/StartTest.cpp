#include "support/Test.h"

#include "fenster/Hauptfenster.h"
#include "start/AppStart.h"
#include "backend/BackendDienste.h"
#include "backend/BackendBewertung.h"
#include "backend/BackendBildKi.h"
#include "backend/BackendExpose.h"
#include "backend/BackendExposeEinstellungen.h"
#include "backend/BackendImport.h"
#include "backend/BackendFotos.h"
#include "backend/BackendIs24.h"
#include "backend/BackendOpenImmo.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoBewertung.h"
#include "demo/DemoBildKi.h"
#include "demo/DemoExpose.h"
#include "demo/DemoImport.h"
#include "demo/DemoFotos.h"
#include "demo/DemoIs24.h"
#include "demo/DemoOpenImmo.h"
#include "kern/Uhr.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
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
    // The demo restores no session: the sign-in screen.
    auto* wurzel = fenster.findChild<QStackedWidget*>(QStringLiteral("wurzel"));
    ASSERT_NE(wurzel, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return wurzel->currentWidget()->objectName() == QStringLiteral("anmeldeAnsicht"); }));
    fenster.close();
    EXPECT_FALSE(fenster.isVisible());
}

TEST(Start, DemoEinstellungUeberstimmtKonfiguration) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/demo.json"));
    const Konfiguration k{QUrl(QStringLiteral("https://x.example.org")), QStringLiteral("key"), QStringLiteral("1 (2)"),
                          Konfiguration::festeWebBasis()};
    EXPECT_FALSE(AppStart::demoGewuenscht(k, einstellungen));
    EXPECT_TRUE(AppStart::demoGewuenscht(std::nullopt, einstellungen));
    einstellungen.setzen(QStringLiteral("RivurDemo"), true);
    EXPECT_TRUE(AppStart::demoGewuenscht(k, einstellungen));
    // A value of the wrong form is no setting.
    einstellungen.setzen(QStringLiteral("RivurDemo"), QStringLiteral("ja"));
    EXPECT_FALSE(AppStart::demoGewuenscht(k, einstellungen));
}

// The start-up builds exactly one side, and the state hands on that side's data sources.
TEST(Start, BautGenauEineSeite) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/seite.json"));
    const Konfiguration k{QUrl(QStringLiteral("https://x.example.org")), QStringLiteral("key"), QStringLiteral("1 (2)"),
                          Konfiguration::festeWebBasis()};
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {});

    AppStart live(k, einstellungen, &bestand);
    ASSERT_NE(live.live(), nullptr);
    EXPECT_EQ(live.demo(), nullptr);
    EXPECT_FALSE(live.zustand().istDemo());
    EXPECT_EQ(&live.zustand().dienste(), &live.live()->dienste());
    EXPECT_EQ(live.live()->kern().konfiguration(), k);
    // Each side fills every protocol with its own class.
    EXPECT_NE(dynamic_cast<BackendOpenImmo*>(&live.zustand().dienste().bestand), nullptr);
    EXPECT_NE(dynamic_cast<BackendIs24*>(&live.zustand().dienste().is24), nullptr);
    EXPECT_NE(dynamic_cast<BackendImport*>(&live.zustand().dienste().kiImport), nullptr);
    EXPECT_NE(dynamic_cast<BackendBewertung*>(&live.zustand().dienste().bewertung), nullptr);
    EXPECT_NE(dynamic_cast<BackendExpose*>(&live.zustand().dienste().expose), nullptr);
    EXPECT_NE(dynamic_cast<BackendBildKi*>(&live.zustand().dienste().bildKi), nullptr);
    EXPECT_NE(dynamic_cast<BackendExposeEinstellungen*>(&live.zustand().dienste().exposeEinstellungen), nullptr);
    EXPECT_NE(dynamic_cast<BackendFotos*>(&live.zustand().dienste().fotos), nullptr);

    einstellungen.setzen(QStringLiteral("RivurDemo"), true);
    AppStart demo(k, einstellungen, &bestand);
    ASSERT_NE(demo.demo(), nullptr);
    EXPECT_EQ(demo.live(), nullptr);
    EXPECT_TRUE(demo.zustand().istDemo());
    EXPECT_EQ(&demo.zustand().dienste(), &demo.demo()->dienste());
    EXPECT_EQ(&demo.demo()->bestand(), &bestand);
    EXPECT_NE(dynamic_cast<DemoOpenImmo*>(&demo.zustand().dienste().bestand), nullptr);
    EXPECT_NE(dynamic_cast<DemoIs24*>(&demo.zustand().dienste().is24), nullptr);
    EXPECT_NE(dynamic_cast<DemoImport*>(&demo.zustand().dienste().kiImport), nullptr);
    EXPECT_NE(dynamic_cast<DemoBewertung*>(&demo.zustand().dienste().bewertung), nullptr);
    EXPECT_NE(dynamic_cast<DemoExpose*>(&demo.zustand().dienste().expose), nullptr);
    EXPECT_NE(dynamic_cast<DemoBildKi*>(&demo.zustand().dienste().bildKi), nullptr);
    EXPECT_NE(dynamic_cast<DemoExposeEinstellungen*>(&demo.zustand().dienste().exposeEinstellungen), nullptr);
    EXPECT_NE(dynamic_cast<DemoFotos*>(&demo.zustand().dienste().fotos), nullptr);
}
