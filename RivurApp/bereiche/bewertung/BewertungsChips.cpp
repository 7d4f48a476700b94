/*
 * Paints selectable capsule chips and turns taps into a new single or multiple selection. A click
 * reaches the virtual getippt with the chip's key; the derived class works out the new selection
 * with its static tippen, redraws through setzeAuswahl and then emits auswahlGeaendert.
 * setzeAuswahl itself emits nothing, so an owner can write a selection back without causing a
 * loop. Each chip moves between its two looks by one share from 0 to 1.
 */
#include "bereiche/bewertung/BewertungsChips.h"

#include "design/Bewegung.h"
#include "design/Farbe.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Umbruch.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// The capsule's measures, as the details form's chips have them.
constexpr qreal innenX = 12, innenY = 10, haken = 12, hakenAbstand = 4;

// Mixes each channel linearly, alpha included: red 0.2 and 0.8 at t = 0.25 give 0.35. The caller
// clamps t, so the result stays between the two colours.
QColor mischen(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}
}  // namespace

BewertungsChip::BewertungsChip(const QString& text, Uhr& uhr, QWidget* eltern)
    : AuswahlChip(text, eltern), m_anteil(new Uebergang(uhr, this)) {
    connect(m_anteil, &Uebergang::wertGeaendert, this, qOverload<>(&QWidget::update));
}

void BewertungsChip::waehlen(bool gewaehlt) {
    // markieren calls this on every chip, so an unchanged one must return before its transition is
    // started again.
    if (gewaehlt == this->gewaehlt()) return;
    setzeGewaehlt(gewaehlt);
    // Starting from the current share instead of 0 or 1 lets a second tap during the motion turn
    // back from where the look stands, without a jump.
    m_anteil->starten(anteil(), gewaehlt ? 1 : 0, Bewegung::druck());
    // Off screen the look changes at once.
    if (!isVisible()) m_anteil->abschliessen();
}

double BewertungsChip::anteil() const { return m_anteil->wert(); }

void BewertungsChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double a = std::clamp(anteil(), 0.0, 1.0);
    const QFontMetrics fm(font());
    const qreal hoehe = fm.height() + 2 * innenY;
    // The height comes from the font and the capsule is centred in the widget: a font height of 17
    // gives 37, and in a widget of 44 the top lies at 3.5 + 0.5 = 4. The half pixels keep the one
    // pixel outline sharp.
    const QRectF kapsel(0.5, (height() - hoehe) / 2.0 + 0.5, width() - 1.0, hoehe - 1.0);
    QPainterPath pfad;
    pfad.addRoundedRect(kapsel, kapsel.height() / 2, kapsel.height() / 2);
    p.fillPath(pfad, mischen(RivurFarbe::flaeche.jetzt(), RivurFarbe::text.jetzt(), a));
    if (a < 1) {
        QColor linie = RivurFarbe::linie.jetzt();
        linie.setAlphaF(float(linie.alphaF() * (1 - a)));
        p.strokePath(pfad, QPen(linie, 1));
    }
    const QColor schrift = mischen(RivurFarbe::text.jetzt(), RivurFarbe::grund.jetzt(), a);
    qreal x = innenX;
    // Follows the choice, not the share: on deselecting, the check mark goes at once and the label
    // moves back from 28 to 12 while the fill is still turning. While it grows from 7.2 to 12
    // pixels, its centre and the label stay in place.
    if (gewaehlt()) {
        const qreal seite = haken * (0.6 + 0.4 * a);
        const QPointF mitte(x + haken / 2.0, kapsel.center().y());
        p.save();
        p.setOpacity(a);
        Symbole::malen(p, QRectF(mitte.x() - seite / 2, mitte.y() - seite / 2, seite, seite),
                       QStringLiteral("checkmark"), schrift);
        p.restore();
        x += haken + hakenAbstand;
    }
    p.setPen(schrift);
    p.setFont(font());
    const int breite = int(width() - x - innenX);
    p.drawText(QRectF(x, kapsel.top(), breite, kapsel.height()), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(text(), Qt::ElideRight, breite));
}

BewertungsChipReihe::BewertungsChipReihe(QList<Option> optionen, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_optionen(std::move(optionen)) {
    auto* umbruch = new Umbruch(8, std::nullopt, this);
    umbruch->setContentsMargins(0, 0, 0, 0);
    for (const auto& [schluessel, titel] : m_optionen) {
        auto* c = new BewertungsChip(titel, uhr, this);
        c->setObjectName(QStringLiteral("chip-") + schluessel);
        c->setAccessibleName(titel);
        umbruch->addWidget(c);
        // m_chips runs parallel to m_optionen; chip() and markieren rely on equal indices.
        m_chips.append(c);
        connect(c, &QAbstractButton::clicked, this, [this, s = schluessel] { getippt(s); });
    }
    if (m_optionen.isEmpty()) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Returns the first match if a key occurs twice, and null for an unknown key, which callers have
// to expect.
BewertungsChip* BewertungsChipReihe::chip(const QString& schluessel) const {
    for (int i = 0; i < m_optionen.size(); ++i)
        if (m_optionen[i].first == schluessel) return m_chips[i];
    return nullptr;
}

void BewertungsChipReihe::markieren(const std::function<bool(const QString&)>& gewaehlt) {
    for (int i = 0; i < m_optionen.size(); ++i) m_chips[i]->waehlen(gewaehlt(m_optionen[i].first));
}

BewertungsChips::BewertungsChips(QList<Option> optionen, bool abwaehlbar, Uhr& uhr, QWidget* eltern)
    : BewertungsChipReihe(std::move(optionen), uhr, eltern), m_abwaehlbar(abwaehlbar) {
    markieren([](const QString&) { return false; });
}

QString BewertungsChips::tippen(const QString& auswahl, const QString& schluessel, bool abwaehlbar) {
    // With "a" chosen, a tap on "a" clears the selection if abwaehlbar is set. Otherwise it gives
    // "a" again, which getippt takes as no change and does not report.
    if (abwaehlbar && auswahl == schluessel) return {};
    return schluessel;
}

void BewertungsChips::setzeAuswahl(const QString& auswahl) {
    m_auswahl = auswahl;
    markieren([&](const QString& s) { return s == m_auswahl; });
}

void BewertungsChips::getippt(const QString& schluessel) {
    const QString neu = tippen(m_auswahl, schluessel, m_abwaehlbar);
    if (neu == m_auswahl) return;
    setzeAuswahl(neu);
    emit auswahlGeaendert(neu);
}

BewertungsMehrfachChips::BewertungsMehrfachChips(QList<Option> optionen, Uhr& uhr, QWidget* eltern)
    : BewertungsChipReihe(std::move(optionen), uhr, eltern) {
    markieren([](const QString&) { return false; });
}

QStringList BewertungsMehrfachChips::tippen(const QStringList& auswahl, const QString& schluessel) {
    return MehrfachAuswahl::umschalten(auswahl, schluessel);
}

void BewertungsMehrfachChips::setzeAuswahl(const QStringList& auswahl) {
    m_auswahl = auswahl;
    markieren([&](const QString& s) { return m_auswahl.contains(s); });
}

void BewertungsMehrfachChips::getippt(const QString& schluessel) {
    const QStringList neu = tippen(m_auswahl, schluessel);
    // The selection is stored and drawn before the signal, so a listener that asks auswahl() gets
    // the new one. No comparison is needed here, as each tap adds or removes a key.
    setzeAuswahl(neu);
    emit auswahlGeaendert(neu);
}
