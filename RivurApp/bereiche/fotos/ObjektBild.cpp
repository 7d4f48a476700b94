/*
 * Draws one picture entry in a frame and loads it only while the widget is visible. Show, resize
 * and a new entry all end in `ladenPruefen`, which compares the wanted address and size with the
 * last request and starts a load only on a difference. The result lands in `m_geladen`, and `bild`
 * picks from it or from the loader's memory what `paintEvent` draws. Two cancel sources, one for
 * the private address lookup and one for the load, make sure a superseded answer changes nothing.
 */
#include "bereiche/fotos/ObjektBild.h"

#include "backend/BildLader.h"
#include "daten/BildDaten.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Takt.h"
#include "kern/MitAbbruch.h"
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

ObjektBild::ObjektBild(BildDaten& daten, BildLader& lader, std::optional<QString> eintrag, Art art, QWidget* eltern,
                       Uhr* uhr)
    : QWidget(eltern),
      m_daten(daten),
      m_lader(lader),
      m_uhr(uhr ? *uhr : Uhr::system()),
      m_eintrag(std::move(eintrag)),
      m_art(art) {
    setObjectName(QStringLiteral("objektBild"));
    setAccessibleName(QString());
    m_takt = new Takt(this, [this] { return blendetEin(); });
}

void ObjektBild::setzeEintrag(std::optional<QString> eintrag) {
    if (eintrag == m_eintrag) return;
    m_eintrag = std::move(eintrag);
    // A hidden widget only notes the entry; `showEvent` resolves and loads it later.
    if (isVisible()) {
        privatAufloesen();
        ladenPruefen();
    }
    update();
}

void ObjektBild::setzeSaettigung(double saettigung) {
    saettigung = std::clamp(saettigung, 0.0, 1.0);
    if (saettigung == m_saettigung) return;
    m_saettigung = saettigung;
    // The cache in `gefaerbt` is keyed by the source picture alone, so a new saturation has to
    // empty it.
    m_gefaerbtQuelle = QImage();
    update();
}

void ObjektBild::setzeEcken(double radius) {
    if (radius == m_ecken) return;
    m_ecken = radius;
    update();
}

std::optional<BildAdressen> ObjektBild::adressen() const {
    if (m_privat) return m_privat;
    if (m_eintrag) return m_daten.adressen(*m_eintrag);
    return std::nullopt;
}

std::optional<QUrl> ObjektBild::url() const {
    const auto a = adressen();
    if (!a) return std::nullopt;
    return m_art.gross || m_vorschauGescheitert ? a->original : a->vorschau;
}

ObjektBild::Auftrag ObjektBild::auftrag() const {
    // A frame without area gives the sizes 0, so the first real size later counts as a changed
    // request and starts the load.
    if (width() <= 0 || height() <= 0) return {url(), 0, 0};
    const double skala = devicePixelRatioF();
    return {url(), BildLader::stufe(width() * skala), BildLader::stufe(height() * skala)};
}

std::optional<QImage> ObjektBild::bild() const {
    const auto u = url();
    // A loaded picture counts only for the address wanted now; with neither a picture nor an
    // address there is nothing to look up. All else goes on to the loader's memory, and last to
    // the old picture if `haelt` is set.
    if (m_geladen ? (u && m_geladen->url == *u) : !u) return m_geladen ? std::optional(m_geladen->bild) : std::nullopt;
    if (u && width() > 0 && height() > 0) {
        const double skala = devicePixelRatioF();
        if (auto b = m_lader.ausSpeicher(*u, width() * skala, height() * skala)) return b;
    }
    if (m_art.haelt && m_geladen) return m_geladen->bild;
    return std::nullopt;
}

bool ObjektBild::zeigtSymbol() const {
    if (bild()) return false;
    // A private entry whose addresses are still being looked up leaves the frame blank instead of
    // flashing the symbol.
    return m_gescheitert || (!adressen() && !PrivatSpeicher::istPrivat(m_eintrag));
}

double ObjektBild::deckkraft() const { return std::clamp(m_einblenden.wert(m_uhr), 0.0, 1.0); }
bool ObjektBild::blendetEin() const { return m_einblenden.laeuft(m_uhr); }

// A new run cancels the one before; its answer is dropped, so an earlier entry's addresses
// never show for a later one.
void ObjektBild::privatAufloesen() {
    if (m_privatLauf) m_privatLauf->abbrechen();
    m_privatLauf.reset();
    m_privat.reset();
    if (!PrivatSpeicher::istPrivat(m_eintrag)) return;
    m_privatLauf.emplace();
    // The entry is captured by value, as `m_eintrag` may change during the wait.
    m_bereich.starten(m_privatLauf->abbruch(), [this, eintrag = *m_eintrag](Abbruch ab) -> QCoro::Task<void> {
        auto adressen = co_await mitAbbruch(m_daten.bildAdresse(eintrag, ab), ab);
        if (ab.abgebrochen()) co_return;
        m_privat = std::move(adressen);
        ladenPruefen();
        update();
    });
}

// Starts a load when the address or the pixel size (in steps of 64) changed.
void ObjektBild::ladenPruefen() {
    if (!isVisible()) return;
    const Auftrag neu = auftrag();
    // Resizes that stay within the same size step end here and leave the running load alone.
    if (m_laufenderAuftrag == neu) return;
    if (m_ladeLauf) m_ladeLauf->abbrechen();
    m_ladeLauf.reset();
    m_laufenderAuftrag = neu;
    m_gescheitert = false;
    update();
    if (!neu.url || width() <= 0 || height() <= 0) return;
    const double skala = devicePixelRatioF();
    // Only an image that appears in an empty frame fades in; one from the loader's memory is
    // on show already.
    const bool schonDa = bild().has_value();
    m_ladeLauf.emplace();
    m_bereich.starten(
        m_ladeLauf->abbruch(),
        [this, u = *neu.url, b = width() * skala, h = height() * skala, schonDa](Abbruch ab) -> QCoro::Task<void> {
            try {
                QImage bild = co_await m_lader.laden(u, b, h, ab);
                if (ab.abgebrochen()) co_return;
                if (!m_geladen && !schonDa) {
                    m_einblenden.setzen(0);
                    m_einblenden.animieren(1, einblendKurve(), m_uhr);
                    m_takt->anstossen();
                }
                m_geladen = Geladen{u, std::move(bild)};
                update();
                emit geladen();
            } catch (const Abgebrochen&) {
                // A cancelled load is no failure: it must not reach the fallback below or set
                // `m_gescheitert`.
                throw;
            } catch (...) {
                if (ab.abgebrochen()) co_return;
                const auto a = adressen();
                if (!m_vorschauGescheitert && !m_art.gross && a && a->vorschau != a->original) {
                    // With the flag set `url` answers with the full picture, so the next check
                    // sees a changed request. The call is queued because `ladenPruefen` cancels
                    // the very run this code is still in.
                    m_vorschauGescheitert = true;
                    QMetaObject::invokeMethod(this, &ObjektBild::ladenPruefen, Qt::QueuedConnection);
                } else {
                    m_gescheitert = true;
                    update();
                }
            }
        });
}

QImage ObjektBild::gefaerbt(const QImage& bild) const {
    if (m_saettigung >= 1.0) return bild;
    if (m_gefaerbtQuelle.cacheKey() == bild.cacheKey() && !m_gefaerbt.isNull()) return m_gefaerbt;
    // ARGB32 keeps the colour channels free of alpha, so they can be mixed on their own; writing
    // to `ziel` leaves the caller's picture as it was.
    QImage ziel = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ziel.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(ziel.scanLine(y));
        for (int x = 0; x < ziel.width(); ++x) {
            const QRgb p = zeile[x];
            // Each channel moves from its own value towards the pixel's grey. Pure red (255, 0, 0)
            // at saturation 0.2 has the grey 54.2 and becomes (94, 43, 43).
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
        // A 400 × 300 picture in a 100 × 100 frame is drawn 100 × 75 with `einpassen`, else 133 ×
        // 100, where the clip cuts about 17 pixels from the left and right.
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
    // Clearing the last request makes the check below start a load even for an unchanged address
    // and size.
    m_laufenderAuftrag.reset();
    privatAufloesen();
    ladenPruefen();
}

// Off screen the view holds no bitmap of its own; the loader's memory shows it again at once.
void ObjektBild::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (m_ladeLauf) m_ladeLauf->abbrechen();
    if (m_privatLauf) m_privatLauf->abbrechen();
    m_ladeLauf.reset();
    m_privatLauf.reset();
    m_laufenderAuftrag.reset();
    m_geladen.reset();
}

void ObjektBild::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The colours are read while painting, so a new palette needs a repaint and nothing else.
    if (e->type() == QEvent::PaletteChange) update();
}
