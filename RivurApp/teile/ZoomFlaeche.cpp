/*
 * Shows a picture fitted into the viewport and lets wheel, pinch, double click and drag magnify
 * and move it. Sizes come in three units: viewport points, document units (m_rahmen, the picture's
 * size at magnification 1) and image pixels. The view is kept as a document point m_anker that
 * lies under the viewport point m_ankerSicht, together with m_zoom; ursprungFuer() derives the
 * visible top left corner from them. Gestures change these values through zoomen() and
 * verschieben(), and malen() reads them and keeps two scaled copies.
 */
#include "teile/ZoomFlaeche.h"

#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {
// Pixels of the magnified picture kept at most (48 MB).
constexpr qint64 hoechstensVergroessert = 12'000'000;
}  // namespace

ZoomFlaeche::ZoomFlaeche(Uhr& uhr, QWidget* eltern) : QAbstractScrollArea(eltern), m_uhr(uhr) {
    setObjectName(QStringLiteral("zoomFlaeche"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    m_takt = new Takt(viewport(), [this] { return zoomtNoch(); });
}

void ZoomFlaeche::zeigen(const QImage& bild) {
    // The cache key changes whenever an image's contents do, so an equal key means the same
    // picture and the scaled copies stay valid.
    if (bild.cacheKey() == m_bildSchluessel && !m_bild.isNull()) return;
    m_bild = bild;
    m_bildSchluessel = bild.cacheKey();
    const QSizeF neu(bild.width(), bild.height());
    if (m_bildMass.isEmpty()) {
        m_flaeche = {};
    } else {
        const double d = std::abs(neu.width() / neu.height() - m_bildMass.width() / m_bildMass.height());
        // Clearing m_flaeche makes einpassen() start again at magnification 1. A picture of the
        // same proportions, such as 2000 by 2800 after 1000 by 1400, keeps zoom and position. The
        // negated test also catches NaN from an image without height.
        if (!(d < 0.02)) m_flaeche = {};
    }
    m_bildMass = neu;
    m_eingepasst = {};
    m_vergroessert = {};
    einpassen();
    viewport()->update();
}

double ZoomFlaeche::vergroesserung() const { return m_zoom.wert(m_uhr); }

bool ZoomFlaeche::zoomtNoch() const { return m_zoom.laeuft(m_uhr); }

void ZoomFlaeche::einpassen() {
    const QSize sicht = viewport()->size();
    // An unchanged viewport size keeps the user's zoom; any other size fits the picture anew.
    if (sicht == m_flaeche) return;
    if (m_bildMass.isEmpty() || sicht.width() <= 0) return;
    m_flaeche = sicht;
    m_zoom.setzen(1);
    // A picture of 1000 by 2000 in a viewport of 500 by 500 gives s = min(0.5, 0.25) = 0.25 and a
    // frame of 250 by 500.
    const double s = std::min(sicht.width() / std::max(m_bildMass.width(), 1.0),
                              sicht.height() / std::max(m_bildMass.height(), 1.0));
    m_rahmen = QSizeF(m_bildMass.width() * s, m_bildMass.height() * s);
    // At this limit one image pixel covers at least two viewport points: 2 * 1000 / 250 gives 8.
    // Pictures with little detail can still be magnified 4 times.
    m_hoechste = std::max(2 * m_bildMass.width() / std::max(m_rahmen.width(), 1.0), 4.0);
    m_anker = {};
    m_ankerSicht = {};
    m_eingepasst = {};
    m_vergroessert = {};
}

QPointF ZoomFlaeche::begrenzt(QPointF ursprung, double m) const {
    const QSizeF sicht = QSizeF(viewport()->size()) / m;
    auto achse = [](double o, double sichtbar, double dokument) {
        // Where the view is larger than the frame, the origin turns negative and centres it: 250
        // of document in 500 of view gives -125. Otherwise the view stops at the document's edges.
        if (sichtbar > dokument) return (dokument - sichtbar) * 0.5;
        return std::clamp(o, 0.0, dokument - sichtbar);
    };
    return {achse(ursprung.x(), sicht.width(), m_rahmen.width()),
            achse(ursprung.y(), sicht.height(), m_rahmen.height())};
}

QPointF ZoomFlaeche::ursprungFuer(double m) const { return begrenzt(m_anker - m_ankerSicht / m, m); }

QRectF ZoomFlaeche::ausschnitt() const {
    const double m = vergroesserung();
    return {ursprungFuer(m), QSizeF(viewport()->size()) / m};
}

// Makes the current view the anchor, so that what follows starts from it.
void ZoomFlaeche::festhalten() {
    // Read before m_zoom is set, so a running animation is frozen at the value it has now.
    const double m = vergroesserung();
    // Must come before m_ankerSicht is cleared, because ursprungFuer() uses both.
    m_anker = ursprungFuer(m);
    m_ankerSicht = {};
    m_zoom.setzen(m);
}

void ZoomFlaeche::zoomen(double ziel, QPointF punkt, bool animiert) {
    // Without a fitted picture there is no document point to hold on to.
    if (m_rahmen.isEmpty()) return;
    ziel = std::clamp(ziel, 1.0, m_hoechste);
    const double m = vergroesserung();
    // The document point under `punkt` now stays under it (the origin taken as constrained).
    m_anker = ursprungFuer(m) + punkt / m;
    // From magnification 1 and origin 0, a point at 100 gives anchor 100. At 2 the origin becomes
    // 100 - 100 / 2 = 50, and viewport point 100 again shows document point 50 + 50.
    m_ankerSicht = punkt;
    if (animiert)
        m_zoom.animieren(ziel, Bewegung::sanft(), m_uhr);
    else
        m_zoom.setzen(ziel);
    m_takt->anstossen();
}

void ZoomFlaeche::doppelKlick(QPointF punkt) {
    // Anything just above 1 still counts as fitted, so a tiny leftover zoom does not turn the
    // double click into a zoom out.
    const double ziel = vergroesserung() < 1.05 ? hinein : 1.0;
    zoomen(ziel, punkt, !wenigBewegung());
}

void ZoomFlaeche::verschieben(QPointF um) {
    if (m_rahmen.isEmpty()) return;
    festhalten();
    // Moving the picture right by 30 at magnification 2 shifts the origin left by 15. The anchor
    // is limited at once, so dragging past an edge builds up no distance that would have to be
    // dragged back.
    m_anker = begrenzt(m_anker - um / vergroesserung(), vergroesserung());
    viewport()->update();
}

void ZoomFlaeche::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    einpassen();
}

void ZoomFlaeche::rollen(QPointF ursprung) {
    if (m_rahmen.isEmpty()) return;
    festhalten();
    // `ursprung` is the wanted top left corner in document units, limited like every other origin.
    m_anker = begrenzt(ursprung, vergroesserung());
    viewport()->update();
}

void ZoomFlaeche::paintEvent(QPaintEvent*) {
    QPainter maler(viewport());
    malen(maler);
}

void ZoomFlaeche::malen(QPainter& maler) {
    if (m_bild.isNull() || m_rahmen.isEmpty()) return;
    const double m = vergroesserung();
    const QPointF ursprung = ursprungFuer(m);
    // The document rectangle in view, clipped to the frame, and where it lands.
    const QRectF sichtbar = QRectF(ursprung, QSizeF(viewport()->size()) / m) & QRectF(QPointF(), m_rahmen);
    if (sichtbar.isEmpty()) return;
    const QRectF ziel((sichtbar.topLeft() - ursprung) * m, sichtbar.size() * m);
    // Transparent parts appear on white instead of on whatever lies behind the viewport.
    if (m_bild.hasAlphaChannel()) maler.fillRect(ziel, Qt::white);
    const qreal dpr = maler.device() ? maler.device()->devicePixelRatioF() : devicePixelRatioF();
    // At rest in the fitted state a smoothly scaled copy in device pixels is reused until the
    // pixel size changes or the picture is replaced.
    if (std::abs(m - 1) < 1e-6 && !zoomtNoch()) {
        const QSize pixel = (m_rahmen * dpr).toSize();
        if (m_eingepasst.size() != pixel) {
            m_eingepasst = m_bild.scaled(pixel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_eingepasst.setDevicePixelRatio(dpr);
        }
        // The source rectangle counts in the copy's own pixels, hence the factor dpr.
        maler.drawImage(ziel, m_eingepasst, QRectF(sichtbar.topLeft() * dpr, sichtbar.size() * dpr));
        return;
    }
    // Image pixels per document unit: 1000 / 250 gives 4.
    const double skala = m_bildMass.width() / m_rahmen.width();
    if (zoomtNoch()) {
        // While the magnification changes every frame: straight from the image, unsmoothed.
        maler.setRenderHint(QPainter::SmoothPixmapTransform, false);
        maler.drawImage(ziel, m_bild, QRectF(sichtbar.topLeft() * skala, sichtbar.size() * skala));
        return;
    }
    // At rest: the part in view copied 1:1 from the magnified picture, which is made once for
    // the magnification and kept while the view stays inside it.
    const double s = m * dpr;  // device pixels per document unit
    // A frame of 250 by 500 at magnification 2 on a display with ratio 2 gives s = 4 and 1000 by
    // 2000 pixels.
    const QRect ganz(QPoint(), (m_rahmen * s).toSize());
    const QPoint ab((ursprung * s).toPoint());  // the magnified pixel at the viewport's top left
    const QRect sicht = QRect(ab, (QSizeF(viewport()->size()) * dpr).toSize()) & ganz;
    if (sicht.isEmpty()) return;
    // Comparing the doubles exactly is enough, since m_vergroessertBei is a copy of the m it was
    // made with.
    const bool neu = m_vergroessert.isNull() || m_vergroessertBei != m || m_vergroessert.devicePixelRatio() != dpr;
    if (neu || !m_vergroessertBereich.contains(sicht)) {
        // At a new magnification (a wheel or pinch step) the view alone; once the view is panned
        // out of it, the whole magnified frame, or where that is too large the view and up to a
        // viewport more on every side, so that panning seldom makes it again.
        if (neu) {
            m_vergroessertBereich = sicht;
        } else if (qint64(ganz.width()) * ganz.height() <= hoechstensVergroessert) {
            m_vergroessertBereich = ganz;
        } else {
            int rand = std::max(sicht.width(), sicht.height());
            // A view of 2000 by 1500 starts with a margin of 2000, for 33 million pixels; 1000
            // still gives 14 million, and 500 fits with 7.5 million. The products are taken in 64
            // bits so that they cannot overflow an int.
            while (rand > 0 && qint64(sicht.width() + 2 * rand) * (sicht.height() + 2 * rand) > hoechstensVergroessert)
                rand /= 2;
            m_vergroessertBereich = sicht.adjusted(-rand, -rand, rand, rand) & ganz;
        }
        QImage bild(m_vergroessertBereich.size(),
                    m_bild.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (m_bild.hasAlphaChannel()) bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const double q = skala / s;  // image pixels per magnified pixel
        p.drawImage(QRectF(QPointF(), QSizeF(bild.size())), m_bild,
                    QRectF(QPointF(m_vergroessertBereich.topLeft()) * q, QSizeF(bild.size()) * q));
        p.end();
        // Set only after painting, so that the painter above works in raw pixels.
        bild.setDevicePixelRatio(dpr);
        m_vergroessert = std::move(bild);
        m_vergroessertBei = m;
    }
    maler.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The target is in viewport points, the source in pixels of the kept part. Whole-number
    // origins on both sides make it a plain copy without resampling.
    maler.drawImage(QPointF(sicht.topLeft() - ab) / dpr, m_vergroessert,
                    QRectF(sicht.translated(-m_vergroessertBereich.topLeft())));
}

void ZoomFlaeche::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
    m_druck = e->position();
    m_gezogen = false;
}

void ZoomFlaeche::mouseMoveEvent(QMouseEvent* e) {
    if (!m_druck) return;
    const QPointF um = e->position() - *m_druck;
    // Until the drag distance is passed, m_druck stays put, so the first movement includes the way
    // already covered and a slightly shaky click remains a click.
    if (!m_gezogen && um.manhattanLength() < QApplication::startDragDistance()) return;
    m_gezogen = true;
    // Each event then passes on just the step since the last one.
    m_druck = e->position();
    verschieben(um);
}

void ZoomFlaeche::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(e);
    // Neither a drag nor the second release of a double click counts as a tap; the first release
    // of a double click does.
    const bool klick = m_druck && !m_gezogen && !m_doppelt;
    m_druck.reset();
    m_doppelt = false;
    if (klick && tippen) tippen();
}

void ZoomFlaeche::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    m_doppelt = true;
    doppelKlick(e->position());
}

void ZoomFlaeche::wheelEvent(QWheelEvent* e) {
    // Touchpads report pixels, which are used as they are. A wheel notch usually reports 120 and
    // so becomes 60.
    const QPointF schritt = !e->pixelDelta().isNull() ? QPointF(e->pixelDelta()) : QPointF(e->angleDelta()) / 2.0;
    if (e->modifiers() & Qt::ControlModifier) {
        // As a power, steps multiply evenly: 60 up magnifies by about 1.094, and 60 down undoes
        // exactly that, short of the limits.
        const double faktor = std::pow(1.0015, schritt.y());
        zoomen(vergroesserung() * faktor, e->position(), false);
    } else {
        verschieben(schritt);
    }
    e->accept();
}

bool ZoomFlaeche::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::NativeGesture) {
        auto* g = static_cast<QNativeGestureEvent*>(e);
        if (g->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports the relative change, so 0.1 magnifies by 1.1.
            zoomen(vergroesserung() * (1 + g->value()), g->position(), false);
            return true;
        }
    }
    // The base class hands paint, mouse and wheel events on to the handlers above, so every other
    // event must reach it.
    return QAbstractScrollArea::viewportEvent(e);
}
