// The kit's own pieces, each in a sheet over the running application: the spinner small and
// large with the redacted placeholders and the progress bar, the question sheet in its normal
// and its destructive form, the sheet frame with a sheet opened over it and with a sheet taller
// than the window, the table with a selected row and empty, the popover, the working-state
// button in its states, every symbol of the symbol table, Qt's own file and print dialogs
// with their German labels, and the button looks, fields, date field (its calendar open too),
// weights and segmented picker side by side; the kit's menu opened at the window's right edge,
// a drop-down's open list and a tooltip.
#include "Rundgang.h"

#include "AppZugang.h"
#include "RundgangUhr.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Datumsfeld.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Kalenderblatt.h"
#include "design/Knopf.h"
#include "design/Knopfname.h"
#include "design/Fortschritt.h"
#include "design/Platzhalter.h"
#include "design/Scheibenknopf.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "design/Tabelle.h"
#include "design/Werkzeugknopf.h"
#include "design/Zustandsknopf.h"
#include "modell/Dialoge.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QToolTip>
#include <QVBoxLayout>

#include <array>

namespace {

using R = Dialoge::Knopf::Rolle;

// A modal sheet that ends itself when it closes, laid out as every sheet: its head flush at the
// top (`kopfSetzen`), its content in a column below (`spalteVon`).
QDialog* neuesBlatt(QWidget* ueber, const QString& name) {
    // The sheet opens empty, and callers depend on its build: an outer column whose last item is
    // the content column. The parent passed in decides what the sheet covers and blocks, since
    // window modality works along the parent chain.
    auto* blatt = new QDialog(ueber);
    blatt->setObjectName(name);
    // Closing also deletes the sheet, through accept() and reject() too. No caller may keep the
    // pointer past that; the close buttons' lambdas capture it because they run while the sheet is
    // still there.
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->setWindowModality(Qt::WindowModal);
    // The outer column has neither margin nor spacing, so a head inserted later reaches the
    // sheet's edges. The margins belong to the inner column, which also takes the spare height
    // through its stretch of 1.
    auto* saeule = new QVBoxLayout(blatt);
    saeule->setContentsMargins(0, 0, 0, 0);
    saeule->setSpacing(0);
    auto* spalte = new QVBoxLayout;
    spalte->setContentsMargins(16, 8, 16, 16);
    saeule->addLayout(spalte, 1);
    return blatt;
}

// Takes the last item of the outer column, so it works before and after the head is inserted: with
// the column alone it reads index 0, with a head above it index 1. A further item appended to the
// outer layout would break this, as the cast goes unchecked.
QVBoxLayout* spalteVon(QDialog* blatt) {
    return static_cast<QVBoxLayout*>(blatt->layout()->itemAt(blatt->layout()->count() - 1)->layout());
}

// Inserting at index 0 rather than appending keeps the content column last, which is where
// spalteVon looks for it. The cast holds for sheets made by neuesBlatt, whose layout is a
// QVBoxLayout.
void kopfSetzen(QDialog* blatt, BlattKopf* kopf) { static_cast<QVBoxLayout*>(blatt->layout())->insertWidget(0, kopf); }

// A sheet of the kit over the main window: the sheet head with "Fertig" at the confirm place.
QDialog* kitBlatt(Rundgang& r, const QString& name, const QString& titel, QSize groesse) {
    // The name given here is more than a label: the steps built in kitSchritte wait for an object
    // name to become visible, and for most plain sheets it is this one.
    auto* blatt = neuesBlatt(&r.app().fenster(), name);
    auto* fertig = new BlattSchliessen(QStringLiteral("Fertig"), [blatt] { blatt->accept(); });
    kopfSetzen(blatt, new BlattKopf(titel, nullptr, fertig, blatt));
    const QSize fenster = r.app().fenster().size();
    // The wanted size is an upper bound. The sheet stays at least 40 pixels smaller than the
    // window in each direction, so a wish of 560 by 600 over a window of 1000 by 600 gives 560 by
    // 560. A caller can ask for far too much on purpose to get the widest sheet that fits, as
    // menueZeigen does.
    blatt->resize(std::min(groesse.width(), fenster.width() - 40), std::min(groesse.height(), fenster.height() - 40));
    return blatt;
}

// Gives the sections of a sheet one common heading look. The caller still has to add the returned
// label to a layout; the parent only settles who deletes it.
QWidget* titelZeile(const QString& text, QWidget* eltern) {
    return new Beschriftung(Beschriftung::gross(text), RivurSchrift::fussnote, RivurFarbe::textLeise, eltern);
}

void ladenZeigen(Rundgang& r) {
    QDialog* blatt = kitBlatt(r, QStringLiteral("kitLaden"), QStringLiteral("Laden"), QSize(560, 600));
    auto* spalte = spalteVon(blatt);
    spalte->addWidget(titelZeile(QStringLiteral("Kreisel klein und groß"), blatt));
    auto* kreisel = new QHBoxLayout;
    kreisel->setSpacing(24);
    // Both spinners are driven by the tour's clock from r.uhr() and not by one of their own, as
    // are the other pieces here that take a clock.
    kreisel->addWidget(new KreiselAnsicht(Kreisel::Groesse::klein, r.uhr(), blatt));
    kreisel->addWidget(new KreiselAnsicht(Kreisel::Groesse::gross, r.uhr(), blatt));
    kreisel->addStretch(1);
    spalte->addLayout(kreisel);
    spalte->addWidget(titelZeile(QStringLiteral("Zeilen, die noch laden"), blatt));
    spalte->addWidget(new PlatzhalterAnsicht(PlatzhalterAnsicht::Art::zeilen, 3, LadePlatzhalter::Bild::rund, blatt));
    spalte->addWidget(titelZeile(QStringLiteral("Karte, die noch lädt"), blatt));
    spalte->addWidget(new PlatzhalterAnsicht(PlatzhalterAnsicht::Art::karte, 3, LadePlatzhalter::Bild::keins, blatt));
    spalte->addWidget(titelZeile(QStringLiteral("Fortschritt"), blatt));
    auto* balken = new Fortschrittsbalken(blatt);
    // A half-way value makes the text and the filled part visible together: 5 in a range of 0 to
    // 12 is written as "5 von 12", because %v stands for the value and %m for the maximum.
    balken->setRange(0, 12);
    balken->setValue(5);
    balken->setFormat(QStringLiteral("%v von %m"));
    balken->setTextVisible(true);
    spalte->addWidget(balken);
    // The trailing stretch takes up the height left over, so the pieces keep their own height at
    // the top instead of being pulled apart.
    spalte->addStretch(1);
    blatt->open();
}

// The question's three forms. They share the object name kitFrage, so the steps for them wait for
// the same name and differ in what frageZeigen puts into the question.
enum class FrageArt { normal, zerstoerend, ohneText };

void frageZeigen(FrageArt art) {
    // The function takes no Rundgang, so it looks for the main window among the top-level widgets.
    // The loop does not stop at a hit: with several visible main windows the last one listed wins,
    // and with none the pointer stays null and is passed on as it is.
    QWidget* fenster = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) fenster = w;
    Dialoge::Frage f;
    // There is no default branch, so a new FrageArt needs its own case; without one the question
    // would go out empty.
    switch (art) {
    case FrageArt::zerstoerend:
        // The closing string repeats the id of one of the buttons above it. In the two destructive
        // forms that is "abbrechen", in the normal form "anhaengen"; when an id is renamed, both
        // places have to change together.
        f = {QStringLiteral("kitFrage"),
             QStringLiteral("Termin löschen?"),
             QStringLiteral("Das lässt sich nicht rückgängig machen."),
             {{QStringLiteral("loeschen"), QStringLiteral("Löschen"), R::zerstoerend},
              {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}},
             QStringLiteral("abbrechen")};
        break;
    case FrageArt::normal:
        f = {QStringLiteral("kitFrage"),
             QStringLiteral("Text einsetzen"),
             QStringLiteral("Im Feld steht schon Text. Soll der Baustein ihn ersetzen oder angehängt werden?"),
             {{QStringLiteral("anhaengen"), QStringLiteral("Anhängen"), R::annehmen},
              {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}},
             QStringLiteral("anhaengen")};
        break;
    case FrageArt::ohneText:
        // Only a title: the buttons follow it at once.
        f = {QStringLiteral("kitFrage"),
             QStringLiteral("Auf diesem Gerät abmelden?"),
             QString(),
             {{QStringLiteral("abmelden"), QStringLiteral("Abmelden"), R::zerstoerend},
              {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}},
             QStringLiteral("abbrechen")};
        break;
    }
    // The answer is dropped: the callback does nothing with the id it receives, so pressing
    // "Löschen" or "Abmelden" in this question has no effect on any data here.
    Dialoge::fragen(fenster, f, [](const QString&) {});
}

void verschachteltZeigen(Rundgang& r) {
    // Built from neuesBlatt directly, because this sheet has a cancel button and a save button in
    // its head where kitBlatt would put a single "Fertig".
    auto* blatt = neuesBlatt(&r.app().fenster(), QStringLiteral("kitBlatt"));
    auto* spalte = spalteVon(blatt);
    auto* abbrechen = new BlattSchliessen(QStringLiteral("Abbrechen"), [blatt] { blatt->reject(); });
    // The flag after the title differs between the two sheets: false here for a button at rest,
    // true on the inner sheet for one shown at work. The action is empty in both, so pressing
    // saves nothing.
    auto* sichern = new BlattSichern(
        QStringLiteral("Sichern"), false, [] {}, r.uhr());
    kopfSetzen(blatt, new BlattKopf(QStringLiteral("Preis ändern"), abbrechen, sichern, blatt));
    spalte->addWidget(new Beschriftung(QStringLiteral("Der neue Preis gilt für alle gewählten Objekte."),
                                       RivurSchrift::klein, RivurFarbe::textLeise, blatt));
    spalte->addStretch(1);
    blatt->resize(520, 420);
    // open() returns at once, which lets the function go on and put the second sheet on top. A
    // blocking exec() would hold it here until the first sheet had closed.
    blatt->open();

    // The parent is the first sheet and not the main window. That makes the inner sheet modal over
    // the outer one and ties its lifetime to it: deleting the outer sheet deletes the inner one
    // too.
    auto* innen = neuesBlatt(blatt, QStringLiteral("kitBlattInnen"));
    auto* l = spalteVon(innen);
    auto* zurueck = new BlattSchliessen(QStringLiteral("Zurück"), [innen] { innen->reject(); });
    auto* arbeitet = new BlattSichern(
        QStringLiteral("Übernehmen"), true, [] {}, r.uhr());
    kopfSetzen(innen, new BlattKopf(QStringLiteral("Objekte wählen"), zurueck, arbeitet, innen));
    l->addWidget(new PlatzhalterAnsicht(PlatzhalterAnsicht::Art::zeilen, 4, LadePlatzhalter::Bild::eckig, innen));
    l->addStretch(1);
    // Smaller than the outer sheet's 520 by 420, so that part of the sheet beneath remains in view
    // around it.
    innen->resize(360, 300);
    innen->open();
}

// A sheet that asks for more height than the window has: the frame keeps it inside the window
// below the menu bar, its head in view and its content scrolling.
void hohesBlattZeigen(Rundgang& r) {
    // kitBlatt would not do here: it cuts the size down to the window less 40 pixels, and then
    // nothing would be left for the sheet frame to limit.
    auto* blatt = neuesBlatt(&r.app().fenster(), QStringLiteral("kitHohesBlatt"));
    auto* spalte = spalteVon(blatt);
    auto* abbrechen = new BlattSchliessen(QStringLiteral("Abbrechen"), [blatt] { blatt->reject(); });
    auto* sichern = new BlattSichern(
        QStringLiteral("Speichern"), false, [] {}, r.uhr());
    kopfSetzen(blatt, new BlattKopf(QStringLiteral("Hohes Blatt"), abbrechen, sichern, blatt));
    auto* rolle = new QScrollArea(blatt);
    rolle->setObjectName(QStringLiteral("kitHohesBlattRolle"));
    rolle->setFrameShape(QFrame::NoFrame);
    // With a resizable widget the content follows the width of the viewport, so the fields fill
    // the sheet's width and scrolling is left to the height.
    rolle->setWidgetResizable(true);
    // Created without a parent, since setWidget below hands it over to the scroll area, which then
    // owns and deletes it.
    auto* inhalt = new QWidget;
    auto* l = new QVBoxLayout(inhalt);
    // Twenty-four pairs of heading and field give the content its height. The number has no other
    // meaning, but far fewer rows might fit without scrolling.
    for (int i = 1; i <= 24; ++i) {
        l->addWidget(titelZeile(QStringLiteral("Feld %1").arg(i), inhalt));
        auto* feld = new QLineEdit(inhalt);
        feld->setPlaceholderText(QStringLiteral("Eingabe"));
        l->addWidget(feld);
    }
    // Set after the layout has been installed and filled. QScrollArea expects a widget's layout to
    // be in place before setWidget, otherwise the widget may not show.
    rolle->setWidget(inhalt);
    spalte->addWidget(rolle, 1);
    blatt->setMinimumSize(520, 600);
    // The height of 1100 is the request that is meant to exceed the window. On a window taller
    // than that the sheet would simply fit and the step would no longer show the limit.
    blatt->resize(560, 1100);
    blatt->open();
}

// Rows of the kit's table: one selected, sorted by the first column, prices trailing; below it a
// table without rows, its header kept over the empty state.
void tabelleZeigen(Rundgang& r) {
    QDialog* blatt = kitBlatt(r, QStringLiteral("kitTabelle"), QStringLiteral("Tabelle"), QSize(720, 560));
    auto* spalte = spalteVon(blatt);
    // Builds the model for both tables, with the row count as the one difference. The sheet is the
    // models' parent because a view does not take ownership in setModel; they go when the sheet
    // goes.
    const auto modellBauen = [blatt](int zeilen) {
        // With zero rows the model still has four columns, so the empty table keeps its full
        // header while the loop below does not run at all.
        auto* m = new QStandardItemModel(zeilen, 4, blatt);
        m->setHorizontalHeaderLabels(
            {QStringLiteral("Objekt"), QStringLiteral("Ort"), QStringLiteral("Preis"), QStringLiteral("Stand")});
        // The header has its own alignment, separate from that of the cells. Both are set to the
        // right, so that the title "Preis" stands over the end of the numbers.
        m->setHeaderData(2, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
        const QStringList objekte{QStringLiteral("Wohnung am See"), QStringLiteral("Stadthaus am Lech"),
                                  QStringLiteral("Bürofläche im Gewerbepark"), QStringLiteral("Baugrundstück")};
        const QStringList orte{QStringLiteral("88131 Lindau"), QStringLiteral("87629 Füssen"),
                               QStringLiteral("87437 Kempten"), QStringLiteral("87527 Sonthofen")};
        const QStringList preise{QStringLiteral("720.000 €"), QStringLiteral("1.120.000 €"),
                                 QStringLiteral("2.150 € / Monat"), QStringLiteral("310.000 €")};
        for (int i = 0; i < zeilen; ++i) {
            // The modulo lets a row count above four repeat the samples instead of reading past
            // the lists: a row with index 4 would show "Wohnung am See" again.
            m->setItem(i, 0, new QStandardItem(objekte[i % 4]));
            m->setItem(i, 1, new QStandardItem(orte[i % 4]));
            auto* preis = new QStandardItem(preise[i % 4]);
            preis->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m->setItem(i, 2, preis);
            // The state alternates with the row index: rows 0 and 2 are "Online", rows 1 and 3 are
            // "Entwurf".
            m->setItem(i, 3, new QStandardItem(i % 2 ? QStringLiteral("Entwurf") : QStringLiteral("Online")));
        }
        return m;
    };
    // One pair for each of the model's four columns, in column order. The two tables use the same
    // list so that their columns are set up alike; adding a column to the model means adding a
    // pair here.
    const QList<Tabelle::Spalte> breiten{{180, 240}, {110, 140}, {110, 130}, {80, 100}};
    auto* voll = new Tabelle(blatt);
    voll->setObjectName(QStringLiteral("kitTabelleVoll"));
    voll->setModel(modellBauen(4));
    voll->setzeSpalten(breiten, 0);
    voll->kopf()->setSortIndicatorShown(true);
    voll->kopf()->setSortIndicator(0, Qt::AscendingOrder);
    voll->verticalHeader()->setDefaultSectionSize(30);
    // Has to come after setModel, which gives the view a new selection model and would lose an
    // earlier choice. The index counts from zero, so "Stadthaus am Lech" is the chosen row.
    voll->selectRow(1);
    spalte->addWidget(voll, 1);
    spalte->addWidget(titelZeile(QStringLiteral("Ohne Zeilen"), blatt));
    auto* leer = new Tabelle(blatt);
    leer->setObjectName(QStringLiteral("kitTabelleLeer"));
    leer->setModel(modellBauen(0));
    leer->setzeSpalten(breiten, 0);
    // The hint has the table as its parent and is handed to it as an overlay; it is not a row, so
    // the model stays truly empty.
    auto* hinweis =
        new Beschriftung(QStringLiteral("Noch keine Objekte"), RivurSchrift::ueberschrift, RivurFarbe::text, leer);
    hinweis->setAlignment(Qt::AlignCenter);
    leer->setzeUeberlage(hinweis);
    spalte->addWidget(leer, 1);
    blatt->open();
}

// Qt's file dialog to save, with the German translation's labels; the print dialog likewise.
void dateiDialogZeigen(Rundgang& r) {
    // The proposed path joins the user's generic data folder and a fixed file name. The callback
    // ignores the path that comes back, so confirming the dialog writes no file from here.
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    Dialoge::speichernUnter(&r.app().fenster(), QStringLiteral("Exposé sichern"),
                            QDir(ordner).filePath(QStringLiteral("Exposé.pdf")),
                            {{QStringLiteral("PDF-Dokument"), {QStringLiteral("*.pdf")}}}, [](const QString&) {});
}

void druckDialogZeigen(Rundgang& r) {
    // The callback leaves the printer untouched, so nothing is drawn for printing here. The dialog
    // itself is what the step shows.
    Dialoge::drucken(&r.app().fenster(), QStringLiteral("Exposé drucken"), [](QPrinter&) {});
}

void popoverZeigen(Rundgang& r) {
    QWidget* anker = r.finden(QStringLiteral("glockeKnopf"));
    // Without the bell there is nothing to hang the popover on. The function then opens nothing
    // and reports nothing; it shows in the step never becoming ready, because no kitPopover
    // appears.
    if (!anker) return;
    auto* p = new Popover(anker);
    p->setObjectName(QStringLiteral("kitPopover"));
    // The popover is made anew for each showing, so it deletes itself on closing instead of
    // gathering under the bell.
    p->setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(16, 12, 16, 16);
    l->addWidget(new Beschriftung(QStringLiteral("Mitteilungen"), RivurSchrift::ueberschrift, RivurFarbe::text, p));
    l->addWidget(new Beschriftung(QStringLiteral("Neue Anfragen und Termine erscheinen hier."), RivurSchrift::klein,
                                  RivurFarbe::textLeise, p));
    l->addStretch(1);
    p->zeigenUnter(anker, QSize(300, 150));
}

void knoepfeZeigen(Rundgang& r) {
    QDialog* blatt =
        kitBlatt(r, QStringLiteral("kitKnoepfe"), QStringLiteral("Knöpfe mit Arbeitsstand"), QSize(480, 420));
    auto* spalte = spalteVon(blatt);
    // Each name becomes the end of the button's object name, as in "kitKnopf-arbeitet", while the
    // state carries the text that goes with it. A new state is added to this list alone.
    const QList<std::pair<QString, Knopfzustand>> faelle{
        {QStringLiteral("bereit"), Knopfzustand::bereit()},
        {QStringLiteral("arbeitet"), Knopfzustand::arbeitet(QStringLiteral("Wird gesendet …"))},
        {QStringLiteral("fertig"), Knopfzustand::fertig(QStringLiteral("Gesendet"))},
        {QStringLiteral("fehler"), Knopfzustand::fehler(QStringLiteral("Nicht gesendet"))}};
    for (const auto& [name, zustand] : faelle) {
        // Each button starts in the ready state with the same title and is then moved to its state
        // by setzeZustand, so the state is reached by a change rather than at construction. The
        // empty braces leave it without an action.
        auto* k = new Zustandsknopf(QStringLiteral("Senden"), Knopfzustand::bereit(), {}, r.uhr(), blatt);
        k->setObjectName(QStringLiteral("kitKnopf-") + name);
        k->setzeZustand(zustand);
        spalte->addWidget(k);
    }
    spalte->addStretch(1);
    blatt->open();
}

// The kit's buttons, fields and weights side by side: the button looks (bordered, prominent,
// destructive, the send and stop disc), the text field, the date field, a growing field, a form
// row, the four weights, the segmented picker with long titles and the loading row.
void knoepfeUndFelderZeigen(Rundgang& r, bool kalender) {
    QDialog* blatt =
        kitBlatt(r, QStringLiteral("kitKnoepfeFelder"), QStringLiteral("Knöpfe, Felder, Schrift"), QSize(760, 720));
    auto* spalte = spalteVon(blatt);
    // The content goes into a scroll area because kitBlatt may make the sheet lower than the 720
    // pixels asked for; the pieces then scroll instead of being squeezed.
    auto* rolle = new QScrollArea(blatt);
    rolle->setObjectName(QStringLiteral("kitKnoepfeFelderRolle"));
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    auto* innen = new QWidget(rolle);
    auto* l = new QVBoxLayout(innen);
    l->setContentsMargins(0, 0, 8, 0);
    l->setSpacing(10);
    rolle->setWidget(innen);
    spalte->addWidget(rolle, 1);

    l->addWidget(titelZeile(QStringLiteral("Knöpfe"), innen));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    // Makes a plain QPushButton, gives it the look and appends it to the row, so the order of the
    // calls is the order on screen. The captures are references to locals, which is sound because
    // the lambda is not kept beyond this function.
    const auto knopf = [&](const QString& text, KnopfArt art, const QString& name) {
        auto* k = new QPushButton(text, innen);
        k->setObjectName(name);
        knopfStil(k, art);
        knoepfe->addWidget(k);
    };
    knopf(QStringLiteral("Angaben anpassen"), KnopfArt::umrandet, QStringLiteral("kitUmrandet"));
    knopf(QStringLiteral("Verbinden"), KnopfArt::umrandetBetont, QStringLiteral("kitBetont"));
    knopf(QStringLiteral("Löschen"), KnopfArt::zerstoerend, QStringLiteral("kitZerstoerend"));
    auto* senden = new Scheibenknopf(QStringLiteral("arrow.up"), 16, r.uhr(), innen);
    senden->setObjectName(QStringLiteral("kitSenden"));
    knopfBenennen(senden, QStringLiteral("Senden"));
    knoepfe->addWidget(senden);
    auto* leer = new Scheibenknopf(QStringLiteral("arrow.up"), 16, r.uhr(), innen);
    // The send disc with nothing to send: paleness and being disabled are two separate settings,
    // and both are made here.
    leer->setzeBlass(true);
    leer->setEnabled(false);
    knopfBenennen(leer, QStringLiteral("Senden"));
    knoepfe->addWidget(leer);
    auto* stopp = new Scheibenknopf(QStringLiteral("stop.fill"), 13, r.uhr(), innen);
    knopfBenennen(stopp, QStringLiteral("Antwort anhalten"));
    knoepfe->addWidget(stopp);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    // Made apart from the row above because the lambda there builds plain push buttons; here the
    // destructive look is put on a button with working states.
    auto* loeschen = new Zustandsknopf(QStringLiteral("Noch einmal"), Knopfzustand::bereit(), {}, r.uhr(), innen);
    loeschen->setObjectName(QStringLiteral("kitZerstoerendHaupt"));
    knopfStil(loeschen, KnopfArt::zerstoerend);
    l->addWidget(loeschen);

    l->addWidget(titelZeile(QStringLiteral("Felder"), innen));
    auto* karte = new Karte(16, 16, innen);
    auto* form = new QFormLayout(karte);
    auto* name = new QLineEdit(QStringLiteral("Familie Reindl"), karte);
    form->addRow(QStringLiteral("Name"), name);
    auto* leerFeld = new QLineEdit(karte);
    platzhalter(leerFeld, QStringLiteral("https://"));
    form->addRow(QStringLiteral("Link"), leerFeld);
    auto* tag = new Datumsfeld(karte);
    tag->setObjectName(QStringLiteral("kitDatum"));
    // The dates are fixed, so the fields read the same in each run. The calendar's own "today" is
    // set separately from the tour's clock and need not fall on this day.
    tag->setDate(QDate(2026, 3, 14));
    // Today by the tour's clock, in the month shown.
    if (auto* blatt = qobject_cast<Kalenderblatt*>(tag->calendarWidget())) blatt->setzeHeute(r.uhr().jetzt().date());
    form->addRow(QStringLiteral("Am"), tag);
    auto* zeit = new Datumsfeld(Datumsfeld::Art::tagUndZeit, karte);
    zeit->setDateTime(QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
    form->addRow(QStringLiteral("Beginn"), zeit);
    auto* wunsch = new QPlainTextEdit(karte);
    wunsch->setPlaceholderText(QStringLiteral("Eigener Wunsch, eine Zeile"));
    wachsendeZeilen(wunsch, 1, 4);
    form->addRow(QStringLiteral("Wunsch"), wunsch);
    // Comes after the last addRow, so the form handed over already contains each of its rows.
    formZeilenAusrichten(form);
    l->addWidget(karte);

    l->addWidget(titelZeile(QStringLiteral("Schriftschnitte"), innen));
    for (const auto& [gewicht, name] :
         {std::pair{QFont::Normal, QStringLiteral("Regular")}, std::pair{QFont::Medium, QStringLiteral("Medium")},
          std::pair{QFont::DemiBold, QStringLiteral("Semibold")}, std::pair{QFont::Bold, QStringLiteral("Bold")}}) {
        // The lambda keeps its own copy of the weight, because the label may call it after this
        // turn of the loop has ended. It hands over a way to build the font rather than a finished
        // font.
        const QFont::Weight w = gewicht;
        l->addWidget(new Beschriftung(
            name + QStringLiteral(": Übersicht 2 Anfragen, Ärger"),
            [w] { return RivurSchrift::stil(Textstil::text, w); }, RivurFarbe::text, innen));
    }

    l->addWidget(titelZeile(QStringLiteral("Auswahl mit langen Titeln"), innen));
    // Each entry pairs a key with its title; the 1 after the list is the key of the entry chosen
    // at the start, not a position counted from zero.
    auto* pille = new AuswahlPille({{1, QStringLiteral("Berufserfahrung")},
                                    {2, QStringLiteral("Ausbildung")},
                                    {3, QStringLiteral("Zertifizierung")},
                                    {4, QStringLiteral("Mitgliedschaft")},
                                    {5, QStringLiteral("Auszeichnung")}},
                                   1, r.uhr(), innen);
    l->addWidget(pille);

    l->addWidget(titelZeile(QStringLiteral("Lädt"), innen));
    l->addWidget(ladeZeile(QStringLiteral("Lade \u2026"), r.uhr(), innen));
    l->addStretch(1);
    blatt->open();
    // Follows open(), as the calendar hangs from a field that must already be on screen. The field
    // is found by its object name, so the name set above and the one here have to agree.
    if (kalender) r.kalenderOeffnen(QStringLiteral("kitDatum"));
}

// An impossible date typed into the kit's date field and the field left: the old date stays, the
// sentence stands under the field.
void datumAbgelehntZeigen(Rundgang& r) {
    // Reuses the sheet with the fields and leaves its calendar closed, since an open popup would
    // take the keyboard focus away from the field.
    knoepfeUndFelderZeigen(r, false);
    auto* feld = r.finden<Datumsfeld>(QStringLiteral("kitDatum"));
    if (!feld) return;
    feld->setFocus();
    // Typed as single key presses and not set through the field's interface, because setDate with
    // an invalid date would not pass through the handling of typed text that this step shows.
    for (const QChar c : QStringLiteral("31.02.2026")) {
        // Works out the key code from the character: "3" has the digit value 3 and gives Key_0 +
        // 3, which is Key_3, and the dot gives Key_Period. The text may hold digits and dots only,
        // as digitValue() is -1 for other characters.
        const int taste = c == u'.' ? int(Qt::Key_Period) : int(Qt::Key_0) + c.digitValue();
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, QString(c));
        // sendEvent delivers at once and returns when the field has handled the key, so the event
        // can live on the stack. Posting it would need one allocated on the heap.
        QCoreApplication::sendEvent(feld, &druck);
    }
    // The field is told that it lost the focus by Tab, without the focus really moving on. This
    // gives it the moment of being left, in which the typed date is judged.
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(feld, &weg);
}

// Every symbol with its name, in a grid.
class SymbolTafel : public QWidget {
public:
    // Keeps its own sorted copy of the symbol names. The painting and the height both go by this
    // list, so it must not change afterwards without a new layout and repaint.
    explicit SymbolTafel(QWidget* eltern) : QWidget(eltern), m_namen(Symbole::namen()) {
        std::sort(m_namen.begin(), m_namen.end());
        setFont(RivurSchrift::stil(Textstil::beschriftung2));
    }
    static constexpr int zelleBreite = 150, zelleHoehe = 30;
    // At least one column even when the widget is narrower than a cell, since the result is used
    // as a divisor in paintEvent: a width of 100 gives 1, a width of 900 gives 6.
    int spalten() const { return std::max(1, width() / zelleBreite); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override {
        const int s = std::max(1, breite / zelleBreite);
        // Rounds the number of rows up so that a part-filled last row gets its height. Twenty
        // names at a width of 900 make 6 columns and (20 + 5) / 6 = 4 rows, thus 120 pixels; with
        // no names the height is 0.
        return int((m_namen.size() + s - 1) / s) * zelleHoehe;
    }
    QSize sizeHint() const override { return {6 * zelleBreite, heightForWidth(6 * zelleBreite)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int s = spalten();
        const QFontMetrics fm(font());
        for (qsizetype i = 0; i < m_namen.size(); ++i) {
            // Fills the grid row by row with the same division that heightForWidth counts with.
            // With 6 columns the name at index 8 lands in column 2 of row 1, at x = 300 and y =
            // 30.
            const QRect zelle(int(i % s) * zelleBreite, int(i / s) * zelleHoehe, zelleBreite, zelleHoehe);
            // The symbol is 20 pixels high in a cell of 30, so an offset of 5 centres it. The
            // colour is asked for on each paint and is not stored.
            Symbole::malen(p, QRectF(zelle.left() + 2, zelle.top() + 5, 20, 20), m_namen[i], RivurFarbe::text.jetzt());
            p.setPen(RivurFarbe::textLeise.jetzt());
            // The text runs from 28 pixels after the cell's left edge to 4 before its right one,
            // which leaves 118 of 150 pixels; the elision below uses the same figure as width
            // minus 32. Cutting in the middle keeps the start and the end of a long name readable.
            p.drawText(zelle.adjusted(28, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(m_namen[i], Qt::ElideMiddle, zelle.width() - 32));
        }
    }

private:
    QStringList m_namen;
};

void symboleZeigen(Rundgang& r) {
    QDialog* blatt = kitBlatt(r, QStringLiteral("kitSymbole"), QStringLiteral("Symbole"), QSize(1200, 780));
    auto* rolle = new QScrollArea(blatt);
    rolle->setObjectName(QStringLiteral("kitSymboleRolle"));
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    // The scroll area takes ownership of the grid through setWidget, so no pointer to it is kept.
    rolle->setWidget(new SymbolTafel(rolle));
    spalteVon(blatt)->addWidget(rolle);
    blatt->open();
}

// A row's state as a dot before its text, as the listings table draws it.
class StandZelle : public TabellenZelle {
public:
    using TabellenZelle::TabellenZelle;
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The state column is fixed at index 2, as in the model of auswahlZeigen. The table in
        // tabelleZeigen has its state at index 3 and its price at 2, so this delegate would put
        // the dot before the wrong text there.
        if (index.column() != 2) {
            TabellenZelle::paint(maler, option, index);
            return;
        }
        const QString text = index.data().toString();
        // The colour is chosen by the shown text, so renaming a state changes its dot as well.
        // Whatever is neither "Online" nor "Off-Market" gets the neutral colour, among it
        // "Entwurf" and an empty cell.
        const Farbe& farbe = text == QStringLiteral("Online")       ? RivurFarbe::erfolg
                             : text == QStringLiteral("Off-Market") ? RivurFarbe::gold
                                                                    : RivurFarbe::neutral;
        // The view paints its cells with one shared painter. Without save and restore, the missing
        // pen, the brush and the smoothing would carry over into what is painted next.
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        // A dot 7 pixels across, set half its height above the cell's centre line. In a row 34
        // high that starts at 0 the centre is 16, and the dot reaches from 12.5 to 19.5.
        const QRectF punkt(option.rect.left() + TabellenKopf::rand, option.rect.center().y() - 3.5, 7, 7);
        maler->setPen(Qt::NoPen);
        maler->setBrush(farbe.jetzt());
        maler->drawEllipse(punkt);
        maler->restore();
        QStyleOptionViewItem rest = option;
        // The margin is added for the dot and taken off again here, so the text's cell moves by
        // the dot's 7 pixels plus a gap of 8: a cell starting at 200 continues at 215. The change
        // is made on a copy, as the option comes in as const.
        rest.rect.setLeft(int(punkt.right()) + 8 - TabellenKopf::rand);
        TabellenZelle::paint(maler, rest, index);
    }
};

// The selection of a table and of lists: a table with two chosen rows (a draft's grey dot among
// them), a plain list and a list of two-line rows, each with a chosen row.
void auswahlZeigen(Rundgang& r) {
    QDialog* blatt = kitBlatt(r, QStringLiteral("kitAuswahl"), QStringLiteral("Auswahl"), QSize(720, 600));
    auto* spalte = spalteVon(blatt);
    spalte->addWidget(titelZeile(QStringLiteral("Tabelle"), blatt));
    auto* m = new QStandardItemModel(4, 4, blatt);
    m->setHorizontalHeaderLabels(
        {QStringLiteral("Objekt"), QStringLiteral("Ort"), QStringLiteral("Stand"), QStringLiteral("Wiedervorlage")});
    const QStringList objekte{QStringLiteral("Wohnung am See"), QStringLiteral("Stadthaus am Lech"),
                              QStringLiteral("Baugrundstück"), QStringLiteral("Bürofläche im Gewerbepark")};
    const QStringList orte{QStringLiteral("88131 Lindau"), QStringLiteral("87629 Füssen"),
                           QStringLiteral("87527 Sonthofen"), QStringLiteral("87437 Kempten")};
    // Holds each of the three dot colours, and "Entwurf" twice, so that one draft is shown chosen
    // and the other not.
    const QStringList staende{QStringLiteral("Online"), QStringLiteral("Entwurf"), QStringLiteral("Off-Market"),
                              QStringLiteral("Entwurf")};
    for (int i = 0; i < 4; ++i) {
        m->setItem(i, 0, new QStandardItem(objekte[i]));
        m->setItem(i, 1, new QStandardItem(orte[i]));
        m->setItem(i, 2, new QStandardItem(staende[i]));
        m->setItem(i, 3, new QStandardItem(i % 2 ? QStringLiteral("fällig") : QStringLiteral("–")));
    }
    auto* tabelle = new Tabelle(blatt);
    tabelle->setObjectName(QStringLiteral("kitAuswahlTabelle"));
    // The table is given as parent because setItemDelegate does not take ownership of the
    // delegate.
    tabelle->setItemDelegate(new StandZelle(tabelle));
    tabelle->setModel(m);
    tabelle->setzeSpalten({{180, 240}, {110, 140}, {100, 120}, {90, 110}}, 0);
    tabelle->verticalHeader()->setDefaultSectionSize(34);
    // Must come before the two selectRow calls. With single selection the second call would
    // replace the first; this way rows 1 and 2 are both chosen, a draft and an "Off-Market" entry.
    tabelle->setSelectionMode(QAbstractItemView::MultiSelection);
    tabelle->selectRow(1);
    tabelle->selectRow(2);
    // Room for the rows without scrolling: four rows of 34 take 136 pixels, which leaves 54 for
    // the header and the frame.
    tabelle->setMinimumHeight(190);
    spalte->addWidget(tabelle);

    auto* listen = new QHBoxLayout;
    listen->setSpacing(16);
    // The heading is added now and the layout with the lists only at the end, so it stands above
    // them although that layout was created first.
    spalte->addWidget(titelZeile(QStringLiteral("Listen"), blatt));
    auto* einfach = new QListWidget(blatt);
    einfach->setObjectName(QStringLiteral("kitAuswahlListe"));
    for (const char* t : {"Lagebeschreibung", "Ausstattung", "Abschluss mit Kontakt", "Energieausweis"})
        einfach->addItem(QString::fromUtf8(t));
    einfach->setCurrentRow(1);
    einfach->setFrameShape(QFrame::NoFrame);
    einfach->setFont(RivurSchrift::klein());
    einfach->setSpacing(3);
    listen->addWidget(einfach, 1);
    auto* zweizeilig = new QListWidget(blatt);
    zweizeilig->setObjectName(QStringLiteral("kitAuswahlZweizeilig"));
    // The line break inside the string makes the two-line row; it remains one item, which is
    // chosen as a whole.
    for (const char* t : {"Lage\nRuhige Seitenstraße, fünf Minuten zum See.",
                          "Ausstattung\nEichenparkett, Fußbodenheizung.", "Abschluss\nIch freue mich auf Ihren Anruf."})
        zweizeilig->addItem(QString::fromUtf8(t));
    zweizeilig->setCurrentRow(0);
    zweizeilig->setFrameShape(QFrame::NoFrame);
    zweizeilig->setFont(RivurSchrift::klein());
    zweizeilig->setSpacing(3);
    listen->addWidget(zweizeilig, 1);
    spalte->addLayout(listen, 1);
    blatt->open();
}

// A surface of one colour, as the screens' card, raised fill and background are.
class Flaeche : public QWidget {
public:
    // Stores the Farbe and not a finished QColor, so jetzt() is asked again on each paint instead
    // of fixing the colour at construction.
    Flaeche(const Farbe& farbe, QWidget* eltern) : QWidget(eltern), m_farbe(farbe) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        // Drawing in by half a pixel puts the middle of the 1 pixel border on pixel centres. On
        // the full rectangle, half of the line would fall outside the widget and be cut off.
        form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        p.fillPath(form, m_farbe.jetzt());
        // The border is drawn after the fill because its inner half lies over the filled area; the
        // other way round the fill would cover that half.
        p.strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
    }

private:
    Farbe m_farbe;
};

// The bordered secondary button on the white card, the raised fill and the cream background:
// a push button, the kit's button, a menu tool button and a disabled one on each.
void knopfFlaechenZeigen(Rundgang& r) {
    QDialog* blatt =
        kitBlatt(r, QStringLiteral("kitKnopfFlaechen"), QStringLiteral("Knöpfe auf Flächen"), QSize(720, 560));
    auto* spalte = spalteVon(blatt);
    // Each surface is a heading with its colour. The loop below builds the same row of buttons on
    // each of them, so a button changed there changes on the three surfaces alike.
    const std::array<std::pair<const char*, Farbe>, 3> flaechen{
        {{"Karte", RivurFarbe::karte}, {"Erhobene Fläche", RivurFarbe::flaeche}, {"Hintergrund", RivurFarbe::grund}}};
    for (const auto& [titel, farbe] : flaechen) {
        spalte->addWidget(titelZeile(QString::fromUtf8(titel), blatt));
        auto* f = new Flaeche(farbe, blatt);
        auto* reihe = new QHBoxLayout(f);
        reihe->setContentsMargins(16, 14, 16, 14);
        reihe->setSpacing(12);
        // This one gets no knopfStil call, so it shows how an ordinary push button looks from the
        // application's style, next to the two kit buttons styled as bordered.
        auto* push = new QPushButton(QStringLiteral("Bearbeiten"), f);
        reihe->addWidget(push);
        auto* kit = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Zum Haus"), r.uhr(), f);
        knopfStil(kit, KnopfArt::umrandet);
        kit->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
        farbeBinden(kit, RivurFarbe::textLeise);
        reihe->addWidget(kit);
        auto* plus = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Vergleichsobjekt hinzufügen"), r.uhr(), f);
        plus->setzeSymbol(QStringLiteral("plus"));
        knopfStil(plus, KnopfArt::umrandet);
        farbeBinden(plus, RivurFarbe::textLeise);
        reihe->addWidget(plus);
        auto* aus = new QPushButton(QStringLiteral("Erneut senden"), f);
        aus->setEnabled(false);
        reihe->addWidget(aus);
        reihe->addStretch(1);
        spalte->addWidget(f);
    }
    spalte->addStretch(1);
    blatt->open();
}

// The kit's menu from a button at the sheet's trailing end, which runs past the window's right
// edge there: symbols in their column, a chosen entry, a shortcut, a disabled entry, a section,
// a submenu, a divider and a destructive entry.
void menueZeigen(Rundgang& r) {
    // The width of 2000 is not meant literally: kitBlatt cuts it to the window's width less 40,
    // which brings the sheet's trailing end, and with it the button, close to the window's right
    // edge.
    QDialog* blatt = kitBlatt(r, QStringLiteral("kitMenueBlatt"), QStringLiteral("Menü"), QSize(2000, 300));
    auto* zeile = new QHBoxLayout;
    // The stretch of 1 lets the heading take the free width and so pushes the menu button to the
    // far end of the row.
    zeile->addWidget(titelZeile(QStringLiteral("Verwalten am rechten Rand"), blatt), 1);
    auto* knopf = new Werkzeugknopf(QStringLiteral("ellipsis"), QStringLiteral("Verwalten"), blatt);
    knopf->setObjectName(QStringLiteral("kitMenueKnopf"));
    knopf->setPopupMode(QToolButton::InstantPopup);
    // The button is the menu's parent, since setMenu does not take ownership. Closing the sheet
    // thus removes the button and the menu together.
    auto* menue = new QMenu(knopf);
    menue->setObjectName(QStringLiteral("kitMenue"));
    // Read once, as the icons are made with this colour here and the menu lives only as long as
    // its sheet.
    const QColor text = RivurFarbe::text.jetzt();
    menue->addAction(Symbole::icon(QStringLiteral("pencil"), text), QStringLiteral("Umbenennen"));
    QAction* kopie = menue->addAction(Symbole::icon(QStringLiteral("plus"), text), QStringLiteral("Duplizieren"));
    kopie->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction* archiv =
        menue->addAction(Symbole::icon(QStringLiteral("archivebox"), text), QStringLiteral("Archivieren"));
    archiv->setEnabled(false);
    menue->addSection(QStringLiteral("Verkaufsstand"));
    for (const QString& stand : {QStringLiteral("Frei"), QStringLiteral("Reserviert"), QStringLiteral("Verkauft")}) {
        QAction* a = menue->addAction(stand);
        // The three entries are not joined in an action group, so their ticks are independent of
        // each other. Just "Reserviert" starts with one.
        a->setCheckable(true);
        a->setChecked(stand == QStringLiteral("Reserviert"));
    }
    QMenu* ton = menue->addMenu(Symbole::icon(QStringLiteral("paintpalette"), text), QStringLiteral("Tonalität"));
    ton->addAction(QStringLiteral("Sachlich"));
    ton->addAction(QStringLiteral("Herzlich"));
    menue->addSeparator();
    alsZerstoerend(menue->addAction(Symbole::icon(QStringLiteral("trash"), text), QStringLiteral("Löschen")));
    knopf->setMenu(menue);
    zeile->addWidget(knopf);
    auto* spalte = spalteVon(blatt);
    spalte->addLayout(zeile);
    spalte->addStretch(1);
    blatt->open();
    // Comes last, because the menu is placed by its button and the button has its position only
    // once the sheet is laid out and open. The step waits for kitMenue, the menu itself, and not
    // for the sheet.
    r.menueOeffnen(knopf);
}

// A drop-down of a form (the section editor's energy source) with its list open, its choice
// checked.
void listeZeigen(Rundgang& r) {
    QDialog* blatt = kitBlatt(r, QStringLiteral("kitListeBlatt"), QStringLiteral("Auswahl"), QSize(520, 420));
    auto* form = new QFormLayout;
    auto* traeger = new QComboBox(blatt);
    traeger->setObjectName(QStringLiteral("kitListe"));
    traeger->addItems({QStringLiteral("Keine Angabe"), QStringLiteral("Gas"), QStringLiteral("Fernwärme"),
                       QStringLiteral("Holzpellets"), QStringLiteral("Luft/Wasser-Wärmepumpe")});
    // Index 1 is "Gas". A choice other than the first entry shows that the mark in the open list
    // follows the current value.
    traeger->setCurrentIndex(1);
    traeger->setFixedWidth(220);
    form->addRow(QStringLiteral("Energieträger"), traeger);
    auto* klasse = new QComboBox(blatt);
    klasse->addItems({QStringLiteral("Keine Angabe"), QStringLiteral("A+"), QStringLiteral("B")});
    klasse->setFixedWidth(220);
    form->addRow(QStringLiteral("Effizienzklasse"), klasse);
    auto* spalte = spalteVon(blatt);
    spalte->addLayout(form);
    spalte->addStretch(1);
    blatt->open();
    // The list is placed by its combo box, so the sheet has to be open first. Readiness is checked
    // on the list's view, since the box alone is visible even with the list closed.
    traeger->showPopup();
}

// The tooltip of the window's bell, a symbol button, shown below it as a resting pointer brings
// it up; held for the step (the tip label hides after its display time, and at once while the
// focus still settles after the step before: it is shown again until it stays).
bool kurzinfoDa(Rundgang& r) {
    // Serves as both the opening action and the readiness check of its step. Called repeatedly, it
    // shows the tooltip when it is not there and answers true only on a later call that finds it
    // still up.
    QWidget* k = r.finden(QStringLiteral("glockeKnopf"));
    // A bell that is missing, hidden or without a tooltip text counts as not ready, and nothing is
    // shown; the next call looks for it again.
    if (!k || !k->isVisible() || k->toolTip().isEmpty()) return false;
    // The text is compared as well, so a tooltip left over from another widget is not taken for
    // the bell's.
    if (QToolTip::isVisible() && QToolTip::text() == k->toolTip()) return true;
    // Placed 4 pixels below the button's lower edge. The display time is given in milliseconds, so
    // 600000 is ten minutes.
    QToolTip::showText(k->mapToGlobal(QPoint(0, k->height() + 4)), k->toolTip(), k, {}, 600000);
    // False even though the tooltip was just requested: it may be hidden again at once, so it
    // takes another call to confirm that it stayed.
    return false;
}

// Builds the usual step. The name in "fertig" is what must be visible before the step counts as
// ready; it need not be the sheet's own name and is best the last piece to appear, such as the
// inner sheet or the opened menu.
Schritt kitSchritt(const QString& name, const QString& zustand, std::function<void(Rundgang&)> zeigen,
                   const QString& fertig) {
    // Both lambdas capture by value, because the step is run long after the arguments of this call
    // are gone. The fields are named in the order of their declaration, as C++ requires of
    // designated initializers.
    return {.name = name,
            .zustand = zustand,
            .hin =
                [zeigen](Rundgang& r) {
                    // The application is first brought to the same area, so each sheet opens over
                    // the same background whatever step came before.
                    r.bereich(QStringLiteral("objekte"));
                    zeigen(r);
                },
            .bereit = [fertig](Rundgang& r) { return r.sichtbar(fertig); },
            .jeGroesse = true};
}

}  // namespace

// The order of the appends is the order of the returned list. A new piece needs a function that
// shows it and an entry here whose waiting name matches an object name that really becomes
// visible.
QList<Schritt> kitSchritte() {
    QList<Schritt> s;
    s.append(kitSchritt(QStringLiteral("kit-laden"), QStringLiteral("Kreisel, Platzhalter, Fortschritt"), ladenZeigen,
                        QStringLiteral("kitLaden")));
    s.append(kitSchritt(
        QStringLiteral("kit-frage"), QStringLiteral("Frage"), [](Rundgang&) { frageZeigen(FrageArt::normal); },
        QStringLiteral("kitFrage")));
    s.append(kitSchritt(
        QStringLiteral("kit-frage-zerstoerend"), QStringLiteral("Frage mit zerstörender Handlung"),
        [](Rundgang&) { frageZeigen(FrageArt::zerstoerend); }, QStringLiteral("kitFrage")));
    s.append(kitSchritt(
        QStringLiteral("kit-frage-ohne-text"), QStringLiteral("Frage ohne Text"),
        [](Rundgang&) { frageZeigen(FrageArt::ohneText); }, QStringLiteral("kitFrage")));
    // Waits for the inner sheet, which is opened second; waiting for the outer one could count the
    // step as ready with a single sheet on screen.
    s.append(kitSchritt(QStringLiteral("kit-blatt"), QStringLiteral("Blatt über einem Blatt"), verschachteltZeigen,
                        QStringLiteral("kitBlattInnen")));
    s.append(kitSchritt(QStringLiteral("kit-blatt-hoch"), QStringLiteral("Blatt höher als das Fenster"),
                        hohesBlattZeigen, QStringLiteral("kitHohesBlatt")));
    s.append(kitSchritt(QStringLiteral("kit-tabelle"), QStringLiteral("Tabelle mit Auswahl und ohne Zeilen"),
                        tabelleZeigen, QStringLiteral("kitTabelle")));
    s.append(kitSchritt(QStringLiteral("kit-auswahl-zeile"), QStringLiteral("gewählte Zeilen in Tabelle und Listen"),
                        auswahlZeigen, QStringLiteral("kitAuswahl")));
    s.append(kitSchritt(QStringLiteral("kit-knopf-flaechen"),
                        QStringLiteral("umrandete Knöpfe auf Karte, Fläche, Grund"), knopfFlaechenZeigen,
                        QStringLiteral("kitKnopfFlaechen")));
    s.append(kitSchritt(QStringLiteral("kit-popover"), QStringLiteral("Popover"), popoverZeigen,
                        QStringLiteral("kitPopover")));
    s.append(kitSchritt(QStringLiteral("kit-zustandsknopf"), QStringLiteral("bereit, arbeitet, fertig, Fehler"),
                        knoepfeZeigen, QStringLiteral("kitKnoepfe")));
    s.append(kitSchritt(QStringLiteral("kit-symbole"), QStringLiteral("alle Symbole"), symboleZeigen,
                        QStringLiteral("kitSymbole")));
    s.append(kitSchritt(QStringLiteral("kit-dateidialog"), QStringLiteral("Qts Dialog zum Sichern, deutsch"),
                        dateiDialogZeigen, QStringLiteral("speichernUnter")));
    s.append(kitSchritt(QStringLiteral("kit-druckdialog"), QStringLiteral("Qts Druckdialog, deutsch"),
                        druckDialogZeigen, QStringLiteral("drucken")));
    s.append(kitSchritt(
        QStringLiteral("kit-knoepfe-felder"), QStringLiteral("Knopfarten, Felder, Schnitte"),
        [](Rundgang& r) { knoepfeUndFelderZeigen(r, false); }, QStringLiteral("kitKnoepfeFelder")));
    // Waits for the sentence about the refused date and not for the sheet, which is visible before
    // the first key is typed.
    s.append(kitSchritt(QStringLiteral("kit-datum-abgelehnt"), QStringLiteral("unmögliches Datum getippt"),
                        datumAbgelehntZeigen, QStringLiteral("datumsfeldFehler")));
    // Written out without kitSchritt because readiness here is a state of the field's calendar and
    // not the visibility of a named object.
    s.append({.name = QStringLiteral("kit-datum-kalender"),
              .zustand = QStringLiteral("Kalender offen"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("objekte"));
                      knoepfeUndFelderZeigen(r, true);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* feld = r.finden<Datumsfeld>(QStringLiteral("kitDatum"));
                      // Each part guards the next: before the sheet exists the field is null, and
                      // a field without a calendar widget ends the check with false instead of a
                      // crash.
                      return feld && feld->calendarWidget() && feld->calendarWidget()->isVisible();
                  },
              .jeGroesse = true});
    s.append(kitSchritt(QStringLiteral("kit-menue"), QStringLiteral("Menü am rechten Fensterrand offen"), menueZeigen,
                        QStringLiteral("kitMenue")));
    s.append({.name = QStringLiteral("kit-liste-offen"),
              .zustand = QStringLiteral("Auswahlliste offen"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("objekte"));
                      listeZeigen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QComboBox>(QStringLiteral("kitListe"));
                      // The view belongs to the drop-down's list, so it is visible only while that
                      // list is open. The box is checked first, as it may not exist yet when this
                      // is asked.
                      return k && k->view() && k->view()->isVisible();
                  },
              .jeGroesse = true});
    // Opens no sheet, so there is nothing that closes by itself. The step therefore brings its own
    // clearing action, which hides the tooltip that would otherwise be allowed to stand for its
    // long display time.
    s.append({.name = QStringLiteral("kit-kurzinfo"),
              .zustand = QStringLiteral("Kurzinfo der Glocke"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("objekte"));
                      // The result is dropped on purpose: this call only asks for the tooltip, and
                      // the readiness check below calls the same function until it answers true.
                      kurzinfoDa(r);
                  },
              .bereit = kurzinfoDa,
              .jeGroesse = true,
              .kurzinfo = true,
              .weg = [](Rundgang&) { QToolTip::hideText(); }});
    return s;
}
