// The documents card on the listing page: a PDF's pages entry opens the pages sheet over the
// page, on the listing the card shows.

#include "support/Warten.h"
#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/objekte/ObjektDetail.h"
#include "aufbau/ObjekteFabrik.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeiten.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeitenModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Einstellungen.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/ObjekteModell.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

using namespace std::chrono_literals;

TEST(UnterlagenSeite, PdfSeitenOeffnenDasSeitenblatt) {
    // The clock comes first because the objects after it refer to it; the page is declared after
    // the state it shows and so is destroyed before it.
    TestUhr uhr;
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/unterlagen-seite.json"));
    DemoBestand bestand(uhr, 0ms, uhr.jetzt(), {});
    DemoDienste dienste(bestand);
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen, uhr));
    const Objekt o = bestand.objekteListe().first();
    // Puts the listing into the state, from which the page takes it by its id.
    zustand.objekte().ersetzen(o);
    ObjektDetail seite(objektDetailTeile(zustand, uhr), o.id());
    seite.resize(1100, 800);
    seite.show();
    // Each pass moves the test clock by 50 ms, runs the events and, if still unfinished, sleeps 1
    // ms so that other threads can work. The limit is in real time, and the condition is asked
    // once more at the end, so a timeout returns false.
    auto laufen = [&](const std::function<bool()>& fertig) {
        for (QDeadlineTimer frist(testFrist); !fertig() && !frist.hasExpired();) {
            uhr.vorstellen(50ms);
            QCoreApplication::processEvents();
            if (!fertig()) QThread::msleep(1);
        }
        return fertig();
    };
    QAbstractButton* kopf = nullptr;
    ASSERT_TRUE(
        laufen([&] { return (kopf = seite.findChild<QAbstractButton*>(QStringLiteral("blockKopf-dokumente"))); }));
    kopf->click();
    QPushButton* aktionen = nullptr;
    ASSERT_TRUE(laufen([&] {
        return (aktionen = seite.findChild<QPushButton*>(QStringLiteral("aktionen:Energieausweis_2021.pdf")));
    }));
    ASSERT_TRUE(aktionen->menu());
    QAction* seiten = aktionen->menu()->findChild<QAction*>(QStringLiteral("pdfSeiten"));
    ASSERT_TRUE(seiten);
    seiten->trigger();
    QCoreApplication::processEvents();
    auto* blatt = seite.findChild<UnterlagenPDFSeiten*>();
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(blatt->isVisible());
    EXPECT_EQ(blatt->windowModality(), Qt::WindowModal);
    // The sheet is visible before its pages are known, so the count has to be waited for.
    EXPECT_TRUE(laufen([&] { return blatt->modell().seitenzahl() > 0; }));
    blatt->close();
}
