// Shows a menu, a menu bar's menu, a drop-down's open list and a tooltip on a real X server (the one DISPLAY
// names, with or without a compositing manager, as the first argument says: "mit" or "ohne"),
// in both appearances, grabs the screen and checks the pixels at each popup's edge: no black
// corner or band, the panel's fill inside its margins, its edge visible. Prints what fails and
// ends with 1 then; 2 when the display is not as the argument says. Started by the test
// EchtesX.PopupsOhneSchwarzeEckenUndBaender on an Xvfb of its own.

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Stil.h"
#include "kern/Einstellungen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <cstdio>

namespace {

// What lies behind the popups: a colour far from black and from the panels' fills, so that a
// black corner or band shows in both appearances.
const QColor hinten(0x80, 0x90, 0xA0);

int abstand(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

QStringList fehler;

void melden(const QString& was) {
    fehler << was;
    std::printf("%s\n", qPrintable(was));
    std::fflush(stdout);
}

QImage bildschirm() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// Waits until the screen shows the panel at `tafel` and what lies behind at the window's
// corners (a compositor paints a moment later, and on a loaded machine later still); a
// popup that stays wrong is checked as it stands after the wait.
QImage bildMit(const QRect& fenster, const QRect& tafel) {
    const QDeadlineTimer frist(15000);
    const QPoint innen(tafel.left() + tafel.width() / 2, tafel.top() + 2);
    const auto fertig = [&](const QImage& bild) {
        if (abstand(bild.pixelColor(innen), RivurStil::popupFlaeche()) > 6) return false;
        for (const QPoint ecke : {fenster.topLeft(), fenster.topRight(), fenster.bottomLeft(), fenster.bottomRight()})
            if (abstand(bild.pixelColor(ecke), hinten) > 48) return false;
        return true;
    };
    while (!fertig(bildschirm()) && !frist.hasExpired()) QTest::qWait(50);
    QTest::qWait(150);
    return bildschirm();
}

void pruefen(const QString& name, QWidget& popup, bool mit) {
    if (!QTest::qWaitForWindowExposed(&popup, 10000)) {
        melden(name + QStringLiteral(": nicht gezeigt"));
        return;
    }
    const int s = mit ? RivurStil::popupSchatten : 0;
    const QRect fenster = popup.geometry();
    const QRect tafel = fenster.adjusted(s, s, -s, -s);
    const QImage bild = bildMit(fenster, tafel);
    const QColor flaeche = RivurStil::popupFlaeche();
    const auto farbe = [&](int x, int y) { return bild.pixelColor(x, y); };
    const auto text = [](QColor c) { return c.name(); };
    // The window's outer corners and the panel's corners: what lies behind shows there (a
    // shadow darkens it a little), never black.
    for (const QRect& r : {fenster, tafel})
        for (const QPoint ecke : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            if (abstand(farbe(ecke.x(), ecke.y()), hinten) > 48)
                melden(QStringLiteral("%1: Ecke %2,%3 ist %4 statt des Hintergrunds")
                           .arg(name)
                           .arg(ecke.x())
                           .arg(ecke.y())
                           .arg(text(farbe(ecke.x(), ecke.y()))));
    // Just inside the panel, above and below the entries: the panel's fill, no band.
    const int mitte = tafel.left() + tafel.width() / 2;
    for (const int y : {tafel.top() + 2, tafel.bottom() - 2})
        if (abstand(farbe(mitte, y), flaeche) > 6)
            melden(QStringLiteral("%1: Zeile %2 ist %3 statt der Fläche %4")
                       .arg(name)
                       .arg(y)
                       .arg(text(farbe(mitte, y)), text(flaeche)));
    // The edge at the middle of the left side: apart from what lies behind and from the fill.
    const QColor kante = farbe(tafel.left(), tafel.top() + tafel.height() / 2);
    if (abstand(kante, hinten) < 20 || abstand(kante, flaeche) < 8)
        melden(QStringLiteral("%1: Kante %2 hebt sich nicht ab").arg(name, text(kante)));
    // Outside the panel's window, beside it: what lies behind, untouched.
    const QColor daneben = farbe(fenster.left() - 3, fenster.top() + fenster.height() / 2);
    if (abstand(daneben, hinten) > 3) melden(QStringLiteral("%1: neben dem Fenster %2").arg(name, text(daneben)));
}

QLabel* tipp() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool mit = argc > 1 && qstrcmp(argv[1], "mit") == 0;
    QTemporaryDir ordner;
    Einstellungen einstellungen(ordner.path() + QStringLiteral("/einstellungen.json"));
    Darstellung darstellung(einstellungen);
    Darstellung::setzeAktuell(&darstellung);
    darstellung.anwenden(app);
    // The compositing manager takes its selection when it is ready.
    const QDeadlineTimer frist(20000);
    while (RivurStil::zusammengesetzt() != mit && !frist.hasExpired()) QTest::qWait(100);
    if (RivurStil::zusammengesetzt() != mit) {
        std::printf("Die Anzeige setzt %s zusammen.\n", mit ? "nicht" : "doch");
        return 2;
    }
    // A compositing manager that has just taken its selection may not yet draw the windows.
    if (mit) QTest::qWait(500);
    for (const bool dunkel : {false, true}) {
        darstellung.setzeVorgabe(dunkel ? Schema::dunkel : Schema::hell);
        const QString art = dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");
        QWidget fenster;
        QPalette p = fenster.palette();
        p.setColor(QPalette::Window, hinten);
        fenster.setPalette(p);
        fenster.setAutoFillBackground(true);
        fenster.setGeometry(0, 0, 760, 560);
        fenster.show();
        if (!QTest::qWaitForWindowExposed(&fenster, 10000)) {
            melden(QStringLiteral("Fenster nicht gezeigt"));
            break;
        }
        {
            QMenu menue(&fenster);
            menue.addAction(QStringLiteral("Bearbeiten"));
            menue.addAction(QStringLiteral("Zu den Fotos"));
            menue.addSeparator();
            alsZerstoerend(menue.addAction(QStringLiteral("Endgültig löschen")));
            menue.popup(QPoint(80, 80));
            pruefen(QStringLiteral("Menü ") + art, menue, mit);
            menue.close();
        }
        {
            // A menu of a window's menu bar, made with the window before it is shown, as the
            // main window makes its menus, and opened from its title in the bar: made while the
            // display composited the other way (a compositing manager that started or ended
            // since), it still shows as the display is now.
            RivurStil::zusammengesetztVorgeben(!mit);
            QMainWindow haupt;
            haupt.setPalette(p);
            QMenu* datei = haupt.menuBar()->addMenu(QStringLiteral("Datei"));
            datei->addAction(QStringLiteral("Neues Objekt …"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
            datei->addSeparator();
            datei->addAction(QStringLiteral("Beenden"));
            auto* flaeche = new QWidget;
            flaeche->setAutoFillBackground(true);
            haupt.setCentralWidget(flaeche);
            haupt.setGeometry(100, 100, 500, 400);
            haupt.show();
            const bool gezeigt = QTest::qWaitForWindowExposed(&haupt, 10000);
            // Shown once as the display was.
            datei->popup(QPoint(40, 40));
            QTest::qWait(300);
            datei->close();
            QTest::qWait(300);
            RivurStil::zusammengesetztVorgeben(std::nullopt);
            if (gezeigt) {
                QMenuBar* leiste = haupt.menuBar();
                QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(datei->menuAction()).center());
                pruefen(QStringLiteral("Menüleiste ") + art, *datei, mit);
                datei->close();
            } else {
                melden(QStringLiteral("Hauptfenster nicht gezeigt"));
            }
        }
        {
            auto* box = new QComboBox(&fenster);
            box->addItems({QStringLiteral("Neu"), QStringLiteral("Kontaktiert"), QStringLiteral("Niemand")});
            box->setGeometry(360, 40, 200, 32);
            box->show();
            box->showPopup();
            pruefen(QStringLiteral("Liste ") + art, *box->view()->window(), mit);
            box->hidePopup();
        }
        {
            // Held while it is checked: the tip label hides after its display time. A tooltip
            // shown while the window's activation still changes (the popups before it closing)
            // hides at once: it is shown again until it stays.
            QPointer<QLabel> t;
            for (int versuch = 0; versuch < 5 && !(t && t->isVisible()); ++versuch) {
                QToolTip::hideText();
                QTest::qWait(300);
                QToolTip::showText(QPoint(100, 420), QStringLiteral("Aktionen für Helene Varga"), &fenster, {}, 600000);
                const QDeadlineTimer warten(10000);
                while (!(t = tipp()) && !warten.hasExpired()) QTest::qWait(50);
                QTest::qWait(300);
            }
            if (t && t->isVisible())
                pruefen(QStringLiteral("Kurzinfo ") + art, *t, mit);
            else
                melden(QStringLiteral("Kurzinfo ") + art + QStringLiteral(": nicht gezeigt"));
            QToolTip::hideText();
        }
    }
    Darstellung::setzeAktuell(nullptr);
    return fehler.isEmpty() ? 0 : 1;
}
