/*
 * Builds the contact list's widgets once and from then on only mirrors the list model. Clicks,
 * search text and menu choices go to the model or leave as signals for a new contact or an import;
 * the model's change signals come back to the slots that refresh the pages, filter chip, toolbar
 * and bulk bar. The constructor connects those signals after the widgets exist, then runs the
 * refresh slots once by hand, since a signal reports only later changes. Three stacked pages share
 * the middle and are chosen by index, so the order in which they are added matters. Transitions
 * driven by the shared clock move the bar and the selection marks.
 */
#include "bereiche/kontakte/KontaktArtFilter.h"
#include "bereiche/kontakte/KontaktListe.h"

#include "bereiche/kontakte/KontaktListeModell.h"
#include "bereiche/kontakte/KontaktZeile.h"
#include "bereiche/kontakte/SchlagwortBlatt.h"
#include "bereiche/kontakte/KontakteLoeschenFrage.h"
#include "ansicht/FehlerKarte.h"
#include "design/WeicheKante.h"
#include "design/Beschriftung.h"
#include "design/Druckeffekt.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Werkzeugknopf.h"
#include "teile/MehrTeiler.h"
#include "design/Zustandsknopf.h"
#include "design/Knopfname.h"
#include "modell/Dialoge.h"

#include <QAction>
#include <QAbstractButton>
#include <QActionGroup>
#include <QEvent>
#include <QPainter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QShortcut>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The chip of the chosen kind: its label, then "xmark", on a `flaeche` capsule that is its whole
// hit area.
class FilterChip final : public QAbstractButton {
public:
    FilterChip(Uhr& uhr, QWidget* eltern) : QAbstractButton(eltern) {
        setCursor(Qt::PointingHandCursor);
        // Tab reaches the chip but a click doesn't focus it, so a mouse click doesn't bring up the
        // focus ring.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        Druckeffekt::anbringen(this, uhr);
    }
    // The width is padding, label, gap, symbol, padding: a label 60 wide with a symbol of 12 gives
    // 16 + 60 + 8 + 12 + 16 = 112. The height is the line height plus 16 but at least 44, so a 20
    // high line still gives 44. paintEvent uses the same paddings; change both together or the
    // label gets cut.
    QSize sizeHint() const override {
        const QFontMetricsF fm(schrift());
        const qreal s = symbolGroesse();
        return {int(std::ceil(16 + fm.horizontalAdvance(text()) + 8 + s + 16)),
                std::max(44, int(std::ceil(fm.height() + 16)))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        p.setPen(Qt::NoPen);
        p.setBrush(RivurFarbe::flaeche.jetzt());
        p.drawPath(abgerundet(r, r.height() / 2));
        const qreal s = symbolGroesse();
        // What sizeHint reserved for the label, worked back from the real width. With the hinted
        // width the whole label fits; if the layout gives less, the label is elided and the symbol
        // keeps its place at the right edge.
        const qreal textBreite = width() - 16 - 8 - s - 16;
        p.setFont(schrift());
        p.setPen(RivurFarbe::text.jetzt());
        p.drawText(QRectF(16, 0, textBreite + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetricsF(schrift()).elidedText(text(), Qt::ElideRight, textBreite));
        Symbole::malen(p, QRectF(width() - 16 - s, (height() - s) / 2, s, s), QStringLiteral("xmark"),
                       RivurFarbe::textBlass.jetzt());
        // The ring's path lies 1 inside the edge and its pen is 2 wide, so the stroke covers 0 to
        // 2 and isn't clipped by the widget's bounds.
        if (hasFocus())
            p.strokePath(abgerundet(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1), QPen(RivurFarbe::gold.jetzt(), 2));
    }
    void changeEvent(QEvent* e) override {
        QAbstractButton::changeEvent(e);
        // Fonts and colours are asked for anew on each call and nothing is cached, so it is enough
        // to have the layout read sizeHint again and to repaint.
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange) {
            updateGeometry();
            update();
        }
    }

private:
    static QFont schrift() { return RivurSchrift::stil(Textstil::untertitel, QFont::Medium); }
    static qreal symbolGroesse() { return QFontMetricsF(RivurSchrift::stil(Textstil::beschriftung)).height() * 0.8; }
};

}  // namespace

// The pages, the bar and the painter must exist before the signals are connected and the first
// refresh runs, because the slots use these pointers without a check. The model and the clock are
// held by reference and have to outlive this widget.
KontaktListe::KontaktListe(KontaktListeModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("kontaktListe"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 8, 0, 0);
    spalte->setSpacing(8);
    kopfBauen(spalte);
    sucheBauen(spalte);
    chipBauen(spalte);
    m_seiten = new QStackedWidget(this);
    // These three calls fix the page numbers that inhaltZeigen uses: 0 for the rows, 1 for the
    // empty hint, 2 for the error card. Another order would show the wrong page.
    zeilenBauen();
    leerSeiteBauen();
    fehlerSeiteBauen();
    spalte->addWidget(m_seiten, 1);
    leisteBauen(spalte);
    uebergaengeBauen();

    connect(&m_modell, &KontaktListeModell::inhaltGeaendert, this, &KontaktListe::inhaltZeigen);
    // A new search can leave the kind of content as it was, and then inhaltGeaendert doesn't come.
    // The caption "Alle" or "Keine" still depends on which contacts are visible, so inhaltZeigen
    // runs here too and refreshes the bar through leisteZeigen. The kind filter is connected to it
    // for the same reason.
    connect(&m_modell, &KontaktListeModell::sucheGeaendert, this, &KontaktListe::inhaltZeigen);
    connect(&m_modell, &KontaktListeModell::artGeaendert, this, &KontaktListe::filterZeigen);
    connect(&m_modell, &KontaktListeModell::artGeaendert, this, &KontaktListe::inhaltZeigen);
    connect(&m_modell, &KontaktListeModell::waehlenGeaendert, this, &KontaktListe::modusZeigen);
    connect(&m_modell, &KontaktListeModell::markiertGeaendert, this, &KontaktListe::leisteZeigen);
    // Counts and captions change at once in leisteZeigen, while this slot works out which marks
    // differ and animates only those.
    connect(&m_modell, &KontaktListeModell::markiertGeaendert, this, &KontaktListe::markenWechseln);
    connect(&m_modell, &KontaktListeModell::arbeitetGeaendert, this, &KontaktListe::leisteZeigen);
    connect(&m_modell, &KontaktListeModell::rueckmeldungGeaendert, this, &KontaktListe::rueckmeldungZeigen);
    inhaltZeigen();
    filterZeigen();
    m_leistenRahmen->setVisible(m_modell.waehlen());
    m_maler->setzeMarkenAuftritt(1, true);
    // The starting point for the first comparison in markenWechseln; without it marks that were
    // already set would count as changed.
    m_vorige = m_modell.markiert();
    // m_warWaehlen is still false here. With the mode off this only sets visibilities and texts;
    // if the model is already in selection mode, the bar and the marks make their entrance.
    modusZeigen();
}

// The title with the toolbar beside it: its normal buttons, or those of the selection mode.
void KontaktListe::kopfBauen(QVBoxLayout* spalte) {
    auto* kopf = new QHBoxLayout;
    m_kopf = kopf;
    kopf->setContentsMargins(12, 0, 12, 0);
    m_titel = (new Beschriftung(QStringLiteral("Kontakte"), &RivurSchrift::titel, RivurFarbe::text, this))
                  ->benannt(QStringLiteral("listenTitel"));
    kopf->addWidget(m_titel);
    kopf->addStretch();
    kopf->addWidget(werkzeugeBauen());
    // Stands in the same row as the normal buttons; modusZeigen shows one of the two groups and
    // hides the other.
    m_auswahlKnoepfe = new QWidget(this);
    auto* auswahl = new QHBoxLayout(m_auswahlKnoepfe);
    auswahl->setContentsMargins(0, 0, 0, 0);
    // Toolbar buttons, as in the listings' selection mode.
    m_alleOderKeine = new Werkzeugknopf(QString(), QString(), m_auswahlKnoepfe);
    m_alleOderKeine->setObjectName(QStringLiteral("alleOderKeine"));
    // The button has no caption yet: leisteZeigen sets "Alle" or "Keine" from the model whenever
    // the marks or the visible contacts change.
    connect(m_alleOderKeine, &QToolButton::clicked, this, [this] { m_modell.alleOderKeine(); });
    auswahl->addWidget(m_alleOderKeine);
    auto* fertig = new Werkzeugknopf(QString(), QStringLiteral("Fertig"), m_auswahlKnoepfe);
    fertig->setObjectName(QStringLiteral("fertig"));
    fertig->setFont(RivurSchrift::stil(Textstil::text, QFont::DemiBold));
    connect(fertig, &QToolButton::clicked, this, [this] { m_modell.setzeWaehlen(false); });
    auswahl->addWidget(fertig);
    kopf->addWidget(m_auswahlKnoepfe);
    // Without width or height at first. setzeDarstellung raises the height once it knows the
    // picker's. The layout owns the item, so the pointer is good only as long as the row's layout
    // is.
    m_zeilenHoehe = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    kopf->addItem(m_zeilenHoehe);
    spalte->addLayout(kopf);
}

// "Mehr", "Filtern" and "Neuer Kontakt" with the key for a new contact.
QWidget* KontaktListe::werkzeugeBauen() {
    m_normal = new QWidget(this);
    auto* normal = new QHBoxLayout(m_normal);
    normal->setContentsMargins(0, 0, 0, 0);
    auto* mehr = new Werkzeugknopf(QStringLiteral("ellipsis"), QStringLiteral("Mehr"), m_normal);
    mehr->setObjectName(QStringLiteral("mehr"));
    // A narrow list column keeps the title: the toolbar's buttons give up their titles.
    mehr->setzeSchmalMoeglich(true);
    mehr->setPopupMode(QToolButton::InstantPopup);
    auto* mehrMenue = new QMenu(mehr);
    mehrMenue->setObjectName(QStringLiteral("mehrMenue"));
    QAction* auswaehlen = mehrMenue->addAction(
        Symbole::icon(QStringLiteral("checkmark.circle"), palette().text().color()), QStringLiteral("Auswählen"));
    auswaehlen->setObjectName(QStringLiteral("auswaehlen"));
    connect(auswaehlen, &QAction::triggered, this, [this] { m_modell.setzeWaehlen(true); });
    QAction* importieren =
        mehrMenue->addAction(Symbole::icon(QStringLiteral("square.and.arrow.down"), palette().text().color()),
                             QStringLiteral("Kontakte importieren …"));
    importieren->setObjectName(QStringLiteral("importieren"));
    connect(importieren, &QAction::triggered, this, &KontaktListe::importGewuenscht);
    mehr->setMenu(mehrMenue);
    normal->addWidget(mehr);

    // The helper builds the button and its action group together. Both are kept, because
    // filterZeigen puts them back into a KontaktArtFilter to bring the menu up to date.
    const KontaktArtFilter filter = KontaktArtFilter::bauen(m_modell.arten(), m_normal);
    m_filtern = filter.knopf;
    m_arten = filter.arten;
    // The group's triggered signal comes from a user's choice, not from setChecked, so checking an
    // entry from code doesn't come back here as a new filter.
    connect(m_arten, &QActionGroup::triggered, this,
            [this](QAction* a) { m_modell.setzeArt(KontaktArtFilter::art(a)); });
    // The counts follow the model each time the menu opens.
    connect(m_filtern->menu(), &QMenu::aboutToShow, this, &KontaktListe::filterZeigen);
    normal->addWidget(m_filtern);

    auto* neu = new Werkzeugknopf(QStringLiteral("plus"), QStringLiteral("Neuer Kontakt"), m_normal);
    neu->setObjectName(QStringLiteral("neuerKontakt"));
    neu->setzeSchmalMoeglich(true);
    connect(neu, &QToolButton::clicked, this, &KontaktListe::neuGewuenscht);
    normal->addWidget(neu);
    // mehrKnopf returns the first entry, so "Mehr" has to stay in front. werkzeugeEinpassen
    // measures and switches the buttons of this list together.
    m_werkzeuge = {mehr, m_filtern, neu};
    auto* kurz = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), this);
    kurz->setObjectName(QStringLiteral("neuKurzbefehl"));
    // A toolbar key: anywhere in the window while the area shows.
    kurz->setContext(Qt::WindowShortcut);
    connect(kurz, &QShortcut::activated, this, [this] {
        // Selection mode hides the "Neuer Kontakt" button, but the shortcut belongs to the list
        // itself and stays active, so the mode is checked here.
        if (!m_modell.waehlen()) emit neuGewuenscht();
    });
    return m_normal;
}

void KontaktListe::sucheBauen(QVBoxLayout* spalte) {
    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("suche"));
    m_suche->setPlaceholderText(QStringLiteral("Kontakte durchsuchen"));
    m_suche->setClearButtonEnabled(true);
    // Typing, the clear button and a text set from code all arrive here, without a delay. The
    // model drops a text equal to the one it has and otherwise rebuilds its rows straight away.
    connect(m_suche, &QLineEdit::textChanged, this, [this](const QString& t) { m_modell.setzeSuche(t); });
    auto* sucheReihe = new QHBoxLayout;
    sucheReihe->setContentsMargins(12, 0, 12, 0);
    sucheReihe->addWidget(m_suche);
    spalte->addLayout(sucheReihe);
}

// The kind filter as a chip that lifts it.
void KontaktListe::chipBauen(QVBoxLayout* spalte) {
    m_chip = new FilterChip(m_uhr, this);
    m_chip->setObjectName(QStringLiteral("filterChip"));
    // The visible text is the chosen kind alone, so the accessible name says what a click does.
    m_chip->setAccessibleName(QStringLiteral("Filter aufheben"));
    // Only the model is changed here. Its artGeaendert then brings filterZeigen, which hides the
    // chip, so the chip and the menu can't disagree.
    connect(m_chip, &QAbstractButton::clicked, this, [this] { m_modell.setzeArt(std::nullopt); });
    auto* chipReihe = new QHBoxLayout;
    chipReihe->setContentsMargins(12, 0, 12, 0);
    chipReihe->addWidget(m_chip);
    chipReihe->addStretch();
    spalte->addLayout(chipReihe);
}

// Page 0, used for the real rows and the placeholders alike. The view doesn't own the model it is
// given; the rows belong to the list model, which must therefore live longer than the view.
void KontaktListe::zeilenBauen() {
    m_liste = new QListView(m_seiten);
    m_liste->setObjectName(QStringLiteral("kontaktZeilen"));
    WeicheKante::setzen(m_liste);
    m_liste->setModel(&m_modell.zeilen());
    // The lambda holds a reference to the clock itself, not to this widget. The painter is a child
    // of the view and goes with it.
    m_maler = new KontaktZeileMaler([&uhr = m_uhr] { return uhr.jetzt(); }, m_liste);
    m_liste->setItemDelegate(m_maler);
    m_liste->setFrameShape(QFrame::NoFrame);
    // Section titles and contacts stand in one list and may differ in height; with uniform sizes
    // the view would measure one row and use its height for the rest.
    m_liste->setUniformItemSizes(false);
    // Rows take the view's width: a narrower column (the guide opening beside it) lays them out anew.
    m_liste->setResizeMode(QListView::Adjust);
    m_liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view keeps no selection of its own. Whether a row is selected or marked comes from the
    // model's roles, so the view's state can't drift from the navigation's.
    m_liste->setSelectionMode(QAbstractItemView::NoSelection);
    m_liste->setMouseTracking(true);
    m_liste->viewport()->setAutoFillBackground(false);
    m_liste->setAutoFillBackground(false);
    // Only the row number is passed on. The model checks it and decides between opening the
    // contact and toggling its mark.
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex& i) { m_modell.zeileGetippt(i.row()); });
    m_seiten->addWidget(m_liste);
}

void KontaktListe::leerSeiteBauen() {
    auto* leerSeite = new QWidget(m_seiten);
    auto* leer = new QVBoxLayout(leerSeite);
    leer->setContentsMargins(12, 48, 12, 48);
    leer->setSpacing(12);
    auto* leerSymbol = new QLabel(leerSeite);
    leerSymbol->setObjectName(QStringLiteral("leerSymbol"));
    leerSymbol->setAlignment(Qt::AlignHCenter);
    // A pixmap keeps the colour it was drawn with, so inhaltZeigen draws it again whenever it
    // shows this page.
    leerSymbol->setPixmap(Symbole::icon(QStringLiteral("person.2"), RivurFarbe::textBlass.jetzt()).pixmap(30, 30));
    m_leerSymbol = leerSymbol;
    leer->addWidget(leerSymbol);
    m_leer = new Beschriftung(QString(), &RivurSchrift::klein, RivurFarbe::textLeise, leerSeite);
    m_leer->setObjectName(QStringLiteral("leerHinweis"));
    m_leer->setAlignment(Qt::AlignHCenter);
    leer->addWidget(m_leer);
    leer->addStretch();
    m_seiten->addWidget(leerSeite);
}

void KontaktListe::fehlerSeiteBauen() {
    auto* fehlerSeite = new QWidget(m_seiten);
    auto* fehler = new QVBoxLayout(fehlerSeite);
    fehler->setContentsMargins(12, 8, 12, 8);
    m_fehler = new FehlerKarte(
        QString(), [this] { m_modell.neuLaden(); }, m_uhr, fehlerSeite);
    fehler->addWidget(m_fehler);
    fehler->addStretch();
    m_seiten->addWidget(fehlerSeite);
}

// The bulk bar: a glass capsule 20 in from the sides and 8 above the bottom edge; it rises
// into place (the holder keeps its height, the margins move the capsule) while fading in.
void KontaktListe::leisteBauen(QVBoxLayout* spalte) {
    // Two nested widgets with separate jobs: this holder is shown or hidden and so takes or frees
    // the room in the column, while the capsule inside it fades and moves.
    m_leistenRahmen = new QWidget(this);
    m_leistenRahmen->setObjectName(QStringLiteral("leistenRahmen"));
    m_leistenRand = new QVBoxLayout(m_leistenRahmen);
    // Top and bottom margin add up to 8, and the rise keeps that sum; this is the resting
    // position, with 0 above and 8 below.
    m_leistenRand->setContentsMargins(20, 0, 20, 8);
    auto* glas = new GlasFlaeche(GlasFlaeche::Form::kapsel, 28, m_leistenRahmen);
    glas->setzeInteraktiv(true);
    m_leiste = glas;
    m_leiste->setObjectName(QStringLiteral("leiste"));
    m_leiste->setMinimumHeight(56);
    m_leistenRand->addWidget(m_leiste);
    auto* leiste = new QHBoxLayout(m_leiste);
    leiste->setContentsMargins(12, 0, 12, 0);
    leiste->setSpacing(8);
    m_leistenText = new Beschriftung(QString(), &RivurSchrift::klein, RivurFarbe::textLeise, m_leiste);
    m_leistenText->setObjectName(QStringLiteral("leistenText"));
    m_leistenText->setContentsMargins(8, 0, 0, 0);
    leiste->addWidget(m_leistenText);
    leiste->addStretch();
    // The spinner stands 12 in from either side of its place.
    m_kreisel = new QWidget(m_leiste);
    m_kreisel->setObjectName(QStringLiteral("arbeitet"));
    auto* kreiselRand = new QHBoxLayout(m_kreisel);
    kreiselRand->setContentsMargins(12, 0, 12, 0);
    kreiselRand->addWidget(new KreiselAnsicht(m_uhr, m_kreisel));
    leiste->addWidget(m_kreisel);
    auto* art = new Werkzeugknopf(QStringLiteral("person.crop.square"), QString(), m_leiste);
    art->setObjectName(QStringLiteral("leisteArt"));
    knopfBenennen(art, QStringLiteral("Art"));
    art->setPopupMode(QToolButton::InstantPopup);
    auto* artMenue = new QMenu(art);
    artMenue->setObjectName(QStringLiteral("artMenue"));
    // One entry for each kind, made once. The value is copied into the lambda because `e` is only
    // the loop's reference and is gone when the entry is chosen. A kind without a text of its own
    // shows its raw value.
    for (const KatalogEintrag& e : m_modell.arten()) {
        auto* a = artMenue->addAction(e.text.value_or(e.wert));
        a->setObjectName(QStringLiteral("setze-") + e.wert);
        connect(a, &QAction::triggered, this, [this, wert = e.wert] { m_modell.artSetzen(wert); });
    }
    art->setMenu(artMenue);
    auto* schlagworte = new Werkzeugknopf(QStringLiteral("tag"), QString(), m_leiste);
    schlagworte->setObjectName(QStringLiteral("leisteSchlagworte"));
    knopfBenennen(schlagworte, QStringLiteral("Schlagworte"));
    connect(schlagworte, &QToolButton::clicked, this, &KontaktListe::schlagworteFragen);
    auto* loeschen = new Werkzeugknopf(QStringLiteral("trash"), QString(), m_leiste);
    loeschen->setzeFarbe(RivurFarbe::fehler);
    loeschen->setObjectName(QStringLiteral("leisteLoeschen"));
    knopfBenennen(loeschen, QStringLiteral("Löschen"));
    connect(loeschen, &QToolButton::clicked, this, &KontaktListe::loeschenFragen);
    // leisteZeigen hides these together while the spinner shows and disables them together while
    // nothing is marked; a further control of the bar belongs in this list to follow the same
    // rules.
    m_leistenSteuerung = {art, schlagworte, loeschen};
    for (QWidget* w : m_leistenSteuerung) leiste->addWidget(w);
    spalte->addWidget(m_leistenRahmen);
}

// The bar's rise and the selection marks' entrance and change.
void KontaktListe::uebergaengeBauen() {
    m_leistenAufstieg = new Uebergang(m_uhr, this);
    connect(m_leistenAufstieg, &Uebergang::wertGeaendert, this, [this](double v) {
        // At 3.4 the offset is 3 and the margins become 3 and 5, so the holder's height doesn't
        // change and the rows above stay still. The clamp keeps both margins from turning negative
        // if a value falls outside 0 to 8.
        const int versatz = std::clamp(int(std::lround(v)), 0, 8);
        m_leistenRand->setContentsMargins(20, versatz, 20, 8 - versatz);
    });
    m_markenAuftritt = new Uebergang(m_uhr, this);
    connect(m_markenAuftritt, &Uebergang::wertGeaendert, this, [this](double v) {
        // Marks are drawn by the painter, not by widgets, so each step hands it the new value and
        // repaints the viewport. The mode goes along because the same transition serves the
        // entrance and the exit.
        m_maler->setzeMarkenAuftritt(v, m_modell.waehlen());
        m_liste->viewport()->update();
    });
    m_markenWechsel = new Uebergang(m_uhr, this);
    connect(m_markenWechsel, &Uebergang::wertGeaendert, this, [this](double v) {
        // Reads m_gewechselt at each step, so that set must stay as markenWechseln left it while
        // the transition runs.
        m_maler->setzeMarkenWechsel(m_gewechselt, v);
        m_liste->viewport()->update();
    });
}

// Chooses the page from the model's content and fills it before it shows. It may run any number of
// times for the same content, as the search and filter signals make it do.
void KontaktListe::inhaltZeigen() {
    using I = KontaktListeModell::Inhalt;
    switch (m_modell.inhalt()) {
    // Placeholders are ordinary rows to the view and share the page with the real ones, so the
    // switch to loaded contacts needs no page change.
    case I::platzhalter:
    case I::liste: m_seiten->setCurrentIndex(0); break;
    case I::leer:
        m_leer->setText(m_modell.leerText());
        m_leerSymbol->setPixmap(
            Symbole::icon(QStringLiteral("person.2"), RivurFarbe::textBlass.jetzt()).pixmap(30, 30));
        m_seiten->setCurrentIndex(1);
        break;
    case I::fehler:
        m_fehler->setzeMeldung(m_modell.fehlerText());
        m_seiten->setCurrentIndex(2);
        break;
    }
    // Disabled while placeholders stand in for contacts, so they can't be clicked; any other
    // content enables the view again.
    m_liste->setEnabled(m_modell.inhalt() != I::platzhalter);
    // The bar's captions depend on the visible contacts, which are settled only in these two
    // states. During a load or an error this call leaves the bar as it is.
    if (m_modell.inhalt() == I::liste || m_modell.inhalt() == I::leer) leisteZeigen();
}

// Brings the menu, its counts and the chip in line with the model's kind filter. It runs after
// each filter change and again just before the menu opens, as the counts can change without the
// filter changing.
void KontaktListe::filterZeigen() {
    const auto& art = m_modell.art();
    KontaktArtFilter{m_filtern, m_arten}.zeigen(art, m_modell.arten(),
                                                [this](const KatalogEintrag& e) { return m_modell.artEintrag(e); });
    m_chip->setVisible(art.has_value());
    if (art) {
        m_chip->setText(m_modell.artText(*art));
        m_chip->updateGeometry();
    }
}

// Buttons and captions are set on each call, but the animations run only when the mode really
// differs from the last one seen, or a repeated call would start them over.
void KontaktListe::modusZeigen() {
    const bool waehlen = m_modell.waehlen();
    m_normal->setVisible(!waehlen);
    m_auswahlKnoepfe->setVisible(waehlen);
    leisteZeigen();
    if (waehlen == m_warWaehlen) return;
    m_warWaehlen = waehlen;
    // The bar rises in while fading in and leaves the same way; the mark symbols scale in and out.
    const Animation& bewegung = Bewegung::sanft();
    if (waehlen) {
        // The holder must be visible before the capsule starts to fade in, or there would be
        // nothing to see.
        m_leistenRahmen->setVisible(true);
        // A transition still running is taken up where it stands: if the bar is at 3 on its way
        // out when the mode comes back, it returns from 3 to 0 instead of jumping to 8 first.
        m_leistenAufstieg->starten(m_leistenAufstieg->laeuft() ? m_leistenAufstieg->wert() : 8, 0, bewegung);
        Bewegungen::blende(*m_leiste, true, bewegung, m_uhr);
    } else {
        m_leistenAufstieg->starten(m_leistenAufstieg->laeuft() ? m_leistenAufstieg->wert() : 0, 8, bewegung);
        Uebergang* aus = Bewegungen::blende(*m_leiste, false, bewegung, m_uhr);
        // The holder goes only after the fade has ended, since hiding it earlier would cut the
        // fade short. The connection is for one firing, so several exits don't pile up handlers on
        // a transition that is used again.
        connect(
            aus, &Uebergang::fertig, m_leistenRahmen,
            [this] {
                // The mode may have been switched on again during the fade; then the holder has to
                // stay.
                if (!m_modell.waehlen()) m_leistenRahmen->setVisible(false);
            },
            Qt::SingleShotConnection);
    }
    // Here too a running transition continues from its present value; otherwise the entrance goes
    // from 0 to 1 and the exit from 1 to 0.
    m_markenAuftritt->starten(m_markenAuftritt->laeuft() ? m_markenAuftritt->wert() : (waehlen ? 0 : 1),
                              waehlen ? 1 : 0, bewegung);
}

// Finds the marks that differ from the last call, as union minus intersection: from {A, B} to {B,
// C} the union is {A, B, C}, the intersection {B}, and A and C are animated while B stays still.
void KontaktListe::markenWechseln() {
    const QSet<QUuid>& jetzt = m_modell.markiert();
    QSet<QUuid> anders = jetzt;
    anders.unite(m_vorige);
    QSet<QUuid> beide = jetzt;
    beide.intersect(m_vorige);
    anders.subtract(beide);
    // Stored before the early return below, so the next comparison starts from the present marks
    // even when nothing is animated.
    m_vorige = jetzt;
    // Leaving selection mode empties the marks: the symbols leave by their own scale.
    if (anders.isEmpty() || !m_modell.waehlen()) return;
    // Replaces the set of a change that is still running: the transition starts over at 0 for the
    // new marks, and the earlier ones are no longer animated.
    m_gewechselt = anders;
    m_markenWechsel->starten(0, 1, Bewegung::sanft());
}

// Refreshes everything in the bar that depends on marks, visible contacts or the busy flag. It
// only reads the model and sets widgets, so any of the signals may call it in any order.
void KontaktListe::leisteZeigen() {
    m_leistenText->setText(m_modell.leistenText());
    m_alleOderKeine->setText(m_modell.alleOderKeineText());
    const bool arbeitet = m_modell.arbeitet();
    m_kreisel->setVisible(arbeitet);
    for (QWidget* w : m_leistenSteuerung) {
        // While an action runs the spinner takes the controls' place, so no second one can be
        // started from the bar.
        w->setVisible(!arbeitet);
        w->setEnabled(!m_modell.markiert().isEmpty());
    }
}

void KontaktListe::loeschenFragen() {
    if (m_modell.markiert().isEmpty()) return;
    // The title counts the marks at the moment of asking, but the deletion reads them again when
    // the answer comes.
    kontakteLoeschenFragen(this, m_modell.loeschenTitel(), [this] { m_modell.loeschen(); });
}

void KontaktListe::schlagworteFragen() {
    if (m_modell.markiert().isEmpty()) return;
    auto* blatt = new SchlagwortBlatt(int(m_modell.markiert().size()), m_uhr, this);
    // The sheet removes itself once closed, however it is closed, so no pointer to it is kept in a
    // member.
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    connect(blatt, &SchlagwortBlatt::fertig, this, [this, blatt](const QStringList& hinzu, const QStringList& weg) {
        blatt->close();
        m_modell.schlagworteAendern(hinzu, weg);
    });
    // Returns at once and doesn't wait for the sheet; the result arrives later through `fertig`,
    // and a sheet closed without it changes nothing.
    blatt->open();
}

void KontaktListe::rueckmeldungZeigen() {
    const auto& text = m_modell.rueckmeldung();
    // The signal also comes when the message is taken away, and then there is nothing to show.
    if (!text) return;
    Dialoge::Frage frage{QStringLiteral("kontakteMeldung"),
                         QStringLiteral("Kontakte"),
                         *text,
                         {{QStringLiteral("ok"), QStringLiteral("OK"), Dialoge::Knopf::Rolle::abbrechen}},
                         {},
                         Dialoge::Frage::Art::warnung};
    // Each answer tells the model that the message was read. Until then it still holds the text,
    // and the same message set again would count as no change and not be shown.
    Dialoge::fragen(this, frage, [this](const QString&) { m_modell.rueckmeldungSchliessen(); });
}

void KontaktListe::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    // The width decides whether the titles fit, so the choice is made anew at each resize.
    werkzeugeEinpassen();
}

void KontaktListe::setzeDarstellung(QWidget* darstellung) {
    // A picker that already stands in the row is left alone, so calling this again does no harm.
    if (m_kopf->indexOf(darstellung) >= 0) return;
    darstellung->setParent(this);
    m_kopf->insertWidget(m_kopf->indexOf(m_normal), darstellung);
    // The height only grows: from 0 a picker 32 high makes it 32, and a later one of 28 leaves it
    // there.
    const int hoehe = std::max(m_zeilenHoehe->sizeHint().height(), darstellung->sizeHint().height());
    m_zeilenHoehe->changeSize(0, hoehe, QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Changing a spacer's size doesn't notify its layout; without this the row would keep its old
    // height.
    m_kopf->invalidate();
    werkzeugeEinpassen();
}

QToolButton* KontaktListe::mehrKnopf() const { return m_werkzeuge.first(); }

// Adds up what the row needs with titled buttons and compares it with the list's width. The result
// doesn't depend on the form the buttons have now, so repeated calls at one width agree and the
// row can't flip back and forth.
void KontaktListe::werkzeugeEinpassen() {
    // The widths with titles, measured in that form whatever the buttons show now.
    int breiten = 0;
    for (Werkzeugknopf* k : std::as_const(m_werkzeuge)) {
        // A size hint follows the current style, so each button is switched to the titled form,
        // measured and put back.
        const Qt::ToolButtonStyle vorher = k->toolButtonStyle();
        k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        breiten += k->sizeHint().width();
        k->setToolButtonStyle(vorher);
    }
    const int abstand = m_normal->layout()->spacing();
    int daneben = 0;
    // Whatever else stands in the row (the picker, the window's shared buttons) takes its room
    // first; the shared buttons keep theirs whole, the picker gives way to its least.
    for (int i = 0; i < m_kopf->count(); ++i) {
        QWidget* w = m_kopf->itemAt(i)->widget();
        // Spacers have no widget. The title and the normal buttons are counted separately below,
        // and the selection buttons never stand beside the normal ones.
        if (!w || w == m_titel || w == m_normal || w == m_auswahlKnoepfe) continue;
        const auto* geteilt = dynamic_cast<const MehrTeiler*>(w);
        // Folded into this row's "…" they are hidden, and still ask for their room back.
        if (w->isHidden() && !geteilt) continue;
        daneben += (geteilt ? geteilt->volleBreite() : w->minimumSizeHint().width()) + m_kopf->spacing();
    }
    // With a title 90 wide, buttons of 70, 80 and 130, a spacing of 6 and nothing else in the row:
    // 24 + 90 + 12 + 0 + 280 + 12 = 418. At 418 the titles show, at 417 all three buttons turn
    // into symbols.
    const int noetig =
        2 * 12 + m_titel->sizeHint().width() + 12 + daneben + breiten + abstand * int(m_werkzeuge.size() - 1);
    const bool mitTiteln = width() >= noetig;
    for (Werkzeugknopf* k : std::as_const(m_werkzeuge)) {
        k->setToolButtonStyle(mitTiteln ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        k->setzeSchmalMoeglich(mitTiteln);
    }
}
