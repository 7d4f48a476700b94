/*
 * Decides which calendar tip is due and shows it as a card. Changes in the tip service, a screen
 * appearance or a new drag state lead to neuBerechnen(), which filters the service's answer; the
 * widget then rebuilds its card on aktuellGeaendert. Clicks on the card travel back through the
 * model to the service.
 */
#include "bereiche/termine/KalenderTipps.h"

#include "ansicht/RivurTippStil.h"
#include "zustand/Navigation.h"
#include "kern/WennAnders.h"

#include <QHBoxLayout>
#include <QResizeEvent>

KalenderTippsModell::KalenderTippsModell(TippDienst& tipps, Navigation& navigation,
                                         std::function<bool()> kalenderFuerMich, QObject* eltern)
    : QObject(eltern), m_tipps(tipps), m_navigation(navigation), m_kalenderFuerMich(std::move(kalenderFuerMich)) {
    connect(&m_tipps, &TippDienst::geaendert, this, &KalenderTippsModell::neuBerechnen);
}

void KalenderTippsModell::erscheinen(bool mitTerminen) {
    // The events are recorded before the recomputation, so that it can take them into account.
    m_tipps.erfassen(QStringLiteral("kalender-geoeffnet"));
    if (mitTerminen) m_tipps.erfassen(QStringLiteral("kalender-mit-terminen"));
    neuBerechnen();
}

void KalenderTippsModell::setzeZiehenMoeglich(bool moeglich) {
    if (moeglich == m_ziehenMoeglich) return;
    m_ziehenMoeglich = moeglich;
    neuBerechnen();
}

// A tip that is held back leaves the place empty; the next one does not move up. It is not
// reported as shown either, because the filters run before gezeigt().
void KalenderTippsModell::neuBerechnen() {
    std::optional<Tipp> neu = m_tipps.aktuell(gruppe());
    if (neu && neu->kennung == KalenderTipp{}.kennung && m_kalenderFuerMich && m_kalenderFuerMich()) neu.reset();
    if (neu && neu->kennung == TerminZiehenTipp{}.kennung && !m_ziehenMoeglich) neu.reset();
    if (neu) m_tipps.gezeigt(*neu);
    setzeWennAnders(m_aktuell, std::move(neu), this, &KalenderTippsModell::aktuellGeaendert);
}

void KalenderTippsModell::aktion(const QString& id) {
    // An action can arrive when no tip is current any more, and the optional must not be read
    // then.
    if (id != QStringLiteral("einrichten") || !m_aktuell) return;
    m_tipps.beenden(*m_aktuell, TippDienst::Grund::ausgefuehrt);
    m_navigation.oeffnen(Navigation::Blatt{Navigation::Blatt::Konto{}});
}

void KalenderTippsModell::schliessen() {
    if (m_aktuell) m_tipps.beenden(*m_aktuell, TippDienst::Grund::geschlossen);
}

KalenderTipps::KalenderTipps(KalenderTippsModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("kalenderTipps"));
    m_reihe = new QHBoxLayout(this);
    m_reihe->setContentsMargins(0, 0, 0, 0);
    connect(&m_modell, &KalenderTippsModell::aktuellGeaendert, this, &KalenderTipps::zeigen);
    zeigen();
}

void KalenderTipps::zeigen() {
    if (m_karte) {
        // The card's own signal may have led here, so it is deleted later, once its code has
        // returned. Hiding it takes it off the screen at once.
        m_karte->deleteLater();
        m_karte->hide();
        m_karte = nullptr;
    }
    const auto& tipp = m_modell.aktuell();
    setVisible(tipp.has_value());
    if (!tipp) return;
    m_karte = new RivurTippStil(*tipp, m_uhr, this);
    m_karte->setMaximumWidth(600);
    connect(m_karte, &RivurTippStil::aktion, &m_modell, &KalenderTippsModell::aktion);
    connect(m_karte, &RivurTippStil::geschlossen, &m_modell, &KalenderTippsModell::schliessen);
    while (m_reihe->count()) delete m_reihe->takeAt(0);
    m_reihe->setContentsMargins(20, 0, 20, 8);
    // The card has the only stretch factor and takes the width up to its maximum; what is left
    // goes to the two sides and centres it.
    m_reihe->addStretch(0);
    m_reihe->addWidget(m_karte, 1);
    m_reihe->addStretch(0);
}

void KalenderTipps::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int hoehe = m_reihe->hasHeightForWidth() ? m_reihe->heightForWidth(e->size().width()) : -1;
    // Setting a minimum height can cause another resize, and the comparison ends that round once
    // the height fits.
    if (hoehe > 0 && hoehe != minimumHeight()) setMinimumHeight(hoehe);
}
