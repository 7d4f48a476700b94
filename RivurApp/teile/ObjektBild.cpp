/*
 * Shows one image entry out of a shared `BildKachelModell`, which does the loading. `ladenPruefen`
 * requests the entry at the widget's current pixel size whenever it is shown, resized or given
 * another entry, and the model's `geaendert` signal leads to `kachelGeaendert`, which picks up the
 * result and may start the fade. Painting asks `bild` and `zeigtSymbol` afresh each time.
 * `m_letztes` links these steps: it is the image held over and also the sign that the frame was
 * not empty. The model and the clock are kept as references and must outlive the widget.
 */
#include "teile/ObjektBild.h"

#include "modell/BildKachelModell.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// The fade of a first image: 0.24 s through the control points (0.22, 1) and (0.36, 1).
const Animation& einblendKurve() {
    static const Animation kurve = [] {
        QEasingCurve k(QEasingCurve::BezierSpline);
        k.addCubicBezierSegment(QPointF(0.22, 1), QPointF(0.36, 1), QPointF(1, 1));
        return Animation(Kurve{k, 0.24});
    }();
    return kurve;
}
}  // namespace

ObjektBild::ObjektBild(BildKachelModell& kacheln, std::optional<QString> eintrag, Art art, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_kacheln(kacheln), m_uhr(uhr), m_eintrag(std::move(eintrag)), m_art(art) {
    setObjectName(QStringLiteral("objektBild"));
    setAccessibleName(QString());
    m_takt = new Takt(this, [this] { return blendetEin(); });
    connect(&m_kacheln, &BildKachelModell::geaendert, this, &ObjektBild::kachelGeaendert);
}

void ObjektBild::setzeEintrag(std::optional<QString> eintrag) {
    if (eintrag == m_eintrag) return;
    m_eintrag = std::move(eintrag);
    // `m_letztes` still holds the previous entry's image, which `bild` goes on returning under
    // `haelt` until the new one is there.
    ladenPruefen();
    update();
}

void ObjektBild::setzeSaettigung(double saettigung) {
    saettigung = std::clamp(saettigung, 0.0, 1.0);
    if (saettigung == m_saettigung) return;
    m_saettigung = saettigung;
    // A null image has the cache key 0, which matches no real image, so the next paint colours
    // again.
    m_gefaerbtQuelle = QImage();
    update();
}

void ObjektBild::setzeEcken(double radius) {
    if (radius == m_ecken) return;
    m_ecken = radius;
    update();
}

// The tiles work in device pixels: a width of 200 at a ratio of 1.5 asks for 300.
double ObjektBild::pixelBreite() const { return width() * devicePixelRatioF(); }
double ObjektBild::pixelHoehe() const { return height() * devicePixelRatioF(); }

std::optional<BildAdressen> ObjektBild::adressen() const {
    return m_eintrag ? m_kacheln.adressen(*m_eintrag) : std::nullopt;
}

std::optional<QUrl> ObjektBild::url() const {
    return m_eintrag ? m_kacheln.url(*m_eintrag, m_art.gross) : std::nullopt;
}

std::optional<QImage> ObjektBild::bild() const {
    if (m_eintrag && width() > 0 && height() > 0)
        if (auto b = m_kacheln.bild(*m_eintrag, m_art.gross, pixelBreite(), pixelHoehe())) return b;
    if (m_art.haelt) return m_letztes;
    return std::nullopt;
}

bool ObjektBild::vorschauGescheitert() const { return m_eintrag && m_kacheln.vorschauGescheitert(*m_eintrag); }

bool ObjektBild::gescheitert() const {
    return m_eintrag && url() && m_kacheln.gescheitert(*m_eintrag, m_art.gross, pixelBreite(), pixelHoehe());
}

// Unlike `gescheitert`, this is also true without an entry. While an image is still loading, both
// are false and the paint leaves just the plain background.
bool ObjektBild::zeigtSymbol() const {
    if (bild()) return false;
    return !m_eintrag || m_kacheln.gescheitert(*m_eintrag, m_art.gross, pixelBreite(), pixelHoehe());
}

double ObjektBild::deckkraft() const { return std::clamp(m_einblenden.wert(m_uhr), 0.0, 1.0); }
bool ObjektBild::blendetEin() const { return m_einblenden.laeuft(m_uhr); }

// Asks the tiles for what the frame still needs; an image already in memory is on show at once.
void ObjektBild::ladenPruefen() {
    // A hidden widget requests nothing; `showEvent` makes up for it.
    if (!isVisible() || !m_eintrag) return;
    // A side without length is passed as 0; `resizeEvent` asks again once there is a real size.
    m_kacheln.anfordern(*m_eintrag, m_art.gross, width() > 0 ? pixelBreite() : 0, height() > 0 ? pixelHoehe() : 0);
    if (width() > 0 && height() > 0)
        if (auto b = m_kacheln.bild(*m_eintrag, m_art.gross, pixelBreite(), pixelHoehe())) m_letztes = std::move(b);
}

void ObjektBild::kachelGeaendert(const QString& eintrag) {
    if (!m_eintrag || eintrag != *m_eintrag || !isVisible()) return;
    // Has to be taken before `ladenPruefen`, which overwrites `m_letztes`. The copy shares its
    // pixels, and the cache keys tell a new image from the same one reported again.
    const std::optional<QImage> vorher = m_letztes;
    ladenPruefen();
    if (m_letztes && (!vorher || vorher->cacheKey() != m_letztes->cacheKey())) {
        // Only an image that appears in an empty frame fades in.
        if (!vorher) {
            // The value rests at 1, so an image found in memory is opaque at once; a fade has to
            // be set back to 0 first.
            m_einblenden.setzen(0);
            m_einblenden.animieren(1, einblendKurve(), m_uhr);
            m_takt->anstossen();
        }
        emit geladen();
    }
    update();
}

// Moves each channel towards the pixel's grey. At saturation 0.2, pure red (255, 0, 0) has a grey
// of about 54.2 and becomes (94, 43, 43). The result is kept along with its source, so repainting
// the same image costs nothing more.
QImage ObjektBild::gefaerbt(const QImage& bild) const {
    if (m_saettigung >= 1.0) return bild;
    if (m_gefaerbtQuelle.cacheKey() == bild.cacheKey() && !m_gefaerbt.isNull()) return m_gefaerbt;
    // The cast to `QRgb` below needs this 32-bit layout. Writing through `scanLine` detaches the
    // copy, so the tiles' own image stays unchanged.
    QImage ziel = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ziel.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(ziel.scanLine(y));
        for (int x = 0; x < ziel.width(); ++x) {
            const QRgb p = zeile[x];
            const double grau = 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
            auto mischen = [&](int kanal) {
                return std::clamp(int(grau + m_saettigung * (kanal - grau) + 0.5), 0, 255);
            };
            zeile[x] = qRgba(mischen(qRed(p)), mischen(qGreen(p)), mischen(qBlue(p)), qAlpha(p));
        }
    }
    m_gefaerbtQuelle = bild;
    m_gefaerbt = ziel;
    return ziel;
}

void ObjektBild::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.setRenderHint(QPainter::Antialiasing);
    QPainterPath rahmen;
    rahmen.addRoundedRect(QRectF(rect()), m_ecken, m_ecken);
    maler.setClipPath(rahmen);
    maler.fillPath(rahmen, (m_art.einpassen ? RivurFarbe::weissFlaeche : RivurFarbe::feld).jetzt());
    if (const auto b = bild()) {
        const QImage gezeigt = gefaerbt(*b);
        // A 400 × 300 image in a 100 × 100 frame becomes 100 × 75 with `einpassen`; otherwise
        // about 133 × 100, centred, with the overhang cut by the clip path.
        const QSizeF s = QSizeF(gezeigt.size())
                             .scaled(size(), m_art.einpassen ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        maler.setOpacity(deckkraft());
        maler.drawImage(QRectF(QRectF(rect()).center() - QPointF(s.width() / 2, s.height() / 2), s), gezeigt);
    } else if (zeigtSymbol()) {
        const double seite =
            std::min({RivurSchrift::groesse(Textstil::titel2) * 1.2, double(width()), double(height())});
        const QRectF feld(QRectF(rect()).center() - QPointF(seite / 2, seite / 2), QSizeF(seite, seite));
        if (m_art.einpassen)
            Symbole::malen(maler, feld, QStringLiteral("square.split.bottomrightquarter"), QColor(0x70, 0x6D, 0x68));
        else
            Symbole::malen(maler, feld, QStringLiteral("house"), RivurFarbe::textBlass.jetzt());
    }
}

void ObjektBild::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ladenPruefen();
}

void ObjektBild::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // An image still in memory goes straight into `m_letztes` here; only `kachelGeaendert` starts
    // a fade.
    ladenPruefen();
}

// Off screen the view holds no bitmap of its own; the tiles' memory shows it again at once.
void ObjektBild::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    m_letztes.reset();
}

void ObjektBild::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) update();
}
