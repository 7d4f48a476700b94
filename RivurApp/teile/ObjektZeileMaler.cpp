/*
 * Paints a listing's row as a rounded card with photo, state dot, marking circle and texts, all
 * read from the roles of ObjektZeilenModell. paint takes the card, the cut photo and the laid-out
 * texts from three caches, whose keys are built from the values that shape them, so a changed
 * size, colour or text misses and is made anew. A photo not yet at hand is requested while
 * painting and a placeholder stands in; m_kacheln reports changes through bildGeladen. Card frame
 * and text positions are worked out in separate methods and have to use the same insets and fonts.
 */
#include "teile/ObjektZeileMaler.h"

#include "kern/Zeigbar.h"

#include "teile/ObjektListeModell.h"
#include "daten/BildLadeDaten.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

ObjektZeileMaler::ObjektZeileMaler(BildDaten& bilder, BildLadeDaten& lader, QObject* eltern)
    : QStyledItemDelegate(eltern), m_kacheln(bilder, lader) {
    connect(&m_kacheln, &BildKachelModell::geaendert, this, &ObjektZeileMaler::bildGeladen);
}

// As wide as the view's viewport, so the card never runs under the scroll bar.
QSize ObjektZeileMaler::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const auto* ansicht = qobject_cast<const QAbstractItemView*>(option.widget);
    // The height includes luecke, the gap that karte and paint leave free below the card. The
    // width 320 serves when the option carries no item view.
    return QSize(ansicht ? ansicht->viewport()->width() : 320, mindestHoehe + luecke);
}

QStringList ObjektZeileMaler::titelZeilen(const QString& titel, const QFont& schrift, qreal breite) {
    // simplified turns line breaks and runs of spaces into single spaces, so a title cannot force
    // its own breaks. The result has at most two lines, and none for an empty title or no width.
    const QString text = Text::zeigbar(titel).simplified();
    if (text.isEmpty() || breite <= 0) return {};
    QTextLayout satz(text, schrift);
    QTextOption option;
    // A single word wider than the line is broken inside instead of running out of it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(option);
    satz.beginLayout();
    // Only the first line is laid out. If "Helle Wohnung am Park" breaks after "Wohnung", the rest
    // "am Park" becomes the second line, shortened with an ellipsis if it is too wide.
    QTextLine erste = satz.createLine();
    erste.setLineWidth(breite);
    satz.endLayout();
    const int ende = erste.textStart() + erste.textLength();
    QStringList zeilen{text.left(ende).trimmed()};
    const QString rest = text.mid(ende).trimmed();
    if (!rest.isEmpty()) zeilen << QFontMetricsF(schrift).elidedText(rest, Qt::ElideRight, breite);
    return zeilen;
}

std::optional<QUrl> ObjektZeileMaler::bildAdresse(const QString& eintrag) const {
    return m_kacheln.url(eintrag, false);
}

namespace {
// The colours moved towards their grey by 1 − saettigung.
QImage entsaettigt(const QImage& bild, double saettigung) {
    // This format has 32 bits per pixel with colours not multiplied by alpha, so the rows can be
    // read as QRgb and alpha passes through unchanged.
    QImage ziel = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ziel.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(ziel.scanLine(y));
        for (int x = 0; x < ziel.width(); ++x) {
            const QRgb p = zeile[x];
            const double grau = 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
            // The weights of grau add up to 1, so a grey pixel stays as it is. At saettigung 0.5
            // the pixel (200, 100, 50) has grau 117.65 and becomes (159, 109, 84); adding 0.5
            // rounds before int cuts off.
            auto mischen = [&](int kanal) { return std::clamp(int(grau + saettigung * (kanal - grau) + 0.5), 0, 255); };
            zeile[x] = qRgba(mischen(qRed(p)), mischen(qGreen(p)), mischen(qBlue(p)), qAlpha(p));
        }
    }
    return ziel;
}
}  // namespace

void ObjektZeileMaler::fotoMalen(QPainter& maler, const QRectF& fotoRahmen, qreal radius, const QString& eintrag,
                                 const QWidget* widget, double saettigung) const {
    const double skala = widget ? widget->devicePixelRatioF() : 1.0;
    // Asks for a square in device pixels from the longer side: an 80 × 60 frame on a screen of
    // ratio 2 gives 160 × 160.
    const double pixel = std::max(fotoRahmen.width(), fotoRahmen.height()) * skala;
    // An empty path counts as failed from the start, so it gets the house symbol without a
    // request.
    bool gezeigt = false, scheitert = eintrag.isEmpty();
    if (!eintrag.isEmpty()) {
        if (auto url = m_kacheln.url(eintrag, false)) {
            // Frame size, radius and saturation are worked into the finished pixmap, so they
            // belong in the key; otherwise a call with other values would get the wrong cut.
            const QString schluessel =
                BildLadeDaten::schluessel(*url, pixel, pixel) + QLatin1Char('@') + QString::number(fotoRahmen.width()) +
                QLatin1Char('x') + QString::number(fotoRahmen.height()) + QLatin1Char('r') + QString::number(radius) +
                QLatin1Char('/') + QString::number(RivurFarbe::feld.jetzt().rgba()) + QLatin1Char('s') +
                QString::number(saettigung);
            if (const QPixmap* fertig = m_fotos.object(schluessel)) {
                maler.drawPixmap(fotoRahmen.topLeft(), *fertig);
                gezeigt = true;
            } else if (auto bild = m_kacheln.bild(eintrag, false, pixel, pixel)) {
                // The photo cut to its rounded frame once; later rows only copy it.
                QPixmap rund((fotoRahmen.size() * skala).toSize());
                // Set before painting starts, so the coordinates below stay in the frame's logical
                // units while the pixmap holds all device pixels.
                rund.setDevicePixelRatio(skala);
                rund.fill(Qt::transparent);
                {
                    QPainter p(&rund);
                    p.setRenderHint(QPainter::Antialiasing);
                    const QRectF innen(QPointF(0, 0), fotoRahmen.size());
                    QPainterPath form;
                    form.addRoundedRect(innen, radius, radius);
                    p.setClipPath(form);
                    // Fills the frame and cuts the overhang: a 400 × 300 photo in an 80 × 80 frame
                    // is scaled to about 106.7 × 80 and loses 13.3 on the left and on the right.
                    const QSizeF s = QSizeF(bild->size()).scaled(innen.size(), Qt::KeepAspectRatioByExpanding);
                    p.drawImage(QRectF(innen.center() - QPointF(s.width() / 2, s.height() / 2), s),
                                saettigung < 1.0 ? entsaettigt(*bild, saettigung) : *bild);
                }
                maler.drawPixmap(fotoRahmen.topLeft(), rund);
                // The cache owns this copy and may drop it at a later insert.
                m_fotos.insert(schluessel, new QPixmap(rund));
                gezeigt = true;
            }
        }
        if (!gezeigt) {
            // A failed photo is not requested again, or each repaint would start another attempt.
            scheitert = m_kacheln.gescheitert(eintrag, false, pixel, pixel);
            if (!scheitert) m_kacheln.anfordern(eintrag, false, pixel, pixel);
        }
    }
    if (!gezeigt) {
        QPainterPath fotoForm;
        fotoForm.addRoundedRect(fotoRahmen, radius, radius);
        maler.fillPath(fotoForm, RivurFarbe::feld.jetzt());
    }
    if (!gezeigt && scheitert) {
        // At most 24, and half the width in a narrow frame: 20 for a width of 40.
        const qreal seite = std::min(24.0, fotoRahmen.width() / 2);
        const QRectF symbol(fotoRahmen.center() - QPointF(seite / 2, seite / 2), QSizeF(seite, seite));
        Symbole::malen(maler, symbol, QStringLiteral("house"), RivurFarbe::textBlass.jetzt());
    }
}

QPixmap ObjektZeileMaler::karte(QSize groesse, bool ausgewaehlt) const {
    const QColor fuellung = RivurFarbe::karte.jetzt();
    const QColor rand = ausgewaehlt ? RivurFarbe::gold.mit(0.55) : RivurFarbe::linie.jetzt();
    const QString schluessel =
        QStringLiteral("%1x%2/%3/%4").arg(groesse.width()).arg(groesse.height()).arg(fuellung.rgba()).arg(rand.rgba());
    if (const QPixmap* fertig = m_karten.object(schluessel)) return *fertig;
    QPixmap bild(groesse);
    bild.fill(Qt::transparent);
    {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixel puts the border, 1 wide, onto whole pixels: at width 300 the outline runs
        // from 0.5 to 299.5. paint works out the same frame for the texts.
        const QRectF rahmen = QRectF(QPointF(0, 0), QSizeF(groesse)).adjusted(0.5, 0.5, -0.5, -luecke - 0.5);
        QPainterPath form;
        form.addRoundedRect(rahmen, 24, 24);
        p.fillPath(form, fuellung);
        p.setPen(QPen(rand, 1));
        p.drawPath(form);
    }
    m_karten.insert(schluessel, new QPixmap(bild));
    return bild;
}

const ObjektZeileMaler::Texte& ObjektZeileMaler::texte(const QModelIndex& index, qreal breite) const {
    // The returned reference belongs to the cache and holds only until the next insert, so it is
    // not to be kept beyond one paint.
    const QString name = index.data(Qt::DisplayRole).toString();
    const QVariant adresse = index.data(ObjektZeilenModell::AdresseRolle);
    const QString preis = index.data(ObjektZeilenModell::PreisRolle).toString();
    const QString fakten = index.data(ObjektZeilenModell::FaktenRolle).toString();
    const QFont titelSchrift = RivurSchrift::textBetont(), klein = RivurSchrift::fussnote();
    QFont preisSchrift = RivurSchrift::klein();
    preisSchrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
    const QChar t(0x1f);
    const QString schluessel = name + t + (adresse.isValid() ? adresse.toString() : QStringLiteral("\x01")) + t +
                               preis + t + fakten + t + QString::number(breite) + t + titelSchrift.key() + t +
                               klein.key() + t + preisSchrift.key();
    if (const Texte* fertig = m_texte.object(schluessel)) return *fertig;

    auto* neu = new Texte;
    auto statisch = [](QStaticText& ziel, const QString& text, const QFont& schrift, qreal weite) {
        // Without PlainText, Qt would guess the format and could read a text with tags as rich
        // text.
        ziel.setTextFormat(Qt::PlainText);
        ziel.setTextWidth(weite);
        ziel.setText(text);
        ziel.prepare(QTransform(), schrift);
    };
    const QFontMetricsF mt(titelSchrift), mf(klein), mp(preisSchrift);
    const QStringList zeilen = titelZeilen(name, titelSchrift, breite);
    neu->titelZeilen = int(zeilen.size());
    for (int i = 0; i < neu->titelZeilen; ++i) statisch(neu->titel[i], zeilen[i], titelSchrift, -1);
    neu->titelHoehe = mt.lineSpacing() * std::max(1, neu->titelZeilen);
    neu->mitAdresse = adresse.isValid();
    if (neu->mitAdresse)
        statisch(neu->adresse, mf.elidedText(Text::zeigbar(adresse.toString()), Qt::ElideRight, breite), klein, -1);
    neu->preisBreite = mp.horizontalAdvance(preis);
    statisch(neu->preis, preis, preisSchrift, -1);
    // At breite 200 a price of 90 and facts of 95 need 193 and stand side by side, the facts with
    // 102 to use. Facts of 110 need 208, so they are stacked and get all 200.
    neu->nebeneinander = neu->preisBreite + 8 + mf.horizontalAdvance(fakten) <= breite;
    const qreal faktenBreite = neu->nebeneinander ? breite - neu->preisBreite - 8 : breite;
    statisch(neu->fakten, mf.elidedText(fakten, Qt::ElideRight, faktenBreite), klein, -1);
    // The cache deletes an entry at once if its cost exceeds the limit, so the limit has to leave
    // room for one for the return below.
    m_texte.insert(schluessel, neu);
    return *neu;
}

void ObjektZeileMaler::paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    maler->save();
    maler->setRenderHint(QPainter::Antialiasing);
    const QRectF karteRahmen = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -luecke - 0.5);
    const bool ausgewaehlt = index.data(ObjektZeilenModell::AusgewaehltRolle).toBool();
    maler->drawPixmap(option.rect.topLeft(), karte(option.rect.size(), ausgewaehlt));

    // Photo
    const QRectF fotoRahmen(option.rect.left() + innen, option.rect.top() + innen, foto, foto);
    fotoMalen(*maler, fotoRahmen, 12, index.data(ObjektZeilenModell::BildRolle).toString(), option.widget);

    // State dot
    const auto stand = static_cast<Objekt::Stand>(index.data(ObjektZeilenModell::StandRolle).toInt());
    // Drawn after the photo, which would cover it. The ring in the card's colour sets the dot off
    // from the picture.
    const QRectF punkt(fotoRahmen.left() + 8, fotoRahmen.bottom() - 16, 8, 8);
    maler->setPen(QPen(RivurFarbe::karte.jetzt(), 2));
    maler->setBrush(standFarbe(stand).jetzt());
    maler->drawEllipse(punkt);

    // Marking circle
    const QVariant markierung = index.data(ObjektZeilenModell::MarkierungRolle);
    // Validity is tested before the value: invalid means no selection mode and no circle, false an
    // empty circle, true a filled one with a tick.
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
            // The pen is 2 wide and reaches 1 beyond its path, so the smaller path keeps the ring
            // within the 22 of the filled circle.
            maler->drawEllipse(kreis.adjusted(1, 1, -1, -1));
        }
    }

    // Texts, laid out once per width and font
    const qreal links = fotoRahmen.right() + 12, breite = karteRahmen.right() - innen - links;
    const Texte& t = texte(index, breite);
    qreal y = karteRahmen.top() + innen;
    maler->setPen(RivurFarbe::text.jetzt());
    maler->setFont(RivurSchrift::textBetont());
    const qreal titelZeile = QFontMetricsF(RivurSchrift::textBetont()).lineSpacing();
    for (int i = 0; i < t.titelZeilen; ++i) maler->drawStaticText(QPointF(links, y + i * titelZeile), t.titel[i]);
    y += t.titelHoehe + 4;
    const QFont klein = RivurSchrift::fussnote();
    const QFontMetricsF mf(klein);
    maler->setFont(klein);
    if (t.mitAdresse) {
        maler->setPen(RivurFarbe::textLeise.jetzt());
        maler->drawStaticText(QPointF(links, y), t.adresse);
    }
    // Price and facts at the bottom: side by side when both fit, else stacked.
    QFont preisSchrift = RivurSchrift::klein();
    // Must be the font texte measured with, or preisBreite and the prepared layout no longer fit.
    preisSchrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
    const QFontMetricsF mp(preisSchrift);
    const qreal unten = karteRahmen.bottom() - innen;
    // Counts up from the bottom edge. With unten 100, a price line of 20 and a facts line of 16,
    // the price starts at 80 side by side; stacked it starts at 60 and the facts at 84.
    const qreal preisY = t.nebeneinander ? unten - mp.lineSpacing() : unten - mp.lineSpacing() - 4 - mf.lineSpacing();
    maler->setFont(preisSchrift);
    maler->setPen(RivurFarbe::text.jetzt());
    maler->drawStaticText(QPointF(links, preisY + (mp.lineSpacing() - t.preis.size().height()) / 2), t.preis);
    maler->setFont(klein);
    maler->setPen(RivurFarbe::textBlass.jetzt());
    // The gap of 8 and the remaining width repeat the sums in texte, which shortened the facts to
    // fit; change both together.
    const QRectF faktenRahmen =
        t.nebeneinander ? QRectF(links + t.preisBreite + 8, preisY, breite - t.preisBreite - 8, mp.lineSpacing())
                        : QRectF(links, unten - mf.lineSpacing(), breite, mf.lineSpacing());
    maler->drawStaticText(
        QPointF(faktenRahmen.left(), faktenRahmen.top() + (faktenRahmen.height() - t.fakten.size().height()) / 2),
        t.fakten);
    maler->restore();
}
