/*
 * Turns the drag events of a view's viewport into enter and leave calls on the `Zugordnung`, and
 * starts the drags themselves. `ziehen` registers the drag, then blocks in the platform's drag
 * loop, during which `eventFilter` reports the targets. `m_ueber` holds the last reported target,
 * so repeated moves over one tile count once.
 */
#include "bereiche/fotos/Zugablage.h"

#include <QAbstractItemView>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

Zugablage::Zugablage(QAbstractItemView& ansicht, Zugordnung& zug, std::function<QString(const QModelIndex&)> id)
    : QObject(&ansicht), m_ansicht(ansicht), m_flaeche(ansicht.viewport()), m_zug(zug), m_id(std::move(id)) {
    m_flaeche->setAcceptDrops(true);
    m_flaeche->installEventFilter(this);
}

QMimeData* Zugablage::daten(const QString& pfad) {
    auto* d = new QMimeData;
    d->setText(pfad);
    d->setData(format, QByteArrayLiteral("1"));
    return d;
}

void Zugablage::ziehen(QWidget* quelle, Zugordnung& zug, const QString& id, const QString& pfad,
                       Zugordnung::Handlung handlung, const QPixmap& vorschau) {
    auto* drag = new QDrag(quelle);
    drag->setMimeData(daten(pfad));
    if (!vorschau.isNull()) drag->setPixmap(vorschau);
    // Must come before `exec`, which returns only when the drag is over: until a drag is
    // registered, `eventFilter` refuses every move.
    zug.beginnen(id, std::move(handlung));
    drag->exec(Qt::MoveAction);
    // After a drop on the grid the drag has already ended there, and this second call finds
    // nothing left to save; after a cancel it is the one that ends it.
    zug.beenden();
}

QPixmap Zugablage::vorschau(const QImage& bild, QSize groesse, bool einpassen, const QColor& grund) {
    if (bild.isNull() || groesse.isEmpty()) return {};
    QImage aus(groesse, QImage::Format_ARGB32_Premultiplied);
    aus.fill(Qt::transparent);
    QPainter maler(&aus);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF rahmen(QPointF(0, 0), QSizeF(groesse));
    QPainterPath form;
    form.addRoundedRect(rahmen, 10, 10);
    maler.setClipPath(form);
    maler.fillRect(rahmen, grund);
    // Filling a 100 by 100 frame with a 400 by 300 picture scales it to about 133 by 100; centring
    // then lets some 17 pixels stick out on the left and right, which the clip cuts off. Fitted,
    // it becomes 100 by 75 with `grund` above and below.
    const QSizeF masse =
        QSizeF(bild.size()).scaled(rahmen.size(), einpassen ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    QRectF ziel(QPointF(0, 0), masse);
    ziel.moveCenter(rahmen.center());
    maler.drawImage(ziel, bild);
    maler.end();
    return QPixmap::fromImage(aus);
}

QString Zugablage::zielAn(const QPoint& punkt) const {
    const QModelIndex index = m_ansicht.indexAt(punkt);
    return index.isValid() ? m_id(index) : QString();
}

bool Zugablage::eventFilter(QObject* objekt, QEvent* e) {
    if (!m_flaeche || objekt != m_flaeche) return false;
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDragMoveEvent*>(e);
        if (!m_zug.nimmtAn() || !d->mimeData() || !d->mimeData()->hasFormat(format)) {
            d->ignore();
            return true;
        }
        const QString ziel = zielAn(d->position().toPoint());
        if (m_ueber != ziel) {
            // The old target is left before the new one is entered; the wait that leaving starts
            // finds the new target in the set and does not end the drag.
            if (m_ueber) m_zug.verlassen(*m_ueber);
            m_ueber = ziel;
            m_zug.betreten(ziel);
        }
        d->setDropAction(Qt::MoveAction);
        d->accept();
        return true;
    }
    case QEvent::DragLeave:
        if (m_ueber) m_zug.verlassen(*std::exchange(m_ueber, std::nullopt));
        return true;
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        // A drop brings no leave event, so the target is forgotten here, even when the drop is
        // refused below.
        m_ueber.reset();
        if (!m_zug.nimmtAn() || !d->mimeData() || !d->mimeData()->hasFormat(format)) {
            d->ignore();
            return true;
        }
        m_zug.beenden();
        d->setDropAction(Qt::MoveAction);
        d->accept();
        return true;
    }
    default: return false;
    }
}
