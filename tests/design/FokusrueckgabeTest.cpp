// Keyboard focus goes back to the control that opened a sheet, a question or a menu once it
// closes, in its window made active again; it stays where a sheet opened from a menu's entry
// took it, and falls to the window when the control went meanwhile.

#include "DesignTest.h"

#include "support/Warten.h"

#include "design/Blatt.h"
#include "design/Fokusrueckgabe.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using R = FrageBlatt::Rolle;

class FokusrueckgabeTest : public DesignTest {
public:
    void SetUp() override {
        DesignTest::SetUp();
        auto* reihe = new QHBoxLayout(&fenster);
        feld = new QLineEdit(&fenster);
        feld->setObjectName(QStringLiteral("feld"));
        oeffner = new QPushButton(QStringLiteral("Öffnen"), &fenster);
        oeffner->setObjectName(QStringLiteral("oeffner"));
        reihe->addWidget(feld);
        reihe->addWidget(oeffner);
        fenster.resize(600, 400);
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }

    // The opener has the focus, as after a click on it.
    void oeffnerFokussieren() {
        oeffner->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(bis([this] { return QApplication::focusWidget() == oeffner; }));
    }

    bool fokusZurueck() {
        return bis([this] { return fenster.isActiveWindow() && QApplication::focusWidget() == oeffner; });
    }

    // A sheet with a field of its own, which takes the focus.
    QDialog* blattOeffnen() {
        auto* blatt = new QDialog(&fenster);
        blatt->setObjectName(QStringLiteral("blatt"));
        blatt->setAttribute(Qt::WA_DeleteOnClose);
        auto* spalte = new QVBoxLayout(blatt);
        auto* innen = new QLineEdit(blatt);
        innen->setObjectName(QStringLiteral("blattFeld"));
        spalte->addWidget(innen);
        blatt->resize(300, 200);
        blatt->open();
        innen->setFocus();
        return blatt;
    }

    Fokusrueckgabe rueckgabe;
    QWidget fenster;
    QLineEdit* feld = nullptr;
    QPushButton* oeffner = nullptr;
};

TEST_F(FokusrueckgabeTest, FocusGoesBackToTheOpenerWhenASheetAQuestionOrAMenuCloses) {
    struct Fall {
        const char* name;
        // Opens the window from the opener and returns it once it has the keyboard.
        std::function<QWidget*(FokusrueckgabeTest&)> oeffnen;
    };
    const QList<Fall> faelle{
        {"Blatt, mit Escape geschlossen", [](FokusrueckgabeTest& t) -> QWidget* { return t.blattOeffnen(); }},
        {"Frage, mit Escape abgebrochen",
         [](FokusrueckgabeTest& t) -> QWidget* {
             auto* frage = new FrageBlatt(QStringLiteral("Abmelden?"), {},
                                          {{QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen},
                                           {QStringLiteral("abmelden"), QStringLiteral("Abmelden"), R::zerstoerend}},
                                          QStringLiteral("abbrechen"), &t.fenster);
             frage->setAttribute(Qt::WA_DeleteOnClose);
             frage->open();
             return frage;
         }},
        {"Menü, mit Escape geschlossen",
         [](FokusrueckgabeTest& t) -> QWidget* {
             auto* menue = new QMenu(t.oeffner);
             menue->setAttribute(Qt::WA_DeleteOnClose);
             menue->addAction(QStringLiteral("Bearbeiten"));
             menue->addAction(QStringLiteral("Löschen"));
             menue->popup(t.oeffner->mapToGlobal(QPoint(0, t.oeffner->height())));
             return menue;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffnerFokussieren();
        QPointer<QWidget> offen = f.oeffnen(*this);
        ASSERT_TRUE(offen);
        EXPECT_EQ(Fokusrueckgabe::herkunft(offen), oeffner);
        if (!qobject_cast<QMenu*>(offen.data())) {
            // The sheet has the keyboard: the window behind has lost it.
            ASSERT_TRUE(bis([&] { return offen->isActiveWindow(); }));
            EXPECT_NE(QApplication::focusWidget(), oeffner);
        }
        QWidget* ziel = QApplication::focusWidget() && QApplication::focusWidget()->window() == offen
                            ? QApplication::focusWidget()
                            : offen.data();
        QTest::keyClick(ziel, Qt::Key_Escape);
        ASSERT_TRUE(bis([&] { return !offen || !offen->isVisible(); }));
        EXPECT_TRUE(fokusZurueck()) << "Fokus bei "
                                    << (QApplication::focusWidget()
                                            ? QApplication::focusWidget()->objectName().toStdString()
                                            : std::string("niemandem"));
    }
}

// An entry of the menu opens a sheet: the focus stays in it, and goes back to the opener of the
// menu once the sheet closes. Where the screen puts the focus after a sheet, it stays; a control
// that went while its sheet was open leaves the focus in its window.
TEST_F(FokusrueckgabeTest, FocusStaysWhereASheetOrTheScreenPutsItAndFallsToTheWindowWithoutItsControl) {
    oeffnerFokussieren();
    QPointer<QDialog> blatt;
    auto* menue = new QMenu(oeffner);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    QAction* eintrag = menue->addAction(QStringLiteral("Bearbeiten …"));
    QObject::connect(eintrag, &QAction::triggered, &fenster, [&] { blatt = blattOeffnen(); });
    menue->popup(oeffner->mapToGlobal(QPoint(0, oeffner->height())));
    ASSERT_TRUE(bis([&] { return menue->isVisible(); }));
    menue->setActiveAction(eintrag);
    QTest::keyClick(menue, Qt::Key_Return);
    ASSERT_TRUE(bis([&] { return blatt && blatt->isActiveWindow(); }));
    // Long enough for any focus handed back from the menu's closing.
    QTest::qWait(50);
    ASSERT_TRUE(blatt);
    EXPECT_EQ(QApplication::focusWidget(), blatt->findChild<QLineEdit*>(QStringLiteral("blattFeld")));
    EXPECT_EQ(Fokusrueckgabe::herkunft(blatt), oeffner);
    blatt->reject();
    EXPECT_TRUE(fokusZurueck());

    // The screen puts the focus elsewhere once the sheet has finished: it stays there.
    oeffnerFokussieren();
    blatt = blattOeffnen();
    ASSERT_TRUE(bis([&] { return blatt->isActiveWindow(); }));
    QObject::connect(blatt, &QDialog::finished, feld, [this] { feld->setFocus(); });
    blatt->reject();
    EXPECT_TRUE(bis([&] { return fenster.isActiveWindow() && QApplication::focusWidget() == feld; }));
    QTest::qWait(50);
    EXPECT_EQ(QApplication::focusWidget(), feld);

    // The opener is hidden while its sheet is open: the window takes the focus back.
    oeffnerFokussieren();
    blatt = blattOeffnen();
    ASSERT_TRUE(bis([&] { return blatt->isActiveWindow(); }));
    oeffner->hide();
    blatt->reject();
    EXPECT_TRUE(bis([&] {
        QWidget* f = QApplication::focusWidget();
        return fenster.isActiveWindow() && f && f->window() == &fenster && f != oeffner;
    }));
}

}  // namespace
