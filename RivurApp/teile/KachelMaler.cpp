/*
 * Finds where a tile's picture lies, fetches it at device resolution, and turns raw mouse events
 * into clicks and drags. The press point and the pressed tile's id carry over from one event to
 * the next; subclasses decide through `ziehbar`, `ziehen` and `klicken` what a gesture does.
 */
#include "teile/KachelMaler.h"

#include "design/Farbe.h"
#include "modell/BildKachelModell.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The viewport's margins are the scroll area's own (protected): reached through a derived class.
struct Raender : QListView {
    static void setzen(QListView& v, const QMargins& r) {
        // The cast picks the QMargins overload; its base-class pointer type lets it be called on a
        // list view that is no `Raender`.
        const auto setzen = static_cast<void (QAbstractScrollArea::*)(const QMargins&)>(&Raender::setViewportMargins);
        (v.*setzen)(r);
    }
};

}  // namespace

void KachelMaler::buendig(QListView& gitter, int spaltenAbstand) {
    Raender::setzen(gitter, QMargins(-(spaltenAbstand / 2), 0, 0, 0));
}

KachelMaler::KachelMaler(QListView& ansicht, int kennungRolle)
    : QStyledItemDelegate(&ansicht), m_ansicht(ansicht), m_kennungRolle(kennungRolle) {}

QRectF KachelMaler::bildRechteck(const QRect& zelle) {
    // The cell's height is ignored: a cell 201 wide gives a picture 150.75 high, as 3.0 keeps the
    // fraction.
    return QRectF(zelle.left(), zelle.top(), zelle.width(), zelle.width() * 3.0 / 4.0);
}

// Read from a dynamic property of the view; 0 while that is unset.
int KachelMaler::kachelBreite() const { return m_ansicht.property("kachelBreite").toInt(); }

std::optional<QImage> KachelMaler::bildFuer(QPainter& maler, BildKachelModell& kacheln, const QString& pfad,
                                            const QRectF& flaeche) {
    const double dpr = maler.device() ? maler.device()->devicePixelRatioF() : 1.0;
    const double bw = flaeche.width() * dpr;
    const double bh = flaeche.height() * dpr;
    // Sizes are in device pixels: 200 by 150 at a ratio of 2 asks for 400 by 300. An empty result
    // leaves the caller to paint without a picture.
    std::optional<QImage> bild = kacheln.bild(pfad, false, bw, bh);
    if (!bild && !kacheln.gescheitert(pfad, false, bw, bh)) kacheln.anfordern(pfad, false, bw, bh);
    return bild;
}

void KachelMaler::fokusMalen(QPainter& maler, const QStyleOptionViewItem& option, const QRectF& bild) {
    if (!(option.state & QStyle::State_HasFocus)) return;
    maler.setPen(QPen(RivurFarbe::gold.jetzt(), 1.5, Qt::DotLine));
    maler.setBrush(Qt::NoBrush);
    maler.drawRoundedRect(bild.adjusted(2, 2, -2, -2), ecken - 2, ecken - 2);
}

bool KachelMaler::helpEvent(QHelpEvent* e, QAbstractItemView* sicht, const QStyleOptionViewItem& option,
                            const QModelIndex& index) {
    return gemalteKurzinfo(*this, e, sicht, option, index) || QStyledItemDelegate::helpEvent(e, sicht, option, index);
}

bool KachelMaler::editorEvent(QEvent* e, QAbstractItemModel*, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease &&
        e->type() != QEvent::MouseMove)
        return false;
    auto* m = static_cast<QMouseEvent*>(e);
    const QString id = index.data(m_kennungRolle).toString();
    if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
        m_druck = m->position().toPoint();
        m_gedrueckt = id;
        // False leaves the press to the view's own handling, such as selection.
        return false;
    }
    if (e->type() == QEvent::MouseMove && m_druck && m_gedrueckt == id && ziehbar(index) &&
        (m->buttons() & Qt::LeftButton) &&
        (m->position().toPoint() - *m_druck).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag starts, so neither a further move nor the release can use this
        // press again.
        m_druck.reset();
        ziehen(index, bildRechteck(option.rect));
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton && m_druck && m_gedrueckt == id) {
        m_druck.reset();
        return klicken(index, option, m->position());
    }
    return false;
}
