/*
 * Builds a modal sheet with a search field above a stack of three pages: spinner, hits, and a text
 * for no hits. Typing goes straight to the model, whose `geaendert` signal brings control back to
 * `zeigen` to pick the page. A click on a row runs `waehlen`, which calls the caller's function
 * and accepts the dialog. Loading starts with the first showing, not with construction.
 */
#include "bereiche/objekte/ObjektWahl.h"
#include "design/Blatt.h"
#include "kern/Zeigbar.h"

#include "teile/ObjektKurzzeile.h"

#include "teile/ObjektListeModell.h"
#include "teile/ObjektZeileMaler.h"
#include "design/Zustandsknopf.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The values are the pages' positions in the stack. `insertWidget` appends when an index is past
// the end, so the pages must be inserted in this order.
enum Seite { wartenSeite, trefferSeite, leerSeite };

// The one-line card of a listing: photo, title and price line, chevron.
class KurzzeileMaler final : public ObjektZeileMaler {
public:
    using ObjektZeileMaler::ObjektZeileMaler;
    // The 8 extra pixels are the gap below each card; `paint` leaves them free.
    static constexpr int hoehe = ObjektKurzzeile::hoehe + 8;

    // The height is the same for every row, which `setUniformItemSizes` on the list relies on. The
    // width follows the viewport, with 480 when no view is given.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const auto* ansicht = qobject_cast<const QAbstractItemView*>(option.widget);
        return QSize(ansicht ? ansicht->viewport()->width() : 480, hoehe);
    }

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString bild = index.data(ObjektZeilenModell::BildRolle).toString();
        // The bottom edge gives up the 8 pixel gap and half a pixel more: a card height of H makes
        // a row of H + 8, and the card is drawn from 0.5 to H - 0.5. With the half pixels a line
        // one pixel wide along the edge covers whole pixels.
        ObjektKurzzeile::malen(*maler, QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -8.5),
                               Text::zeigbar(index.data(Qt::DisplayRole).toString()),
                               index.data(ObjektZeilenModell::PreisRolle).toString(),
                               option.state & QStyle::State_MouseOver,
                               [&](QPainter& p, const QRectF& r) { fotoMalen(p, r, 10, bild, option.widget); });
    }
};
}  // namespace

ObjektWahl::ObjektWahl(ObjekteModell& objekte, QSet<QUuid> ausgeschlossen, std::function<void(Objekt)> gewaehlt,
                       BildDaten& bilder, BildLadeDaten& lader, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(objekte, std::move(ausgeschlossen)), m_gewaehlt(std::move(gewaehlt)) {
    setObjectName(QStringLiteral("objektWahl"));
    setWindowTitle(QStringLiteral("Objekt verknüpfen"));
    setModal(true);
    setMinimumSize(480, 520);
    resize(540, 560);

    // The head flush at the top, the content in its column below.
    auto* saeule = new QVBoxLayout(this);
    saeule->setContentsMargins(0, 0, 0, 0);
    saeule->setSpacing(0);
    auto* spalte = new QVBoxLayout;
    spalte->setContentsMargins(20, 16, 20, 16);
    spalte->setSpacing(12);
    // The head: "Abbrechen" at the cancel place, the title centred.
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    textKnopf(abbrechen);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    saeule->addWidget(new BlattKopf(windowTitle(), abbrechen, nullptr, this));
    saeule->addLayout(spalte, 1);
    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("suche"));
    m_suche->setPlaceholderText(QStringLiteral("Titel, Straße oder Ort"));
    m_suche->setClearButtonEnabled(true);
    spalte->addWidget(m_suche);

    m_seiten = new QStackedWidget(this);
    auto* warten = new QWidget(m_seiten);
    auto* wartenSpalte = new QVBoxLayout(warten);
    auto* laeuft = new KreiselAnsicht(Kreisel::Groesse::gross, uhr, warten);
    laeuft->setObjectName(QStringLiteral("laedt"));
    wartenSpalte->addStretch(1);
    wartenSpalte->addWidget(laeuft, 0, Qt::AlignCenter);
    wartenSpalte->addStretch(1);
    m_liste = new QListView(m_seiten);
    m_liste->setObjectName(QStringLiteral("treffer"));
    // The view takes no ownership; the model is a member of the dialog.
    m_liste->setModel(&m_modell);
    m_liste->setUniformItemSizes(true);
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setMouseTracking(true);
    // Choosing is a single click and closes the sheet, so no row needs to stay selected. `clicked`
    // is emitted all the same.
    m_liste->setSelectionMode(QAbstractItemView::NoSelection);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_liste->setMaximumWidth(720);
    auto* maler = new KurzzeileMaler(bilder, lader, m_liste);
    m_liste->setItemDelegate(maler);
    // The rows are painted on the viewport, a widget of its own, so that is what must be repainted
    // when a photo arrives. `qOverload<>` picks the `update` without arguments.
    connect(maler, &ObjektZeileMaler::bildGeladen, m_liste->viewport(), qOverload<>(&QWidget::update));
    m_keineTreffer = new QLabel(m_seiten);
    m_keineTreffer->setObjectName(QStringLiteral("keineTreffer"));
    m_keineTreffer->setAlignment(Qt::AlignCenter);
    // The label repeats what was typed; as plain text it appears literally, even when it looks
    // like rich text.
    m_keineTreffer->setTextFormat(Qt::PlainText);
    m_keineTreffer->setWordWrap(true);
    m_seiten->insertWidget(wartenSeite, warten);
    m_seiten->insertWidget(trefferSeite, m_liste);
    m_seiten->insertWidget(leerSeite, m_keineTreffer);
    spalte->addWidget(m_seiten, 1);

    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_suche, &QLineEdit::textChanged, &m_modell, &ObjektWahlModell::setzeSuche);
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex& i) { waehlen(i.row()); });
    connect(&m_modell, &ObjektWahlModell::geaendert, this, &ObjektWahl::zeigen);
    // The model built its rows in its own constructor, before the connection above existed, so the
    // first page has to be chosen by hand.
    zeigen();
}

void ObjektWahl::waehlen(int zeile) {
    // The method is public and may be called with any row; one outside the hits does nothing and
    // leaves the sheet open.
    if (zeile < 0 || zeile >= m_modell.treffer().size()) return;
    // Copied before the call: the hits are pointers into the shared listings, and `m_gewaehlt` may
    // do something that replaces them.
    const Objekt objekt = *m_modell.treffer()[zeile];
    // Calling an empty `std::function` would throw, hence the check. The caller's function runs
    // first, while the dialog is still open.
    if (m_gewaehlt) m_gewaehlt(objekt);
    accept();
}

void ObjektWahl::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog hidden and shown again gets another show event; the flag keeps loading to the first
    // one.
    if (m_gezeigt) return;
    m_gezeigt = true;
    m_modell.laden();
}

void ObjektWahl::zeigen() {
    // Waiting must be asked first: with no listings at all there are no hits either, and the page
    // for no hits would hide the spinner.
    if (m_modell.wartet())
        m_seiten->setCurrentIndex(wartenSeite);
    else if (m_modell.treffer().isEmpty())
        m_seiten->setCurrentIndex(leerSeite);
    else
        m_seiten->setCurrentIndex(trefferSeite);
    m_keineTreffer->setText(m_modell.keineTrefferText());
}
