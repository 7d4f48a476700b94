/*
 * Paints a listing's row as a rounded card with photo, state dot, marking circle, title, address,
 * price and facts, all read from the index's roles. Painting never waits for a picture:
 * `fotoMalen` draws what the loader already holds in memory, and otherwise starts a load and
 * leaves the plain field on show. When that load ends, `bildGeladen` is emitted, so that a repaint
 * can find the picture or take the next choice. Three sets carry this from one paint to the next:
 * the loads under way, the entries whose preview failed, and the loads given up.
 */
#include "bereiche/objekte/ObjektZeileMaler.h"

#include "backend/BildLader.h"
#include "bereiche/objekte/ObjektListeModell.h"
#include "daten/BildDaten.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

ObjektZeileMaler::ObjektZeileMaler(BildDaten& bilder, BildLader& lader, QObject* eltern)
    : QStyledItemDelegate(eltern), m_bilder(bilder), m_lader(lader) {}

// As wide as the view's viewport, so the card never runs under the scroll bar.
QSize ObjektZeileMaler::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const auto* ansicht = qobject_cast<const QAbstractItemView*>(option.widget);
    // 320 stands in where the option carries no item view. The height is the same for each row, so
    // the texts in `paint` have to fit into it.
    return QSize(ansicht ? ansicht->viewport()->width() : 320, mindestHoehe);
}

// Gives the preview until a load for this entry has failed, from then on the original. Empty when
// the picture data has no addresses for the entry, which `fotoMalen` treats as a failure.
std::optional<QUrl> ObjektZeileMaler::bildAdresse(const QString& eintrag) const {
    const auto adressen = m_bilder.adressen(eintrag);
    if (!adressen) return std::nullopt;
    return m_vorschauGescheitert.contains(eintrag) ? adressen->original : adressen->vorschau;
}

// Starts at most one load per address and pixel size. `paint` may run many times while a picture
// is on its way, and without the two sets each run would start another load, or try a failed one
// for ever.
void ObjektZeileMaler::ladenStarten(const QUrl& url, const QString& eintrag, double pixel) const {
    const QString schluessel = BildLader::schluessel(url, pixel, pixel);
    if (m_laeuft.contains(schluessel) || m_gescheitert.contains(schluessel)) return;
    m_laeuft.insert(schluessel);
    // `paint` is const and so is this method, but the task has to emit a signal later, which needs
    // a non-const object.
    auto* selbst = const_cast<ObjektZeileMaler*>(this);
    m_bereich.starten([selbst, url, eintrag, pixel, schluessel](Abbruch ab) -> QCoro::Task<void> {
        try {
            co_await selbst->m_lader.laden(url, pixel, pixel, ab);
            selbst->m_laeuft.remove(schluessel);
        } catch (const Abgebrochen&) {
            // A cancelled load says nothing about the picture, so it is not noted as failed and no
            // repaint is asked for.
            throw;
        } catch (...) {
            selbst->m_laeuft.remove(schluessel);
            const auto adressen = selbst->m_bilder.adressen(eintrag);
            // The first failure of an entry with a separate preview only marks the preview, and
            // the next paint asks for the original under its own key. If that fails too, or
            // preview and original are the same address, the key is given up and the house symbol
            // appears.
            if (adressen && adressen->vorschau != adressen->original &&
                !selbst->m_vorschauGescheitert.contains(eintrag))
                selbst->m_vorschauGescheitert.insert(eintrag);
            else selbst->m_gescheitert.insert(schluessel);
        }
        // Emitted after a failure as well: only a new paint moves on from the preview to the
        // original, or from the empty field to the symbol.
        emit selbst->bildGeladen();
    });
}

void ObjektZeileMaler::fotoMalen(QPainter& maler, const QRectF& fotoRahmen, qreal radius, const QString& eintrag,
                                 const QWidget* widget) const {
    QPainterPath fotoForm;
    fotoForm.addRoundedRect(fotoRahmen, radius, radius);
    maler.fillPath(fotoForm, RivurFarbe::feld.jetzt());
    const double skala = widget ? widget->devicePixelRatioF() : 1.0;
    // The size is in device pixels, so a frame of 80 at a scale of 1.5 asks for 120. It is part of
    // the loader's key, so a screen with another scale leads to a load of its own.
    const double pixel = std::max(fotoRahmen.width(), fotoRahmen.height()) * skala;
    bool gezeigt = false, scheitert = eintrag.isEmpty();
    if (!eintrag.isEmpty()) {
        if (auto url = bildAdresse(eintrag)) {
            if (auto bild = m_lader.ausSpeicher(*url, pixel, pixel)) {
                maler.save();
                maler.setClipPath(fotoForm);
                // Fills the frame without distortion: a picture of 300 by 200 in a frame of 80 by
                // 80 becomes 120 by 80, centred, and the clip cuts 20 off at the left and right.
                const QSizeF s = QSizeF(bild->size()).scaled(fotoRahmen.size(), Qt::KeepAspectRatioByExpanding);
                maler.drawImage(QRectF(fotoRahmen.center() - QPointF(s.width() / 2, s.height() / 2), s), *bild);
                maler.restore();
                gezeigt = true;
            } else if (m_gescheitert.contains(BildLader::schluessel(*url, pixel, pixel))) {
                scheitert = true;
            } else {
                ladenStarten(*url, eintrag, pixel);
            }
        } else {
            scheitert = true;
        }
    }
    // While a load is under way both flags are false and just the filled field shows. The symbol
    // is kept for an empty entry, missing addresses or a load given up.
    if (!gezeigt && scheitert) {
        const qreal seite = std::min(24.0, fotoRahmen.width() / 2);
        const QRectF symbol(fotoRahmen.center() - QPointF(seite / 2, seite / 2), QSizeF(seite, seite));
        Symbole::malen(maler, symbol, QStringLiteral("house"), RivurFarbe::textBlass.jetzt());
    }
}

void ObjektZeileMaler::paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The view uses one painter for its rows, so pen, brush and font set here must not reach the
    // next one.
    maler->save();
    maler->setRenderHint(QPainter::Antialiasing);
    // The half pixels put the one-pixel outline on whole pixels. The larger cut at the bottom
    // leaves a gap of 6 pixels to the next card.
    const QRectF karte = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -6.5);
    const bool ausgewaehlt = index.data(ObjektZeilenModell::AusgewaehltRolle).toBool();
    QPainterPath kartenForm;
    kartenForm.addRoundedRect(karte, 24, 24);
    maler->fillPath(kartenForm, RivurFarbe::karte.jetzt());
    maler->setPen(QPen(ausgewaehlt ? RivurFarbe::gold.mit(0.55) : RivurFarbe::linie.jetzt(), 1));
    maler->drawPath(kartenForm);

    // Photo
    const QRectF fotoRahmen(karte.left() + innen, karte.top() + innen, foto, foto);
    fotoMalen(*maler, fotoRahmen, 12, index.data(ObjektZeilenModell::BildRolle).toString(), option.widget);

    // State dot
    const auto stand = static_cast<Objekt::Stand>(index.data(ObjektZeilenModell::StandRolle).toInt());
    const QRectF punkt(fotoRahmen.left() + 8, fotoRahmen.bottom() - 16, 8, 8);
    maler->setPen(QPen(RivurFarbe::karte.jetzt(), 2));
    maler->setBrush(standFarbe(stand).jetzt());
    maler->drawEllipse(punkt);

    // Marking circle
    const QVariant markierung = index.data(ObjektZeilenModell::MarkierungRolle);
    // Three cases: an invalid value draws no circle, false an empty ring, true a filled circle
    // with a tick.
    if (markierung.isValid()) {
        const QRectF kreis(fotoRahmen.left() + 8, fotoRahmen.top() + 8, 22, 22);
        if (markierung.toBool()) {
            maler->setPen(Qt::NoPen);
            maler->setBrush(RivurFarbe::gold.jetzt());
            maler->drawEllipse(kreis);
            maler->setPen(QPen(RivurFarbe::grund.jetzt(), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF m = kreis.center();
            maler->drawPolyline(QList<QPointF>{m + QPointF(-5, 0), m + QPointF(-1.5, 3.5), m + QPointF(5, -3.5)});
        } else {
            maler->setBrush(RivurFarbe::schwarz.mit(0.25));
            maler->setPen(QPen(RivurFarbe::weiss.jetzt(), 2));
            // Drawn one pixel further in, so that the outer edge of the two-pixel pen stays inside
            // the same 22 pixels as the filled circle.
            maler->drawEllipse(kreis.adjusted(1, 1, -1, -1));
        }
    }

    // Texts
    const qreal links = fotoRahmen.right() + 12, breite = karte.right() - innen - links;
    qreal y = karte.top() + innen;
    maler->setPen(RivurFarbe::text.jetzt());
    maler->setFont(RivurSchrift::textBetont());
    const QFontMetricsF mt(maler->font());
    const QRectF titelRahmen(links, y, breite, mt.lineSpacing() * 2);
    QRectF belegt;
    maler->save();
    maler->setClipRect(titelRahmen);  // at most two lines
    maler->drawText(titelRahmen, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    index.data(Qt::DisplayRole).toString(), &belegt);
    maler->restore();
    // `belegt` covers the whole wrapped title, even beyond the clip. With a line spacing of 20, a
    // title of three lines reports 60, but the address starts at 40 + 4 below the top.
    y += std::min(belegt.height(), titelRahmen.height()) + 4;
    maler->setFont(RivurSchrift::fussnote());
    const QFontMetricsF mf(maler->font());
    if (const QVariant adresse = index.data(ObjektZeilenModell::AdresseRolle); adresse.isValid()) {
        maler->setPen(RivurFarbe::textLeise.jetzt());
        maler->drawText(QRectF(links, y, breite, mf.lineSpacing()), Qt::AlignLeft,
                        mf.elidedText(adresse.toString(), Qt::ElideRight, breite));
    }
    // Price and facts at the bottom: side by side when both fit, else stacked.
    QFont preisSchrift = RivurSchrift::klein();
    preisSchrift.setWeight(QFont::Medium);
    const QFontMetricsF mp(preisSchrift);
    const QString preis = index.data(ObjektZeilenModell::PreisRolle).toString();
    const QString fakten = index.data(ObjektZeilenModell::FaktenRolle).toString();
    const qreal preisBreite = mp.horizontalAdvance(preis);
    // With 200 pixels of width, a price of 80 and facts of 110 need 198 and share a line; a price
    // of 90 needs 208, so the price moves up and the facts take the bottom line.
    const bool nebeneinander = preisBreite + 8 + mf.horizontalAdvance(fakten) <= breite;
    const qreal unten = karte.bottom() - innen;
    const qreal preisY = nebeneinander ? unten - mp.lineSpacing() : unten - mp.lineSpacing() - 4 - mf.lineSpacing();
    maler->setFont(preisSchrift);
    maler->setPen(RivurFarbe::text.jetzt());
    maler->drawText(QRectF(links, preisY, std::max(preisBreite, breite), mp.lineSpacing()),
                    Qt::AlignLeft | Qt::AlignVCenter, preis);
    maler->setFont(RivurSchrift::fussnote());
    maler->setPen(RivurFarbe::textBlass.jetzt());
    const QRectF faktenRahmen =
        nebeneinander ? QRectF(links + preisBreite + 8, preisY, breite - preisBreite - 8, mp.lineSpacing())
                      : QRectF(links, unten - mf.lineSpacing(), breite, mf.lineSpacing());
    maler->drawText(faktenRahmen, Qt::AlignLeft | Qt::AlignVCenter,
                    mf.elidedText(fakten, Qt::ElideRight, faktenRahmen.width()));
    maler->restore();
}
