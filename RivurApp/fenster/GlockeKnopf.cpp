/*
 * Draws the bell with its badge and opens a popup frame below it. Count and urgency stay in the
 * notifications model and are read again at each paint, so a list change only has to refresh the
 * accessible text and ask for a repaint. The open state lives in m_offen, which a click toggles
 * and the popup's hide event resets.
 */
#include "fenster/GlockeKnopf.h"

#include "design/Druckeffekt.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "katalog/Katalog.h"
#include "zustand/AppZustand.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int seite = 36;
constexpr int symbolGroesse = 16;
}  // namespace

GlockeKnopf::GlockeKnopf(AppZustand& zustand, QWidget* eltern) : QToolButton(eltern), m_zustand(zustand) {
    setObjectName(QStringLiteral("glockeKnopf"));
    setFixedSize(seite, seite);
    setAutoRaise(true);
    setToolTip(titel());
    setAccessibleName(titel());
    Druckeffekt::anbringen(this);
    connect(this, &QToolButton::clicked, this, [this] { setzeOffen(!m_offen); });
    MitteilungenModell& modell = m_zustand.mitteilungen();
    connect(&modell, &MitteilungenModell::listeGeaendert, this, &GlockeKnopf::zaehlerZeigen);
    // The signal reports later changes only; the count present at construction is taken here.
    zaehlerZeigen();
}

// Falls back both when the catalog has no bell texts and when their title is empty.
QString GlockeKnopf::titel() {
    const auto& texte = Katalog::standard().glocke;
    if (texte) {
        const QString t = texte->value(QStringLiteral("title"));
        if (!t.isEmpty()) return t;
    }
    return QStringLiteral("Benachrichtigungen");
}

// 0 gives no badge, 9 gives "9" and 10 gives "9+".
std::optional<QString> GlockeKnopf::abzeichen(int ungelesen) {
    if (ungelesen < 1) return std::nullopt;
    if (ungelesen > 9) return QStringLiteral("9+");
    return QString::number(ungelesen);
}

std::optional<QString> GlockeKnopf::abzeichen() const { return abzeichen(m_zustand.mitteilungen().ungelesen()); }

bool GlockeKnopf::dringend() const { return m_zustand.mitteilungen().dringendUngelesen(); }

void GlockeKnopf::zaehlerZeigen() {
    const int n = m_zustand.mitteilungen().ungelesen();
    // The spoken text keeps the full count: at 12 the badge shows "9+" and this says "12
    // ungelesen".
    setAccessibleDescription(n > 0 ? QString::number(n) + QStringLiteral(" ungelesen") : QString());
    update();
}

void GlockeKnopf::setzeOffen(bool offen) {
    if (offen == m_offen) return;
    m_offen = offen;
    // Hiding sends the popup's hide event through eventFilter, which sets m_offen to false once
    // more without effect.
    if (!m_offen) {
        if (m_popover) m_popover->hide();
        return;
    }
    // Built at the first opening, then kept and reused; as a child of the button it is deleted
    // with it.
    if (!m_popover) {
        m_popover = new QFrame(this, Qt::Popup);
        m_popover->setObjectName(QStringLiteral("glockePopover"));
        // The click on the bell that closes the popup does not open it again.
        m_popover->setAttribute(Qt::WA_NoMouseReplay);
        m_popover->setFixedSize(420, 560);
        m_popover->setFrameShape(QFrame::StyledPanel);
        auto* l = new QVBoxLayout(m_popover);
        auto* t = new QLabel(titel(), m_popover);
        t->setObjectName(QStringLiteral("glockePopoverTitel"));
        t->setTextFormat(Qt::PlainText);
        t->setFont(RivurSchrift::ueberschrift());
        l->addWidget(t);
        l->addStretch();
        // A click outside closes the popup; the bell follows.
        m_popover->installEventFilter(this);
    }
    // Below the bell, its arrow at the bell's bottom edge.
    const QPoint unten = mapToGlobal(QPoint(width() / 2, height()));
    // A popup is a window of its own, so it is placed in screen coordinates: with the bell's
    // middle at x 1000 its left edge is at 1000 - 210 = 790.
    m_popover->move(unten.x() - m_popover->width() / 2, unten.y());
    m_popover->show();
}

bool GlockeKnopf::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Covers closings that did not come through setzeOffen. If m_offen stayed true, the next click
    // would only close a popup already gone.
    if (objekt == m_popover && ereignis->type() == QEvent::Hide) m_offen = false;
    return QToolButton::eventFilter(objekt, ereignis);
}

void GlockeKnopf::changeEvent(QEvent* ereignis) {
    QToolButton::changeEvent(ereignis);
    // Colours are looked up while painting, so a repaint is enough to follow the change.
    if (Darstellung::istWechsel(ereignis)) update();
}

void GlockeKnopf::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const bool rot = dringend();
    const QRectF symbol((width() - symbolGroesse) / 2.0, (height() - symbolGroesse) / 2.0, symbolGroesse,
                        symbolGroesse);
    Symbole::malen(maler, symbol, QStringLiteral("bell"), (rot ? RivurFarbe::fehler : RivurFarbe::text).jetzt());
    const auto text = abzeichen();
    if (!text) return;
    QFont schrift = RivurSchrift::stil(Textstil::beschriftung2, QFont::DemiBold);
    maler.setFont(schrift);
    const QFontMetricsF masse(schrift);
    // Text 6 wide would give 14 and is raised to 16, a circle at height 16; text 14 wide gives a
    // capsule of 22.
    const qreal breite = std::max<qreal>(16, masse.horizontalAdvance(*text) + 8);
    const qreal hoehe = std::max<qreal>(16, masse.height());
    // Moved 8 to the right and 7 up from the symbol's top-trailing corner.
    const QPointF ecke = symbol.topRight() + QPointF(8, -7);
    // In the 36 wide button the symbol spans 10 to 26, which puts the badge's centre at (34, 3). A
    // 16 by 16 badge would then span x 26 to 42 and y -5 to 11; the shifts below bring it to x 20
    // to 36 and y 0 to 16.
    QRectF kapsel(ecke.x() - breite / 2, ecke.y() - hoehe / 2, breite, hoehe);
    // Kept inside the button so that the badge is never cut.
    if (kapsel.right() > width()) kapsel.moveRight(width());
    if (kapsel.top() < 0) kapsel.moveTop(0);
    QPainterPath pfad;
    pfad.addRoundedRect(kapsel, hoehe / 2, hoehe / 2);
    maler.fillPath(pfad, (rot ? RivurFarbe::fehler : RivurFarbe::gold).jetzt());
    maler.setPen(RivurFarbe::grund.jetzt());
    maler.drawText(kapsel, Qt::AlignCenter, *text);
}
