/*
 * Paints a button in one of three styles and fits its label to the room there is. The signals for
 * press and release move `m_druck` between 0 and 1; `skala` and `deckkraft` turn that progress
 * into the look that `malen` applies. The kind reported by `knopfArt` can replace the style's own
 * surface, and `gefuellt` and `umrandet` settle this for size, colour and painting alike.
 * `einpassen` keeps its results per thread, as the same label is fitted at each repaint.
 */
#include "design/Knopf.h"

#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QEvent>
#include <QHash>
#include <QPainter>

namespace {

QFont einpassenRechnen(QFont schrift, const QString& text, qreal breite, qreal minSkala, bool straffen) {
    const qreal voll = schrift.pixelSize() > 0 ? schrift.pixelSize() : schrift.pointSizeF();
    qreal w = QFontMetricsF(schrift).horizontalAdvance(text);
    // A width of 0 also leaves here, which keeps the division by `w` below from a zero.
    if (w <= breite || w <= 0) return schrift;
    if (straffen && text.size() > 1) {
        const qreal noetig = (w - breite) / (text.size() - 1);
        schrift.setLetterSpacing(QFont::AbsoluteSpacing, -std::min(noetig, voll * 0.04));
        w = QFontMetricsF(schrift).horizontalAdvance(text);
        if (w <= breite) return schrift;
    }
    const qreal skala = std::max(minSkala, breite / w);
    schrift.setPixelSize(std::max(1, int(std::floor(voll * skala))));
    return schrift;
}

// The key of the kept fonts: everything the calculation depends on. A new input of
// `einpassenRechnen` belongs here, in the comparison and in `qHash`, or a font fitted for other
// conditions would be returned.
struct Einpassung {
    QFont schrift;
    QString text;
    qreal breite;
    qreal minSkala;
    bool straffen;
    bool operator==(const Einpassung& o) const {
        return breite == o.breite && minSkala == o.minSkala && straffen == o.straffen && text == o.text &&
               schrift == o.schrift;
    }
};

size_t qHash(const Einpassung& e, size_t saat = 0) {
    return qHashMulti(saat, e.schrift, e.text, e.breite, e.minSkala, e.straffen);
}

}  // namespace

QFont einpassen(QFont schrift, const QString& text, qreal breite, qreal minSkala, bool straffen) {
    // Painting asks again with the same inputs: the fitted font is kept (with its font engine,
    // once it has been used), so that a paint looks no font up.
    thread_local QHash<Einpassung, QFont> behalten;
    // Copies the font before it is moved into the calculation below; the key must hold the font
    // asked for, not the fitted one.
    Einpassung schluessel{schrift, text, breite, minSkala, straffen};
    if (const auto it = behalten.constFind(schluessel); it != behalten.cend()) return *it;
    // Resizing produces a new key for each width, so the store is emptied when it reaches 512
    // entries rather than growing without end.
    if (behalten.size() >= 512) behalten.clear();
    const QFont f = einpassenRechnen(std::move(schrift), text, breite, minSkala, straffen);
    behalten.insert(std::move(schluessel), f);
    return f;
}

RivurKnopf::RivurKnopf(Stil stil, const QString& text, Uhr& uhr, QWidget* eltern)
    : QAbstractButton(eltern), m_stil(stil), m_uhr(&uhr) {
    setText(text);
    m_takt = new Takt(this, [this] { return animiertNoch(); });
    connect(this, &QAbstractButton::pressed, this, [this] { druckAendern(true); });
    connect(this, &QAbstractButton::released, this, [this] { druckAendern(false); });
    // Only the main style brings its own font and stretches; the others keep the font set on them
    // or inherited.
    if (stil == Stil::haupt) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFont(hauptSchrift());
    }
    setCursor(Qt::PointingHandCursor);
}

RivurKnopf::~RivurKnopf() = default;

QFont RivurKnopf::hauptSchrift() { return RivurSchrift::stil(Textstil::text, QFont::DemiBold); }

void RivurKnopf::setzeSymbol(const QString& symbol) {
    m_symbol = symbol;
    updateGeometry();
    update();
}

// Under reduced motion a link jumps to its end state. The press style still animates there,
// because its feedback is then a fade in `deckkraft` instead of the scaling.
void RivurKnopf::druckAendern(bool gedrueckt) {
    const double ziel = gedrueckt ? 1 : 0;
    if (m_stil == Stil::verweis && Bewegung::reduziert())
        m_druck.setzen(ziel);
    else
        m_druck.animieren(ziel, Bewegung::druck(), *m_uhr);
    m_takt->anstossen();
}

bool RivurKnopf::animiertNoch() const { return m_druck.laeuft(*m_uhr); }

// Goes in a straight line from 1 at rest to `Bewegung::Skala::druck` when fully pressed; a link
// never shrinks.
double RivurKnopf::skala() const {
    if (m_stil == Stil::verweis || Bewegung::reduziert()) return 1.0;
    return 1.0 - (1.0 - Bewegung::Skala::druck) * m_druck.wert(*m_uhr);
}

// Fully pressed, a link is at 0.6 and, under reduced motion, the press style at 0.7. The main
// style reacts here only to being disabled.
double RivurKnopf::deckkraft() const {
    const double p = m_druck.wert(*m_uhr);
    switch (m_stil) {
    case Stil::druck: return Bewegung::reduziert() ? 1.0 - 0.3 * p : 1.0;
    case Stil::haupt: return isEnabled() ? 1.0 : 0.5;
    case Stil::verweis: return 1.0 - 0.4 * p;
    }
    return 1.0;
}

qreal RivurKnopf::beschriftungBreite() const {
    const QFontMetricsF fm(font());
    qreal w = text().isEmpty() ? 0 : fm.horizontalAdvance(text());
    // The symbol's side as beschriftungMalen draws it.
    if (!m_symbol.isEmpty()) w += std::round(fm.height()) + (text().isEmpty() ? 0 : 6);
    return w;
}

// Gives the kind only where it means a filled surface, so the result serves both as a test and as
// the key to the colours.
std::optional<KnopfArt> RivurKnopf::gefuellt() const {
    const auto art = knopfArt(this);
    if (art == KnopfArt::umrandetBetont || art == KnopfArt::zerstoerend) return art;
    return std::nullopt;
}

// Also true for the filled kinds, in each style, so code that tells the two apart asks `gefuellt`
// first. The main style with the plain outlined kind gives false and keeps its glass.
bool RivurKnopf::umrandet() const {
    return gefuellt() || (m_stil != Stil::haupt && knopfArt(this) == KnopfArt::umrandet);
}

QColor RivurKnopf::beschriftungsFarbe() const {
    // Has to come before the test of `umrandet`, which would catch the filled kinds too and give
    // them the outlined text colour.
    if (const auto art = gefuellt()) return gefuelltText(*art);
    if (m_stil == Stil::haupt) return RivurFarbe::text.jetzt();
    if (umrandet()) return umrandetTextFarbe(this, false);
    // A link takes the tint colour unless its palette sets one.
    if (m_stil == Stil::verweis && !palette().isBrushSet(QPalette::Active, QPalette::ButtonText))
        return (isEnabled() ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt();
    return palette().color(QPalette::ButtonText);
}

// The side margins match the insets in `malen`: 40 is twice 20, 28 is twice 14. An outlined button
// with a label 60 wide and a line height of 18 becomes 88 by 32; as a link it is raised to 88 by
// 44.
QSize RivurKnopf::sizeHint() const {
    const QFontMetricsF fm(font());
    const qreal w = beschriftungBreite();
    if (umrandet() && m_stil != Stil::haupt) {
        const QSize s(int(std::ceil(w)) + 2 * 14, std::max(32, int(std::ceil(fm.height())) + 12));
        return m_stil == Stil::verweis ? s.expandedTo(QSize(44, 44)) : s;
    }
    switch (m_stil) {
    case Stil::haupt: return {int(std::ceil(w + 40)), 50};
    case Stil::verweis: return {std::max(44, int(std::ceil(w + 8))), std::max(44, int(std::ceil(fm.height())))};
    case Stil::druck: return {int(std::ceil(w)) + 2, int(std::ceil(fm.height())) + 2};
    }
    return {};
}

// The main style may become much narrower than its label, which is then fitted and elided; the
// press style never goes below its full label.
QSize RivurKnopf::minimumSizeHint() const {
    switch (m_stil) {
    case Stil::haupt: return {50, 50};
    case Stil::verweis: return {44, 44};
    case Stil::druck: return sizeHint();
    }
    return {};
}

void RivurKnopf::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) update();
    // `setFont` itself sends a font change, but the check for `StyleChange` keeps that event from
    // setting the font again.
    if (Darstellung::istWechsel(e)) {
        // The main style follows the text size; setting the same font again sends nothing.
        if (m_stil == Stil::haupt && e->type() == QEvent::StyleChange) setFont(hauptSchrift());
        updateGeometry();
        update();
    }
}

// Centres symbol, gap and text as one block. The symbol's side comes from the unfitted font, so it
// keeps its size when the text is made smaller. Only the main style shrinks its text, to about
// 0.8, before eliding; the others elide at once.
void RivurKnopf::beschriftungMalen(QPainter& maler, const QRectF& innen) {
    const QColor farbe = beschriftungsFarbe();
    QFont schrift = font();
    const QFontMetricsF fm0(schrift);
    const qreal symbolSeite = m_symbol.isEmpty() ? 0 : std::round(fm0.height());
    const qreal luecke = (!m_symbol.isEmpty() && !text().isEmpty()) ? 6 : 0;
    const qreal platz = std::max<qreal>(0, innen.width() - symbolSeite - luecke);
    if (m_stil == Stil::haupt) schrift = einpassen(schrift, text(), platz, 0.8, true);
    const QFontMetricsF fm(schrift);
    const QString t = fm.elidedText(text(), Qt::ElideRight, platz);
    // Measured on the elided text, since the block would otherwise sit too far to the left.
    const qreal breite = symbolSeite + luecke + fm.horizontalAdvance(t);
    qreal x = innen.center().x() - breite / 2;
    if (!m_symbol.isEmpty()) {
        Symbole::malen(maler, QRectF(x, innen.center().y() - symbolSeite / 2, symbolSeite, symbolSeite), m_symbol,
                       farbe);
        x += symbolSeite + luecke;
    }
    maler.setFont(schrift);
    maler.setPen(farbe);
    maler.drawText(QRectF(x, innen.top(), innen.right() - x, innen.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t);
}

void RivurKnopf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    malen(p);
}

// Leaves transformation, opacity and hints changed on `p`, so a caller that goes on painting with
// it has to save and restore them itself.
void RivurKnopf::malen(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r = rect();
    const double s = skala();
    // Moves the origin to the centre and back, so that the button shrinks towards its middle and
    // not towards the top left corner.
    p.translate(r.center());
    p.scale(s, s);
    p.translate(-r.center());
    p.setOpacity(deckkraft());
    const QPainterPath form = kapsel(r.adjusted(0.5, 0.5, -0.5, -0.5));
    if (m_stil == Stil::haupt && !gefuellt()) {
        RivurGlas::malen(p, form, RivurFarbe::goldSchimmer.mit(0.18), true, isDown());
        beschriftungMalen(p, r.adjusted(20, 0, -20, 0));
    } else if (umrandet()) {
        if (!isEnabled()) p.setOpacity(p.opacity() * 0.5);
        // The surface fills the height of the drawn look (the main style's whole height); a link
        // keeps its larger hit area around it.
        const qreal h = m_stil == Stil::haupt
                            ? r.height()
                            : std::min<qreal>(r.height(), std::max<qreal>(32, QFontMetricsF(font()).height() + 12));
        const QRectF flaeche(r.left(), r.center().y() - h / 2, r.width(), h);
        const QPainterPath f = kapsel(flaeche.adjusted(0.5, 0.5, -0.5, -0.5));
        if (gefuellt())
            p.fillPath(f, gefuelltFlaeche(*gefuellt()));
        else
            umrandetMalen(p, f);
        if (isDown()) p.fillPath(f, gefuellt() ? QColor(0, 0, 0, 28) : RivurFarbe::text.mit(0.08));
        const qreal rand = m_stil == Stil::haupt ? 20 : 14;
        beschriftungMalen(p, flaeche.adjusted(rand, 0, -rand, 0));
    } else {
        beschriftungMalen(p, r);
    }
    if (zeigtFokusRing(this)) {
        // The ring is drawn without the press scaling and at full opacity, so it keeps its place
        // at the widget's edge while the button shrinks or fades.
        p.resetTransform();
        p.setOpacity(1);
        fokusRingMalen(p, m_stil == Stil::haupt || umrandet() ? kapsel(r.adjusted(1, 1, -1, -1))
                                                              : abgerundet(r.adjusted(1, 1, -1, -1), 6));
    }
}
