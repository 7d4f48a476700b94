/*
 * Shows the units of a property as a heading, a card for the empty case, a card with the totals, a
 * painted list and a status line. The widgets hold no data of their own: each geaendert from the
 * model runs zeigen, which reads everything afresh. A click on a row leaves through the signal
 * oeffnen, while the pencil asks the model to edit; once the model has the unit ready, zeigen
 * opens the sheet. The painter and the click handler share stiftFlaeche, so the pencil is hit
 * where it is drawn.
 */
#include "bereiche/objekte/AnlageEinheitenKarte.h"

#include "kern/Uhr.h"
#include "kern/Zeigbar.h"

#include "bereiche/objekte/AnlageEinheitenKarteModell.h"
#include "bereiche/objekte/EinheitBlatt.h"
#include "bereiche/objekte/EinheitBlattModell.h"
#include "bereiche/objekte/KartenListe.h"
#include "design/Etikett.h"
#include "design/Zustandsknopf.h"
#include "bereiche/objekte/WohnungenKarte.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "modell/ModellBesitz.h"

#include <QListView>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The painted unit row: title and subtitle, rent above the letting badge, the chevron.
class EinheitMaler final : public QStyledItemDelegate {
public:
    EinheitMaler(AnlageEinheitenKarteModell& modell, Uhr& uhr, QObject* eltern)
        : QStyledItemDelegate(eltern), m_modell(modell), m_uhr(uhr) {}

    // The fixed 64 is also used in zeigen to compute the list's height; the two must change
    // together.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), 64};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The cast is unchecked, so the list must show WohnungenZeilen directly, without a proxy
        // model in between.
        const WohnungZeile& z = static_cast<const WohnungenZeilen*>(index.model())->eintrag(index.row());
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The dividing line belongs to the top of a row, so the first row has none.
        if (index.row() > 0)
            p->fillRect(QRectF(option.rect.left(), option.rect.top(), option.rect.width(), 1),
                        RivurFarbe::linie.jetzt());
        const QRectF stift = AnlageEinheitenKarte::stiftFlaeche(option.rect);
        // While this unit is being loaded, a spinner takes the pencil's place. Its position comes
        // from the clock at the time of painting, so it turns only as far as the row is repainted.
        if (m_modell.laedtEinheit() == z.id)
            Kreisel::malen(*p, QRectF(stift.center() - QPointF(8, 8), QSizeF(16, 16)), RivurFarbe::textLeise.jetzt(),
                           m_uhr.jetzt());
        else
            Symbole::malen(*p, QRectF(stift.center() - QPointF(8, 8), QSizeF(16, 16)), QStringLiteral("pencil"),
                           RivurFarbe::textLeise.jetzt());
        QRectF r = QRectF(option.rect).adjusted(16, 12, -16, -12);
        // The text ends 8 px before the pencil's area. In a row 360 wide starting at 0 that area
        // begins at 311, so the text runs from 16 to 303, a width of 287.
        r.setRight(stift.left() - 8);
        double rechts = 0;
        // Three cases: let, vacant, or unknown, which paints no badge.
        if (z.vermietet) {
            const QString text = *z.vermietet ? m_modell.texte().vermietet : m_modell.texte().leerstehend;
            const Farbe& farbe = *z.vermietet ? RivurFarbe::erfolg : RivurFarbe::warnung;
            const QSizeF bg = StandEtikett::groesse(text);
            const QRectF badge(r.right() - bg.width(), r.center().y() + 1, bg.width(), bg.height());
            StandEtikett::malen(*p, badge, text, farbe.jetzt(), false);
            rechts = bg.width();
        }
        if (const auto miete = m_modell.miete(z)) {
            QFont f = RivurSchrift::klein();
            f.setWeight(RivurSchrift::gewicht(QFont::Medium));
            p->setFont(f);
            p->setPen(RivurFarbe::text.jetzt());
            p->drawText(QRectF(r.left(), r.top(), r.width(), r.height() / 2), Qt::AlignRight | Qt::AlignBottom, *miete);
            // The wider of badge and rent decides how much room the left side loses. With a badge
            // of 70 and a rent of 90, the title keeps 287 - 90 - 12 = 185 px.
            rechts = std::max(rechts, QFontMetricsF(f).horizontalAdvance(*miete));
        }
        const QRectF links(r.left(), r.top(), r.width() - rechts - 12, r.height());
        // The subtitle is composed for the width that remains, so rent and badge have to be
        // measured first.
        const QString unter = AnlageEinheitenKarteModell::untertitel(z, RivurSchrift::klein(), links.width());
        p->setFont(RivurSchrift::textBetont());
        p->setPen(RivurFarbe::text.jetzt());
        // Without a subtitle the title takes the full height and is centred; otherwise it sits at
        // the bottom of the upper half.
        const QRectF oben =
            unter.isEmpty() ? links : QRectF(links.left(), links.top(), links.width(), links.height() / 2);
        p->drawText(oben, Qt::AlignLeft | (unter.isEmpty() ? Qt::AlignVCenter : Qt::AlignBottom),
                    QFontMetricsF(RivurSchrift::textBetont())
                        .elidedText(Text::zeigbar(Anlage::einheitTitel(z)), Qt::ElideRight, links.width()));
        if (!unter.isEmpty()) {
            p->setFont(RivurSchrift::klein());
            p->setPen(RivurFarbe::textLeise.jetzt());
            p->drawText(QRectF(links.left(), links.center().y() + 2, links.width(), links.height() / 2),
                        Qt::AlignLeft | Qt::AlignTop,
                        QFontMetricsF(RivurSchrift::klein()).elidedText(unter, Qt::ElideRight, links.width()));
        }
        p->restore();
    }

private:
    AnlageEinheitenKarteModell& m_modell;
    Uhr& m_uhr;
};

Beschriftung* text(const QString& t, Beschriftung::Schrift s, const Farbe& f, QWidget* eltern, const QString& name) {
    auto* b = new Beschriftung(t, std::move(s), f, eltern);
    b->setObjectName(name);
    b->setWordWrap(true);
    // Plain text keeps Qt from reading markup into a string that happens to contain it.
    b->setTextFormat(Qt::PlainText);
    return b;
}

}  // namespace

AnlageEinheitenKarte::AnlageEinheitenKarte(AnlageEinheitenKarteModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("anlageEinheitenKarte"));
    const auto& t = m_modell.texte();
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    spalte->addWidget(text(QStringLiteral("Einheiten"), RivurSchrift::ueberschrift, RivurFarbe::text, this,
                           QStringLiteral("einheitenTitel")));
    m_leer = new Karte(16, 16, this);
    m_leer->setObjectName(QStringLiteral("einheitenLeer"));
    auto* leer = new QVBoxLayout(m_leer);
    leer->setContentsMargins(0, 0, 0, 0);
    leer->setSpacing(8);
    leer->addWidget(text(t.leerTitel, RivurSchrift::textBetont, RivurFarbe::text, m_leer, QStringLiteral("leerTitel")));
    leer->addWidget(text(t.leerSatz, RivurSchrift::klein, RivurFarbe::textLeise, m_leer, QStringLiteral("leerSatz")));
    leer->addWidget(text(t.imWeb, RivurSchrift::klein, RivurFarbe::textLeise, m_leer, QStringLiteral("leerWeb")));
    spalte->addWidget(m_leer);
    m_summen = new Karte(16, 20, this);
    m_summen->setObjectName(QStringLiteral("einheitenSummen"));
    auto* summen = new QVBoxLayout(m_summen);
    summen->setContentsMargins(0, 0, 0, 0);
    summen->setSpacing(8);
    // The rent total as a large light number.
    m_miete = text(
        {}, [] { return RivurSchrift::zahl(34); }, RivurFarbe::text, m_summen, QStringLiteral("einheitenMiete"));
    m_kaltmiete =
        text(t.kaltmiete, RivurSchrift::klein, RivurFarbe::textLeise, m_summen, QStringLiteral("einheitenKaltmiete"));
    m_zeile = text({}, RivurSchrift::klein, RivurFarbe::textLeise, m_summen, QStringLiteral("einheitenZeile"));
    summen->addWidget(m_miete);
    summen->addWidget(m_kaltmiete);
    summen->addWidget(m_zeile);
    spalte->addWidget(m_summen);
    m_zeilen = new WohnungenZeilen(this);
    m_liste = new KartenListe(this);
    m_liste->setObjectName(QStringLiteral("einheitenListe"));
    m_liste->setModel(m_zeilen);
    m_liste->setItemDelegate(new EinheitMaler(m_modell, uhr, m_liste));
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    spalte->addWidget(m_liste);
    m_meldung = new Statuszeile(QStringLiteral("einheitenMeldung"), RivurSchrift::fussnote, this);
    spalte->addWidget(m_meldung);
    // The list's mouse events arrive at its viewport, and clicked reports only the index, so the
    // position has to be recorded there.
    m_liste->viewport()->installEventFilter(this);
    // A click on the pencil edits the unit; anywhere else on the row opens it.
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex& i) {
        const QUuid id = i.data(WohnungenZeilen::IdRolle).toUuid();
        // visualRect and m_klick are both in viewport coordinates and can be compared directly.
        if (stiftFlaeche(m_liste->visualRect(i)).contains(m_klick))
            m_modell.bearbeiten(id);
        else
            emit oeffnen(id);
    });
    connect(m_liste, &QListView::customContextMenuRequested, this, [this](const QPoint& punkt) {
        const QModelIndex i = m_liste->indexAt(punkt);
        // A point below or beside the rows has no unit and gets no menu.
        if (!i.isValid()) return;
        QMenu* m = zeilenMenue(i.data(WohnungenZeilen::IdRolle).toUuid(), this);
        // popup returns at once, so the menu has to delete itself on closing; otherwise each
        // request would leave one behind under this widget.
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->popup(m_liste->viewport()->mapToGlobal(punkt));
    });
    connect(&m_modell, &AnlageEinheitenKarteModell::geaendert, this, &AnlageEinheitenKarte::zeigen);
    // Called last because it touches every widget created above; it also shows what the model
    // already holds before the first load.
    zeigen();
}

// Builds the menu without showing it; that is up to the caller. The actions hold the unit's id and
// not its row, so they still mean the same unit if the list is refilled while the menu is open.
QMenu* AnlageEinheitenKarte::zeilenMenue(const QUuid& id, QWidget* eltern) {
    auto* m = new QMenu(eltern);
    m->setObjectName(QStringLiteral("einheitZeilenMenue"));
    QAction* auf =
        m->addAction(Symbole::icon(QStringLiteral("arrow.right"), RivurFarbe::text.jetzt()), QStringLiteral("Öffnen"));
    auf->setObjectName(QStringLiteral("einheitOeffnen"));
    connect(auf, &QAction::triggered, this, [this, id] { emit oeffnen(id); });
    QAction* aendern =
        m->addAction(Symbole::icon(QStringLiteral("pencil"), RivurFarbe::text.jetzt()), QStringLiteral("Ändern …"));
    aendern->setObjectName(QStringLiteral("einheitAendern"));
    connect(aendern, &QAction::triggered, this, [this, id] { m_modell.bearbeiten(id); });
    return m;
}

// A square of 44 px, centred vertically near the right edge. For a row at 0,0 of 360 by 64,
// right() is 359 and the centre is at y 31, which gives x 311 and y 9.
QRect AnlageEinheitenKarte::stiftFlaeche(const QRect& zeile) {
    return QRect(zeile.right() - 4 - 44, zeile.center().y() - 22, 44, 44);
}

// The filter sees the event before the view does, so m_klick already holds the release position
// when clicked is emitted. The events are only observed and still reach the list.
bool AnlageEinheitenKarte::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == m_liste->viewport() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease))
        m_klick = static_cast<QMouseEvent*>(e)->position().toPoint();
    return QWidget::eventFilter(objekt, e);
}

void AnlageEinheitenKarte::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first showing loads; hiding and showing the card again keeps what the model has.
    if (m_erschienen) return;
    m_erschienen = true;
    m_modell.laden();
}

// Can run any number of times, since it sets each widget from the model's current state and opens
// a sheet only if none is there.
void AnlageEinheitenKarte::zeigen() {
    const QList<WohnungZeile> zeilen = m_modell.zeilen();
    const bool leer = zeilen.isEmpty();
    m_leer->setVisible(leer);
    m_summen->setVisible(!leer);
    // The sum can be missing although there are units; then the number and its caption disappear
    // together and the summary line remains.
    const auto miete = m_modell.mietSumme();
    m_miete->setVisible(miete.has_value());
    m_kaltmiete->setVisible(miete.has_value());
    m_miete->setText(miete.value_or(QString()));
    m_zeile->setText(m_modell.summenZeile());
    m_zeilen->setzen(zeilen);
    m_liste->setVisible(!leer);
    // The list does not scroll and must be as tall as its content: 3 units give 3 * 64 + 2 = 194
    // px.
    m_liste->setFixedHeight(int(zeilen.size()) * 64 + 2);
    // Which row shows the spinner is state of the model and not part of the row data, so the rows
    // are repainted explicitly.
    m_liste->viewport()->update();
    m_meldung->setzen(m_modell.meldung().value_or(QString()), Statuszeile::Art::fehler);
    // The sheet of a freshly loaded unit; closing it clears the request.
    if (m_modell.aendert() && !m_blatt) {
        ModellBesitz besitz;
        // release() hands the sheet's model over from the card's model to besitz, which then moves
        // into the sheet. The reference stays usable because only the ownership moves, not the
        // object.
        auto& blattModell = besitz.nehmen(m_modell.blattModell().release());
        m_blatt = new MitModellen<EinheitBlatt>(std::move(besitz), blattModell, m_uhr, this);
        // A sheet may report its end more than once before it is gone (closed, then its cancel
        // pressed); only the first report of the sheet still shown counts.
        connect(m_blatt, &QDialog::finished, this, [this, blatt = m_blatt] {
            if (blatt != m_blatt) return;
            // The sheet is still emitting finished here, so it may only be deleted later.
            m_blatt->deleteLater();
            // Cleared before the model is told: if that leads to another geaendert, zeigen must
            // find no sheet in its way.
            m_blatt = nullptr;
            m_modell.blattGeschlossen();
        });
        // open() does not block; the end of the sheet arrives through finished, which is therefore
        // connected beforehand.
        m_blatt->open();
    }
}
