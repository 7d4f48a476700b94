/*
 * Paints the studio photo with the overlay of the current tool and turns mouse gestures into calls
 * on the model. The photo's rectangle on the stage links the two coordinate systems: crop and
 * finished strokes are fractions of the photo, while mouse positions, the running stroke and the
 * redaction frame are widget pixels. A gesture goes from press through move to release and
 * measures its distance from `m_anfang`. The model's change signal leads to `folgen`, which
 * repaints.
 */
#include "bereiche/fotostudio/FotoBuehne.h"

#include "teile/FotoStudioModell.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {
// The side of the square that catches the mouse around a crop handle, much larger than the drawn
// circle of diameter `griffKreis`, so that a handle is easy to hit.
constexpr double griffFeld = 44;
constexpr double griffKreis = 14;
// The photo keeps this far from the stage's edges, so that a crop handle on its corner is
// drawn whole (the ring's radius and its outline).
constexpr int buehnenRand = 10;

// Fits the photo into the stage less its margin, then shifts it by that margin: a stage of 420 by
// 320 leaves 400 by 300, starting at (10, 10). A stage smaller than the margins counts as size
// zero, not negative.
QRectF eingepasst(const QImage& bild, QSize buehne) {
    const QSize innen(std::max(0, buehne.width() - 2 * buehnenRand), std::max(0, buehne.height() - 2 * buehnenRand));
    const QRectF r = FotoStudioModell::bildRechteck(bild.size(), innen);
    return r.isNull() ? r : r.translated(buehnenRand, buehnenRand);
}
}  // namespace

FotoBuehne::FotoBuehne(FotoStudioModell& modell, QWidget* eltern) : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("studioBuehne"));
    setMinimumSize(320, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(false);
    // The crop frame only computes; each crop it reports goes to the model, and `zuschnitt` reads
    // it back from the recipe.
    m_rahmen.aendern = [this](const FotoRezept::Zuschnitt& z, bool fertig) { m_modell.zuschnittAendern(z, fertig); };
    connect(&m_modell, &FotoStudioModell::zustandGeaendert, this, &FotoBuehne::folgen);
    // Sets the accessible texts for the state the model already has, since no signal has come for
    // it yet.
    folgen();
}

void FotoBuehne::folgen() {
    const bool original = m_modell.zeigtOriginal();
    setAccessibleName(original ? QStringLiteral("Original") : QStringLiteral("Bearbeitetes Foto"));
    if (m_modell.werkzeug() == FotoStudioModell::Werkzeug::crop && !original)
        setAccessibleDescription(QStringLiteral("Zuschnitt: ") + zuschnittWert(zuschnitt()));
    else
        setAccessibleDescription({});
    update();
}

// Percentages are cut, not rounded: a width of 0.5 and a height of 0.755 read "50 mal 75 Prozent".
QString FotoBuehne::zuschnittWert(const FotoRezept::Zuschnitt& z) {
    return QString::number(int(z.w * 100)) + QStringLiteral(" mal ") + QString::number(int(z.h * 100)) +
           QStringLiteral(" Prozent");
}

// A recipe without a crop gives a default `Zuschnitt`, so painting and hit testing need no case of
// their own for it.
FotoRezept::Zuschnitt FotoBuehne::zuschnitt() const {
    return m_modell.rezept().geometry.crop.value_or(FotoRezept::Zuschnitt{});
}

QRectF FotoBuehne::bildRechteck() const { return eingepasst(m_modell.angezeigtesBild(), size()); }

// Handles are placed in photo fractions and compared in widget pixels: with the photo at x 10 and
// 400 wide, a handle at 0.5 sits at 210 and catches from 188 to 232. Where the fields of a small
// crop overlap, the lowest number wins.
std::optional<int> FotoBuehne::griffBei(QPointF p) const {
    const QRectF f = bildRechteck();
    const FotoRezept::Zuschnitt z = zuschnitt();
    for (int n = 0; n < 4; ++n) {
        const QPointF g = ZuschnittRahmen::griffPunkt(n, z);
        const QPointF ort(f.left() + g.x() * f.width(), f.top() + g.y() * f.height());
        if (std::abs(p.x() - ort.x()) <= griffFeld / 2 && std::abs(p.y() - ort.y()) <= griffFeld / 2) return n;
    }
    return std::nullopt;
}

void FotoBuehne::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_modell.laedt()) {
        p.setFont(RivurSchrift::klein());
        p.setPen(RivurFarbe::textLeise.jetzt());
        // Beneath the spinner the sheet centres on the stage.
        p.drawText(rect().adjusted(0, 44, 0, 0), Qt::AlignCenter, QStringLiteral("Foto wird geladen …"));
        return;
    }
    const QImage bild = m_modell.angezeigtesBild();
    if (bild.isNull()) return;
    const QRectF f = eingepasst(bild, size());
    p.drawImage(f, bild);
    // The overlays belong to the edited photo, so the original is shown without them.
    if (m_modell.zeigtOriginal()) return;
    switch (m_modell.werkzeug()) {
    case FotoStudioModell::Werkzeug::crop: zuschnittMalen(p, f); break;
    case FotoStudioModell::Werkzeug::erase: striche(p, f); break;
    case FotoStudioModell::Werkzeug::redact:
        if (const std::optional<QRectF>& r = m_modell.rahmen(); r && !r->isEmpty()) {
            QPen stift(RivurFarbe::goldHell.jetzt(), 2, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin);
            stift.setDashPattern({3, 2});  // 6 on, 4 off at width 2
            p.setPen(stift);
            p.setBrush(Qt::NoBrush);
            // The pen is 2 wide and centred on its line, so moving the line in by 1 keeps the
            // stroke inside the frame.
            p.drawRect(r->adjusted(1, 1, -1, -1));
        }
        break;
    default: break;
    }
}

void FotoBuehne::zuschnittMalen(QPainter& p, const QRectF& f) {
    const FotoRezept::Zuschnitt z = zuschnitt();
    const QRectF r(f.left() + z.x * f.width(), f.top() + z.y * f.height(), z.w * f.width(), z.h * f.height());
    QPainterPath dunkel;
    // With the odd-even rule the crop, covered by both rectangles, stays clear and only the photo
    // around it is darkened.
    dunkel.setFillRule(Qt::OddEvenFill);
    dunkel.addRect(f);
    dunkel.addRect(r);
    p.fillPath(dunkel, RivurFarbe::schwarz.mit(0.45));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawRect(r.adjusted(0.75, 0.75, -0.75, -0.75));
    // The lines at the thirds show only while the crop is being dragged; a crop 300 wide gets them
    // at 100 and 200.
    if (m_rahmen.zieht) {
        QColor weiss(Qt::white);
        weiss.setAlphaF(0.55);
        p.setPen(QPen(weiss, 0.75));
        for (int i = 1; i <= 2; ++i) {
            const double x = r.left() + r.width() * i / 3, y = r.top() + r.height() * i / 3;
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        }
    }
    const QList<QPointF> ecken{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    for (const QPointF& c : ecken) {
        p.setPen(Qt::NoPen);
        p.setBrush(RivurFarbe::schwarz.mit(0.35));
        // A dark disc of radius 8.5 under the white one of radius 7 leaves a rim that keeps the
        // handle visible on bright photos. It must stay smaller than `buehnenRand`, or a handle at
        // the photo's corner is cut off by the stage's edge.
        p.drawEllipse(c, griffKreis / 2 + 1.5, griffKreis / 2 + 1.5);
        p.setBrush(Qt::white);
        p.drawEllipse(c, griffKreis / 2, griffKreis / 2);
    }
}

// Draws the recipe's finished strokes, scaled from fractions to the photo's rectangle, and then
// the running one on top, which is stronger in colour and already in widget pixels.
void FotoBuehne::striche(QPainter& p, const QRectF& f) {
    p.setBrush(Qt::NoBrush);
    for (const FotoRezept::Strich& s : m_modell.rezept().erasures) {
        if (s.pts.isEmpty()) continue;
        QPainterPath pfad;
        pfad.moveTo(f.left() + s.pts[0].x * f.width(), f.top() + s.pts[0].y * f.height());
        // A single point becomes a line of no length, which the round cap draws as a dot.
        if (s.pts.size() == 1)
            pfad.lineTo(pfad.currentPosition());
        else
            for (qsizetype i = 1; i < s.pts.size(); ++i)
                pfad.lineTo(f.left() + s.pts[i].x * f.width(), f.top() + s.pts[i].y * f.height());
        // The radius is a fraction of the photo's width, so the pen takes twice that: 0.02 on a
        // photo 400 wide gives 16 pixels. Below 4 pixels the stroke would be hard to see.
        p.setPen(QPen(RivurFarbe::goldHell.mit(0.35), std::max(s.r * f.width() * 2, 4.0), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.drawPath(pfad);
    }
    const QList<QPointF>& jetzt = m_modell.strich();
    if (jetzt.isEmpty()) return;
    QPainterPath pfad;
    pfad.moveTo(jetzt[0]);
    if (jetzt.size() == 1) pfad.lineTo(jetzt[0]);
    for (qsizetype i = 1; i < jetzt.size(); ++i) pfad.lineTo(jetzt[i]);
    p.setPen(QPen(RivurFarbe::goldHell.mit(0.6), std::max(m_modell.pinsel() * f.width() * 2, 4.0), Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pfad);
}

void FotoBuehne::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const double dpr = devicePixelRatioF();
    // The model gets the stage in device pixels: 800 logical pixels at a ratio of 1.5 are 1200.
    m_modell.setzeBuehnenGroesse(QSize(int(std::floor(width() * dpr)), int(std::floor(height() * dpr))));
}

void FotoBuehne::mousePressEvent(QMouseEvent* e) {
    // Other buttons and presses during loading leave `m_gedrueckt` unset, so the moves that follow
    // are not taken as a gesture.
    if (e->button() != Qt::LeftButton || m_modell.laedt()) return QWidget::mousePressEvent(e);
    m_gedrueckt = true;
    m_zieht = false;
    m_anfang = e->position();
    const QRectF f = bildRechteck();
    // While the original is shown, crop, erase and redact start nothing; the other tools go on,
    // because their press is a hold that needs no edited photo.
    if (m_modell.zeigtOriginal() && m_modell.werkzeug() != FotoStudioModell::Werkzeug::auto_ &&
        m_modell.werkzeug() != FotoStudioModell::Werkzeug::light &&
        m_modell.werkzeug() != FotoStudioModell::Werkzeug::perspective)
        return;
    switch (m_modell.werkzeug()) {
    case FotoStudioModell::Werkzeug::crop: {
        m_griff = griffBei(m_anfang);
        const FotoRezept::Zuschnitt z = zuschnitt();
        const QRectF r(f.left() + z.x * f.width(), f.top() + z.y * f.height(), z.w * f.width(), z.h * f.height());
        m_aufRahmen = m_griff.has_value() || r.contains(m_anfang);
        // The frame keeps the photo's rectangle and the crop as they were at the press, because
        // each move passes the whole way since then, not the step from the last move.
        m_rahmen.flaeche = f;
        m_rahmen.zuschnitt = z;
        break;
    }
    case FotoStudioModell::Werkzeug::erase: m_modell.strichWeiter(m_anfang); break;
    case FotoStudioModell::Werkzeug::redact: break;
    default: m_modell.druecken(150ms); break;
    }
}

void FotoBuehne::mouseMoveEvent(QMouseEvent* e) {
    if (!m_gedrueckt) return QWidget::mouseMoveEvent(e);
    const QPointF p = e->position();
    const QPointF weg = p - m_anfang;
    const double abstand = std::hypot(weg.x(), weg.y());
    switch (m_modell.werkzeug()) {
    case FotoStudioModell::Werkzeug::crop:
        if (!m_aufRahmen || m_modell.zeigtOriginal()) return;
        // The threshold holds only until the drag has begun; after that the pointer may come back
        // to its start and the crop follows.
        if (!m_zieht && abstand < 1) return;
        m_zieht = true;
        m_rahmen.ziehen(m_griff, weg);
        update();
        break;
    case FotoStudioModell::Werkzeug::erase:
        if (!m_modell.zeigtOriginal()) m_modell.strichWeiter(p);
        break;
    case FotoStudioModell::Werkzeug::redact:
        if (m_modell.zeigtOriginal()) return;
        // Four pixels separate a drag from a click, so a slightly shaky click draws no redaction
        // frame.
        if (!m_zieht && abstand < 4) return;
        m_zieht = true;
        m_modell.rahmenZiehen(m_anfang, p, bildRechteck());
        break;
    default:
        // Moving more than 30 pixels away gives up the hold before the button is released.
        if (abstand > 30) m_modell.loslassen();
        break;
    }
}

void FotoBuehne::mouseReleaseEvent(QMouseEvent* e) {
    if (!m_gedrueckt || e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
    m_gedrueckt = false;
    const QPointF weg = e->position() - m_anfang;
    switch (m_modell.werkzeug()) {
    case FotoStudioModell::Werkzeug::crop:
        // A plain click on the frame never set `m_zieht` and so leaves the crop alone. `m_griff`
        // is still needed here and is cleared only afterwards.
        if (m_zieht) m_rahmen.loslassen(m_griff, weg);
        m_griff.reset();
        m_aufRahmen = false;
        update();
        break;
    // The photo's rectangle goes along because the stroke was collected in widget pixels, while
    // the recipe keeps its points as fractions.
    case FotoStudioModell::Werkzeug::erase: m_modell.strichFertig(bildRechteck()); break;
    case FotoStudioModell::Werkzeug::redact:
        if (m_zieht) m_modell.maskeFertig(bildRechteck());
        break;
    default: m_modell.loslassen(); break;
    }
    m_zieht = false;
}
