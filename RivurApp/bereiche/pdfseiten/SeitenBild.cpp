#include "bereiche/pdfseiten/SeitenBild.h"

#include "bereiche/pdfseiten/PDFSeitenWerk.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeitenModell.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"

#include <QFontMetrics>
#include <QFutureWatcher>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr int imFlug = 2;
}

SeitenBilder::SeitenBilder(std::shared_ptr<PDFSeitenWerk> werk, std::function<bool(int)> sichtbar, QObject* eltern)
    : QObject(eltern), m_werk(std::move(werk)), m_sichtbar(std::move(sichtbar)) {}

const QImage* SeitenBilder::bild(int seite) const {
    const auto it = m_bilder.constFind(seite);
    return it == m_bilder.cend() || it->isNull() ? nullptr : &*it;
}

void SeitenBilder::anfordern(int seite) {
    if (!m_werk || m_bilder.contains(seite) || m_unterwegs.contains(seite) || m_warten.contains(seite)) return;
    m_warten.append(seite);
    weiter();
}

void SeitenBilder::weiter() {
    while (m_unterwegs.size() < imFlug && !m_warten.isEmpty()) {
        const int seite = m_warten.takeFirst();
        if (m_sichtbar && !m_sichtbar(seite)) continue;
        m_unterwegs.insert(seite);
        // The watcher goes with this object, so a thumbnail that arrives later falls on nobody.
        auto* waechter = new QFutureWatcher<QImage>(this);
        connect(waechter, &QFutureWatcherBase::finished, this, [this, waechter, seite] {
            const QImage bild = waechter->future().isValid() && waechter->future().resultCount() > 0
                                    ? waechter->result()
                                    : QImage();
            waechter->deleteLater();
            m_unterwegs.remove(seite);
            m_bilder.insert(seite, bild);
            m_gezeichnet.append(seite);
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

QSize SeitenBild::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return {m_breite, hoehe(m_breite)}; }

void SeitenBild::paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int seite = index.row();
    const bool gewaehlt = m_modell.gewaehltIst(seite);
    maler->save();
    maler->setRenderHint(QPainter::Antialiasing);
    maler->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_modell.gedimmt(seite)) maler->setOpacity(0.45);

    const QRectF zelle(option.rect);
    const double bildHoehe = std::round(zelle.width() / seitenVerhaeltnis);
    const QRectF flaeche(zelle.left(), zelle.top(), zelle.width(), bildHoehe);
    QPainterPath form;
    form.addRoundedRect(flaeche.adjusted(1, 1, -1, -1), 10, 10);
    maler->fillPath(form, Qt::white);
    if (const QImage* bild = m_bilder.bild(seite)) {
        maler->save();
        maler->setClipPath(form);
        maler->drawImage(flaeche, *bild);
        maler->restore();
    } else {
        maler->fillPath(form, RivurFarbe::feld.jetzt());
        m_bilder.anfordern(seite);
    }
    QPen rand(gewaehlt ? RivurFarbe::text.jetzt() : RivurFarbe::linie.jetzt(), gewaehlt ? 2.0 : 1.0);
    maler->setPen(rand);
    maler->setBrush(Qt::NoBrush);
    maler->drawPath(form);

    // The mark: a filled circle under the symbol gives its second colour.
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRectF marke(rtl ? flaeche.left() + 6 : flaeche.right() - 6 - 20, flaeche.top() + 6, 20, 20);
    maler->setPen(Qt::NoPen);
    maler->setBrush(gewaehlt ? RivurFarbe::text.jetzt() : RivurFarbe::weiss.mit(0.9));
    maler->drawEllipse(marke.adjusted(1.5, 1.5, -1.5, -1.5));
    Symbole::malen(*maler, marke, gewaehlt ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                   gewaehlt ? RivurFarbe::weiss.jetzt() : RivurFarbe::textBlass.jetzt());

    QFont schrift = RivurSchrift::fussnote();
    maler->setFont(schrift);
    maler->setPen(RivurFarbe::textBlass.jetzt());
    const QRectF unten(zelle.left(), flaeche.bottom() + abstand, zelle.width(), zelle.bottom() - flaeche.bottom());
    maler->drawText(unten, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Seite %1").arg(seite + 1));
    maler->restore();
}
