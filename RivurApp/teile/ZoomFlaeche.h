#pragma once

#include "design/Bewegung.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <functional>

class QPainter;
class Takt;
class Uhr;

// A zoomable view of one image. The image is fitted into the viewport (up or down) whenever
// the viewport changes size; magnification runs from 1 (the fit) to the larger of 4 and twice
// the image's pixel size. While the image is smaller than the viewport in a direction it stays
// centred in it. A double click zooms to 2.5 around the clicked point, or back to 1; drag and
// wheel pan; Ctrl+wheel and a pinch zoom. A single click calls `tippen`. A new image within
// 0.02 of the old aspect ratio (the full image after its preview) keeps zoom and position.
// Only the visible part of the source is drawn; the fitted picture is cached at magnification 1,
// and at any other magnification at rest a magnified picture of the view (once panned out of it,
// of the whole magnified frame, or where that passes 12 megapixels of the view and a viewport
// around it), so panning copies pixels 1:1 instead of scaling the image at every paint.
class ZoomFlaeche : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr double hinein = 2.5;

    explicit ZoomFlaeche(Uhr& uhr, QWidget* eltern = nullptr);

    std::function<void()> tippen = [] {};
    // Reduce motion: the double-click zoom changes at once. Defaults to the user's setting.
    std::function<bool()> wenigBewegung = [] { return Bewegung::reduziert(); };

    // Shows `bild`; the same image again does nothing.
    void zeigen(const QImage& bild);
    const QImage& bild() const { return m_bild; }

    // Geometry, in the coordinates of the fitted image frame (the document).
    double vergroesserung() const;
    double zielVergroesserung() const { return m_zoom.ziel(); }
    double hoechsteVergroesserung() const { return m_hoechste; }
    QSizeF rahmen() const { return m_rahmen; }
    // The document rectangle the viewport shows now.
    QRectF ausschnitt() const;
    bool zoomtNoch() const;

    // What a double click at a viewport point does.
    void doppelKlick(QPointF punkt);
    // Zooms to `ziel` keeping the document point under viewport point `punkt` where it is
    // (the centring rule permitting); `animiert` uses the design motion.
    void zoomen(double ziel, QPointF punkt, bool animiert);
    // Moves the view by a viewport distance.
    void verschieben(QPointF um);
    // Shows the document from `ursprung` (top left) at the current magnification, constrained.
    void rollen(QPointF ursprung);
    // Paints the visible part into a painter over the viewport's rectangle.
    void malen(QPainter& maler);
    // The magnified picture the last paint at rest copied from (null at magnification 1).
    const QImage& vergroessert() const { return m_vergroessert; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void einpassen();
    // The view's origin for magnification `m` with the anchor held, then centred or clamped.
    QPointF ursprungFuer(double m) const;
    QPointF begrenzt(QPointF ursprung, double m) const;
    void festhalten();

    Uhr& m_uhr;
    Takt* m_takt;
    QImage m_bild;
    qint64 m_bildSchluessel = 0;
    QSizeF m_bildMass;
    QSize m_flaeche;  // the viewport size of the last fit; empty: fit at the next chance
    QSizeF m_rahmen;  // the fitted frame
    double m_hoechste = 4;
    AnimWert m_zoom{1};
    QPointF m_anker;              // document point held under `m_ankerSicht`
    QPointF m_ankerSicht;         // viewport point
    QImage m_eingepasst;          // the frame's picture at magnification 1
    QImage m_vergroessert;        // part of the frame magnified by `m_vergroessertBei`
    QRect m_vergroessertBereich;  // where it lies in the magnified frame, in device pixels
    double m_vergroessertBei = 0;
    std::optional<QPointF> m_druck;
    bool m_gezogen = false;
    bool m_doppelt = false;
};
