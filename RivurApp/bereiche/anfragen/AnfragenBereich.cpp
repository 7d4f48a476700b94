/*
 * Shows the inquiries in two settings: a section with list and detail side by side, and a single
 * column in which an opened inquiry takes the list's place. Both keep at most one detail widget,
 * built on demand by the function handed in and held in m_offen. The first follows the choice in
 * the navigation, the other the opened inquiry in the list model. The back buttons change only
 * that shared state, and its change signal leads to detailZeigen or zeigen, where a detail is
 * swapped.
 */
#include "bereiche/anfragen/AnfragenBereich.h"

#include <algorithm>

#include "bereiche/anfragen/AnfrageDetail.h"

#include "bereiche/anfragen/AnfragenListe.h"
#include "bereiche/anfragen/AnfragenListeModell.h"
#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Werkzeugknopf.h"
#include "modell/Ausmustern.h"
#include "teile/ReihenEnde.h"
#include "zustand/Navigation.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

// The stretches above and below the three widgets share the spare height, which keeps the group
// vertically centred.
QWidget* keineAnfrageGewaehlt(QWidget* eltern) {
    auto* seite = new RivurGrund(false, eltern);
    seite->setObjectName(QStringLiteral("keineAnfrage"));
    auto* spalte = new QVBoxLayout(seite);
    spalte->addStretch();
    spalte->addWidget(new Sinnbild(QStringLiteral("tray"), 44, RivurFarbe::textBlass, seite), 0, Qt::AlignHCenter);
    auto* titel =
        new Beschriftung(QStringLiteral("Keine Anfrage gewählt"), &RivurSchrift::ueberschrift, RivurFarbe::text, seite);
    titel->setObjectName(QStringLiteral("keineAnfrageTitel"));
    titel->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(titel);
    auto* text = new Beschriftung(QStringLiteral("Wähle eine Anfrage aus der Liste."), &RivurSchrift::klein,
                                  RivurFarbe::textLeise, seite);
    text->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(text);
    spalte->addStretch();
    return seite;
}

AnfragenBereich::AnfragenBereich(AnfragenListeModell& liste, Navigation& navigation, Uhr& uhr,
                                 AnfrageDetailBauer detail, QWidget* eltern)
    : QWidget(eltern), m_modell(liste), m_navigation(navigation), m_detailBauen(std::move(detail)) {
    setObjectName(QStringLiteral("anfragenBereich"));
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(0);
    m_liste = new AnfragenListe(liste, uhr, this);
    // These limits hold until spaltenTeilen first runs: a fixed width replaces both minimum and
    // maximum.
    m_liste->setMinimumWidth(320);
    m_liste->setMaximumWidth(420);
    m_liste->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    reihe->addWidget(m_liste, 0);
    reihe->addWidget(new Haarlinie(Qt::Vertical, this));
    // The detail column: its header row (the shared buttons, at the list title's height) over
    // the chosen inquiry.
    auto* detailSpalte = new QWidget(this);
    detailSpalte->setObjectName(QStringLiteral("anfrageDetailRahmen"));
    auto* detailLayout = new QVBoxLayout(detailSpalte);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    m_detailKopf = new QHBoxLayout;
    m_detailKopf->setContentsMargins(12, 0, 12, 0);
    m_detailKopf->addStretch(1);
    detailLayout->addLayout(m_detailKopf);
    m_detail = new QStackedWidget(detailSpalte);
    m_detail->setObjectName(QStringLiteral("anfrageDetailSpalte"));
    // Added first, the placeholder keeps index 0, which detailZeigen falls back on; details are
    // appended behind it.
    m_detail->addWidget(keineAnfrageGewaehlt(m_detail));
    detailLayout->addWidget(m_detail, 1);
    reihe->addWidget(detailSpalte, 1);
    connect(&m_navigation, &Navigation::anfrageAuswahlGeaendert, this, &AnfragenBereich::detailZeigen);
    // The signal reports later changes only; a choice made before this widget existed is picked up
    // by this call.
    detailZeigen();
}

void AnfragenBereich::setzeKopfKnoepfe(QWidget* knoepfe) { anReihenEnde(knoepfe, m_detailKopf); }

// A new choice gets a new detail with all its state fresh.
void AnfragenBereich::detailZeigen() {
    const auto& id = m_navigation.anfrageAuswahl();
    // The same id signalled again keeps the open detail and its state. From A to B, A is retired
    // here and B built below; with no choice, A goes and the placeholder returns.
    if (m_offen && (!id || m_offen->modell().id() != *id)) {
        ausmustern(m_offen);
        // Cleared by hand, since a QPointer empties only when its object is destroyed, and the
        // next test needs it null to build.
        m_offen = nullptr;
    }
    // An empty builder is allowed: the placeholder then stays even with a choice made.
    if (id && !m_offen && m_detailBauen) {
        m_offen = m_detailBauen(*id, m_detail);
        m_detail->addWidget(m_offen);
    }
    m_detail->setCurrentWidget(m_offen ? static_cast<QWidget*>(m_offen) : m_detail->widget(0));
}

void AnfragenBereich::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_modell.ersteLaden();
    spaltenTeilen();
}

void AnfragenBereich::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    spaltenTeilen();
}

// The list as wide as its pills ask (at most 420) while the detail keeps the room its tiles and
// cards need; a narrow window narrows the list first, down to the width its pills need at their
// narrowest (at least 320), where the detail gives way instead.
void AnfragenBereich::spaltenTeilen() {
    constexpr int detailBraucht = 440;
    const int ideal = m_liste->sizeHint().width();
    // std::clamp needs a lower bound no greater than the upper one, which the min with ideal
    // guarantees.
    const int unten = std::min(std::clamp(m_liste->engsteBreite(), 320, 420), ideal);
    // With an ideal of 400 and a lower bound of 340: at 1000 wide 559 is left over, so the list
    // gets 400; at 800 it gets 359 and the detail its 440; at 700 only 259 is left, so the list
    // stops at 340 and the detail shrinks.
    m_liste->setFixedWidth(std::clamp(width() - 1 - detailBraucht, unten, ideal));
}

AnfragenEingebettet::AnfragenEingebettet(AnfragenListeModell& liste, Navigation& navigation, Uhr& uhr,
                                         AnfrageDetailBauer detail, QWidget* eltern)
    : QWidget(eltern), m_modell(liste), m_detailBauen(std::move(detail)) {
    setObjectName(QStringLiteral("anfragenEingebettet"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    m_seiten = new QStackedWidget(this);
    auto* listenSeite = new AnfragenListe(liste, uhr, m_seiten);
    auto* zurueck = new Werkzeugknopf(QStringLiteral("chevron.left"), QStringLiteral("Kontakte"), listenSeite);
    zurueck->setObjectName(QStringLiteral("anfragenZurueck"));
    zurueck->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The navigation is captured by reference and not kept as a member, so it must outlive this
    // widget.
    connect(zurueck, &QToolButton::clicked, this, [&navigation] { navigation.setzeAnfragenOffen(false); });
    listenSeite->setzeVorTitel(zurueck);
    m_seiten->addWidget(listenSeite);

    // An opened inquiry in the list's place, with its way back to the list.
    auto* offen = new RivurGrund(false, m_seiten);
    offen->setObjectName(QStringLiteral("anfrageGeoeffnet"));
    auto* offenSpalte = new QVBoxLayout(offen);
    offenSpalte->setContentsMargins(0, 8, 0, 0);
    auto* zurListe = new Werkzeugknopf(QStringLiteral("chevron.left"), QStringLiteral("Anfragen"), offen);
    zurListe->setObjectName(QStringLiteral("zurListe"));
    // Only the model is told; the page changes when geoeffnetGeaendert reaches zeigen.
    connect(zurListe, &QToolButton::clicked, this, [this] { m_modell.schliessen(); });
    offenSpalte->addWidget(zurListe, 0, Qt::AlignLeft);
    m_offenSeite = offen;
    m_seiten->addWidget(offen);
    spalte->addWidget(m_seiten);
    connect(&m_modell, &AnfragenListeModell::geoeffnetGeaendert, this, &AnfragenEingebettet::zeigen);
    zeigen();
}

void AnfragenEingebettet::zeigen() {
    const auto& id = m_modell.geoeffnet();
    if (m_offen && (!id || m_offen->modell().id() != *id)) {
        // A deletion's geschlossen leads through schliessen towards this point, so the detail may
        // be retired while its own signal is still running; a plain delete here would take the
        // emitter away.
        ausmustern(m_offen);
        m_offen = nullptr;
    }
    if (id && !m_offen && m_detailBauen) {
        m_offen = m_detailBauen(*id, m_offenSeite);
        m_offenSeite->layout()->addWidget(m_offen);
        // A deletion here goes back to the list.
        connect(m_offen, &AnfrageDetail::geschlossen, this, [this] { m_modell.schliessen(); });
    }
    // Index 0 is the list and 1 the opened page, in the order the constructor added them. The id
    // decides, not m_offen.
    m_seiten->setCurrentIndex(id ? 1 : 0);
}

void AnfragenEingebettet::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_modell.ersteLaden();
}
