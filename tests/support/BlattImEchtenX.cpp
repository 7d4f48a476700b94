// Opens a framed sheet by a double-click on a real X server (the one DISPLAY names, with or
// without a window manager), the clicks and keys sent through the server by xdotool as a user's
// are: the sheet must be the active window with the keyboard in its field, take what is typed,
// and close on Escape. Prints what fails and ends with 1 then; 2 without xdotool. Started by the
// test EchtesX.BlattVomDoppelklickHatDieTastatur on an Xvfb of its own.

#include "design/Blatt.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>

namespace {

QStringList fehler;

void melden(const QString& was) {
    fehler << was;
    std::printf("%s\n", qPrintable(was));
    std::fflush(stdout);
}

QString xdotool;

void senden(const QStringList& argumente) {
    QProcess p;
    p.start(xdotool, argumente);
    if (!p.waitForFinished(20000) || p.exitCode() != 0) melden(QStringLiteral("xdotool ") + argumente.join(u' '));
}

bool warten(const std::function<bool()>& bedingung, int ms = 10000) {
    const QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired()) return false;
        QTest::qWait(20);
    }
    return true;
}

class Flaeche : public QWidget {
public:
    using QWidget::QWidget;
    QPointer<QDialog> blatt;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { m_doppelt = true; }
    // Opened as the pair's release comes, as the calendar's grid opens "Neuer Termin".
    void mouseReleaseEvent(QMouseEvent*) override {
        if (!std::exchange(m_doppelt, false)) return;
        blatt = new QDialog(this);
        blatt->setWindowTitle(QStringLiteral("Neuer Termin"));
        blatt->setAttribute(Qt::WA_DeleteOnClose);
        blatt->setWindowModality(Qt::WindowModal);
        auto* feld = new QLineEdit(blatt);
        feld->setObjectName(QStringLiteral("feld"));
        (new QVBoxLayout(blatt))->addWidget(feld);
        blatt->resize(420, 200);
        blatt->open();
    }

private:
    bool m_doppelt = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) {
        std::printf("xdotool fehlt\n");
        return 2;
    }
    BlattRahmen::ueberall();
    for (int runde = 1; runde <= 4; ++runde) {
        const QString name = QStringLiteral("Runde %1").arg(runde);
        QWidget fenster;
        fenster.setWindowTitle(QStringLiteral("Kalender"));
        auto* flaeche = new Flaeche(&fenster);
        flaeche->setGeometry(0, 0, 760, 560);
        auto* anderes = new QLineEdit(&fenster);
        anderes->setGeometry(10, 10, 200, 30);
        fenster.setGeometry(40, 40, 760, 560);
        // A window manager that has just started may miss a window mapped as it starts: the
        // window is shown again then.
        bool gezeigt = false;
        for (int versuch = 0; versuch < 3 && !gezeigt; ++versuch) {
            fenster.hide();
            fenster.show();
            gezeigt = QTest::qWaitForWindowExposed(&fenster, 5000);
        }
        if (!gezeigt) {
            melden(name + QStringLiteral(": Fenster nicht gezeigt"));
            continue;
        }
        // The window is the user's: a click into it first (a window manager that has just
        // started may take a moment to manage it).
        const QPoint mitte = flaeche->mapToGlobal(QPoint(700, 500));
        bool aktiv = false;
        for (int versuch = 0; versuch < 10 && !aktiv; ++versuch) {
            senden({QStringLiteral("mousemove"), QString::number(mitte.x()), QString::number(mitte.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
            aktiv = warten([&] { return QApplication::activeWindow() == &fenster; }, 1000);
        }
        if (!aktiv) melden(name + QStringLiteral(": Fenster nicht aktiv"));
        QTest::qWait(600);
        senden({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                QStringLiteral("60"), QStringLiteral("1")});
        if (!warten([&] { return flaeche->blatt && flaeche->blatt->isVisible(); })) {
            melden(name + QStringLiteral(": kein Blatt"));
            continue;
        }
        const QPointer<QDialog> blatt = flaeche->blatt;
        auto* feld = blatt->findChild<QLineEdit*>(QStringLiteral("feld"));
        // Let whatever the window system does after the clicks happen.
        QTest::qWait(500);
        if (!warten([&] { return QApplication::activeWindow() == blatt; }, 3000))
            melden(name + QStringLiteral(": das Blatt ist nicht aktiv"));
        if (QApplication::focusWidget() != feld) melden(name + QStringLiteral(": das Feld hat die Tastatur nicht"));
        senden({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("Termin")});
        if (!warten([&] { return blatt && feld->text() == QStringLiteral("Termin"); }, 3000))
            melden(name + QStringLiteral(": getippt ins Blatt \"%1\", ins Fenster \"%2\"")
                              .arg(blatt ? feld->text() : QString(), anderes->text()));
        senden({QStringLiteral("key"), QStringLiteral("Escape")});
        if (!warten([&] { return !blatt; }, 3000)) {
            melden(name + QStringLiteral(": Escape schließt das Blatt nicht"));
            delete blatt.data();
        }
    }
    return fehler.isEmpty() ? 0 : 1;
}
