/*
 * Shows the contacts as a table with a header bar, a search field and an error page, and keeps
 * almost no state of its own. User input goes to the view model as a call, and the model's signals
 * bring the result back to the widgets. The selection lives in the model as ids and is copied in
 * both directions, with a flag that stops one copy from setting off the other. Columns are set up
 * first, then the stored layout is loaded, and only then are layout changes written to the
 * settings. Deleting works on the model's selection, so whoever starts it must set that selection
 * first.
 */
#include "bereiche/kontakte/KontaktArtFilter.h"
#include "bereiche/kontakte/KontaktTabelle.h"
#include "kern/Zeigbar.h"

#include "bereiche/kontakte/KontaktListeModell.h"
#include "bereiche/kontakte/KontaktTabelleModell.h"
#include "bereiche/kontakte/KontakteLoeschenFrage.h"
#include "ansicht/FehlerKarte.h"
#include "design/Stil.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Tabelle.h"
#include "design/Werkzeugknopf.h"
#include "design/Zustandsknopf.h"
#include "kern/Einstellungen.h"
#include "modell/Dialoge.h"
#include "modell/SpaltenAnordnung.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// The positions of the pages in the stack, 0 and 1; the constructor must insert the pages in this
// order.
enum Seite { tabellenSeite, fehlerSeite };
using Z = KontaktTabellenZeilen;

// The identifiers of the columns, in the model's order.
const QStringList spaltenKennung{QStringLiteral("name"),        QStringLiteral("art"),
                                 QStringLiteral("email"),       QStringLiteral("telefon"),
                                 QStringLiteral("schlagworte"), QStringLiteral("wiedervorlage"),
                                 QStringLiteral("geaendert")};
// Both width arrays are indexed by column, like the identifiers: entry 3 is "telefon", ideally 140
// wide and at least 100. A new column needs an entry in each, because the constructor reads them
// up to Z::spaltenAnzahl.
constexpr int idealBreite[] = {210, 110, 210, 140, 160, 120, 120};
constexpr int mindestBreite[] = {150, 80, 120, 100, 90, 96, 90};
constexpr int zeilenHoehe = 30;

// One line per cell: "Name" in medium weight and the text colour, the rest quiet, a due
// follow-up in the warning colour; a selected row keeps these colours on the selection fill.
class ZellenMaler : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // As wide as the cell's text needs uncut within its margins.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // The font must be chosen as in paint(), or a column fitted to its contents would be too
        // narrow for the medium weight of the name.
        QFont schrift = RivurSchrift::klein();
        if (index.column() == Z::name) schrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
        const qreal text = QFontMetricsF(schrift).horizontalAdvance(index.data().toString());
        // A text 100.3 wide gives 12 for the margins, 101 rounded up and 1 to spare, so 114; the
        // spare unit keeps rounding from cutting the last letter.
        return QSize(2 * 6 + int(std::ceil(text)) + 1, zeilenHoehe);
    }

    // Does not call the base class, so nothing but the text is drawn here: no fill, no icon, no
    // focus frame.
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The painter is shared by the cells of the view, so font and pen must be put back before
        // the next one is drawn.
        maler->save();
        // The side margin of 6 is the one sizeHint() counts twice. A cell of 120 by 30 leaves 108
        // by 22 for the text.
        const QRectF rest = QRectF(option.rect).adjusted(6, 4, -6, -4);
        QFont schrift = RivurSchrift::klein();
        QColor farbe = RivurFarbe::textLeise.jetzt();
        // The name is tested first, so it keeps the text colour even if its row is due; the due
        // role is asked of the other columns only.
        if (index.column() == Z::name) {
            schrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
            farbe = RivurFarbe::text.jetzt();
        } else if (index.data(Z::FaelligRolle).toBool()) {
            farbe = RivurFarbe::warnung.jetzt();
        }
        maler->setFont(schrift);
        maler->setPen(farbe);
        maler->drawText(
            rest, int(Qt::AlignLeft | Qt::AlignVCenter),
            QFontMetricsF(schrift).elidedText(Text::zeigbar(index.data().toString()), Qt::ElideRight, rest.width()));
        maler->restore();
    }
};
}  // namespace

// The order of the steps matters: the table gets its model before its selection model is
// connected, and the stored layout is loaded before layout changes are recorded. The signals
// report only later changes, so the current state is shown once at the end.
KontaktTabelle::KontaktTabelle(KontaktTabelleModell& modell, Einstellungen& einstellungen, Uhr& uhr, Oeffner oeffnen,
                               QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_einstellungen(einstellungen), m_oeffnen(std::move(oeffnen)) {
    setObjectName(QStringLiteral("kontaktTabelle"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 8, 12, 0);
    spalte->setSpacing(8);

    auto* kopf = new QHBoxLayout;
    m_kopf = kopf;
    kopf->addWidget((new Beschriftung(QStringLiteral("Kontakte"), &RivurSchrift::titel, RivurFarbe::text, this))
                        ->benannt(QStringLiteral("tabellenTitel")));
    m_untertitel = new Beschriftung(QString(), &RivurSchrift::klein, RivurFarbe::textLeise, this);
    m_untertitel->setObjectName(QStringLiteral("untertitel"));
    m_untertitel->setWordWrap(false);  // "2 von 8 Kontakte gewählt" on one line beside the title
    kopf->addWidget(m_untertitel);
    kopf->addStretch();

    const KontaktArtFilter filter = KontaktArtFilter::bauen(m_modell.arten(), this);
    m_filtern = filter.knopf;
    m_arten = filter.arten;
    // The group emits this when the user picks an action, not when code sets a check mark, so
    // showing the model's filter does not set it again.
    connect(m_arten, &QActionGroup::triggered, this,
            [this](QAction* a) { m_modell.setzeArt(KontaktArtFilter::art(a)); });
    // The entries carry texts from the model's artEintrag(), so they are brought up to date each
    // time the menu is about to open.
    connect(m_filtern->menu(), &QMenu::aboutToShow, this, &KontaktTabelle::filterZeigen);
    kopf->addWidget(m_filtern);

    auto* importieren =
        new Werkzeugknopf(QStringLiteral("square.and.arrow.down"), QStringLiteral("Kontakte importieren"), this);
    importieren->setObjectName(QStringLiteral("importieren"));
    importieren->setzeSchmalMoeglich(true);
    connect(importieren, &QToolButton::clicked, this, &KontaktTabelle::importGewuenscht);
    kopf->addWidget(importieren);

    m_neu = new Werkzeugknopf(QStringLiteral("plus"), QStringLiteral("Neuer Kontakt"), this);
    m_neu->setObjectName(QStringLiteral("neuerKontakt"));
    m_neu->setzeSchmalMoeglich(true);
    // Stays hidden until neuAnbieten(true) is called.
    m_neu->setVisible(false);
    connect(m_neu, &QToolButton::clicked, this, &KontaktTabelle::neuGewuenscht);
    kopf->addWidget(m_neu);
    auto* kurz = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), this);
    kurz->setObjectName(QStringLiteral("neuKurzbefehl"));
    // A toolbar key: anywhere in the window while the area shows.
    kurz->setContext(Qt::WindowShortcut);
    // The shortcut exists even while the button is hidden, so it has to ask the flag itself.
    connect(kurz, &QShortcut::activated, this, [this] {
        if (m_neuAngeboten) emit neuGewuenscht();
    });
    spalte->addLayout(kopf);

    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("suche"));
    m_suche->setPlaceholderText(QStringLiteral("Kontakte durchsuchen"));
    m_suche->setClearButtonEnabled(true);
    m_suche->setMaximumWidth(360);
    // This also fires when code changes the text. The handler of sucheGeaendert compares before it
    // writes, which ends the circle.
    connect(m_suche, &QLineEdit::textChanged, this, [this](const QString& t) { m_modell.setzeSuche(t); });
    spalte->addWidget(m_suche);

    m_inhalt = new QStackedWidget(this);
    m_tabelle = new Tabelle(m_inhalt);
    m_tabelle->setObjectName(QStringLiteral("tabelle"));
    // setModel() gives the view a new selection model, so this must come before the connection to
    // selectionChanged below.
    m_tabelle->setModel(&m_modell.zeilen());
    m_tabelle->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tabelle->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tabelle->verticalHeader()->setDefaultSectionSize(zeilenHoehe);
    m_tabelle->setItemDelegate(new ZellenMaler(m_tabelle));
    RivurGrund::durchscheinen(m_tabelle);
    // Lets eventFilter() see the table's keys before the table handles them.
    m_tabelle->installEventFilter(this);
    auto* kopfzeile = m_tabelle->kopf();
    kopfzeile->setSectionsMovable(true);
    kopfzeile->setSortIndicatorShown(true);
    kopfzeile->setSortIndicator(Z::name, Qt::AscendingOrder);
    QList<Tabelle::Spalte> spalten;
    // The name, the phone and the follow-up stay readable in a narrow window.
    for (int s = 0; s < Z::spaltenAnzahl; ++s)
        spalten.append({mindestBreite[s], idealBreite[s], 0, s == Z::name || s == Z::telefon || s == Z::wiedervorlage});
    // "Name" takes the room the others leave.
    m_tabelle->setzeSpalten(spalten, Z::name);
    // Comes after setzeSpalten(), so that a stored layout replaces the default widths and not the
    // other way round.
    SpaltenAnordnung::laden(*m_tabelle, m_einstellungen, spaltenSchluessel, Z::name);
    // The stored state holds no sort order: every table starts by name ascending.
    kopfzeile->setSortIndicator(Z::name, Qt::AscendingOrder);
    // Connected only now: the widths set and loaded above would otherwise be written straight back
    // to the settings.
    connect(kopfzeile, &QHeaderView::sectionMoved, this, &KontaktTabelle::spaltenMerken);
    connect(kopfzeile, &QHeaderView::sectionResized, this, &KontaktTabelle::spaltenMerken);
    kopfzeile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(kopfzeile, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu* menu = spaltenMenu(this);
        // A new menu is made for each request and frees itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_tabelle->kopf()->mapToGlobal(p));
    });
    connect(kopfzeile, &QHeaderView::sectionClicked, this, [this](int s) {
        auto& zeilen = m_modell.zeilen();
        const bool gleich = zeilen.ersteSpalte() == s;
        // A click on another column sorts it ascending; a click on the leading one turns its order
        // round. With Name leading and ascending, a click on Name gives descending, the next one
        // ascending again. The current order is read only if the column already leads.
        const bool vorwaerts = gleich ? zeilen.sortierung().first().order == Sortierung::rueckwaerts : true;
        const auto order = vorwaerts ? Qt::AscendingOrder : Qt::DescendingOrder;
        zeilen.sort(s, order);
        // Sets the arrow to the order just applied, whatever the header made of the click itself.
        m_tabelle->kopf()->setSortIndicator(s, order);
        // Sorting moves the contacts to other rows, so the marked rows are worked out again from
        // the ids.
        auswahlZeigen();
    });

    // No rows: over the rows, below the header.
    auto* leer = new QWidget(m_tabelle);
    leer->setObjectName(QStringLiteral("leerZustand"));
    m_leerAnsicht = leer;
    auto* leerSpalte = new QVBoxLayout(leer);
    leerSpalte->setSpacing(10);
    leerSpalte->addStretch();
    auto* symbol = new QLabel(leer);
    symbol->setObjectName(QStringLiteral("leerSymbol"));
    symbol->setPixmap(
        QPixmap::fromImage(Symbole::bild(QStringLiteral("person.2"), {44, 44}, RivurFarbe::textBlass.jetzt())));
    symbol->setAlignment(Qt::AlignHCenter);
    m_leerSymbol = symbol;
    leerSpalte->addWidget(symbol);
    m_leerTitel = new Beschriftung(QString(), &RivurSchrift::ueberschrift, RivurFarbe::text, leer);
    m_leerTitel->setObjectName(QStringLiteral("leerTitel"));
    m_leerTitel->setAlignment(Qt::AlignHCenter);
    leerSpalte->addWidget(m_leerTitel);
    m_leerText = new Beschriftung(QString(), &RivurSchrift::klein, RivurFarbe::textLeise, leer);
    m_leerText->setObjectName(QStringLiteral("leerText"));
    m_leerText->setAlignment(Qt::AlignHCenter);
    leerSpalte->addWidget(m_leerText);
    m_laedt = new KreiselAnsicht(uhr, leer);
    m_laedt->setObjectName(QStringLiteral("laedt"));
    leerSpalte->addWidget(m_laedt, 0, Qt::AlignHCenter);
    leerSpalte->addStretch();

    auto* fehlerBlatt = new QWidget(m_inhalt);
    auto* fehlerSpalte = new QVBoxLayout(fehlerBlatt);
    fehlerSpalte->setContentsMargins(20, 20, 20, 20);
    // The message is empty for now; inhaltZeigen() fills it in before it turns to this page.
    m_fehler = new FehlerKarte(
        QString(), [this] { m_modell.neuLaden(); }, uhr, fehlerBlatt);
    fehlerSpalte->addWidget(m_fehler);
    fehlerSpalte->addStretch();
    m_tabelle->setzeUeberlage(leer);
    leer->hide();
    // An index beyond the end of a stack only appends, so inserting the error page first would put
    // it at 0 and swap the two pages.
    m_inhalt->insertWidget(tabellenSeite, m_tabelle);
    m_inhalt->insertWidget(fehlerSeite, fehlerBlatt);
    spalte->addWidget(m_inhalt, 1);

    connect(m_tabelle->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The change comes from auswahlZeigen(), which copies the model's selection into the view;
        // passing it back would be an echo.
        if (m_auswahlSetzen) return;
        // Ids without a row (left the list) stay selected; the shown rows follow the view.
        const QList<QUuid> zeilen = m_modell.zeilen().ids();
        const QSet<QUuid> gezeigt(zeilen.begin(), zeilen.end());
        QList<QUuid> neu;
        // With A and X selected and X hidden by a search, a click on B gives X and B: X is kept
        // because it has no row, while A has a row that is no longer selected.
        for (const QUuid& id : m_modell.auswahl())
            if (!gezeigt.contains(id)) neu.append(id);
        for (const QModelIndex& i : m_tabelle->selectionModel()->selectedRows())
            neu.append(i.data(Z::IdRolle).toUuid());
        m_modell.setzeAuswahl(neu);
    });
    // The ids come from menuIds(), as for the context menu, so a double click and "open" in the
    // menu act on the same contacts.
    connect(m_tabelle, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { m_modell.oeffnen(m_modell.menuIds(i.data(Z::IdRolle).toUuid())); });
    connect(m_tabelle, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = m_tabelle->indexAt(p);
        // A click below the last row has no index and asks for the menu of no contacts.
        QMenu* menu = kontextMenu(i.isValid() ? m_modell.menuIds(i.data(Z::IdRolle).toUuid()) : QList<QUuid>{}, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // A menu that is never shown never closes, so the attribute set above would not free it.
        if (menu->isEmpty())
            menu->deleteLater();
        else
            menu->popup(m_tabelle->viewport()->mapToGlobal(p));
    });

    connect(&m_modell, &KontaktTabelleModell::inhaltGeaendert, this, &KontaktTabelle::inhaltZeigen);
    connect(&m_modell, &KontaktTabelleModell::auswahlGeaendert, this, &KontaktTabelle::auswahlZeigen);
    connect(&m_modell, &KontaktTabelleModell::artGeaendert, this, &KontaktTabelle::filterZeigen);
    connect(&m_modell, &KontaktTabelleModell::sucheGeaendert, this, [this] {
        // Writing the same text again would move the cursor to the end while the user types in the
        // middle.
        if (m_suche->text() != m_modell.suche()) m_suche->setText(m_modell.suche());
    });
    connect(&m_modell, &KontaktTabelleModell::rueckmeldungGeaendert, this, &KontaktTabelle::rueckmeldungZeigen);
    inhaltZeigen();
    filterZeigen();
}

void KontaktTabelle::setzeDarstellung(QWidget* darstellung) {
    // A second call with the same widget changes nothing; the first puts it directly before the
    // filter button.
    if (m_kopf->indexOf(darstellung) >= 0) return;
    darstellung->setParent(this);
    m_kopf->insertWidget(m_kopf->indexOf(m_filtern), darstellung);
}

// The flag covers the shortcut and the context menu, which read it when they are used; the button
// has to be switched here.
void KontaktTabelle::neuAnbieten(bool an) {
    m_neuAngeboten = an;
    m_neu->setVisible(an);
}

// Maps the model's state to a page of the stack and, on the table's page, to the overlay above the
// rows. It can be called at any time, since each case sets what its own page shows.
void KontaktTabelle::inhaltZeigen() {
    using I = KontaktTabelleModell::Inhalt;
    const I inhalt = m_modell.inhalt();
    switch (inhalt) {
    case I::tabelle:
        m_leerAnsicht->hide();
        m_inhalt->setCurrentIndex(tabellenSeite);
        break;
    case I::fehler:
        m_fehler->setzeMeldung(m_modell.fehlerText());
        m_inhalt->setCurrentIndex(fehlerSeite);
        break;
    case I::laedt:
    case I::keine:
    case I::passtNicht:
        // Three states share the overlay: loading shows the spinner alone, no contacts shows
        // symbol, title and hint, and no match shows symbol and title without the hint.
        m_leerSymbol->setVisible(inhalt != I::laedt);
        m_leerTitel->setVisible(inhalt != I::laedt);
        m_leerText->setVisible(inhalt == I::keine);
        m_laedt->setVisible(inhalt == I::laedt);
        m_leerTitel->setText(inhalt == I::keine ? QStringLiteral("Noch keine Kontakte")
                                                : QStringLiteral("Kein Kontakt passt dazu"));
        m_leerText->setText(QStringLiteral("Leg den ersten über das Plus an."));
        m_leerAnsicht->show();
        m_inhalt->setCurrentIndex(tabellenSeite);
        break;
    }
    // The rows may be different ones now, so the marks and the subtitle are renewed in every
    // state.
    auswahlZeigen();
}

// Copies the selection from the model to the view. An id without a row marks nothing here but
// stays in the model, so it is marked again when its row returns and this runs.
void KontaktTabelle::auswahlZeigen() {
    const QList<QUuid>& ids = m_modell.auswahl();
    const QSet<QUuid> menge(ids.begin(), ids.end());
    QItemSelection wahl;
    auto& zeilen = m_modell.zeilen();
    for (int r = 0; r < zeilen.anzahl(); ++r)
        if (menge.contains(zeilen.schluessel(r)))
            wahl.select(zeilen.index(r, 0), zeilen.index(r, Z::spaltenAnzahl - 1));
    // The selection model emits within select(), so the flag needs to be set for just this call.
    m_auswahlSetzen = true;
    m_tabelle->selectionModel()->select(wahl, QItemSelectionModel::ClearAndSelect);
    m_auswahlSetzen = false;
    m_untertitel->setText(m_modell.untertitel());
}

void KontaktTabelle::filterZeigen() {
    const auto& art = m_modell.art();
    KontaktArtFilter{m_filtern, m_arten}.zeigen(art, m_modell.arten(),
                                                [this](const KatalogEintrag& e) { return m_modell.artEintrag(e); });
}

// Builds the menu from the entries the model offers for these ids. The actions hold their own copy
// of the ids, so they act on the contacts the menu was opened for even if the selection changes
// meanwhile. The caller shows the menu and sees to its end.
QMenu* KontaktTabelle::kontextMenu(const QList<QUuid>& ids, QWidget* eltern) {
    auto* menu = new QMenu(eltern);
    menu->setObjectName(QStringLiteral("kontextMenu"));
    using A = KontaktMenuEintrag::Art;
    for (const KontaktMenuEintrag& e : m_modell.menu(ids)) {
        switch (e.art) {
        case A::trenner: menu->addSeparator(); break;
        case A::neu:
            if (m_neuAngeboten)
                menu->addAction(e.text, this, &KontaktTabelle::neuGewuenscht)
                    ->setObjectName(QStringLiteral("menu-neu"));
            break;
        case A::oeffnen:
            menu->addAction(e.text, this, [this, ids] { m_modell.oeffnen(ids); })
                ->setObjectName(QStringLiteral("menu-oeffnen"));
            break;
        case A::email:
            // The first id is taken while the menu is built, so the model may offer this entry
            // only when there is at least one id; the same holds for the phone entry. The address
            // itself is looked up on the click, and nothing opens if there is none.
            menu->addAction(e.text, this,
                            [this, id = ids.first()] {
                                if (auto url = m_modell.mailAdresse(id)) m_oeffnen(*url);
                            })
                ->setObjectName(QStringLiteral("menu-email"));
            break;
        case A::telefon:
            menu->addAction(e.text, this,
                            [this, id = ids.first()] {
                                // Without a number the clipboard keeps what it held.
                                if (auto nummer = m_modell.telefon(id)) {
                                    QClipboard* ablage = QGuiApplication::clipboard();
                                    ablage->clear();
                                    ablage->setText(*nummer);
                                }
                            })
                ->setObjectName(QStringLiteral("menu-telefon"));
            break;
        case A::kontaktart: {
            QMenu* arten = menu->addMenu(e.text);
            arten->setObjectName(QStringLiteral("menu-kontaktart"));
            // A kind without a text of its own is listed by its value; the value, not the label,
            // is what gets set.
            for (const KatalogEintrag& k : m_modell.arten())
                arten
                    ->addAction(k.text.value_or(k.wert), this,
                                [this, ids, wert = k.wert] { m_modell.artSetzen(ids, wert); })
                    ->setObjectName(QStringLiteral("setze-") + k.wert);
            break;
        }
        case A::loeschen: {
            QAction* loeschen = menu->addAction(e.text, this, [this, ids] {
                // loeschenFragen() reads the model's selection, so the menu's ids must become the
                // selection first. They stay selected if the question is declined.
                m_modell.setzeAuswahl(ids);
                loeschenFragen();
            });
            loeschen->setObjectName(QStringLiteral("menu-loeschen"));
            alsZerstoerend(loeschen);
            break;
        }
        }
    }
    return menu;
}

QMenu* KontaktTabelle::spaltenMenu(QWidget* eltern) {
    return SpaltenAnordnung::menu(
        *m_tabelle, spaltenKennung, Z::name, SpaltenAnordnung::Fest::fehlt,
        [this] {
            // Fits the columns before storing, so that the stored layout is the fitted one.
            m_tabelle->einpassen();
            spaltenMerken();
        },
        eltern);
}

// Can run many times during a single drag of a column edge, as the header reports each step.
void KontaktTabelle::spaltenMerken() { SpaltenAnordnung::merken(*m_tabelle, m_einstellungen, spaltenSchluessel); }

void KontaktTabelle::loeschenFragen() {
    // The Delete key gets here with nothing selected too; then no question appears.
    if (m_modell.auswahl().isEmpty()) return;
    kontakteLoeschenFragen(this, m_modell.loeschenTitel(), [this] { m_modell.loeschen(); });
}

void KontaktTabelle::rueckmeldungZeigen() {
    const std::optional<QString> text = m_modell.rueckmeldung();
    // Closing a message also changes it, to none; there is nothing to show then.
    if (!text) return;
    // Only the alert shown last closes the message; an earlier one is replaced.
    const int nummer = ++m_meldungNummer;
    // The number is raised before the old alert closes, because closing may answer it at once. If
    // alert 1 is open and a second message comes, the number is 2, so the answer of alert 1 no
    // longer matches and the new message stays.
    if (m_meldung) m_meldung->close();
    Dialoge::Frage frage{QStringLiteral("kontakteMeldung"),
                         QStringLiteral("Kontakte"),
                         *text,
                         {{QStringLiteral("ok"), QStringLiteral("OK"), Dialoge::Knopf::Rolle::abbrechen}},
                         {},
                         Dialoge::Frage::Art::warnung};
    m_meldung = Dialoge::fragen(this, frage, [this, nummer](const QString&) {
        if (nummer == m_meldungNummer) m_modell.rueckmeldungSchliessen();
    });
}

// Returning true keeps the key from the table. Delete and Return are taken even when nothing is
// selected, so the table's own handling of them never runs.
bool KontaktTabelle::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == m_tabelle && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) {
            loeschenFragen();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Opens the whole selection of the model, which can include contacts that a search
            // hides at the moment.
            m_modell.oeffnen(m_modell.auswahl());
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}
