/*
 * Draws one week as seven cells and hands the day that a click or swipe picks to a callback. The
 * week is worked out from the anchor on every use, and painting and clicking share the same day
 * list and cell geometry, so what is drawn is what is hit. The strip does not move its own anchor:
 * a choice shows only after the owner calls setzen again.
 */
#include "bereiche/termine/Wochenleiste.h"

#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "kern/DatumText.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

Wochenleiste::Wochenleiste(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("wochenleiste"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Wochenleiste::setzen(const QDateTime& anker, const Kalenderrechnung& rechnung,
                          std::function<bool(const QDateTime&)> hatTermine, const QDateTime& jetzt) {
    // Anchor and calculation must be stored before the loop below, since tage() reads both fields.
    m_anker = anker;
    m_rechnung = rechnung;
    m_hatTermine = std::move(hatTermine);
    m_jetzt = jetzt;
    QStringList namen;
    for (const QDateTime& t : tage()) namen.append(barrierefreiText(t, m_rechnung));
    setAccessibleDescription(namen.join(QStringLiteral("; ")));
    update();
}

QList<QDateTime> Wochenleiste::tage() const {
    // Without a valid anchor, as before the first setzen, the list is empty and no cell is
    // painted.
    if (!m_anker.isValid()) return {};
    const QDateTime von = m_rechnung.wochenbeginn(m_anker);
    return m_rechnung.tage(von, m_rechnung.plusTage(von, 7));
}

std::optional<QDateTime> Wochenleiste::wischZiel(const QDateTime& anker, const QPointF& weg,
                                                 const Kalenderrechnung& r) {
    // A way of (-30, 10) is 31.6 long and chooses the anchor plus 7 days, while (30, 30) is a tie
    // and counts as no swipe. Exactly 24 counts.
    if (std::hypot(weg.x(), weg.y()) < 24 || std::abs(weg.x()) <= std::abs(weg.y())) return std::nullopt;
    const QDateTime ziel = r.plusTage(anker, weg.x() < 0 ? 7 : -7);
    return ziel.isValid() ? ziel : anker;
}

QString Wochenleiste::barrierefreiText(const QDateTime& tag, const Kalenderrechnung& r) {
    // The date is read in the calculation's zone, as the drawn number is, so both name the same
    // day.
    const QDate d = tag.toTimeZone(r.zeitzone()).date();
    return QLocale().toString(d, QStringLiteral("dddd, d. MMMM"));
}

QSize Wochenleiste::sizeHint() const {
    // Label, gap 4, circle 34, gap 4, dot 4, then the 8 that zelle() keeps free below: a label 15
    // high gives 69. paintEvent lays out the same parts, so the sums must change together.
    const QFontMetricsF a(RivurSchrift::etikett());
    return {320, int(std::ceil(std::max(44.0, a.height() + 4 + 34 + 4 + 4) + 8))};
}

QRectF Wochenleiste::zelle(int i) const {
    const double w = (width() - 16) / 7.0;
    return {8 + i * w, 0, w, double(height() - 8)};
}

void Wochenleiste::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const QList<QDateTime> liste = tage();
    const QFont oben = RivurSchrift::etikett();
    const QFontMetricsF om(oben);
    for (int i = 0; i < liste.size(); ++i) {
        const QDateTime& tag = liste[i];
        const QRectF z = zelle(i);
        // Day starts are compared because the anchor may carry a time of day.
        const bool gewaehlt = m_rechnung.tagesbeginn(tag) == m_rechnung.tagesbeginn(m_anker);
        const bool heute = m_jetzt.isValid() && m_rechnung.tagesbeginn(tag) == m_rechnung.tagesbeginn(m_jetzt);
        const double hoehe = om.height() + 4 + 34 + 4 + 4;
        double y = z.top() + (z.height() - hoehe) / 2;
        maler.setFont(oben);
        maler.setPen(RivurFarbe::textBlass.jetzt());
        maler.drawText(QRectF(z.left(), y, z.width(), om.height()), Qt::AlignCenter,
                       DatumText::deutsch(tag, m_rechnung.zeitzone(), u"EEEEE"));
        y += om.height() + 4;
        const QRectF kreis(z.center().x() - 17, y, 34, 34);
        if (gewaehlt) {
            maler.setPen(Qt::NoPen);
            maler.setBrush((heute ? RivurFarbe::gold : RivurFarbe::text).jetzt());
            maler.drawEllipse(kreis);
        }
        maler.setFont(RivurSchrift::stil(Textstil::hinweis, gewaehlt || heute ? QFont::DemiBold : QFont::Normal));
        maler.setPen((gewaehlt ? RivurFarbe::grund : heute ? RivurFarbe::gold : RivurFarbe::text).jetzt());
        maler.drawText(kreis, Qt::AlignCenter, QString::number(tag.toTimeZone(m_rechnung.zeitzone()).date().day()));
        y += 34 + 4;
        if (m_hatTermine && m_hatTermine(tag)) {
            maler.setPen(Qt::NoPen);
            maler.setBrush(RivurFarbe::textBlass.jetzt());
            maler.drawEllipse(QRectF(z.center().x() - 2, y, 4, 4));
        }
    }
}

void Wochenleiste::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) m_druck = e->position();
}

void Wochenleiste::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_druck) return;
    const QPointF weg = e->position() - *m_druck;
    const QPointF start = *m_druck;
    // Cleared before the returns and the callback, so no path leaves an old press behind.
    m_druck.reset();
    if (!m_waehlen || !m_anker.isValid()) return;
    // From 24 points on it is no click, and a steep movement chooses nothing. Below that, the cell
    // under the press counts, not the one under the release.
    if (std::hypot(weg.x(), weg.y()) >= 24) {
        if (const auto ziel = wischZiel(m_anker, weg, m_rechnung)) m_waehlen(*ziel);
        return;
    }
    const QList<QDateTime> liste = tage();
    for (int i = 0; i < liste.size(); ++i)
        if (zelle(i).contains(start)) {
            m_waehlen(liste[i]);
            return;
        }
}

void Wochenleiste::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}
