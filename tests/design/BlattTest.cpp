#include "DesignTest.h"
#include "support/Warten.h"

#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Fortschritt.h"
#include "design/Platzhalter.h"
#include "design/Schrift.h"
#include "design/Zustandsknopf.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using R = FrageBlatt::Rolle;

class BlattTest : public DesignTest {};

// Pixels of `bild` within 40 of `farbe`.
int anzahlNahe(const QImage& bild, const QColor& farbe) {
    int n = 0;
    const QImage b = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += abstand(pixel(b, x, y), farbe) < 40;
    return n;
}

TEST_F(BlattTest, QuestionShowsItsTitleAndPutsItsActionsInTheirPlaces) {
    for (bool d : {false, true}) {
        dunkel(d);
        QWidget fenster;
        fenster.resize(800, 600);
        fenster.show();
        FrageBlatt frage(QStringLiteral("Termin löschen?"), QStringLiteral("Das lässt sich nicht rückgängig machen."),
                         {{QStringLiteral("loeschen"), QStringLiteral("Löschen"), R::zerstoerend},
                          {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}},
                         {}, &fenster);
        frage.show();
        QCoreApplication::processEvents();
        // The title stands in the sheet, centred over it.
        EXPECT_TRUE(frage.titelFeld()->isVisible());
        EXPECT_EQ(frage.titelFeld()->text(), QStringLiteral("Termin löschen?"));
        EXPECT_TRUE(frage.titelFeld()->alignment() & Qt::AlignHCenter);
        EXPECT_NEAR(frage.titelFeld()->geometry().center().x(), frage.width() / 2, 1);
        // Cancel at the leading place, the destructive action after it and the default one.
        QPushButton* loeschen = frage.knopf(QStringLiteral("loeschen"));
        QPushButton* abbrechen = frage.knopf(QStringLiteral("abbrechen"));
        ASSERT_TRUE(loeschen && abbrechen);
        EXPECT_LT(abbrechen->geometry().right(), loeschen->geometry().left());
        EXPECT_EQ(frage.standardKnopf(), loeschen);
        EXPECT_EQ(frage.abbrechenKnopf(), abbrechen);
        // The destructive action in the destructive colour, the cancel action not.
        const QColor fehler = RivurFarbe::fehler.jetzt();
        EXPECT_EQ(loeschen->palette().color(QPalette::ButtonText), fehler);
        EXPECT_GT(anzahlNahe(loeschen->grab().toImage(), fehler), 10) << (d ? "dunkel" : "hell");
        EXPECT_EQ(anzahlNahe(abbrechen->grab().toImage(), fehler), 0);
        frage.reject();
    }
}

// Rows of `bild` in which nothing is drawn on the card (between the side margins), as runs from
// the top: the top margin first, then the gaps between title, message and buttons.
QList<int> leereStreifen(const QImage& bild, const QColor& karte) {
    QList<int> streifen;
    int lauf = 0;
    for (int y = 2; y < bild.height() - 2; ++y) {
        bool leer = true;
        for (int x = 20; x < bild.width() - 20 && leer; ++x) leer = abstand(pixel(bild, x, y), karte) < 24;
        if (leer) {
            ++lauf;
        } else if (lauf > 0) {
            streifen.append(lauf);
            lauf = 0;
        }
    }
    return streifen;
}

// Without a message the buttons follow the title at once: no gap in the card is much wider than
// its top margin, with a message or without, and the message adds only its own lines.
TEST_F(BlattTest, QuestionLeavesNoEmptyBandWhereNoMessageIs) {
    const QList<FrageBlatt::Aktion> aktionen{{QStringLiteral("abmelden"), QStringLiteral("Abmelden"), R::zerstoerend},
                                             {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}};
    for (bool d : {false, true}) {
        dunkel(d);
        QWidget fenster;
        fenster.resize(800, 600);
        fenster.show();
        QMap<bool, int> hoehe;
        for (const QString& text : {QString(), QStringLiteral("Meldet nur dieses Gerät ab.")}) {
            SCOPED_TRACE((d ? "dunkel, " : "hell, ") + (text.isEmpty() ? std::string("ohne Text") : "mit Text"));
            FrageBlatt frage(QStringLiteral("Auf diesem Gerät abmelden?"), text, aktionen, QStringLiteral("abbrechen"),
                             &fenster);
            frage.show();
            QCoreApplication::processEvents();
            const QImage bild = frage.grab().toImage();
            const QList<int> streifen = leereStreifen(bild, RivurFarbe::karte.jetzt());
            ASSERT_GE(streifen.size(), text.isEmpty() ? 2 : 3) << bild.height();
            for (qsizetype i = 1; i < streifen.size(); ++i) EXPECT_LE(streifen[i], streifen.first() + 6) << i;
            hoehe[!text.isEmpty()] = frage.height();
            if (!text.isEmpty()) {
                EXPECT_EQ(hoehe[true] - hoehe[false], frage.textFeld()->height() + FrageBlatt::textAbstand);
            }
            frage.reject();
        }
    }
}

// Every action of one size and weight, whichever is the default; the destructive one red, the
// cancelling one in the text colour, the others in the tint.
TEST_F(BlattTest, QuestionButtonsShareOneSizeAndWeight) {
    struct Fall {
        const char* name;
        QList<FrageBlatt::Aktion> aktionen;
        QString standard;
    };
    const QList<Fall> faelle{
        {"Abbrechen als Vorgabe",
         {{QStringLiteral("abmelden"), QStringLiteral("Abmelden"), R::zerstoerend},
          {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}},
         QStringLiteral("abbrechen")},
        {"drei Handlungen",
         {{QStringLiteral("ersetzen"), QStringLiteral("Ersetzen"), R::zerstoerend},
          {QStringLiteral("anhaengen"), QStringLiteral("Anhängen"), R::annehmen},
          {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}},
         {}},
        {"lange und kurze Beschriftung",
         {{QStringLiteral("ok"), QStringLiteral("OK"), R::annehmen},
          {QStringLiteral("weiter"), QStringLiteral("Weiter bearbeiten"), R::abbrechen}},
         QStringLiteral("weiter")},
    };
    for (bool d : {false, true}) {
        dunkel(d);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(d ? "dunkel, " : "hell, ") + f.name);
            FrageBlatt frage(QStringLiteral("Frage"), {}, f.aktionen, f.standard);
            frage.show();
            QCoreApplication::processEvents();
            const QPushButton* erster = frage.knopf(f.aktionen.first().name);
            ASSERT_TRUE(erster);
            for (const FrageBlatt::Aktion& a : f.aktionen) {
                const QPushButton* k = frage.knopf(a.name);
                ASSERT_TRUE(k);
                EXPECT_EQ(k->size(), erster->size()) << a.name.toStdString();
                EXPECT_EQ(k->font().weight(), QFont::Normal) << a.name.toStdString();
                EXPECT_EQ(k->font().pointSizeF(), erster->font().pointSizeF());
                EXPECT_EQ(k->font().pixelSize(), erster->font().pixelSize());
                const QColor farbe = a.rolle == R::zerstoerend ? RivurFarbe::fehler.jetzt()
                                     : a.rolle == R::abbrechen ? RivurFarbe::text.jetzt()
                                                               : RivurFarbe::gold.jetzt();
                EXPECT_EQ(k->palette().color(QPalette::ButtonText), farbe) << a.name.toStdString();
            }
            frage.reject();
        }
    }
}

// A long label is never cut: the buttons keep one width where that fits the row, their own
// widths where only that fits, and stand one above the other across the card, the default on
// top, where even that is too wide.
TEST_F(BlattTest, QuestionButtonLabelsStayWhole) {
    struct Fall {
        const char* name;
        QList<FrageBlatt::Aktion> aktionen;
        bool untereinander;
    };
    const QList<Fall> faelle{
        {"ein langes Wort neben Abbrechen",
         {{QStringLiteral("zurueckziehen"), QStringLiteral("Von ImmoScout24 zurückziehen"), R::zerstoerend},
          {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}},
         false},
        {"drei lange Handlungen",
         {{QStringLiteral("loeschen"), QStringLiteral("Alten Preis löschen und neu"), R::zerstoerend},
          {QStringLiteral("behalten"), QStringLiteral("Beide Preise behalten"), R::annehmen},
          {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen und zurück"), R::abbrechen}},
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        FrageBlatt frage(QStringLiteral("Frage"), {}, f.aktionen, {});
        frage.show();
        QCoreApplication::processEvents();
        QList<QRect> orte;
        for (const FrageBlatt::Aktion& a : f.aktionen) {
            const QPushButton* k = frage.knopf(a.name);
            ASSERT_TRUE(k);
            EXPECT_GE(k->width(), k->sizeHint().width()) << a.name.toStdString();
            EXPECT_TRUE(frage.rect().contains(k->geometry())) << a.name.toStdString();
            orte << k->geometry();
        }
        const bool eineZeile =
            std::all_of(orte.cbegin(), orte.cend(), [&](const QRect& r) { return r.top() == orte[0].top(); });
        EXPECT_EQ(eineZeile, !f.untereinander);
        if (f.untereinander) {
            // The default (the last non-cancelling one) on top, cancel at the foot.
            EXPECT_LT(frage.knopf(QStringLiteral("behalten"))->y(), frage.knopf(QStringLiteral("loeschen"))->y());
            EXPECT_GT(frage.knopf(QStringLiteral("abbrechen"))->y(), frage.knopf(QStringLiteral("loeschen"))->y());
        }
        frage.reject();
    }
}

// The question is the kit's rounded card: its window is cut to the rounded shape (corners clear
// where the display does not composite), its edge shows against the card, and the window
// behind it is dimmed all over, its menu bar and toolbar included.
TEST_F(BlattTest, QuestionIsARoundedCardOverADimmedWindowToolbarIncluded) {
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        QMainWindow fenster;
        fenster.menuBar()->addMenu(QStringLiteral("Datei"));
        QToolBar* leiste = fenster.addToolBar(QStringLiteral("Leiste"));
        leiste->addAction(QStringLiteral("Sichern"));
        auto* mitte = new QWidget(&fenster);
        mitte->setAutoFillBackground(true);
        fenster.setCentralWidget(mitte);
        fenster.resize(800, 600);
        fenster.show();
        QCoreApplication::processEvents();
        const QList<QPoint> orte{fenster.menuBar()->geometry().center() + QPoint(100, 0),
                                 leiste->geometry().center() + QPoint(100, 0), QPoint(400, 500)};
        const QImage vorher = fenster.grab().toImage();
        FrageBlatt frage(QStringLiteral("Änderungen verwerfen?"), {},
                         {{QStringLiteral("weiter"), QStringLiteral("Weiter bearbeiten"), R::abbrechen},
                          {QStringLiteral("verwerfen"), QStringLiteral("Verwerfen"), R::zerstoerend}},
                         QStringLiteral("weiter"), &fenster);
        frage.show();
        QCoreApplication::processEvents();
        const QImage nachher = fenster.grab().toImage();
        for (const QPoint& o : orte)
            EXPECT_LT(pixel(nachher, o.x(), o.y()).lightness(), pixel(vorher, o.x(), o.y()).lightness() - (d ? 3 : 40))
                << o.x() << "," << o.y();

        // Cut to the rounded card: no corner pixel, the middle of every edge kept.
        const QRegion form = frage.mask();
        const int b = frage.width(), h = frage.height();
        EXPECT_FALSE(form.isEmpty());
        for (const QPoint ecke : {QPoint(0, 0), QPoint(b - 1, 0), QPoint(0, h - 1), QPoint(b - 1, h - 1)})
            EXPECT_FALSE(form.contains(ecke));
        for (const QPoint rand : {QPoint(b / 2, 0), QPoint(0, h / 2), QPoint(b - 1, h / 2), QPoint(b / 2, h - 1)})
            EXPECT_TRUE(form.contains(rand));
        QImage bild(frage.size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        frage.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(pixel(bild, 0, 0).alpha(), 0);
        EXPECT_EQ(pixel(bild, b / 2, h / 2 + 2), RivurFarbe::karte.jetzt());
        EXPECT_GT(abstand(pixel(bild, b / 2, 0), RivurFarbe::karte.jetzt()), 8);
        EXPECT_GT(abstand(pixel(bild, 0, h / 2), RivurFarbe::karte.jetzt()), 8);
        frage.reject();
    }
}

// Qt's own dialogs keep the size they ask for over a sheet, which they would otherwise cover
// with their few fields spread apart; the file dialog's detail columns fit their entries.
TEST_F(BlattTest, QtsOwnDialogKeepsItsSizeOverASheetAndItsColumnsWhole) {
    QWidget fenster;
    fenster.resize(1100, 860);
    fenster.show();
    auto* blatt = new QDialog(&fenster);
    blatt->setMinimumSize(620, 720);
    BlattRahmen::anbringen(blatt);
    blatt->show();
    QCoreApplication::processEvents();
    auto* datei = new QFileDialog(blatt, QStringLiteral("Exposé sichern"));
    datei->setOption(QFileDialog::DontUseNativeDialog);
    datei->setWindowModality(Qt::WindowModal);
    datei->setDirectory(QCoreApplication::applicationDirPath());
    datei->resize(560, 380);
    BlattRahmen::anbringen(datei);
    datei->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(BlattRahmen::istKlein(datei));
    // Not spread over the sheet: its own size, at least the size at which a dozen rows show.
    EXPECT_EQ(datei->size(), QSize(560, 380).expandedTo(BlattRahmen::dateiGroesse));
    auto* liste = datei->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->header()->sectionResizeMode(0), QHeaderView::Stretch);
    for (int spalte = 1; spalte < liste->header()->count(); ++spalte)
        EXPECT_EQ(liste->header()->sectionResizeMode(spalte), QHeaderView::ResizeToContents) << spalte;
    delete datei;
    delete blatt;
}

TEST_F(BlattTest, QuestionIsAsTallAsItsWrappedMessage) {
    QWidget fenster;
    fenster.resize(800, 600);
    fenster.show();
    const QString lang = QStringLiteral(
        "Das Objekt ist dort noch veröffentlicht. Beim Ausschalten wird es von diesem Portal zurückgezogen, "
        "Anfragen von dort kommen nicht mehr an, und die Daten des Portals bleiben erhalten. Trotzdem jetzt "
        "ausschalten?");
    FrageBlatt frage(QStringLiteral("Portal ausschalten?"), lang,
                     {{QStringLiteral("aus"), QStringLiteral("Ausschalten"), R::zerstoerend},
                      {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}},
                     {}, &fenster);
    frage.show();
    QCoreApplication::processEvents();
    QLabel* text = frage.findChild<QLabel*>(QStringLiteral("frageText"));
    ASSERT_TRUE(text);
    // Every wrapped line of the message fits, and the buttons stand below it.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_GT(frage.knopf(QStringLiteral("aus"))->geometry().top(), text->geometry().bottom());
    frage.reject();
}

TEST_F(BlattTest, ReturnGivesTheDefaultEscapeTheCancelAction) {
    const QList<FrageBlatt::Aktion> aktionen{{QStringLiteral("ersetzen"), QStringLiteral("Ersetzen"), R::zerstoerend},
                                             {QStringLiteral("anhaengen"), QStringLiteral("Anhängen"), R::annehmen},
                                             {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}};
    struct Fall {
        Qt::Key taste;
        QString standard;
        QString antwort;
        int ergebnis;
    };
    for (const Fall& f :
         {Fall{Qt::Key_Return, {}, QStringLiteral("anhaengen"), QDialog::Accepted},
          Fall{Qt::Key_Enter, QStringLiteral("ersetzen"), QStringLiteral("ersetzen"), QDialog::Accepted},
          Fall{Qt::Key_Escape, {}, QStringLiteral("abbrechen"), QDialog::Rejected}}) {
        FrageBlatt frage(QStringLiteral("Text ersetzen?"), {}, aktionen, f.standard);
        frage.show();
        QTest::keyClick(&frage, f.taste);
        EXPECT_EQ(frage.antwort(), f.antwort);
        EXPECT_EQ(frage.result(), f.ergebnis);
        EXPECT_FALSE(frage.isVisible());
        EXPECT_FALSE(frage.textFeld()->isVisible());  // no message, no empty line
    }
    // Without a cancel action Escape dismisses with no answer.
    FrageBlatt hinweis(QStringLiteral("Nicht gesichert"), QStringLiteral("<h1>x</h1>"),
                       {{QStringLiteral("ok"), QStringLiteral("OK"), R::annehmen}}, {});
    hinweis.show();
    EXPECT_EQ(hinweis.textFeld()->textFormat(), Qt::PlainText);
    QTest::keyClick(&hinweis, Qt::Key_Escape);
    EXPECT_EQ(hinweis.antwort(), QString());
    EXPECT_EQ(hinweis.result(), QDialog::Rejected);
}

TEST_F(BlattTest, BackdropDimsTheWindowInBothAppearancesAndClearlyInDark) {
    for (bool d : {false, true}) {
        dunkel(d);
        QWidget fenster;
        fenster.setAutoFillBackground(true);
        QPalette p = fenster.palette();
        p.setColor(QPalette::Window, RivurFarbe::grund.jetzt());
        fenster.setPalette(p);
        fenster.resize(600, 400);
        fenster.show();
        const QColor vorher = pixel(fenster.grab().toImage(), 5, 5);
        auto* blatt = new QDialog(&fenster);
        blatt->resize(300, 200);
        p.setColor(QPalette::Window, RivurFarbe::karte.jetzt());
        blatt->setPalette(p);
        BlattRahmen::anbringen(blatt);
        blatt->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(fenster.findChild<QWidget*>(QStringLiteral("blattHintergrund")));
        const QColor nachher = pixel(fenster.grab().toImage(), 5, 5);
        EXPECT_LT(nachher.lightness(), vorher.lightness() - (d ? 5 : 40)) << (d ? "dunkel" : "hell");
        if (d) {
            // #0B0D11 goes to about half its brightness, not one step.
            EXPECT_LE(nachher.red() + nachher.green() + nachher.blue(), (0x0B + 0x0D + 0x11) * 6 / 10);
        }
        // The sheet's edge shows against the sheet in both appearances.
        const QImage kante = blatt->grab().toImage();
        EXPECT_GT(abstand(pixel(kante, 0, 100), pixel(kante, 10, 100)), 8) << (d ? "dunkel" : "hell");
        blatt->hide();
        QCoreApplication::processEvents();
        EXPECT_FALSE(fenster.findChild<QWidget*>(QStringLiteral("blattHintergrund")));
        delete blatt;
    }
}

TEST_F(BlattTest, SheetOverASheetCoversIt) {
    QWidget fenster;
    fenster.resize(900, 700);
    fenster.show();
    auto* erstes = new QDialog(&fenster);
    erstes->resize(520, 480);
    BlattRahmen::anbringen(erstes);
    erstes->show();
    QCoreApplication::processEvents();
    const QColor vorher = pixel(erstes->grab().toImage(), 260, 20);
    // A question over the sheet (narrower than it, fixed in width) dims it too.
    auto* frage = new FrageBlatt(QStringLiteral("Entfernen?"), {},
                                 {{QStringLiteral("ok"), QStringLiteral("OK"), R::annehmen}}, {}, erstes);
    frage->show();
    QCoreApplication::processEvents();
    EXPECT_LT(pixel(erstes->grab().toImage(), 260, 20).lightness(), vorher.lightness() - 20);
    EXPECT_EQ(frage->width(), 380);
    delete frage;
    auto* zweites = new QDialog(erstes);
    zweites->resize(300, 200);
    BlattRahmen::anbringen(zweites);
    zweites->show();
    QCoreApplication::processEvents();
    EXPECT_GE(zweites->width(), erstes->width());
    EXPECT_GE(zweites->height(), erstes->height());
    // The first sheet is dimmed under the second.
    EXPECT_TRUE(erstes->findChild<QWidget*>(QStringLiteral("blattHintergrund")));
    delete zweites;
    delete erstes;
}

// A small sheet whose own minimum is taller than the sheet it stands on (the second factor's
// setup over the account sheet) keeps that minimum in the window's room, over the sheet's middle,
// and the fit check takes that room as its own.
TEST_F(BlattTest, SheetOverAShorterSheetKeepsItsOwnMinimum) {
    QWidget fenster;
    fenster.resize(1000, 800);
    fenster.show();
    auto* erstes = new QDialog(&fenster);
    erstes->resize(520, 480);
    BlattRahmen::anbringen(erstes);
    erstes->show();
    QCoreApplication::processEvents();
    auto* zweites = new QDialog(erstes);
    zweites->setMinimumSize(460, 640);
    BlattRahmen::klein(zweites);
    zweites->resize(zweites->minimumSize());
    BlattRahmen::anbringen(zweites);
    zweites->show();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(zweites->size(), QSize(460, 640));
    EXPECT_NEAR(zweites->frameGeometry().center().x(), erstes->frameGeometry().center().x(), 1);
    EXPECT_TRUE(BlattRahmen::raum(&fenster).contains(zweites->frameGeometry()));
    EXPECT_EQ(BlattRahmen::passtNicht(zweites), std::nullopt);
    delete erstes;
}

// A window manager that draws a window of a fixed size without its resize handle: a sheet fitted
// over a sheet of its size becomes fixed and loses the handle, which frees room to grow, which
// gives the handle back. However often a question opens and closes over it, the sheet keeps its
// place and its size.
TEST_F(BlattTest, SheetOverASheetStandsStillWhenItsFrameLosesTheResizeHandle) {
    BlattRahmen::rahmenMassSetzen([](const QWidget& w) {
        const QSize rahmen = w.frameGeometry().size() - w.size();
        return w.minimumHeight() == w.maximumHeight() ? rahmen - QSize(0, 4) : rahmen;
    });
    const auto zurueck = qScopeGuard([] { BlattRahmen::rahmenMassSetzen({}); });
    QWidget fenster;
    fenster.resize(900, 700);
    fenster.show();
    auto* erstes = new QDialog(&fenster);
    erstes->resize(520, 480);
    BlattRahmen::anbringen(erstes);
    erstes->show();
    QCoreApplication::processEvents();
    auto* zweites = new QDialog(erstes);
    (new QVBoxLayout(zweites))->addWidget(new QLabel(QStringLiteral("Seite")));
    BlattRahmen::anbringen(zweites);
    zweites->show();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const QRect stand = zweites->geometry();
    for (int runde = 0; runde < 3; ++runde) {
        auto* frage = new FrageBlatt(QStringLiteral("Sichern?"), {},
                                     {{QStringLiteral("ok"), QStringLiteral("OK"), R::annehmen}}, {}, zweites);
        frage->show();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(zweites->geometry(), stand) << "offen, Runde " << runde;
        delete frage;
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(zweites->geometry(), stand) << "zu, Runde " << runde;
    }
    delete erstes;
}

// A sheet that asks for more than the smallest window (960 × 640 below the menu bar) stays in
// the window's room below the menu bar: its head in view, its content scrolling inside; the
// window growing gives it its size back, and a small dialog over a sheet keeps its own size.
TEST_F(BlattTest, SheetStaysInsideItsWindowBelowTheMenuBar) {
    QMainWindow fenster;
    fenster.menuBar()->addMenu(QStringLiteral("Datei"));
    fenster.setCentralWidget(new QWidget);
    fenster.resize(960, 640);
    fenster.show();
    QCoreApplication::processEvents();
    auto* blatt = new QDialog(&fenster);
    blatt->setWindowModality(Qt::WindowModal);
    blatt->setMinimumSize(520, 600);
    blatt->resize(560, 760);
    auto* spalte = new QVBoxLayout(blatt);
    auto* kopf = new BlattKopf(QStringLiteral("Bewerten"), new QPushButton(QStringLiteral("Abbrechen")),
                               new QPushButton(QStringLiteral("Wert berechnen")), blatt);
    spalte->addWidget(kopf);
    auto* rolle = new QScrollArea(blatt);
    auto* inhalt = new QWidget;
    inhalt->setMinimumHeight(1200);
    rolle->setWidget(inhalt);
    spalte->addWidget(rolle);
    BlattRahmen::anbringen(blatt);
    blatt->show();
    QCoreApplication::processEvents();
    const QRect raum = BlattRahmen::raum(&fenster);
    const int leiste = fenster.menuBar()->height();
    ASSERT_GT(leiste, 0);
    EXPECT_EQ(raum.top(), fenster.mapToGlobal(QPoint(0, 0)).y() + leiste + BlattRahmen::rand);
    EXPECT_EQ(raum.bottom(), fenster.mapToGlobal(QPoint(0, fenster.height() - 1)).y() - BlattRahmen::rand);
    EXPECT_TRUE(raum.contains(blatt->frameGeometry())) << blatt->frameGeometry().y() << " " << blatt->height();
    EXPECT_EQ(BlattRahmen::passtNicht(blatt), std::nullopt);
    // The head with both places in view, the rest in the scroll area.
    EXPECT_TRUE(blatt->rect().contains(kopf->geometry()));
    EXPECT_GT(rolle->verticalScrollBar()->maximum(), 0);
    // Centred across the window.
    EXPECT_NEAR(blatt->frameGeometry().center().x(), fenster.geometry().center().x(), 1);

    // The window grows: the sheet gets the height it asked for, within the new room.
    fenster.resize(1280, 900);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(BlattRahmen::raum(&fenster).contains(blatt->frameGeometry()));
    EXPECT_GE(blatt->minimumHeight(), 600);
    fenster.resize(960, 640);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(BlattRahmen::raum(&fenster).contains(blatt->frameGeometry()));

    // A small dialog over the sheet is not stretched to cover it.
    auto* klein = new QDialog(blatt);
    klein->setWindowModality(Qt::WindowModal);
    auto* l = new QVBoxLayout(klein);
    l->addWidget(new QLabel(QStringLiteral("Beschreibung des Fotos")));
    BlattRahmen::klein(klein);
    BlattRahmen::anbringen(klein);
    klein->show();
    QCoreApplication::processEvents();
    EXPECT_LT(klein->height(), blatt->height() / 2);
    EXPECT_LT(klein->width(), blatt->width());
    EXPECT_TRUE(blatt->frameGeometry().contains(klein->frameGeometry()));
    delete klein;
    delete blatt;
}

// A sheet scrolled to its actions keeps them in view when the window, and with it the sheet's
// room, gets smaller; one that stood at its top stays there. At 960×640 its last button, scrolled
// to, lies whole within the viewport, and the viewport within the sheet.
TEST_F(BlattTest, SheetScrolledToItsActionsKeepsThemInViewWhenTheWindowShrinks) {
    QMainWindow fenster;
    fenster.menuBar()->addMenu(QStringLiteral("Datei"));
    fenster.setCentralWidget(new QWidget);
    fenster.resize(1280, 820);
    fenster.show();
    QCoreApplication::processEvents();
    auto* blatt = new QDialog(&fenster);
    blatt->setWindowModality(Qt::WindowModal);
    blatt->setMinimumSize(480, 720);
    auto* spalte = new QVBoxLayout(blatt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(new BlattKopf(QStringLiteral("immowelt"), new QPushButton(QStringLiteral("Abbrechen"))));
    auto* rolle = new QScrollArea(blatt);
    rolle->setWidgetResizable(true);
    auto* inhalt = new QWidget;
    auto* innen = new QVBoxLayout(inhalt);
    auto* oben = new QPushButton(QStringLiteral("Oben"), inhalt);
    innen->addWidget(oben);
    auto* hoch = new QWidget(inhalt);
    hoch->setMinimumHeight(700);
    innen->addWidget(hoch);
    auto* letzter = new QPushButton(QStringLiteral("Verbindung testen"), inhalt);
    innen->addWidget(letzter);
    rolle->setWidget(inhalt);
    spalte->addWidget(rolle, 1);
    BlattRahmen::anbringen(blatt);
    blatt->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    // Whole within the viewport, and the viewport within the sheet.
    const auto ganzImBlick = [&](QWidget* w) {
        const QRect ort(w->mapTo(rolle->viewport(), QPoint(0, 0)), w->size());
        const QRect sicht(rolle->viewport()->mapTo(blatt, QPoint(0, 0)), rolle->viewport()->size());
        return rolle->viewport()->rect().contains(ort) && blatt->rect().contains(sicht);
    };
    const auto verkleinern = [&] {
        fenster.resize(960, 640);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        ASSERT_LT(blatt->height(), 720);
    };
    rolle->ensureWidgetVisible(letzter, 0, 24);
    QCoreApplication::processEvents();
    ASSERT_EQ(rolle->verticalScrollBar()->value(), rolle->verticalScrollBar()->maximum());
    ASSERT_TRUE(ganzImBlick(letzter));
    verkleinern();
    EXPECT_TRUE(ganzImBlick(letzter)) << rolle->verticalScrollBar()->value() << "/"
                                      << rolle->verticalScrollBar()->maximum();
    EXPECT_EQ(BlattRahmen::passtNicht(blatt), std::nullopt);
    // Scrolled to again at this size, it stays whole in view.
    rolle->verticalScrollBar()->setValue(0);
    rolle->ensureWidgetVisible(letzter, 0, 24);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ganzImBlick(letzter));

    // At its top, the sheet keeps its top when the window shrinks.
    fenster.resize(1280, 820);
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    rolle->verticalScrollBar()->setValue(0);
    verkleinern();
    EXPECT_EQ(rolle->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(ganzImBlick(oben));
    delete blatt;
}

// The check the screen tour runs on every open sheet refuses a sheet whose content cannot shrink
// into its room, and one placed past it.
TEST_F(BlattTest, FitCheckRefusesASheetThatCannotScroll) {
    QMainWindow fenster;
    fenster.menuBar()->addMenu(QStringLiteral("Datei"));
    fenster.setCentralWidget(new QWidget);
    fenster.resize(960, 640);
    fenster.show();
    auto* blatt = new QDialog(&fenster);
    blatt->setWindowModality(Qt::WindowModal);
    auto* spalte = new QVBoxLayout(blatt);
    auto* hoch = new QWidget;
    hoch->setMinimumHeight(760);
    spalte->addWidget(hoch);
    BlattRahmen::anbringen(blatt);
    blatt->show();
    QCoreApplication::processEvents();
    const auto grund = BlattRahmen::passtNicht(blatt);
    ASSERT_TRUE(grund.has_value());
    EXPECT_TRUE(grund->contains(QStringLiteral("rollt nicht")) || grund->contains(QStringLiteral("über den Raum")))
        << grund->toStdString();
    hoch->setMinimumHeight(200);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(BlattRahmen::passtNicht(blatt), std::nullopt);
    // Moved over the menu bar.
    blatt->move(blatt->x(), fenster.mapToGlobal(QPoint(0, 0)).y());
    const auto versetzt = BlattRahmen::passtNicht(blatt);
    ASSERT_TRUE(versetzt.has_value());
    EXPECT_TRUE(versetzt->contains(QStringLiteral("über den Raum"))) << versetzt->toStdString();
    delete blatt;
}

TEST_F(BlattTest, SheetHeadCentresItsTitleBetweenItsPlaces) {
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    auto* sichern = new QPushButton(QStringLiteral("Sichern und schließen"));
    BlattKopf kopf(QStringLiteral("Preis ändern"), abbrechen, sichern);
    kopf.resize(600, 44);
    kopf.show();
    EXPECT_EQ(abbrechen->geometry().left(), BlattKopf::einzug);
    EXPECT_EQ(sichern->geometry().right(), 599 - BlattKopf::einzug);
    // Centred over the whole width, though the two places differ in width.
    EXPECT_NEAR(kopf.titelRechteck().center().x(), 300, 1);
    EXPECT_GT(kopf.titelRechteck().left(), abbrechen->geometry().right());
    EXPECT_LT(kopf.titelRechteck().right(), sichern->geometry().left());
    // Too narrow for the whole title: elided with "…", still clear of the places.
    kopf.setzeTitel(QStringLiteral("Ein sehr langer Titel, der nicht in den Kopf passt"));
    kopf.resize(kopf.minimumSizeHint().width() + 60, 44);
    const QRect r = kopf.titelRechteck();
    EXPECT_LT(r.width(), QFontMetrics(kopf.font()).horizontalAdvance(kopf.titel()));
    EXPECT_GE(r.left(), abbrechen->geometry().right());
    EXPECT_LE(r.right(), sichern->geometry().left());
}

TEST_F(BlattTest, SheetHeadPlacesTheSheetsOwnTitleLabelInTheMiddle) {
    auto* titel = new Beschriftung(QStringLiteral("Neuer Termin"), RivurSchrift::ueberschrift, RivurFarbe::text);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    auto* kreisel = new KreiselAnsicht(Uhr::system());
    auto* sichern = new QPushButton(QStringLiteral("Speichern"));
    BlattKopf kopf(titel, abbrechen, BlattKopf::platz({kreisel, sichern}));
    kopf.resize(640, 44);
    kopf.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(titel->parentWidget(), &kopf);
    EXPECT_NEAR(titel->geometry().center().x(), 320, 1);
    // The spinner going makes the confirm place narrower; the title stays in the middle.
    kreisel->hide();
    titel->setText(QStringLiteral("Termin bearbeiten"));
    QCoreApplication::processEvents();
    EXPECT_NEAR(titel->geometry().center().x(), 320, 1);
    EXPECT_GE(titel->width(), QFontMetrics(titel->font()).horizontalAdvance(titel->text()));
    EXPECT_EQ(sichern->parentWidget()->geometry().right(), 639 - BlattKopf::einzug);
}

// Two sheets built unlike each other (a painted title or a label of their own, plain buttons or
// the kit's save place with its spinner, one place or two) get one head: as high, its places as
// far in from the sides and centred alike, its divider in the same row. A sheet that wraps the
// head in margins of its own, or puts anything above it, is found by the check the screen tour
// runs; at a large text size the head grows with its places instead of cutting them.
TEST_F(BlattTest, EverySheetsHeadHasOneHeightInsetAndDivider) {
    struct Blatt {
        QDialog dialog;
        QVBoxLayout* spalte;
        BlattKopf* kopf = nullptr;
        explicit Blatt(QMargins rand = {}) : spalte(new QVBoxLayout(&dialog)) {
            spalte->setContentsMargins(rand);
            spalte->setSpacing(0);
            dialog.resize(520, 360);
        }
        void zeigen() {
            spalte->addStretch(1);
            dialog.show();
            QCoreApplication::processEvents();
        }
    };
    Blatt eins;
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    textKnopf(abbrechen);
    auto* sichern = new BlattSichern(QStringLiteral("Sichern"), false, {}, Uhr::system());
    eins.kopf = new BlattKopf(QStringLiteral("Wohnung 4"), abbrechen, sichern, &eins.dialog);
    eins.spalte->addWidget(eins.kopf);
    eins.zeigen();
    Blatt zwei;
    auto* titel = new Beschriftung(QStringLiteral("Fotos ordnen"), RivurSchrift::textBetont, RivurFarbe::text);
    auto* fertig = new QPushButton(QStringLiteral("Fertig"));
    textKnopf(fertig, true);
    auto* schliessen = new BlattSchliessen(QStringLiteral("Schließen"), {});
    zwei.kopf =
        new BlattKopf(titel, schliessen, BlattKopf::platz({new KreiselAnsicht(Uhr::system()), fertig}), &zwei.dialog);
    zwei.spalte->addWidget(zwei.kopf);
    zwei.zeigen();

    for (Blatt* b : {&eins, &zwei}) {
        SCOPED_TRACE(b->kopf->titel().toStdString());
        EXPECT_EQ(BlattKopf::versetzt(&b->dialog), std::nullopt);
        EXPECT_EQ(b->kopf->geometry(), QRect(0, 0, 520, BlattKopf::hoehe));
        EXPECT_EQ(b->kopf->abbrechen()->geometry().left(), BlattKopf::einzug);
        EXPECT_EQ(b->kopf->bestaetigen()->geometry().right(), 519 - BlattKopf::einzug);
        EXPECT_NEAR(b->kopf->abbrechen()->geometry().center().y(), (BlattKopf::hoehe - 1) / 2, 1);
        EXPECT_NEAR(b->kopf->bestaetigen()->geometry().center().y(), (BlattKopf::hoehe - 1) / 2, 1);
        // The divider in the head's last row, across its width; the row above is the sheet's.
        const QImage bild = b->kopf->grab().toImage();
        const QRgb linie = bild.pixel(4, BlattKopf::hoehe - 1);
        EXPECT_EQ(b->kopf->trennlinie(), QRect(0, BlattKopf::hoehe - 1, 520, 1));
        EXPECT_EQ(bild.pixel(515, BlattKopf::hoehe - 1), linie);
        EXPECT_NE(bild.pixel(4, BlattKopf::hoehe - 2), linie);
    }
    EXPECT_NEAR(eins.kopf->titelRechteck().center().y(), zwei.kopf->titelRechteck().center().y(), 1);

    // A head in margins of the sheet's own, or below something, is refused with the sheet's name.
    Blatt eingerueckt(QMargins(12, 8, 12, 8));
    eingerueckt.dialog.setObjectName(QStringLiteral("eingerueckt"));
    eingerueckt.kopf = new BlattKopf(QStringLiteral("Preis ändern"), nullptr, nullptr, &eingerueckt.dialog);
    eingerueckt.spalte->addWidget(eingerueckt.kopf);
    eingerueckt.zeigen();
    const auto grund = BlattKopf::versetzt(&eingerueckt.dialog);
    ASSERT_TRUE(grund.has_value());
    EXPECT_TRUE(grund->startsWith(QStringLiteral("eingerueckt"))) << grund->toStdString();
    Blatt darunter;
    darunter.spalte->addWidget(new QLabel(QStringLiteral("Hinweis")));
    darunter.kopf = new BlattKopf(QStringLiteral("Schlagworte"), nullptr, nullptr, &darunter.dialog);
    darunter.spalte->addWidget(darunter.kopf);
    darunter.zeigen();
    EXPECT_TRUE(BlattKopf::versetzt(&darunter.dialog).has_value());

    // The largest text size: the head grows past its height so that its places are not cut.
    darstellung().setzeTextgroesse(Textgroesse::ax5);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GT(zwei.kopf->height(), BlattKopf::hoehe);
    EXPECT_GE(zwei.kopf->bestaetigen()->geometry().top(), 0);
    EXPECT_LT(zwei.kopf->bestaetigen()->geometry().bottom(), zwei.kopf->height() - 1);
    EXPECT_EQ(BlattKopf::versetzt(&zwei.dialog), std::nullopt);
}

// Every sheet's head has the same emphasis, whatever its buttons brought: the confirm place
// semibold, the cancel place regular, the title in the heading font, also a sheet's own label.
TEST_F(BlattTest, SheetHeadGivesEverySheetTheSameEmphasis) {
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    abbrechen->setFont(RivurSchrift::stil(Textstil::text, QFont::Bold));
    auto* sichern = new BlattSichern(QStringLiteral("3 übernehmen"), false, {}, Uhr::system());
    sichern->knopf()->setFont(RivurSchrift::klein());
    auto* titel = new Beschriftung(QStringLiteral("Seiten als Bild"), RivurSchrift::text, RivurFarbe::text);
    BlattKopf kopf(titel, abbrechen, sichern);
    EXPECT_EQ(abbrechen->font().weight(), QFont::Normal);
    EXPECT_EQ(sichern->knopf()->font().weight(), QFont::DemiBold);
    EXPECT_EQ(sichern->knopf()->font().pixelSize(), abbrechen->font().pixelSize());
    EXPECT_EQ(titel->font(), RivurSchrift::ueberschrift());
    // A place built of several widgets: its buttons take the emphasis too; after a change of the
    // text size still.
    auto* zurueck = new QPushButton(QStringLiteral("Zurück"));
    auto* fertig = new QPushButton(QStringLiteral("Fertig"));
    BlattKopf zweiter(QStringLiteral("Profil"), BlattKopf::platz({zurueck}),
                      BlattKopf::platz({new KreiselAnsicht(Uhr::system()), fertig}));
    EXPECT_EQ(fertig->font().weight(), QFont::DemiBold);
    EXPECT_EQ(zurueck->font().weight(), QFont::Normal);
    // A primary action beside the confirmation in the trailing place keeps the body font.
    auto* neu = new QPushButton(QStringLiteral("Neuer Link"));
    auto* fertigDrei = new QPushButton(QStringLiteral("Fertig"));
    BlattKopf::alsNebenaktion(neu);
    BlattKopf dritter(QStringLiteral("Geteilte Links"), nullptr, BlattKopf::platz({neu, fertigDrei}));
    EXPECT_EQ(neu->font().weight(), QFont::Normal);
    EXPECT_EQ(fertigDrei->font().weight(), QFont::DemiBold);
    darstellung().setzeTextgroesse(Textgroesse::ax1);
    QCoreApplication::processEvents();
    EXPECT_EQ(fertig->font(), RivurSchrift::stil(Textstil::text, QFont::DemiBold));
    EXPECT_EQ(titel->font(), RivurSchrift::ueberschrift());
}

TEST_F(BlattTest, SpinnerTurnsOnItsClockAndStandsStillUnderReduceMotion) {
    TestUhr uhr;
    KreiselAnsicht klein(uhr);
    KreiselAnsicht gross(Kreisel::Groesse::gross, uhr);
    EXPECT_EQ(klein.sizeHint(), QSize(16, 16));
    EXPECT_EQ(gross.sizeHint(), QSize(32, 32));
    gross.resize(gross.sizeHint());
    uhr.setzen(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000));
    const int vorher = gross.schritt();
    const QImage bildVorher = gross.grab().toImage();
    uhr.vorstellen(std::chrono::milliseconds(250));
    EXPECT_EQ(gross.schritt(), (vorher + 3) % 12);
    EXPECT_NE(gross.grab().toImage(), bildVorher);
    // Reduce motion: the same picture at any moment.
    darstellung().setzeWenigerBewegung(true);
    const QImage still = gross.grab().toImage();
    uhr.vorstellen(std::chrono::milliseconds(330));
    EXPECT_EQ(gross.schritt(), 0);
    EXPECT_EQ(gross.grab().toImage(), still);
}

// The spinner takes the colour its owner gives it for a backdrop of its own (white on the photo
// viewer's black), and the quiet text colour otherwise; the loading row holds it beside its text.
TEST_F(BlattTest, SpinnerFollowsItsBackdropAndTheLoadingRowShowsIt) {
    TestUhr uhr;
    // The brightest pixel of a spinner over black.
    const auto hellste = [](KreiselAnsicht& k) {
        const QImage b = malenAuf(k, QSize(32, 32), Qt::black);
        int h = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) h = std::max(h, qGray(b.pixel(x, y)));
        return h;
    };
    KreiselAnsicht leise(Kreisel::Groesse::gross, uhr);
    EXPECT_LE(hellste(leise), qGray(RivurFarbe::textLeise.fuer(false).rgb()) + 2);
    KreiselAnsicht aufSchwarz(Kreisel::Groesse::gross, uhr);
    QPalette p = aufSchwarz.palette();
    p.setColor(QPalette::WindowText, Qt::white);
    aufSchwarz.setPalette(p);
    EXPECT_GE(hellste(aufSchwarz), 240);
    // Inside a container whose palette someone set, the spinner keeps its own colour.
    QWidget huelle;
    huelle.setPalette(p);
    auto* innen = new KreiselAnsicht(Kreisel::Groesse::gross, uhr, &huelle);
    EXPECT_LE(hellste(*innen), qGray(RivurFarbe::textLeise.fuer(false).rgb()) + 2);

    std::unique_ptr<QWidget> zeile(ladeZeile(QStringLiteral("Lade …"), uhr));
    zeile->resize(200, 24);
    zeile->show();
    auto* kreisel = zeile->findChild<KreiselAnsicht*>();
    auto* text = zeile->findChild<Beschriftung*>();
    ASSERT_TRUE(kreisel && text);
    EXPECT_EQ(text->text(), QStringLiteral("Lade …"));
    EXPECT_EQ(text->geometry().left() - kreisel->geometry().right() - 1, 8);
    EXPECT_NEAR(kreisel->geometry().center().y(), text->geometry().center().y(), 1);
}

TEST_F(BlattTest, PlaceholderAndProgressBarDrawInTheQuietColours) {
    for (bool d : {false, true}) {
        dunkel(d);
        PlatzhalterAnsicht zeilen(PlatzhalterAnsicht::Art::zeilen, 3, LadePlatzhalter::Bild::rund);
        EXPECT_EQ(zeilen.sizeHint().height(), 3 * PlatzhalterAnsicht::zeilenHoehe);
        zeilen.resize(300, zeilen.sizeHint().height());
        QImage b(zeilen.size(), QImage::Format_ARGB32_Premultiplied);
        b.fill(Qt::transparent);
        zeilen.render(&b, {}, {}, QWidget::RenderFlags());
        // A round spot and bars on every row, nothing between the rows' bars.
        for (int i = 0; i < 3; ++i) {
            const int mitte = i * PlatzhalterAnsicht::zeilenHoehe + PlatzhalterAnsicht::zeilenHoehe / 2;
            EXPECT_GT(qAlpha(b.pixel(20, mitte)), 20) << i;
            EXPECT_GT(qAlpha(b.pixel(100, mitte - 6)), 20) << i;
            EXPECT_EQ(qAlpha(b.pixel(299, mitte)), 0) << i;
        }

        Fortschrittsbalken balken;
        balken.setRange(0, 1000);
        balken.setValue(250);
        balken.resize(200, 6);
        EXPECT_NEAR(balken.gefuellt().width(), 50, 0.5);
        const QImage g = balken.grab().toImage();
        EXPECT_LT(abstand(pixel(g, 20, 3), RivurFarbe::gold.jetzt()), 10);
        EXPECT_LT(abstand(pixel(g, 150, 3), RivurFarbe::feld.jetzt()), 40);
    }
}

}  // namespace

namespace {

// Opens a framed sheet with a text field on a double-click, as the calendar opens "Neuer Termin":
// inside the press that makes the pair, before its release comes.
class DoppelklickFlaeche : public QWidget {
public:
    using QWidget::QWidget;
    QPointer<QDialog> blatt;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override {
        blatt = new QDialog(this);
        blatt->setObjectName(QStringLiteral("blatt"));
        blatt->setAttribute(Qt::WA_DeleteOnClose);
        blatt->setWindowModality(Qt::WindowModal);
        auto* feld = new QLineEdit(blatt);
        feld->setObjectName(QStringLiteral("feld"));
        (new QVBoxLayout(blatt))->addWidget(feld);
        BlattRahmen::anbringen(blatt);
        blatt->open();
    }
};

}  // namespace

// A sheet opened by a double-click is the active window with the keyboard in its field once the
// pair's release came, and Escape closes it at once; so does one opened by a shortcut or a
// click elsewhere, which the window under it takes back.
TEST_F(BlattTest, BlattVomDoppelklickHatDieTastatur) {
    QWidget fenster;
    fenster.resize(800, 600);
    auto* flaeche = new DoppelklickFlaeche(&fenster);
    flaeche->setGeometry(0, 0, 800, 600);
    auto* anderes = new QLineEdit(&fenster);
    anderes->setGeometry(10, 10, 200, 30);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    fenster.activateWindow();
    anderes->setFocus();
    ASSERT_TRUE(bis([&] { return QApplication::activeWindow() == &fenster; }));
    QTest::mouseDClick(fenster.windowHandle(), Qt::LeftButton, {}, QPoint(400, 300));
    ASSERT_TRUE(flaeche->blatt);
    const QPointer<QDialog> blatt = flaeche->blatt;
    ASSERT_TRUE(bis([&] { return QApplication::activeWindow() == blatt; }));
    auto* feld = blatt->findChild<QLineEdit*>(QStringLiteral("feld"));
    EXPECT_TRUE(bis([&] { return QApplication::focusWidget() == feld; }));
    // Typed into the window that has the keyboard, as a user types.
    for (const char c : QByteArray("Besichtigung")) QTest::keyClick(QApplication::focusWindow(), c);
    EXPECT_EQ(feld->text(), QStringLiteral("Besichtigung"));
    EXPECT_TRUE(anderes->text().isEmpty());
    QTest::keyClick(QApplication::focusWindow(), Qt::Key_Escape);
    EXPECT_TRUE(bis([&] { return !blatt; }));
}
