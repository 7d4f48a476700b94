// The controls as the application style draws them, on a board of their own over the main
// window: switches, radio choices, ticks, the button looks, drop-downs and menu buttons, fields,
// a scroll bar and a splitter, each in its states (on, off, disabled, focused), a menu open with
// its section header, long entries and dividers, and a drop-down's list open, also one wider
// than its box.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Stil.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Set as the board's object name in tafelZeigen and looked up again in tafelDa, so both have to
// use this one constant.
const QString tafelName = QStringLiteral("stilTafel");
// The board is a child of the main window and can be destroyed with it. QPointer turns null when
// that happens, so the deletes in tafelZeigen and tafelWeg never meet a dangling pointer.
QPointer<QWidget> g_tafel;

// Plain text keeps Qt from reading a caption as rich text.
QLabel* titel(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setTextFormat(Qt::PlainText);
    l->setFont(RivurSchrift::stil(Textstil::fussnote, QFont::DemiBold));
    return l;
}

// Hands back the same pointer with its own type, so a control can be created and named in one
// expression. The names are what the steps below and the focus search in tafelZeigen go by;
// renaming one here means renaming it there.
template <class T>
T* benannt(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Switches and ticks are both QCheckBox; the ones passed through alsHaken are the ticks. The card
// belongs to `eltern`, and the controls belong to the card.
QWidget* schalterSpalte(QWidget* eltern) {
    auto* karte = new Karte(eltern);
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(16, 12, 16, 12);
    // `an` and `aktiv` are independent, which gives the four pairs of on/off and enabled/disabled
    // below.
    const auto schalter = [&](const QString& text, bool an, bool aktiv, const QString& name) {
        auto* k = benannt(new QCheckBox(text, karte), name);
        k->setChecked(an);
        k->setEnabled(aktiv);
        l->addWidget(k);
        return k;
    };
    schalter(QStringLiteral("Aus"), false, true, QStringLiteral("stilSchalterAus"));
    schalter(QStringLiteral("An"), true, true, QStringLiteral("stilSchalterAn"));
    schalter(QStringLiteral("Aus, gesperrt"), false, false, QStringLiteral("stilSchalterAusGesperrt"));
    schalter(QStringLiteral("An, gesperrt"), true, false, QStringLiteral("stilSchalterAnGesperrt"));
    // Built exactly like the "An" switch; it differs only once tafelZeigen gives it the focus.
    schalter(QStringLiteral("Mit Fokus"), true, true, QStringLiteral("stilSchalterFokus"));
    auto* haken = benannt(new QCheckBox(QStringLiteral("Ausgewählt"), karte), QStringLiteral("stilHaken"));
    alsHaken(haken);
    haken->setChecked(true);
    l->addWidget(haken);
    auto* frei = new QCheckBox(QStringLiteral("Nicht ausgewählt"), karte);
    alsHaken(frei);
    l->addWidget(frei);
    for (const auto& [text, an, aktiv] :
         {std::tuple{QStringLiteral("Archivieren"), true, true}, std::tuple{QStringLiteral("Löschen"), false, true},
          std::tuple{QStringLiteral("Gesperrt"), false, false}}) {
        auto* r = new QRadioButton(text, karte);
        // Radio buttons with the same parent exclude each other by default. With that off, each
        // one keeps the state from its tuple, whatever happens to its neighbours.
        r->setAutoExclusive(false);
        r->setChecked(an);
        r->setEnabled(aktiv);
        l->addWidget(r);
    }
    // The stretch takes the spare height, so the controls stay together at the top of the card.
    l->addStretch();
    return karte;
}

// The clock is needed only for the two RivurKnopf buttons at the end; the plain QPushButtons do
// without it.
QWidget* knopfSpalte(Uhr& uhr, QWidget* eltern) {
    auto* karte = new Karte(eltern);
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(16, 12, 16, 12);
    // Without an `art`, knopfStil is not called and the button keeps the look the application
    // style gives a plain QPushButton.
    const auto knopf = [&](const QString& text, std::optional<KnopfArt> art, bool aktiv, const QString& name) {
        auto* k = benannt(new QPushButton(text, karte), name);
        if (art) knopfStil(k, *art);
        k->setEnabled(aktiv);
        // An empty alignment lets the main button fill the width of the column; the others stay at
        // their own width on the left. An empty `art` compares unequal to haupt, so it goes left
        // too.
        l->addWidget(k, 0, art == KnopfArt::haupt ? Qt::Alignment() : Qt::AlignLeft);
        return k;
    };
    knopf(QStringLiteral("Bearbeiten"), std::nullopt, true, QStringLiteral("stilUmrandet"));
    knopf(QStringLiteral("Neu verbinden"), KnopfArt::umrandetBetont, true, QStringLiteral("stilBetont"));
    knopf(QStringLiteral("Vorschlag"), KnopfArt::text, true, QStringLiteral("stilText"));
    knopf(QStringLiteral("Trennen"), std::nullopt, false, QStringLiteral("stilUmrandetGesperrt"));
    knopf(QStringLiteral("Verbinden"), KnopfArt::umrandetBetont, false, QStringLiteral("stilBetontGesperrt"));
    knopf(QStringLiteral("Speichern"), KnopfArt::haupt, true, QStringLiteral("stilHaupt"));
    // Created without a parent; addLayout below hands it to the card's layout.
    auto* reihe = new QHBoxLayout;
    auto* rueck = benannt(new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Rückgängig"), uhr, karte),
                          QStringLiteral("stilKitUmrandet"));
    knopfStil(rueck, KnopfArt::umrandet);
    reihe->addWidget(rueck);
    auto* link = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Mehr erfahren"), uhr, karte);
    reihe->addWidget(link);
    reihe->addStretch();
    l->addLayout(reihe);
    l->addStretch();
    return karte;
}

// The popups here are opened by name from the steps: stilKombi, stilKombiGold and the menu of
// stilMenueKnopf.
QWidget* auswahlSpalte(QWidget* eltern) {
    auto* karte = new Karte(eltern);
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(16, 12, 16, 12);
    auto* kombi = benannt(new QComboBox(karte), QStringLiteral("stilKombi"));
    kombi->addItems({QStringLiteral("Kaufinteressent"), QStringLiteral("Eigentümer")});
    l->addWidget(kombi);
    auto* eng = benannt(new QComboBox(karte), QStringLiteral("stilKombiEng"));
    eng->addItem(QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick"));
    // The fixed width keeps the box from growing to fit its long entry, so the text has to cope
    // with 170 pixels.
    eng->setFixedWidth(170);
    l->addWidget(eng);
    auto* gold = benannt(new QComboBox(karte), QStringLiteral("stilKombiGold"));
    gold->addItems({QStringLiteral("Neu"), QStringLiteral("Kontaktiert"), QStringLiteral("Besichtigung geplant")});
    knopfStil(gold, KnopfArt::gold);
    l->addWidget(gold, 0, Qt::AlignLeft);
    auto* aus = new QComboBox(karte);
    aus->addItem(QStringLiteral("Gesperrt"));
    aus->setEnabled(false);
    l->addWidget(aus);
    auto* menueKnopf = benannt(new QToolButton(karte), QStringLiteral("stilMenueKnopf"));
    menueKnopf->setText(QStringLiteral("In Vermarktung"));
    // With InstantPopup a press anywhere on the button opens the menu, with no separate arrow part
    // or delay.
    menueKnopf->setPopupMode(QToolButton::InstantPopup);
    knopfStil(menueKnopf, KnopfArt::gold);
    // setMenu does not take ownership, so the button is made the parent and the menu goes when the
    // board is deleted.
    auto* menue = new QMenu(menueKnopf);
    menue->addSection(QStringLiteral("Verkaufsstand"));
    for (const QString& t :
         {QStringLiteral("In Vermarktung"), QStringLiteral("Reserviert"), QStringLiteral("Verkauft")}) {
        QAction* a = menue->addAction(t);
        a->setCheckable(true);
        // Ticks the entry that matches the button's text. There is no action group, so the ticks
        // do not exclude each other.
        a->setChecked(t == QStringLiteral("In Vermarktung"));
    }
    // Long entries (the menu is as wide as the widest), a divider, a destructive entry.
    menue->addSeparator();
    menue->addAction(QStringLiteral("Telefonnummer kopieren"));
    menue->addAction(QStringLiteral("Für Portale anpassen"));
    menue->addSeparator();
    alsZerstoerend(menue->addAction(QStringLiteral("Endgültig löschen")));
    menueKnopf->setMenu(menue);
    l->addWidget(menueKnopf, 0, Qt::AlignLeft);
    auto* pushMenue = new QPushButton(QStringLiteral("Weitere Aktionen"), karte);
    // Having a menu set, even one without entries, is enough for a QPushButton to be drawn as a
    // menu button.
    pushMenue->setMenu(new QMenu(pushMenue));
    l->addWidget(pushMenue, 0, Qt::AlignLeft);
    l->addStretch();
    return karte;
}

// Shows the fields empty, filled and disabled, then the slider, the note field and the splitter
// with its scroll bar.
QWidget* feldSpalte(QWidget* eltern) {
    auto* karte = new Karte(eltern);
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(16, 12, 16, 12);
    auto* leer = benannt(new QLineEdit(karte), QStringLiteral("stilFeld"));
    leer->setPlaceholderText(QStringLiteral("etwa Besichtigung"));
    l->addWidget(leer);
    auto* voll = new QLineEdit(QStringLiteral("Bahnhofstraße 12, 87435 Kempten"), karte);
    l->addWidget(voll);
    auto* aus = new QLineEdit(QStringLiteral("Gesperrt"), karte);
    aus->setEnabled(false);
    l->addWidget(aus);
    auto* regler = new QSlider(Qt::Horizontal, karte);
    regler->setRange(0, 100);
    // 40 of 100 puts the handle off centre, with a stretch of groove visible on both sides.
    regler->setValue(40);
    l->addWidget(regler);
    auto* notiz = new QPlainTextEdit(karte);
    notiz->setPlaceholderText(QStringLiteral("Was du dir merken willst"));
    notiz->setFixedHeight(70);
    l->addWidget(notiz);
    // A splitter between two panes and a list long enough for its scroll bar.
    auto* teiler = new QSplitter(Qt::Horizontal, karte);
    auto* links = new QScrollArea(teiler);
    links->setFrameShape(QFrame::NoFrame);
    auto* liste = new QWidget;
    auto* ll = new QVBoxLayout(liste);
    // Forty labels need far more than the 110 pixels the splitter is fixed to below, so the scroll
    // bar has a real range and a handle shorter than its track.
    for (int i = 1; i <= 40; ++i) ll->addWidget(new QLabel(QStringLiteral("Zeile %1").arg(i), liste));
    // The list gets its layout before it is handed over, as QScrollArea requires; from here the
    // scroll area owns it.
    links->setWidget(liste);
    links->setWidgetResizable(true);
    // Keeps the bar shown at all times instead of leaving it to the size of the content.
    links->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    teiler->addWidget(links);
    teiler->addWidget(new QLabel(QStringLiteral("Rechts"), teiler));
    teiler->setFixedHeight(110);
    l->addWidget(teiler);
    l->addStretch();
    return karte;
}

// The board over the main window; `fokus` is the control that has the keyboard focus.
void tafelZeigen(Rundgang& r, const QString& fokus) {
    // Removes the board of an earlier call, so there is one at a time and a search by name can't
    // hit an old control. Deleting null does nothing, which covers the first call.
    delete g_tafel;
    QMainWindow& f = r.app().fenster();
    auto* tafel = new RivurGrund(false, &f);
    // As a plain child the board would be drawn inside the main window; Qt::Window makes it a
    // window of its own that the main window still owns. The flags are set before show() because
    // changing them hides a widget.
    tafel->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    tafel->setObjectName(tafelName);
    g_tafel = tafel;
    // Row 0 holds the captions, row 1 the cards, with one column for each pair.
    auto* raster = new QGridLayout(tafel);
    raster->setContentsMargins(24, 24, 24, 24);
    raster->setSpacing(16);
    raster->addWidget(titel(QStringLiteral("Schalter und Auswahl"), tafel), 0, 0);
    raster->addWidget(titel(QStringLiteral("Knöpfe"), tafel), 0, 1);
    raster->addWidget(titel(QStringLiteral("Menüs"), tafel), 0, 2);
    raster->addWidget(titel(QStringLiteral("Felder"), tafel), 0, 3);
    raster->addWidget(schalterSpalte(tafel), 1, 0);
    raster->addWidget(knopfSpalte(r.uhr(), tafel), 1, 1);
    raster->addWidget(auswahlSpalte(tafel), 1, 2);
    raster->addWidget(feldSpalte(tafel), 1, 3);
    // All spare height goes to the cards; the captions keep their own.
    raster->setRowStretch(1, 1);
    // geometry() leaves out the window frame, so the frameless board covers exactly the main
    // window's content. It is copied once, so a later resize of the main window does not carry
    // over to a board already shown.
    tafel->setGeometry(f.geometry());
    tafel->show();
    // A control has the real keyboard focus only in the active window, so activation comes before
    // setFocus.
    tafel->activateWindow();
    // A name that matches no control leaves the board shown without a focus chosen here.
    if (QWidget* w = tafel->findChild<QWidget*>(fokus)) {
        w->setFocus(Qt::TabFocusReason);
        // Qt sets this attribute itself when the user moves by keyboard, and styles may draw the
        // focus mark only while it is set. Setting it here makes the board look as if it had been
        // reached with Tab.
        tafel->setAttribute(Qt::WA_KeyboardFocusChange, true);
    }
}

// Asks by name through Rundgang rather than through g_tafel, so it tells whether the board is on
// screen and not just whether it exists.
bool tafelDa(Rundgang& r) { return r.sichtbar(tafelName); }

// Takes the controls, menus and open lists with it, since they are all children of the board. A
// second call finds null and does nothing.
void tafelWeg(Rundgang&) { delete g_tafel; }

}  // namespace

// Each step builds the board afresh in `hin` and deletes it in `weg`, so an opened list or moved
// focus does not reach the next step. The steps differ in which control has the focus and which
// popup is open.
QList<Schritt> stilSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("kit-steuerelemente"),
              .zustand = QStringLiteral("Schalter mit Fokus"),
              .hin = [](Rundgang& r) { tafelZeigen(r, QStringLiteral("stilSchalterFokus")); },
              .bereit = tafelDa,
              .jeGroesse = true,
              .weg = tafelWeg});
    s.append({.name = QStringLiteral("kit-steuerelemente-fokus"),
              .zustand = QStringLiteral("Knopf mit Fokus"),
              .hin = [](Rundgang& r) { tafelZeigen(r, QStringLiteral("stilUmrandet")); },
              .bereit = tafelDa,
              .jeGroesse = true,
              .weg = tafelWeg});
    s.append({.name = QStringLiteral("kit-steuerelemente-menue"),
              .zustand = QStringLiteral("Menü offen"),
              .hin =
                  [](Rundgang& r) {
                      // The board comes first: the menu button exists only once it is built.
                      tafelZeigen(r, QStringLiteral("stilFeld"));
                      r.menueOeffnen(QStringLiteral("stilMenueKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QToolButton>(QStringLiteral("stilMenueKnopf"));
                      // Waits for the menu itself, as a visible board alone would be ready too
                      // early. A missing button or menu gives false.
                      return k && k->menu() && k->menu()->isVisible();
                  },
              .jeGroesse = true,
              .weg = tafelWeg});
    s.append({.name = QStringLiteral("kit-steuerelemente-auswahl-eng"),
              .zustand = QStringLiteral("Auswahl offen, breiter als ihr Feld"),
              .hin =
                  [](Rundgang& r) {
                      // The focus goes to stilKombi while the list of stilKombiGold opens. The box
                      // named stilKombiEng is not the one this step uses.
                      tafelZeigen(r, QStringLiteral("stilKombi"));
                      if (auto* k = r.finden<QComboBox>(QStringLiteral("stilKombiGold"))) k->showPopup();
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QComboBox>(QStringLiteral("stilKombiGold"));
                      // The view sits in the popup, so it is visible only while the list is open;
                      // the box itself being visible says nothing about that.
                      return k && k->view() && k->view()->isVisible();
                  },
              .jeGroesse = true,
              .weg = tafelWeg});
    s.append({.name = QStringLiteral("kit-steuerelemente-auswahl"),
              .zustand = QStringLiteral("Auswahl offen"),
              .hin =
                  [](Rundgang& r) {
                      // Here the box with the focus is also the one whose list opens.
                      tafelZeigen(r, QStringLiteral("stilKombi"));
                      if (auto* k = r.finden<QComboBox>(QStringLiteral("stilKombi"))) k->showPopup();
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QComboBox>(QStringLiteral("stilKombi"));
                      return k && k->view() && k->view()->isVisible();
                  },
              .jeGroesse = true,
              .weg = tafelWeg});
    return s;
}
