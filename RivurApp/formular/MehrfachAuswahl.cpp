/*
 * Draws capsule chips and arranges them as a multi-select control whose choice is decided by its
 * owner. A click computes a new list with umschalten and emits it; the stored list and the chips
 * stay as they are until the owner passes a list to setzeAuswahl. From there chipsBauen compares
 * the options to show with those last built, replaces the chips if they differ, and then marks the
 * chosen ones by index.
 */
#include "formular/MehrfachAuswahl.h"

#include "kern/WennAnders.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Umbruch.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {
// sizeHint and paintEvent both compute from these, so the room reserved and the room painted
// agree: the check mark and its gap take 12 + 4 = 16 pixels.
constexpr int chipInnenX = 12, chipInnenY = 10, chipMindestHoehe = 44, hakenBreite = 12, hakenAbstand = 4;

QFont chipSchrift() { return RivurSchrift::stil(Textstil::fussnote, QFont::Medium); }
}  // namespace

AuswahlChip::AuswahlChip(const QString& text, QWidget* eltern) : QAbstractButton(eltern) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFont(chipSchrift());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AuswahlChip::setzeGewaehlt(bool gewaehlt) {
    setzeWennAnders(m_gewaehlt, gewaehlt, [this](bool an) {
        setAccessibleDescription(an ? QStringLiteral("ausgewählt") : QString());
        // A repaint alone is not enough: the check mark changes sizeHint, so the layout has to
        // measure the chip again.
        updateGeometry();
        update();
    });
}

QSize AuswahlChip::sizeHint() const {
    const QFontMetrics fm(font());
    // Rounded up: a width rounded down would elide the label.
    int breite = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 2 * chipInnenX;
    // A label 50 pixels wide gives 50 + 2 * 12 = 74, or 90 while chosen. For the height, a font
    // height of 16 gives 36, so the minimum of 44 wins.
    if (m_gewaehlt) breite += hakenBreite + hakenAbstand;
    return {breite, std::max(chipMindestHoehe, fm.height() + 2 * chipInnenY)};
}

void AuswahlChip::changeEvent(QEvent* e) {
    if (Darstellung::istWechsel(e)) {
        // The font set in the constructor is a finished value, so it is fetched again, and with it
        // the size the layout works with.
        setFont(chipSchrift());
        updateGeometry();
    }
    QAbstractButton::changeEvent(e);
}

void AuswahlChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const qreal hoehe = fm.height() + 2 * chipInnenY;
    // The capsule follows the font height and is centred, so it can be lower than the widget: at a
    // height of 44 and a font height of 16 it runs from 4.5 to 39.5. The half pixels put the
    // 1-pixel outline on pixel centres and keep it inside the widget.
    const QRectF kapsel(0.5, (height() - hoehe) / 2.0 + 0.5, width() - 1.0, hoehe - 1.0);
    QPainterPath pfad;
    pfad.addRoundedRect(kapsel, kapsel.height() / 2, kapsel.height() / 2);
    p.fillPath(pfad, (m_gewaehlt ? RivurFarbe::text : RivurFarbe::flaeche).jetzt());
    if (!m_gewaehlt) p.strokePath(pfad, QPen(RivurFarbe::linie.jetzt(), 1));
    const QColor schrift = (m_gewaehlt ? RivurFarbe::grund : RivurFarbe::text).jetzt();
    qreal x = chipInnenX;
    if (m_gewaehlt) {
        Symbole::malen(p, QRectF(x, kapsel.center().y() - hakenBreite / 2.0, hakenBreite, hakenBreite),
                       QStringLiteral("checkmark"), schrift);
        x += hakenBreite + hakenAbstand;
    }
    p.setPen(schrift);
    p.setFont(font());
    p.drawText(QRectF(x, kapsel.top(), width() - x - chipInnenX, kapsel.height()), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(text(), Qt::ElideRight, int(width() - x - chipInnenX)));
}

MehrfachAuswahl::MehrfachAuswahl(const QString& titel, QList<Option> optionen, QWidget* eltern)
    : QWidget(eltern), m_optionen(std::move(optionen)) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 4, 0, 4);
    spalte->setSpacing(12);
    auto* kopf = new QLabel(titel, this);
    kopf->setObjectName(QStringLiteral("titel"));
    kopf->setTextFormat(Qt::PlainText);
    kopf->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    spalte->addWidget(kopf);
    m_feld = new QWidget(this);
    m_feld->setObjectName(QStringLiteral("chips"));
    m_umbruch = new Umbruch(8, 0, m_feld);
    spalte->addWidget(m_feld);
    chipsBauen();
}

QList<MehrfachAuswahl::Option> MehrfachAuswahl::angezeigteOptionen(const QList<Option>& optionen,
                                                                   const QStringList& auswahl) {
    QList<Option> gezeigt = optionen;
    QStringList bekannt;
    for (const Option& o : optionen) bekannt << o.wert;
    // Options a, b with the choice c, a, c give a, b, c: a is offered already, and the second c is
    // known by then. An added value serves as its own label.
    for (const QString& w : auswahl) {
        if (bekannt.contains(w)) continue;
        bekannt << w;  // a value held twice gets one chip
        gezeigt.append({w, w});
    }
    return gezeigt;
}

QStringList MehrfachAuswahl::umschalten(const QStringList& auswahl, const QString& wert) {
    QStringList neu = auswahl;
    if (neu.contains(wert))
        neu.removeAll(wert);
    else
        neu.append(wert);
    return neu;
}

void MehrfachAuswahl::setzeAuswahl(const QStringList& auswahl) {
    if (auswahl == m_auswahl) return;
    // A list set while the control is not visible, such as one filled in before it is shown, gives
    // no haptic signal.
    if (isVisible()) Darstellung::aktuell().haptik(Haptik::auswahl);
    m_auswahl = auswahl;
    chipsBauen();
}

void MehrfachAuswahl::chipsBauen() {
    const QList<Option> gezeigt = angezeigteOptionen(m_optionen, m_auswahl);
    // Choosing among options already shown leaves the chips in place; a rebuild comes when an
    // extra value joins or leaves the shown options.
    if (gezeigt != m_gezeigt || m_chips.isEmpty() != gezeigt.isEmpty()) {
        // Deleted later: the clicked chip may be the one going.
        for (AuswahlChip* alt : std::as_const(m_chips)) {
            m_umbruch->removeWidget(alt);
            alt->hide();
            alt->deleteLater();
        }
        m_chips.clear();
        m_gezeigt = gezeigt;
        for (const Option& o : m_gezeigt) {
            auto* chip = new AuswahlChip(o.text, m_feld);
            chip->setObjectName(QStringLiteral("chip_") + o.wert);
            // Copied for the lambda, because o refers into m_gezeigt, which the next rebuild
            // replaces. m_auswahl, in contrast, is read at the time of the click.
            const QString wert = o.wert;
            connect(chip, &QAbstractButton::clicked, this, [this, wert] {
                const QStringList neu = umschalten(m_auswahl, wert);
                emit auswahlGeaendert(neu);
            });
            m_umbruch->addWidget(chip);
            m_chips.append(chip);
        }
    }
    // m_chips[i] belongs to m_gezeigt[i], since both are replaced together above. This runs
    // without a rebuild too, as the choice may have changed while the options did not.
    for (int i = 0; i < m_chips.size(); ++i) m_chips[i]->setzeGewaehlt(m_auswahl.contains(m_gezeigt[i].wert));
    m_umbruch->invalidate();
}
