/*
 * Shows the listings as a table with sorting, its own filter, multiple selection, menus and an
 * adjustable column layout. datenUebernehmen copies the listings from the shared ObjektListeModell
 * into the table's own model whenever they change, so filter and order here do not touch the list.
 * The selection is kept as ids in m_auswahl because rows move; setzeAuswahl writes it to the view
 * and m_auswahlSetzen silences the echo. zeigen then picks error page, empty overlay or rows and
 * refreshes the subtitle. Opening, creating and bulk actions are only asked for through signals.
 */
#include "bereiche/objekte/ObjektTabelle.h"
#include "design/Zustandsknopf.h"
#include "kern/Zeigbar.h"
#include "design/Sinnbild.h"
#include "design/Beschriftung.h"

#include "teile/ObjektZeileMaler.h"
#include "ansicht/FehlerKarte.h"
#include "design/AuswahlPille.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Tabelle.h"
#include "design/Werkzeugknopf.h"
#include "kern/Einstellungen.h"
#include "kern/Format.h"
#include "kern/Uhr.h"
#include "modell/SpaltenAnordnung.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The values are the indices of the pages in m_inhalt and must match the order in which the
// constructor inserts them.
enum Seite { tabellenSeite, fehlerSeite };
constexpr int hoechstensFenster = 8;
// The identifiers of the columns, in the model's order; the header menu's entries are named after them.
constexpr const char* spaltenKennung[] = {"objekt", "ort", "art", "preis", "flaeche", "zimmer", "stand", "geaendert"};
// A column added to the model without an identifier here stops the build instead of shifting the
// menu's entries.
static_assert(std::size(spaltenKennung) == ObjektTabelleModell::spaltenAnzahl);

// The cells: one line each; "Objekt" with the photo (44 x 32, radius 6) and the name in the
// text colour, "Stand" with its dot, the rest in the quiet text colour; a selected row keeps
// these colours on the selection fill.
class TabellenMaler : public ObjektZeileMaler {
public:
    using ObjektZeileMaler::ObjektZeileMaler;

    // As wide as the cell's text (with the photo or the dot before it) needs uncut.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // Font, weight and leading space must match paint; if one side changes alone, a column
        // sized to its contents cuts the text or leaves a gap.
        QFont schrift = RivurSchrift::klein();
        int vorne = 0;
        if (index.column() == ObjektTabelleModell::objekt) {
            schrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
            vorne = 44 + 12;
        } else if (index.column() == ObjektTabelleModell::stand) {
            vorne = 7 + 8;
        }
        const qreal text = QFontMetricsF(schrift).horizontalAdvance(index.data(Qt::DisplayRole).toString());
        // The text width is rounded up and given one spare pixel, so that rounding does not make
        // paint elide a text that just fits: 60.2 becomes 61 + 1 = 62, plus the leading space and
        // both margins.
        return QSize(2 * ObjektTabelle::zellenRand + vorne + int(std::ceil(text)) + 1, ObjektTabelle::zeilenHoehe);
    }

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        // rest is the space still free for the text; photo and dot each move its left edge to the
        // right.
        QRectF rest = QRectF(option.rect).adjusted(ObjektTabelle::zellenRand, 0, -ObjektTabelle::zellenRand, 0);
        QFont schrift = RivurSchrift::klein();
        QColor farbe = RivurFarbe::textLeise.jetzt();
        const int spalte = index.column();
        if (spalte == ObjektTabelleModell::objekt) {
            // 16 is half the photo's height, which centres it in the row. The text then starts 44
            // + 12 = 56 pixels in, the same space sizeHint reserves.
            const QRectF foto(rest.left(), rest.center().y() - 16, 44, 32);
            fotoMalen(*maler, foto, 6, index.data(ObjektTabelleModell::BildRolle).toString(), option.widget);
            rest.setLeft(foto.right() + 12);
            schrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
            farbe = RivurFarbe::text.jetzt();
        } else if (spalte == ObjektTabelleModell::stand) {
            const auto stand = static_cast<Objekt::Stand>(index.data(ObjektTabelleModell::StandRolle).toInt());
            const QRectF punkt(rest.left(), rest.center().y() - 3.5, 7, 7);
            maler->setPen(Qt::NoPen);
            maler->setBrush(standFarbe(stand).jetzt());
            maler->drawEllipse(punkt);
            // QRectF::right() is the left edge plus the width, so the text starts 7 + 8 = 15
            // pixels in, as sizeHint assumes.
            rest.setLeft(punkt.right() + 8);
        }
        // Titles and names come from outside: nothing in them reorders or hides the cell's text.
        const QString text = Text::zeigbar(index.data(Qt::DisplayRole).toString());
        // Only the horizontal part comes from the model; the vertical one is always centred.
        // Without a value for the role the number is 0 and the text stands at the left.
        const auto ausrichtung = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        maler->setFont(schrift);
        maler->setPen(farbe);
        maler->drawText(rest, int((ausrichtung & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                        QFontMetricsF(schrift).elidedText(text, Qt::ElideRight, rest.width()));
        maler->restore();
    }
};
}  // namespace

namespace {
// Measures the wider of two samples, the text for no price and a five-digit rent, in the font in
// use, then adds the margins and a spare pixel. A longer price may still be elided in a column at
// this width.
int preisTextBreite() {
    const QFontMetricsF m(RivurSchrift::klein());
    qreal breite = 0;
    for (const QString& text :
         {Format::preis(0, {}, {}), Format::preis(88888, QStringLiteral("EUR"), QStringLiteral("rent"))})
        breite = std::max(breite, m.horizontalAdvance(text));
    return int(std::ceil(breite)) + 2 * ObjektTabelle::zellenRand + 1;
}
}  // namespace

// The fixed minimum is only a floor for the price: with 90 in the table and 112 measured, the
// result is 112. A column outside the range gives 0 instead of reading past the array.
int ObjektTabelle::mindestBreite(int spalte) {
    if (spalte < 0 || spalte >= ObjektTabelleModell::spaltenAnzahl) return 0;
    if (spalte != ObjektTabelleModell::preis) return mindestBreiten[spalte];
    return std::max(mindestBreiten[spalte], preisTextBreite());
}

// Uses the same measured price width as mindestBreite, so a wide font raises both values and does
// not push the minimum above the ideal.
int ObjektTabelle::idealBreite(int spalte) {
    if (spalte < 0 || spalte >= ObjektTabelleModell::spaltenAnzahl) return 0;
    if (spalte != ObjektTabelleModell::preis) return idealBreiten[spalte];
    return std::max(idealBreiten[spalte], preisTextBreite());
}

ObjektTabelle::ObjektTabelle(ObjektListeModell& quelle, const Katalog& katalog, Einstellungen& einstellungen,
                             BildDaten& bilder, BildLadeDaten& lader, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_quelle(quelle), m_einstellungen(einstellungen), m_uhr(uhr), m_modell(katalog) {
    m_modell.setzeJetzt(m_uhr.jetzt());
    setObjectName(QStringLiteral("objektTabelle"));
    auto* spalte = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    auto* titel = new QLabel(QStringLiteral("Objekte"), this);
    titel->setFont(RivurSchrift::titel());
    m_untertitel = new QLabel(this);
    m_untertitel->setObjectName(QStringLiteral("untertitel"));
    auto* neu = new Werkzeugknopf(QStringLiteral("plus"), QStringLiteral("Neues Objekt"), this);
    neu->setObjectName(QStringLiteral("neuesObjekt"));
    neu->setToolButtonStyle(Qt::ToolButtonIconOnly);
    kopf->addWidget(titel);
    kopf->addWidget(m_untertitel);
    kopf->addStretch();
    kopf->addWidget(neu);
    m_kopf = kopf;
    spalte->addLayout(kopf);

    QList<AuswahlPille::Option> optionen;
    // The filter travels through the pill as an int and is cast back in the auswahlGeaendert
    // handler below.
    for (ObjektFilter f : {ObjektFilter::alle, ObjektFilter::online, ObjektFilter::entwurf, ObjektFilter::archiv})
        optionen.append({int(f), ::titel(f)});
    m_filter = new AuswahlPille(optionen, int(ObjektFilter::alle), m_uhr, this);
    m_filter->setObjectName(QStringLiteral("filter"));
    m_filter->setMaximumWidth(420);
    spalte->addWidget(m_filter);

    m_inhalt = new QStackedWidget(this);
    m_tabelle = new Tabelle(m_inhalt);
    m_tabelle->setObjectName(QStringLiteral("tabelle"));
    m_tabelle->setModel(&m_modell);
    m_tabelle->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tabelle->setContextMenuPolicy(Qt::CustomContextMenu);
    RivurGrund::durchscheinen(m_tabelle);
    m_tabelle->verticalHeader()->setDefaultSectionSize(zeilenHoehe);
    auto* maler = new TabellenMaler(bilder, lader, m_tabelle);
    m_tabelle->setItemDelegate(maler);
    // A photo may arrive after its cell has been painted; the repaint of the viewport brings it
    // in. qOverload<>() picks the update() without arguments.
    connect(maler, &ObjektZeileMaler::bildGeladen, m_tabelle->viewport(), qOverload<>(&QWidget::update));
    m_tabelle->installEventFilter(this);
    auto* kopfzeile = m_tabelle->kopf();
    kopfzeile->setSectionsMovable(true);
    kopfzeile->setSortIndicatorShown(true);
    kopfzeile->setSortIndicator(ObjektTabelleModell::geaendert, Qt::DescendingOrder);
    QList<Tabelle::Spalte> spalten;
    for (int i = 0; i < ObjektTabelleModell::spaltenAnzahl; ++i)
        spalten.append(
            {mindestBreite(i), idealBreite(i), i == ObjektTabelleModell::objekt ? objektBoden : 0,
             // Price, place and state stay readable in a narrow window: the others narrow first.
             i == ObjektTabelleModell::ort || i == ObjektTabelleModell::preis || i == ObjektTabelleModell::stand});
    m_tabelle->setzeSpalten(spalten, ObjektTabelleModell::objekt);
    // Loaded after the default widths, which it can then override with what the user arranged
    // earlier.
    SpaltenAnordnung::laden(*m_tabelle, m_einstellungen, spaltenSchluessel, ObjektTabelleModell::objekt);
    // Connected only after loading, so that setting up the default and the stored layout does not
    // itself write to the settings.
    connect(kopfzeile, &QHeaderView::sectionMoved, this, &ObjektTabelle::spaltenMerken);
    connect(kopfzeile, &QHeaderView::sectionResized, this, &ObjektTabelle::spaltenMerken);
    kopfzeile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(kopfzeile, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu* menu = spaltenMenu(this);
        // popup returns at once, so the menu has to delete itself when it closes; otherwise each
        // right click would leave one behind under this widget.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_tabelle->kopf()->mapToGlobal(p));
    });
    connect(kopfzeile, &QHeaderView::sectionClicked, this, [this](int s) {
        // The sorted column is recognised by its key path, not by its number. A first click on a
        // column sorts ascending, the second descending, the third ascending again.
        const auto& sortierung = m_modell.sortierung();
        const bool gleich =
            !sortierung.isEmpty() &&
            sortierung.first().weg ==
                ObjektTabelleModell::vergleicher(ObjektTabelleModell::Spalte(s), Sortierung::vorwaerts).weg;
        const bool vorwaerts = gleich ? sortierung.first().order == Sortierung::rueckwaerts : true;
        const auto order = vorwaerts ? Qt::AscendingOrder : Qt::DescendingOrder;
        // A copy, because m_auswahl may be rewritten through selectionChanged while the model
        // sorts. The same ids are selected again at their new rows afterwards.
        const QList<QUuid> vorher = m_auswahl;
        m_modell.sort(s, order);
        m_tabelle->kopf()->setSortIndicator(s, order);
        setzeAuswahl(vorher);
    });

    // No rows: while loading a spinner, once loaded the house with a title and its line, over
    // the rows below the header.
    auto* leer = new QWidget(m_tabelle);
    m_leerAnsicht = leer;
    leer->setObjectName(QStringLiteral("tabelleLeer"));
    auto* leerSpalte = new QVBoxLayout(leer);
    leerSpalte->setSpacing(8);
    leerSpalte->addStretch(1);
    m_laedt = new KreiselAnsicht(Kreisel::Groesse::gross, m_uhr, leer);
    m_laedt->setObjectName(QStringLiteral("tabelleLaedt"));
    leerSpalte->addWidget(m_laedt, 0, Qt::AlignHCenter);
    m_leerSymbol = new Sinnbild(QStringLiteral("house"), 44, RivurFarbe::textBlass, leer);
    leerSpalte->addWidget(m_leerSymbol, 0, Qt::AlignHCenter);
    m_leer = new Beschriftung(QString(), RivurSchrift::ueberschrift, RivurFarbe::text, leer);
    m_leer->setObjectName(QStringLiteral("leerHinweis"));
    m_leer->setAlignment(Qt::AlignCenter);
    leerSpalte->addWidget(m_leer);
    m_leerText = new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, leer);
    m_leerText->setObjectName(QStringLiteral("leerText"));
    m_leerText->setAlignment(Qt::AlignCenter);
    leerSpalte->addWidget(m_leerText);
    leerSpalte->addStretch(1);
    auto* fehlerKarte = new QWidget(m_inhalt);
    auto* fehlerSpalte = new QVBoxLayout(fehlerKarte);
    fehlerSpalte->setContentsMargins(20, 20, 20, 20);
    // Retrying loads the shared source, so the result reaches every view connected to it, not just
    // this table.
    m_fehler = new FehlerKarte(
        QString(), [this] { m_quelle.laden(); }, m_uhr, fehlerKarte);
    fehlerSpalte->addWidget(m_fehler);
    fehlerSpalte->addStretch();
    m_tabelle->setzeUeberlage(leer);
    leer->hide();
    m_inhalt->insertWidget(tabellenSeite, m_tabelle);
    m_inhalt->insertWidget(fehlerSeite, fehlerKarte);
    spalte->addWidget(m_inhalt, 1);

    connect(neu, &QToolButton::clicked, this, &ObjektTabelle::neuGewuenscht);
    connect(m_filter, &AuswahlPille::auswahlGeaendert, this, [this](const QVariant& w) {
        // Copied before the filter changes the rows. With A online and B a draft both selected,
        // switching to "Online" keeps only A, so no action can hit a row that has disappeared from
        // view.
        const QList<QUuid> vorher = m_auswahl;
        m_modell.setzeFilter(ObjektFilter(w.toInt()));
        const QList<QUuid> sichtbar = m_modell.ids();
        QList<QUuid> bleibt;
        for (const QUuid& id : vorher)
            if (sichtbar.contains(id)) bleibt.append(id);
        setzeAuswahl(bleibt);
        zeigen();
    });
    connect(m_tabelle->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // setzeAuswahl sets this flag while it selects rows itself; without the check its ids
        // would be overwritten by what the view reports back.
        if (m_auswahlSetzen) return;
        m_auswahl.clear();
        for (const QModelIndex& i : m_tabelle->selectionModel()->selectedRows())
            m_auswahl.append(i.data(ObjektTabelleModell::IdRolle).toUuid());
        zeigen();
    });
    connect(m_tabelle, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { emit oeffnen(i.data(ObjektTabelleModell::IdRolle).toUuid()); });
    connect(m_tabelle, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // A click below the last row gives an invalid index and thus a menu for no listing at all.
        const QModelIndex i = m_tabelle->indexAt(p);
        QMenu* menu = kontextMenu(i.isValid() ? menuIds(i.row()) : QList<QUuid>{}, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_tabelle->viewport()->mapToGlobal(p));
    });
    connect(&m_quelle, &ObjektListeModell::objekteGeaendert, this, &ObjektTabelle::datenUebernehmen);
    connect(&m_quelle, &ObjektListeModell::ladeStandGeaendert, this, &ObjektTabelle::zeigen);
    // The source may have loaded before this table was built, in which case no signal would follow
    // to fill it.
    datenUebernehmen();
}

// Takes all listings from the source, not its visible rows, because the table filters for itself.
// The selection is carried across by id, since row numbers mean nothing after the exchange.
void ObjektTabelle::datenUebernehmen() {
    const QList<QUuid> vorher = m_auswahl;
    m_modell.setzeJetzt(m_uhr.jetzt());
    m_modell.setzen(m_quelle.zeilen().alle());
    setzeAuswahl(vorher);
    zeigen();
}

// Renews the time before the table appears, so a table that was hidden for long does not show
// values based on the last data change.
void ObjektTabelle::showEvent(QShowEvent* e) {
    m_modell.setzeJetzt(m_uhr.jetzt());
    QWidget::showEvent(e);
}

QList<QUuid> ObjektTabelle::auswahl() const { return m_auswahl; }

// Goes in before the last item. After construction the header holds title, subtitle, stretch and
// plus button, so the picker lands at index 3 and the plus moves to 4.
void ObjektTabelle::setzeDarstellung(QWidget* darstellung) {
    darstellung->setParent(this);
    m_kopf->insertWidget(m_kopf->count() - 1, darstellung);
}

void ObjektTabelle::setzeAuswahl(const QList<QUuid>& ids) {
    // select emits selectionChanged before it returns, so the flag has to span the call.
    m_auswahlSetzen = true;
    // Whole rows are selected, from the first to the last column, because selectedRows reports
    // only rows selected in full.
    QItemSelection wahl;
    const QList<QUuid> zeilen = m_modell.ids();
    for (int r = 0; r < zeilen.size(); ++r)
        if (ids.contains(zeilen[r]))
            wahl.select(m_modell.index(r, 0), m_modell.index(r, ObjektTabelleModell::spaltenAnzahl - 1));
    m_tabelle->selectionModel()->select(wahl, QItemSelectionModel::ClearAndSelect);
    m_auswahlSetzen = false;
    // Kept exactly as passed, not read back from the view; a caller that wants visible rows only
    // narrows the list first, as the filter handler does.
    m_auswahl = ids;
    zeigen();
}

QString ObjektTabelle::untertitel() const { return tabellenUntertitel(m_modell.rowCount(), int(m_auswahl.size())); }

// With A, B and C selected, a click on B means all three, a click on D only D. An invalid row
// gives an empty list.
QList<QUuid> ObjektTabelle::menuIds(int zeile) const {
    const QModelIndex i = m_modell.index(zeile, 0);
    if (!i.isValid()) return {};
    const QUuid id = i.data(ObjektTabelleModell::IdRolle).toUuid();
    return m_auswahl.contains(id) ? m_auswahl : QList<QUuid>{id};
}

// The entries depend on the number of ids and the filter. Each action holds its own copy of the
// ids and so acts on what the menu was opened for, even if the selection changes meanwhile.
QMenu* ObjektTabelle::kontextMenu(const QList<QUuid>& ids, QWidget* eltern) {
    auto* menu = new QMenu(eltern);
    for (const MenuEintrag& e : tabellenMenu(ids.size(), m_modell.filter())) {
        using A = MenuEintrag::Art;
        if (e.art == A::trenner) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(e.text);
        if (e.art == A::loeschen) alsZerstoerend(a);
        connect(a, &QAction::triggered, this, [this, art = e.art, ids] {
            switch (art) {
            case A::neu: emit neuGewuenscht(); break;
            // first() needs at least one id; tabellenMenu is given the count and decides whether
            // this entry appears.
            case A::oeffnen: emit oeffnen(ids.first()); break;
            // With 12 listings only the first 8 are passed on; with fewer, mid returns them all.
            case A::fenster: emit inFensternOeffnen(ids.mid(0, hoechstensFenster)); break;
            case A::preis: starten(TabellenAktion::preis, ids); break;
            case A::archivieren: starten(TabellenAktion::archivieren, ids); break;
            case A::loeschen: starten(TabellenAktion::loeschen, ids); break;
            // Separators have left the loop above and never get an action; the case only completes
            // the switch.
            case A::trenner: break;
            }
        });
    }
    return menu;
}

QMenu* ObjektTabelle::spaltenMenu(QWidget* eltern) {
    QStringList kennungen;
    for (const char* k : spaltenKennung) kennungen.append(QLatin1String(k));
    // After a change in the menu the columns are fitted first and stored second, so the settings
    // receive the widths actually shown.
    return SpaltenAnordnung::menu(
        *m_tabelle, kennungen, ObjektTabelleModell::objekt, SpaltenAnordnung::Fest::gesperrt,
        [this] {
            m_tabelle->einpassen();
            spaltenMerken();
        },
        eltern);
}

// Runs on every sectionResized, so repeatedly while a column edge is being dragged.
void ObjektTabelle::spaltenMerken() { SpaltenAnordnung::merken(*m_tabelle, m_einstellungen, spaltenSchluessel); }

void ObjektTabelle::starten(TabellenAktion aktion, const QList<QUuid>& ids) {
    // Selects the affected rows before asking, so the table highlights exactly what the action is
    // about.
    setzeAuswahl(ids);
    emit aktionGewuenscht(aktion, ids);
}

// Delete and backspace ask for deletion of the current selection. Both are swallowed even when
// nothing is selected, so the table itself does not handle them; other keys pass through.
bool ObjektTabelle::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == m_tabelle && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) {
            if (!m_auswahl.isEmpty()) emit aktionGewuenscht(TabellenAktion::loeschen, m_auswahl);
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

// Derives the whole display from the current state and can be called any number of times; every
// change of data, filter, selection or load state ends here.
void ObjektTabelle::zeigen() {
    using L = ObjektListeModell::Laden;
    const L stand = m_quelle.ladeStand();
    // The error page appears only when the source holds nothing. After a failed reload the rows
    // already there stay in use.
    if (stand == L::fehler && m_quelle.leer()) {
        m_inhalt->setCurrentIndex(fehlerSeite);
        m_fehler->setzeMeldung(m_quelle.meldung());
    } else if (m_modell.rowCount() == 0) {
        m_inhalt->setCurrentIndex(tabellenSeite);
        m_leerAnsicht->show();
        const bool geladen = stand == L::fertig;
        const bool alle = m_modell.filter() == ObjektFilter::alle;
        m_laedt->setVisible(!geladen);
        m_leerSymbol->setVisible(geladen);
        m_leer->setVisible(geladen);
        // The hint about the plus fits only an entirely empty stock; under another filter an empty
        // table may just mean that nothing matches.
        m_leerText->setVisible(geladen && alle);
        m_leer->setText(!geladen ? QString()
                        : alle   ? QStringLiteral("Noch keine Objekte")
                                 : QStringLiteral("Hier ist gerade nichts"));
        m_leerText->setText(geladen && alle ? QStringLiteral("Leg dein erstes über das Plus an.") : QString());
    } else {
        m_inhalt->setCurrentIndex(tabellenSeite);
        m_leerAnsicht->hide();
    }
    const QString text = untertitel();
    // zeigen often runs several times for one change, so the signal is sent only when the text
    // really differs.
    if (m_untertitel->text() != text) {
        m_untertitel->setText(text);
        emit untertitelGeaendert(text);
    }
}
