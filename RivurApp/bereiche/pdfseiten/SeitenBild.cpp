#include "bereiche/pdfseiten/SeitenBild.h"

#include "bereiche/pdfseiten/PDFSeitenWerk.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeitenModell.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "kern/Baender.h"

#include <QFontMetrics>
#include <QFutureWatcher>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
// Thumbnails asked of the PDF thread at once: a large screenful, so that it goes from page to page
// without waiting for the main thread (which it does on a busy machine when it has to be asked for
// each next page). A page whose cell leaves the screen before it is drawn is taken back.
constexpr int imFlug = 40;
// Rows of a band for the page and the outline of a cell's picture, which give up to two spans
// a row (the fills are opaque and stay whole). Painting stays on the main thread, clear of the
// PDF thread's CPUs (see Baender.h).
constexpr int bildBand = 32;

// What the cells of every sheet share, kept while the program runs: the marks, the filled forms and
// the pictures of cells without a thumbnail per appearance and size, and the pages' labels laid out.
// A sheet opened again, or on another document, paints its grid without drawing them anew. Each
// store starts over once it holds `hoechstens` entries (sizes and appearances seen).
template <class Schluessel, class Wert>
QHash<Schluessel, Wert>& vorrat(QHash<Schluessel, Wert>& werte, qsizetype hoechstens) {
    if (werte.size() >= hoechstens) werte.clear();
    return werte;
}
QHash<QString, QImage>& geteilteBilder() {
    static QHash<QString, QImage> bilder;
    return vorrat(bilder, 64);
}
QHash<int, QStaticText>& seitenTexte() {
    static QHash<int, QStaticText> texte;
    return vorrat(texte, 2000);
}
}  // namespace

SeitenBilder::SeitenBilder(std::shared_ptr<PDFSeitenWerk> werk, std::function<bool(int)> sichtbar, Uhr& uhr,
                           QObject* eltern)
    : QObject(eltern), m_werk(std::move(werk)), m_sichtbar(std::move(sichtbar)), m_uhr(&uhr) {}

double SeitenBilder::einblendung(int seite) const {
    const Uebergang* u = m_blenden.value(seite);
    return u && u->laeuft() ? std::clamp(u->wert(), 0.0, 1.0) : 1.0;
}

const QImage* SeitenBilder::bild(int seite) const {
    const auto it = m_bilder.constFind(seite);
    return it == m_bilder.cend() || it->isNull() ? nullptr : &*it;
}

const QImage* SeitenBilder::zelle(int seite, QSize pixel) const {
    const auto it = m_zellen.constFind(seite);
    return it == m_zellen.cend() || it->size() != pixel ? nullptr : &*it;
}

void SeitenBilder::setzeZellgroesse(QSize pixel) {
    if (!m_werk || pixel == m_zellgroesse) return;
    // Those drawn down to another size serve no cell any more.
    m_zellen.clear();
    m_zellgroesse = pixel;
    m_werk->setzeZellgroesse(pixel);
}

void SeitenBilder::anfordern(int seite) {
    if (!m_werk || m_bilder.contains(seite) || m_unterwegs.contains(seite) || m_warten.contains(seite)) return;
    m_warten.append(seite);
    weiter();
}

void SeitenBilder::halten(bool an) {
    m_halten = an;
    if (!an) weiter();
}

void SeitenBilder::weiter() {
    // Pages on their way whose cells have left the screen are taken back (their cells ask again
    // when they are painted once more).
    if (m_sichtbar)
        for (auto it = m_unterwegs.begin(); it != m_unterwegs.end();) {
            if (m_sichtbar(it.key())) {
                ++it;
                continue;
            }
            QFutureWatcher<PDFSeitenWerk::Miniatur>* waechter = it.value();
            waechter->disconnect(this);
            waechter->future().cancel();
            waechter->deleteLater();
            it = m_unterwegs.erase(it);
        }
    while (!m_halten && m_unterwegs.size() < imFlug && !m_warten.isEmpty()) {
        const int seite = m_warten.takeFirst();
        if (m_sichtbar && !m_sichtbar(seite)) continue;
        // The watcher goes with this object, so a thumbnail that arrives later falls on nobody.
        auto* waechter = new QFutureWatcher<PDFSeitenWerk::Miniatur>(this);
        m_unterwegs.insert(seite, waechter);
        connect(waechter, &QFutureWatcherBase::finished, this, [this, waechter, seite] {
            const PDFSeitenWerk::Miniatur miniatur =
                waechter->future().isValid() && waechter->future().resultCount() > 0 ? waechter->result()
                                                                                     : PDFSeitenWerk::Miniatur();
            const QImage& bild = miniatur.bild;
            waechter->deleteLater();
            m_unterwegs.remove(seite);
            m_bilder.insert(seite, bild);
            if (!miniatur.zelle.isNull() && miniatur.zelle.size() == m_zellgroesse)
                m_zellen.insert(seite, miniatur.zelle);
            m_gezeichnet.append(seite);
            if (!bild.isNull() && !Bewegung::reduziert()) {
                auto* u = new Uebergang(*m_uhr, this);
                m_blenden.insert(seite, u);
                // At its start the fade shows nothing of the page, so the cell stays as it is
                // painted until the fade's first step.
                u->starten(0, 1, Bewegung::sanft());
                connect(u, &Uebergang::wertGeaendert, this, [this, seite] { emit bewegt(seite); });
            }
            emit fertig(seite);
            weiter();
        });
        waechter->setFuture(m_werk->miniatur(seite));
    }
}

SeitenBild::SeitenBild(const UnterlagenPDFSeitenModell& modell, SeitenBilder& bilder, QObject* eltern)
    : QStyledItemDelegate(eltern), m_modell(modell), m_bilder(bilder) {}

int SeitenBild::hoehe(int breite) {
    return int(std::lround(breite / seitenVerhaeltnis)) + abstand + QFontMetrics(RivurSchrift::fussnote()).height();
}

QSize SeitenBild::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {m_breite, hoehe(m_breite)};
}

const QImage& SeitenBild::marke(bool gewaehlt, qreal pixel) const {
    // The mark stands on the white page in both appearances: the chosen circle takes the text
    // colour of the light one (the dark one's light text would vanish on the page), the check
    // on it white.
    const QColor zweite = gewaehlt ? RivurFarbe::text.fuer(false) : RivurFarbe::weiss.mit(0.9);
    const QColor erste = gewaehlt ? RivurFarbe::weiss.jetzt() : RivurFarbe::textBlass.jetzt();
    const QString schluessel =
        QStringLiteral("%1 %2 %3 %4").arg(gewaehlt).arg(pixel).arg(zweite.rgba()).arg(erste.rgba());
    QHash<QString, QImage>& marken = geteilteBilder();
    auto it = marken.find(schluessel);
    if (it != marken.end()) return *it;
    QImage bild(QSize(20, 20) * pixel, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    bild.setDevicePixelRatio(pixel);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    // The symbol's two layers: the filled circle in the second colour, then the check (or the
    // ring of an empty mark) in the first.
    const QRectF rahmen(0, 0, 20, 20);
    maler.setPen(Qt::NoPen);
    maler.setBrush(zweite);
    maler.drawEllipse(gewaehlt ? rahmen.adjusted(0.5, 0.5, -0.5, -0.5) : rahmen.adjusted(1.5, 1.5, -1.5, -1.5));
    if (gewaehlt) {
        // The check at the symbol's semibold weight.
        QPainterPath haken;
        haken.moveTo(6, 10.3);
        haken.lineTo(8.8, 13.1);
        haken.lineTo(14.2, 7.2);
        maler.strokePath(haken, QPen(erste, 2.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        Symbole::malen(maler, rahmen, QStringLiteral("circle"), erste);
    }
    maler.end();
    return *marken.insert(schluessel, bild);
}

const QImage& SeitenBild::teil(const QString& schluessel, const QSizeF& groesse, qreal pixel,
                               const std::function<void(QPainter&, const QRectF&)>& malen) const {
    QHash<QString, QImage>& teile = geteilteBilder();
    auto it = teile.find(schluessel);
    if (it != teile.end()) return *it;
    QImage bild((groesse * pixel).toSize(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    bild.setDevicePixelRatio(pixel);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    malen(maler, QRectF(QPointF(0, 0), groesse));
    maler.end();
    return *teile.insert(schluessel, bild);
}

QImage SeitenBild::bildMalen(const QImage* bild, const QImage* zelle, bool gewaehlt, const QSizeF& groesse,
                             qreal pixel) const {
    const QRectF flaeche(QPointF(0, 0), groesse);
    // The page stays 4 inside the cell whether chosen or not, so nothing grows when it is
    // toggled; the chosen outline (2 wide) runs around it with a gap of the background between,
    // so it shows on a white page in the dark appearance as well; the plain outline covers the
    // page's edge, and with it the clip's steps.
    QPainterPath form;
    form.addRoundedRect(flaeche.adjusted(4, 4, -4, -4), 7, 7);
    const QString masse = QStringLiteral("%1x%2 %3").arg(groesse.width()).arg(groesse.height()).arg(pixel);
    const QColor unterlage = bild ? QColor(Qt::white) : RivurFarbe::feld.jetzt();
    // The filled form is the same for every page of a size: drawn once, a page's picture starts as
    // a copy of it. The outline is stroked on each picture (a stroke laid on as a picture of its
    // own blends a step apart at its edges).
    QImage fertig = teil(QStringLiteral("form %1 %2").arg(masse).arg(unterlage.rgba()), groesse, pixel,
                         [&](QPainter& maler, const QRectF&) { maler.fillPath(form, unterlage); });
    QPainter maler(&fertig);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    if (bild) {
        // Pages draw transparent: on the white form, clipped to it.
        maler.save();
        maler.setClipPath(form);
        if (zelle) {
            // Drawn down already: laid on pixel for pixel.
            QImage seite = *zelle;
            seite.setDevicePixelRatio(pixel);
            Baender::inBaendern(
                maler, flaeche, [&] { maler.drawImage(QPointF(0, 0), seite); }, bildBand);
        } else {
            Baender::inBaendern(
                maler, flaeche, [&] { maler.drawImage(flaeche, *bild); }, bildBand);
        }
        maler.restore();
    }
    const QPen stift(gewaehlt ? RivurFarbe::text.jetzt() : RivurFarbe::linie.jetzt(), gewaehlt ? 2.0 : 1.0);
    QPainterPath umriss;
    const double innen = gewaehlt ? 1 : 4;
    umriss.addRoundedRect(flaeche.adjusted(innen, innen, -innen, -innen), 11 - innen, 11 - innen);
    maler.setPen(stift);
    maler.setBrush(Qt::NoBrush);
    Baender::inBaendern(
        maler, flaeche, [&] { maler.drawPath(umriss); }, bildBand);
    maler.end();
    return fertig;
}

void SeitenBild::paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int seite = index.row();
    const bool gewaehlt = m_modell.gewaehltIst(seite);
    maler->save();
    if (m_modell.gedimmt(seite)) maler->setOpacity(0.45);

    const QRectF zelle(option.rect);
    const QSizeF groesse(zelle.width(), std::round(zelle.width() / seitenVerhaeltnis));
    const QRectF flaeche(zelle.topLeft(), groesse);
    const qreal pixel = maler->device() ? maler->device()->devicePixelRatioF() : 1.0;
    // The picture with its outline is made once per state; a cell without its thumbnail yet
    // shares it with every other such cell.
    const QImage* bild = m_bilder.bild(seite);
    const QSize bildPixel = (groesse * pixel).toSize();
    // Pages drawn from now on come drawn down to this cell's picture as well.
    m_bilder.setzeZellgroesse(bildPixel);
    if (!bild) m_bilder.anfordern(seite);
    const QString masse =
        QStringLiteral("%1 %2x%3 %4").arg(gewaehlt).arg(groesse.width()).arg(groesse.height()).arg(pixel);
    // The picture of a cell without its thumbnail, shared by every sheet.
    const auto leer = [&]() -> const QImage& {
        const QString schluessel = QStringLiteral("leer %1 %2 %3 %4")
                                       .arg(masse)
                                       .arg(RivurFarbe::feld.jetzt().rgba())
                                       .arg(RivurFarbe::linie.jetzt().rgba())
                                       .arg(RivurFarbe::text.jetzt().rgba());
        QHash<QString, QImage>& leere = geteilteBilder();
        auto it = leere.find(schluessel);
        if (it == leere.end()) it = leere.insert(schluessel, bildMalen(nullptr, nullptr, gewaehlt, groesse, pixel));
        return *it;
    };
    // A thumbnail fading in lies over the field colour of a cell without one; at the fade's start
    // only that shows, and the thumbnail's picture is made at its first step.
    const double anteil = bild ? m_bilder.einblendung(seite) : 1.0;
    const QImage* gemalt = nullptr;
    if (bild && anteil > 0) {
        const QString schluessel =
            QStringLiteral("%1 %2 %3").arg(seite).arg(masse).arg(RivurFarbe::text.jetzt().rgba());
        auto it = m_gemalt.find(schluessel);
        if (it == m_gemalt.end()) {
            m_gemalt.remove(m_seitenSchluessel.value(seite));
            m_seitenSchluessel.insert(seite, schluessel);
            it = m_gemalt.insert(schluessel,
                                 bildMalen(bild, m_bilder.zelle(seite, bildPixel), gewaehlt, groesse, pixel));
        }
        gemalt = &*it;
    } else if (!bild) {
        gemalt = &leer();
    }
    if (anteil < 1) {
        const QImage& unten = leer();
        Baender::inBaendern(*maler, flaeche, [&] { maler->drawImage(flaeche.topLeft(), unten); });
    }
    if (gemalt) {
        const qreal vorher = maler->opacity();
        maler->setOpacity(vorher * anteil);
        Baender::inBaendern(*maler, flaeche, [&] { maler->drawImage(flaeche.topLeft(), *gemalt); });
        maler->setOpacity(vorher);
    }

    const bool rtl = option.direction == Qt::RightToLeft;
    const QPointF ecke(rtl ? flaeche.left() + 6 : flaeche.right() - 6 - 20, flaeche.top() + 6);
    maler->drawImage(ecke, marke(gewaehlt, pixel));

    maler->setFont(RivurSchrift::fussnote());
    maler->setPen(RivurFarbe::textBlass.jetzt());
    const QRectF unten(zelle.left(), flaeche.bottom() + abstand, zelle.width(), zelle.bottom() - flaeche.bottom());
    // The label keeps its layout; it is laid out anew only for another font.
    QHash<int, QStaticText>& texte = seitenTexte();
    auto text = texte.find(seite);
    if (text == texte.end()) {
        text = texte.insert(seite, QStaticText(QStringLiteral("Seite %1").arg(seite + 1)));
        text->setTextFormat(Qt::PlainText);
    }
    maler->drawStaticText(QPointF(unten.left() + (unten.width() - text->size().width()) / 2, unten.top()), *text);
    maler->restore();
}
