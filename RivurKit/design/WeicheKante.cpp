/*
 * Lays a fading copy of the background over the top of a scroll area's viewport. Scroll bar
 * signals and the viewport's resize and move events lead to `einpassen`, which alone sets place,
 * size and visibility; painting composes the picture afresh each time.
 */
#include "design/WeicheKante.h"

#include "design/Darstellung.h"
#include "design/Grund.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>

WeicheKante* WeicheKante::setzen(QAbstractScrollArea* flaeche, int hoehe) {
    // A second call returns the existing edge with its first height; the new `hoehe` has no
    // effect.
    if (auto* da = flaeche->findChild<WeicheKante*>(QString(), Qt::FindDirectChildrenOnly)) return da;
    return new WeicheKante(flaeche, hoehe);
}

// The parent is the area, not the viewport, so the edge stays put when the content scrolls, and
// the viewport's geometry can be used unconverted.
WeicheKante::WeicheKante(QAbstractScrollArea* flaeche, int hoehe)
    : QWidget(flaeche), m_ansicht(flaeche->viewport()), m_leiste(flaeche->verticalScrollBar()), m_hoehe(hoehe) {
    setObjectName(QStringLiteral("weicheKante"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    m_ansicht->installEventFilter(this);
    connect(m_leiste, &QScrollBar::valueChanged, this, &WeicheKante::einpassen);
    connect(m_leiste, &QScrollBar::rangeChanged, this, &WeicheKante::einpassen);
    einpassen();
}

void WeicheKante::einpassen() {
    if (!m_ansicht || !m_leiste) return;
    const QRect ansicht = m_ansicht->geometry();
    setGeometry(ansicht.left(), ansicht.top(), ansicht.width(), std::min(m_hoehe, ansicht.height()));
    // Compared with the bar's minimum, which need not be 0.
    const bool gerollt = m_leiste->value() > m_leiste->minimum();
    if (gerollt) raise();
    setVisible(gerollt);
}

bool WeicheKante::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == m_ansicht && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) einpassen();
    return QWidget::eventFilter(objekt, e);
}

void WeicheKante::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}

void WeicheKante::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0) return;
    const qreal dpr = devicePixelRatioF();
    // Composed in an image of its own, because the fading step would otherwise also cut into what
    // is already painted beneath. It is sized in device pixels: 300 × 20 at a ratio of 2 gives 600
    // × 40.
    QImage bild((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    bild.setDevicePixelRatio(dpr);
    bild.fill(Qt::transparent);
    {
        QPainter maler(&bild);
        RivurGrund* grund = nullptr;
        for (QWidget* w = parentWidget(); w && !grund; w = w->parentWidget()) grund = qobject_cast<RivurGrund*>(w);
        if (grund) {
            // The mesh where this edge stands on it: the same pixels the background paints there.
            const QPoint wo = mapTo(grund, QPoint());
            maler.translate(-wo);
            maler.setClipRect(QRect(wo, size()));
            RivurGrund::malen(maler, QRectF(grund->rect()), grund->goldHauch());
            maler.resetTransform();
        } else {
            maler.fillRect(rect(), palette().window());
        }
        maler.setClipping(false);
        // Keeps the colours painted so far and multiplies them by the gradient's alpha; the
        // gradient's black never shows. At a height of 20 the edge is opaque down to 3, about
        // three quarters opaque at 9 and clear at 20.
        maler.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient verlauf(0, 0, 0, height());
        verlauf.setColorAt(0, QColor(0, 0, 0, 255));
        verlauf.setColorAt(0.15, QColor(0, 0, 0, 255));
        verlauf.setColorAt(0.45, QColor(0, 0, 0, 190));
        verlauf.setColorAt(1, QColor(0, 0, 0, 0));
        maler.fillRect(rect(), verlauf);
    }
    // The block above has ended the image's painter, so the picture is complete before it is drawn
    // here.
    QPainter p(this);
    p.drawImage(QPoint(), bild);
}
