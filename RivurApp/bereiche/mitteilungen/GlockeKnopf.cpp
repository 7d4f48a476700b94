#include "bereiche/mitteilungen/GlockeKnopf.h"

#include "design/Blatt.h"
#include "design/Druckeffekt.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Kurzinfo.h"
#include "katalog/Katalog.h"
#include "kern/Uhr.h"
#include "zustand/MitteilungenModell.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int seite = 36;
constexpr int symbolGroesse = 16;
}  // namespace

GlockeKnopf::GlockeKnopf(MitteilungenModell& modell, ListenBau listeBauen, Oeffnen zielOeffnen, Uhr& uhr,
                         QWidget* eltern)
    : QToolButton(eltern),
      m_modell(modell),
      m_listeBauen(std::move(listeBauen)),
      m_zielOeffnen(std::move(zielOeffnen)),
      m_uhr(&uhr) {
    // Both motions run on the kit's transitions and its clock.
    m_huepfen = new Uebergang(*m_uhr, this);
    m_abzeichen = new Uebergang(*m_uhr, this);
    connect(m_huepfen, &Uebergang::wertGeaendert, this, [this](double w) {
        m_huepfenWert = w;
        update();
    });
    connect(m_abzeichen, &Uebergang::wertGeaendert, this, [this](double w) {
        m_abzeichenWert = w;
        update();
    });
    setObjectName(QStringLiteral("glockeKnopf"));
    setFixedSize(seite, seite);
    setAutoRaise(true);
    Kurzinfo::setzen(*this, titel());
    setAccessibleName(titel());
    Druckeffekt::anbringen(this, *m_uhr);
    connect(this, &QToolButton::clicked, this, [this] { setzeOffen(!m_offen); });
    connect(&m_modell, &MitteilungenModell::listeGeaendert, this, &GlockeKnopf::zaehlerZeigen);
    m_gezeigt = m_modell.ungelesen();
    m_abzeichenWert = m_gezeigt > 0 ? 1 : 0;
    zaehlerZeigen();
}

QString GlockeKnopf::titel() {
    const auto& texte = Katalog::standard().glocke;
    if (texte) {
        const QString t = texte->value(QStringLiteral("title"));
        if (!t.isEmpty()) return t;
    }
    return QStringLiteral("Benachrichtigungen");
}

std::optional<QString> GlockeKnopf::abzeichen(int ungelesen) {
    if (ungelesen < 1) return std::nullopt;
    if (ungelesen > 9) return QStringLiteral("9+");
    return QString::number(ungelesen);
}

std::optional<QString> GlockeKnopf::abzeichen() const { return abzeichen(m_modell.ungelesen()); }

bool GlockeKnopf::dringend() const { return m_modell.dringendUngelesen(); }

void GlockeKnopf::zaehlerZeigen() {
    const int n = m_modell.ungelesen();
    setAccessibleDescription(n > 0 ? QString::number(n) + QStringLiteral(" ungelesen") : QString());
    if (n != m_gezeigt) {
        // Under reduce motion the count changes at once.
        if (Bewegung::reduziert()) {
            m_huepfen->abschliessen();
            m_abzeichen->abschliessen();
            m_huepfenWert = 1;
            m_abzeichenWert = n > 0 ? 1 : 0;
        } else {
            // A bounce from the lowered bell back to rest; the badge grows in or shrinks away.
            m_huepfen->starten(0, 1, Bewegung::federnd());
            if ((n > 0) != (m_gezeigt > 0)) m_abzeichen->starten(m_abzeichenWert, n > 0 ? 1 : 0, Bewegung::sanft());
        }
        m_gezeigt = n;
    }
    update();
}

void GlockeKnopf::ziel(const MitteilungsZiel& ziel) {
    setzeOffen(false);
    if (m_zielOeffnen) m_zielOeffnen(ziel);
}

void GlockeKnopf::setzeOffen(bool offen) {
    if (offen == m_offen) return;
    m_offen = offen;
    if (!m_offen) {
        if (m_popover) m_popover->hide();
        return;
    }
    if (!m_popover) {
        m_popover = new Popover(this);
        m_popover->setObjectName(QStringLiteral("glockePopover"));
        // The click on the bell that closes the popup does not open it again.
        m_popover->setAttribute(Qt::WA_NoMouseReplay);
        auto* l = new QVBoxLayout(m_popover);
        l->setContentsMargins(1, 1, 1, 1);
        // A click outside closes the popup; the bell follows.
        m_popover->installEventFilter(this);
    }
    // The list is made anew at each opening, on its first tab.
    if (m_liste) m_liste->deleteLater();
    if (m_listeBauen) {
        m_liste = m_listeBauen([this](const MitteilungsZiel& z) { ziel(z); }, m_popover);
        m_popover->layout()->addWidget(m_liste);
    }
    // Below the bell, its arrow at the bell's bottom edge; 420 × 560, lower where the window
    // ends sooner, and kept inside the window's width.
    const QPoint unten = mapToGlobal(QPoint(width() / 2, height()));
    const QRect fenster = window()->geometry();
    const int hoehe = std::clamp(fenster.bottom() - 8 - unten.y(), 240, 560);
    static_cast<Popover*>(m_popover)->zeigenUnter(this, QSize(420, hoehe));
}

bool GlockeKnopf::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == m_popover && ereignis->type() == QEvent::Hide) {
        m_offen = false;
        // The list and its load end with the popover.
        if (m_liste) m_liste->deleteLater();
    }
    return QToolButton::eventFilter(objekt, ereignis);
}

void GlockeKnopf::changeEvent(QEvent* ereignis) {
    QToolButton::changeEvent(ereignis);
    if (Darstellung::istWechsel(ereignis)) update();
}

void GlockeKnopf::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const bool rot = dringend();
    // The bounce lifts the bell by up to 4 pixels.
    const qreal hub = 4 * (1 - huepfen());
    const QRectF symbol((width() - symbolGroesse) / 2.0, (height() - symbolGroesse) / 2.0 + hub, symbolGroesse,
                        symbolGroesse);
    Symbole::malen(maler, symbol, QStringLiteral("bell"), (rot ? RivurFarbe::fehler : RivurFarbe::text).jetzt());
    const double skala = abzeichenSkala();
    if (skala <= 0.001) return;
    // While it shrinks away, the last count stays on it.
    const auto text = abzeichen().value_or(abzeichen(std::max(m_gezeigt, 1)).value_or(QString()));
    QFont schrift = RivurSchrift::stil(Textstil::beschriftung2, QFont::DemiBold);
    maler.setFont(schrift);
    const QFontMetricsF masse(schrift);
    const qreal breite = std::max<qreal>(16, masse.horizontalAdvance(text) + 8);
    const qreal hoehe = std::max<qreal>(16, masse.height());
    // Moved 8 to the right and 7 up from the symbol's top-trailing corner.
    const QPointF ecke = symbol.topRight() + QPointF(8, -7);
    QRectF kapsel(ecke.x() - breite / 2, ecke.y() - hoehe / 2, breite, hoehe);
    // Kept inside the button so that the badge is never cut.
    if (kapsel.right() > width()) kapsel.moveRight(width());
    if (kapsel.top() < 0) kapsel.moveTop(0);
    // Scaled from 0.8 about its centre, and faded.
    const QPointF mitte = kapsel.center();
    maler.translate(mitte);
    maler.scale(0.8 + 0.2 * skala, 0.8 + 0.2 * skala);
    maler.translate(-mitte);
    maler.setOpacity(std::clamp(skala, 0.0, 1.0));
    QPainterPath pfad;
    pfad.addRoundedRect(kapsel, hoehe / 2, hoehe / 2);
    maler.fillPath(pfad, (rot ? RivurFarbe::fehler : RivurFarbe::gold).jetzt());
    maler.setPen(RivurFarbe::grund.jetzt());
    maler.drawText(kapsel, Qt::AlignCenter, text);
}
