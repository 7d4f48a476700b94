// The profile editor reached through the account sheet's rows in the main window on demo data.

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/konto/KontoAnsicht.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "fenster/Wurzel.h"
#include "kern/Einstellungen.h"
#include "modell/Dialoge.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The main window on demo data whose calls wait 100 ms on a test clock, signed in.
struct Fenster {
    // Declaration order is construction order here: bestand takes uhr, dienste takes bestand, and
    // zustand takes dienste, einstellungen and uhr. Destruction runs in reverse, so the window
    // goes before the factory, and the factory before the state it was built on.
    TestUhr uhr;
    // The random UUID gives every instance its own settings file, so nothing one test stores is
    // read by another.
    Einstellungen einstellungen{testOrdner() + QStringLiteral("/profil-konto-") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json")};
    DemoBestand bestand{uhr, 100ms, uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand{Umgebungen::demo(dienste.dienste(), einstellungen, uhr)};
    std::unique_ptr<FensterFabrik> fabrik;
    std::unique_ptr<Hauptfenster> fenster;

    Fenster() {
        fabrik = std::make_unique<FensterFabrik>(zustand);
        fenster = std::make_unique<Hauptfenster>(*fabrik);
        fenster->resize(1280, 820);
        fenster->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        zustand.sitzung().setzeStand(
            Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
        // Signing in replaces the root's current page. seiteOeffnen() clicks the account button
        // without a null check, so the frame has to be up before the constructor returns.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return fenster->wurzel().currentWidget()->objectName() == QStringLiteral("appRahmen"); }));
    }
    ~Fenster() { Dialoge::Vorgabe::zuruecksetzen(); }
    // findChildren also returns hidden dialogs, so a closed sheet that still exists is passed
    // over; null means no sheet is open.
    QDialog* blatt() const {
        for (QDialog* d : fenster->findChildren<QDialog*>(QStringLiteral("kontoBlatt")))
            if (d->isVisible()) return d;
        return nullptr;
    }
    // The last visible match wins. A missing sheet or widget records a failure but does not stop
    // the caller, which then gets null.
    template <class T = QWidget>
    T* kind(const QString& name) const {
        QDialog* b = blatt();
        T* w = nullptr;
        if (b)
            for (T* k : b->findChildren<T*>(name))
                if (k->isVisible()) w = k;
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // The second round of events gives work queued during the first another chance to run before
    // the test looks.
    void vor(std::chrono::milliseconds d) {
        uhr.vorstellen(d);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // The sheet's row `seite`, its editor loaded.
    void seiteOeffnen(const QString& seite) {
        if (!blatt()) {
            QTest::mouseClick(fenster->findChild<QAbstractButton*>(QStringLiteral("kontoKnopf")), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return blatt() != nullptr; }));
        }
        auto* zeile = kind<QAbstractButton>(QStringLiteral("kontoZeile-") + seite);
        // ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(zeile && zeile->isEnabled());
        QTest::mouseClick(zeile, Qt::LeftButton);
        ASSERT_EQ(kind<KontoAnsicht>(QStringLiteral("kontoAnsicht"))->oben()->objectName(),
                  QStringLiteral("profilAnsicht"));
        // The demo call still waits on the test clock, so the loading view can be checked before
        // the next step lets the answer in.
        EXPECT_TRUE(kind(QStringLiteral("profilLaedt")));
        vor(100ms);
        EXPECT_TRUE(kind(QStringLiteral("profilFormular")));
    }
    QString status() const { return kind<QLabel>(QStringLiteral("status"))->text(); }
};

}  // namespace

TEST(ProfilImKonto, ProfilUndStammdatenBearbeitenUndSpeichern) {
    Fenster f;
    f.seiteOeffnen(QStringLiteral("profil"));
    EXPECT_EQ(f.status(), QStringLiteral("Alles gespeichert"));
    QTest::keyClicks(f.kind<QLineEdit>(QStringLiteral("feld_headline")), QStringLiteral(" am See"));
    EXPECT_EQ(f.status(), QStringLiteral("Nicht gespeicherte Änderungen"));
    QTest::mouseClick(f.kind<QAbstractButton>(QStringLiteral("speichern")), Qt::LeftButton);
    // One step for the save, one for the load that follows it.
    f.vor(100ms);
    f.vor(100ms);
    EXPECT_EQ(f.status(), QStringLiteral("Alles gespeichert"));
    // The scroll stays where it is without the mark.
    f.vor(400ms);
    // 600 ms of test time have passed since the form appeared, beyond the 350 ms after which the
    // "social" row jumps, so a jump would have begun.
    EXPECT_EQ(f.kind<QScrollArea>(QStringLiteral("profilFlaeche"))->verticalScrollBar()->value(), 0);
}

TEST(ProfilImKonto, SocialMediaRolltZumKontaktabschnitt) {
    Fenster f;
    f.seiteOeffnen(QStringLiteral("social"));
    QScrollBar* leiste = f.kind<QScrollArea>(QStringLiteral("profilFlaeche"))->verticalScrollBar();
    EXPECT_EQ(leiste->value(), 0);
    // The first step reaches the jump's delay; the second, and 60 ms of real time, let the
    // scrolling settle before the position is read.
    f.vor(350ms);
    f.vor(2000ms);
    QTest::qWait(60);
    EXPECT_GT(leiste->value(), 0);
    // The regions row is at the top, the contact section follows below it.
    QWidget* kontakt = f.kind(QStringLiteral("feld_contactEmail"));
    QWidget* flaeche = f.kind<QScrollArea>(QStringLiteral("profilFlaeche"))->viewport();
    // Mapped into the viewport, a y between 0 and its height means the field's top edge is in
    // view.
    EXPECT_GT(kontakt->mapTo(flaeche, QPoint(0, 0)).y(), 0);
    EXPECT_LT(kontakt->mapTo(flaeche, QPoint(0, 0)).y(), flaeche->height());
}
