/*
 * Shows two pictures in one frame with a movable divider between them. A show or resize asks the
 * tile model for both pictures at the widget's pixel size; its change signal then leads back to
 * the preparation step, which renders pictures, captions, line and handle once for the painter
 * class. Painting merely copies those parts at the current share. The share itself is not kept
 * here: pointer, keys and accessibility write it through the binding, and painting reads it back
 * from there. Captions have to be set before the pictures are prepared, because they are rendered
 * in the same step.
 */
#include "bereiche/bildki/VorherNachher.h"

#include "design/Darstellung.h"
#include "design/Etikett.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "modell/BildKachelModell.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Side of the handle's square pixmap in logical units. It includes the shadow's margin: the disc
// itself is 32 wide, inset by 2.
constexpr double griffSeite = 36;

class VergleichZugang : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit VergleichZugang(QWidget* w) : QAccessibleWidget(w, QAccessible::Slider) {}

    // The cast holds because zugangBauen creates this interface just for widgets announced under
    // the class name VorherNachher.
    VorherNachher* ansicht() const { return static_cast<VorherNachher*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Vergleich Vorher und Nachher");
        if (t == QAccessible::Value) return VorherNachher::wertText(ansicht()->anteil());
        return QAccessibleWidget::text(t);
    }
    // Qt finds the value interface through this call, not through a dynamic cast. Without it a
    // screen reader would see a slider with no value to read or set.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QVariant currentValue() const override { return ansicht()->anteil(); }
    void setCurrentValue(const QVariant& wert) override { ansicht()->setzeAnteil(wert.toDouble()); }
    QVariant maximumValue() const override { return 1.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.1; }
};

// Returning null for other classes lets Qt go on to the next factory or its own default.
QAccessibleInterface* zugangBauen(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("VorherNachher") && objekt && objekt->isWidgetType())
        return new VergleichZugang(static_cast<QWidget*>(objekt));
    return nullptr;
}

}  // namespace

// Works in raw device pixels: the result has no device pixel ratio yet, so sizes and the corner
// radius are multiplied by hand. A frame 333 wide at ratio 1.5 gives 499.5, rounded to 500 pixels.
// The lower bound of 1 keeps the painter on a valid image when the frame is tiny.
QImage VergleichMaler::vorbereiten(const std::optional<QImage>& bild) const {
    const QSize pixel(std::max(1, int(std::lround(m_groesse.width() * m_verhaeltnis))),
                      std::max(1, int(std::lround(m_groesse.height() * m_verhaeltnis))));
    QImage fertig(pixel, QImage::Format_ARGB32_Premultiplied);
    fertig.fill(Qt::transparent);
    QPainter p(&fertig);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath rahmen;
    const double r = radius * m_verhaeltnis;
    rahmen.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(pixel)), r, r);
    p.setClipPath(rahmen);
    p.fillPath(rahmen, (m_einpassen ? RivurFarbe::weissFlaeche : RivurFarbe::feld).fuer(m_dunkel));
    // An empty picture still yields a filled, rounded surface, so the result is not null and
    // hatBilder() accepts it.
    if (bild && !bild->isNull()) {
        // For a 4000 x 3000 picture in an 800 x 800 frame, fitting gives 800 x 600 with 100 free
        // above and below. Filling gives about 1067 x 800, starting at x = -133, and the clip path
        // cuts the overhang on both sides.
        const QSizeF s = QSizeF(bild->size())
                             .scaled(QSizeF(pixel), m_einpassen ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(QPointF((pixel.width() - s.width()) / 2, (pixel.height() - s.height()) / 2), s), *bild);
    }
    return fertig;
}

QPixmap VergleichMaler::etikett(const QString& text) const {
    QFont schrift = RivurSchrift::fussnote();
    schrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
    const QFontMetricsF m(schrift);
    // 8 of padding left and right, 3 above and below.
    const QSizeF s(m.horizontalAdvance(text) + 16, m.height() + 6);
    // toSize() rounds to the nearest pixel and may round down; the extra pixel keeps the capsule's
    // edge from being cut.
    QPixmap bild((s * m_verhaeltnis).toSize() + QSize(1, 1));
    bild.setDevicePixelRatio(m_verhaeltnis);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    FotoEtikett::malen(p, kapsel(QRectF(QPointF(0, 0), s)));
    p.setFont(schrift);
    p.setPen(RivurFarbe::weiss.fuer(m_dunkel));
    p.drawText(QRectF(QPointF(0, 0), s), Qt::AlignCenter, text);
    return bild;
}

void VergleichMaler::bilderSetzen(const std::optional<QImage>& vorher, const std::optional<QImage>& nachher,
                                  QSizeF groesse, qreal verhaeltnis, bool einpassen) {
    m_groesse = groesse;
    m_verhaeltnis = verhaeltnis;
    m_einpassen = einpassen;
    // Has to be read before the pictures and captions are rendered, since both take their colours
    // from it. The colours are then baked in until the next call.
    m_dunkel = istDunkel(Darstellung::aktuell().erscheinung());
    // A missing optional leaves a null image, and hatBilder() turns false; an optional holding an
    // empty image gives a blank surface instead.
    m_vorher = vorher ? vorbereiten(vorher) : QImage();
    m_nachher = nachher ? vorbereiten(nachher) : QImage();
    // Set after the preparation, which painted in pixels. From here on the images draw at their
    // logical size.
    m_vorher.setDevicePixelRatio(verhaeltnis);
    m_nachher.setDevicePixelRatio(verhaeltnis);
    m_vorherEtikett = etikett(m_vorherText);
    m_nachherEtikett = etikett(m_nachherText);

    // The line, 2 wide and white, on its soft shadow; drawn as one picture (a translucent fill
    // of a thin column costs more than both photos).
    QImage linie((QSizeF(6, groesse.height()) * verhaeltnis).toSize(), QImage::Format_ARGB32_Premultiplied);
    linie.fill(Qt::transparent);
    {
        QPainter l(&linie);
        // The image keeps ratio 1, so the painter is scaled instead. malen() therefore has to
        // address its source rectangle in pixels.
        l.scale(verhaeltnis, verhaeltnis);
        // The two translucent strips overlap, so the shadow is darker right beside the white line
        // (2 to 4) and fades outwards to 0.5 and 5.5.
        l.fillRect(QRectF(0.5, 0, 5, groesse.height()), QColor(0, 0, 0, 20));
        l.fillRect(QRectF(1, 0, 4, groesse.height()), QColor(0, 0, 0, 38));
        l.fillRect(QRectF(2, 0, 2, groesse.height()), RivurFarbe::weiss.fuer(m_dunkel));
    }
    m_linie = QPixmap::fromImage(linie);

    m_griff = QPixmap((QSizeF(griffSeite, griffSeite) * verhaeltnis).toSize());
    m_griff.setDevicePixelRatio(verhaeltnis);
    m_griff.fill(Qt::transparent);
    QPainter p(&m_griff);
    p.setRenderHint(QPainter::Antialiasing);
    // An opaque white disc on a soft shadow with dark arrows: it stands out on any picture.
    p.setPen(Qt::NoPen);
    // The wider shadow's centre lies 1 below the disc's, the second one's 0.5 below, so the shadow
    // falls downwards.
    p.setBrush(QColor(0, 0, 0, 46));
    p.drawEllipse(QRectF(1, 2, griffSeite - 2, griffSeite - 2));
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawEllipse(QRectF(0.5, 1, griffSeite - 1, griffSeite - 1));
    QPainterPath kreis;
    kreis.addEllipse(QRectF(2, 2, griffSeite - 4, griffSeite - 4));
    // The light scheme's colours are used in both schemes, so the handle looks the same in each.
    p.fillPath(kreis, RivurFarbe::weiss.fuer(false));
    p.strokePath(kreis, QPen(QColor(0, 0, 0, 38), 1));
    const double s = RivurSchrift::groesse(Textstil::fussnote) + 2;
    Symbole::malen(p, QRectF((griffSeite - s) / 2, (griffSeite - s) / 2, s, s),
                   QStringLiteral("chevron.left.chevron.right"), RivurFarbe::text.fuer(false));
}

// Stores the texts only; they reach the screen with the next bilderSetzen(), which renders the
// caption pixmaps.
void VergleichMaler::texteSetzen(const QString& vorherText, const QString& nachherText) {
    m_vorherText = vorherText;
    m_nachherText = nachherText;
}

void VergleichMaler::einBildMalen(QPainter& maler) { maler.drawImage(QRectF(QPointF(0, 0), m_groesse), m_nachher); }

void VergleichMaler::malen(QPainter& maler, double anteil) {
    const double w = m_groesse.width(), h = m_groesse.height();
    // The divider on whole device pixels, so both pictures are copied without scaling.
    const int spalte = int(std::lround(anteil * m_nachher.width()));
    // Back from pixels to logical units. With 600 pixels at ratio 1.5 and a share of 0.333, the
    // column is 200 and x is 133.33.
    const double x = spalte / m_verhaeltnis;
    maler.drawImage(QPointF(0, 0), m_nachher);
    // The source rectangle is in pixels. Column 0 has to be skipped, because Qt takes an empty
    // source width to mean the whole picture and would cover the result completely.
    if (spalte > 0) maler.drawImage(QPointF(0, 0), m_vorher, QRectF(0, 0, spalte, m_vorher.height()));
    if (VorherNachher::vorherTextSichtbar(anteil)) maler.drawPixmap(QPointF(8, 8), m_vorherEtikett);
    if (VorherNachher::nachherTextSichtbar(anteil))
        maler.drawPixmap(QPointF(w - 8 - m_nachherEtikett.deviceIndependentSize().width(), 8), m_nachherEtikett);

    // The line with its soft shadow, shortened where the rounded corners cut it, then the
    // handle; both end at the frame's edges.
    maler.save();
    maler.setClipRect(QRectF(QPointF(0, 0), m_groesse));
    // The nearer side edge decides how far the corner arc cuts in. At 6 from the edge with radius
    // 16, d is 10 and the line loses 16 - sqrt(256 - 100), about 3.5, at each end; at the very
    // edge it loses the full 16.
    const double rand = std::min(x, w - x);
    double kuerzer = 0;
    if (rand < radius) {
        const double d = radius - std::max(rand, 0.0);
        kuerzer = radius - std::sqrt(std::max(0.0, radius * radius - d * d));
    }
    const double v = m_verhaeltnis;
    // The source is cut by the same amount as the target, in pixels, so the line is shortened and
    // not squeezed.
    maler.drawPixmap(QRectF(x - 3, kuerzer, 6, h - 2 * kuerzer), m_linie,
                     QRectF(0, kuerzer * v, m_linie.width(), (h - 2 * kuerzer) * v));
    maler.drawPixmap(QPointF(x - griffSeite / 2, (h - griffSeite) / 2), m_griff);
    maler.restore();
}

VorherNachher::VorherNachher(BildKachelModell& kacheln, QString vorher, QString nachher, Bindung anteil,
                             QString vorherText, QString nachherText, bool einpassen, QWidget* eltern)
    : QWidget(eltern),
      m_kacheln(kacheln),
      m_vorher(std::move(vorher)),
      m_nachher(std::move(nachher)),
      m_anteil(std::move(anteil)),
      m_einpassen(einpassen) {
    // The static's initialiser runs once per process, so further sliders do not install the
    // factory again.
    static const bool zugang = [] {
        QAccessible::installFactory(zugangBauen);
        return true;
    }();
    Q_UNUSED(zugang);
    setObjectName(QStringLiteral("bildKiVergleich"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setCursor(Qt::SizeHorCursor);
    m_maler.texteSetzen(vorherText, nachherText);
    // The tile model reports changes for any entry; preparing anew is costly, so other entries are
    // ignored.
    connect(&m_kacheln, &BildKachelModell::geaendert, this, [this](const QString& eintrag) {
        if (eintrag == m_vorher || eintrag == m_nachher) bilderPruefen();
    });
}

// Positions outside the view are clamped, as happens when a drag leaves the widget: -5 gives 0,
// and 100 of 400 gives 0.25. A width of 0 counts as 1, which avoids dividing by zero.
double VorherNachher::anteilBei(double p, double breite) { return std::clamp(p / std::max(breite, 1.0), 0.0, 1.0); }

QString VorherNachher::wertText(double anteil) {
    return QString::number(static_cast<long long>(std::trunc(anteil * 100))) + QStringLiteral(" Prozent Vorher");
}

// Without a size there is nothing to ask for; the resize that brings one calls this again. The
// direct check at the end picks up tiles that are already there, without waiting for a signal.
void VorherNachher::anfordern() {
    if (width() <= 0 || height() <= 0) return;
    const double pw = width() * devicePixelRatioF(), ph = height() * devicePixelRatioF();
    m_kacheln.anfordern(m_vorher, true, pw, ph);
    m_kacheln.anfordern(m_nachher, true, pw, ph);
    bilderPruefen();
}

void VorherNachher::bilderPruefen() {
    if (width() <= 0 || height() <= 0) return;
    const double pw = width() * devicePixelRatioF(), ph = height() * devicePixelRatioF();
    const auto vorher = m_kacheln.bild(m_vorher, true, pw, ph);
    const auto nachher = m_kacheln.bild(m_nachher, true, pw, ph);
    // A missing tile is passed as an empty image, not as nullopt. That way the picture which
    // arrives first shows at once, beside a blank surface for the other.
    m_maler.bilderSetzen(vorher ? vorher : std::optional<QImage>(QImage()),
                         nachher ? nachher : std::optional<QImage>(QImage()), size(), devicePixelRatioF(), m_einpassen);
    m_bereit = vorher && nachher;
    update();
}

void VorherNachher::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_maler.hatBilder()) return;
    m_maler.malen(maler, anteil());
}

void VorherNachher::resizeEvent(QResizeEvent*) { anfordern(); }

void VorherNachher::showEvent(QShowEvent*) { anfordern(); }

void VorherNachher::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The scheme's colours are baked into the prepared pictures, so a repaint alone would keep the
    // old ones. The tiles need no new request.
    if (Darstellung::istWechsel(e) || e->type() == QEvent::PaletteChange) bilderPruefen();
}

void VorherNachher::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    setzeAnteil(anteilBei(e->position().x(), width()));
    // The share lives behind the binding, so the widget asks for its own repaint.
    update();
}

void VorherNachher::mouseMoveEvent(QMouseEvent* e) {
    // During a move button() is empty; the held buttons are in buttons().
    if (!(e->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(e);
    setzeAnteil(anteilBei(e->position().x(), width()));
    update();
}

void VorherNachher::keyPressEvent(QKeyEvent* e) {
    const double a = anteil();
    if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Up)
        setzeAnteil(std::min(a + 0.1, 1.0));
    else if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Down)
        setzeAnteil(std::max(a - 0.1, 0.0));
    else
        return QWidget::keyPressEvent(e);
    update();
}
