#include "fenster/Wurzel.h"

#include "design/Grund.h"
#include "fenster/AppRahmen.h"
#include "fenster/FensterFabrik.h"
#include "fenster/WurzelModell.h"
#include "modell/Dialoge.h"

#include <QDialog>

Wurzel::Wurzel(FensterFabrik& fabrik, QWidget* eltern)
    : QStackedWidget(eltern), m_fabrik(fabrik), m_modell(fabrik.wurzelModell(this)) {
    setObjectName(QStringLiteral("wurzel"));
    m_start = new RivurGrund(false, this);
    m_start->setObjectName(QStringLiteral("startGrund"));
    addWidget(m_start);
    connect(m_modell, &WurzelModell::standGeaendert, this, &Wurzel::standZeigen);
    connect(m_modell, &WurzelModell::linkFehlerGeaendert, this, &Wurzel::linkFehlerZeigen);
    connect(m_modell, &WurzelModell::linkFrageGeaendert, this, &Wurzel::linkFrageZeigen);
    fabrik.linkBlatt(this);
    standZeigen();
}

void Wurzel::showEvent(QShowEvent* ereignis) {
    QStackedWidget::showEvent(ereignis);
    m_modell->starten();
}

void Wurzel::standZeigen() {
    const auto& stand = m_modell->stand();
    const bool angemeldet = m_modell->angemeldet();
    if (!angemeldet && m_rahmen) {
        // The frame and its work end when the session leaves angemeldet.
        removeWidget(m_rahmen);
        delete m_rahmen;
        m_rahmen = nullptr;
    }
    const bool anmeldeStand =
        stand && (stand->art() == Sitzungsstand::Art::zweiterFaktor || stand->art() == Sitzungsstand::Art::abgemeldet);
    if (!anmeldeStand) {
        anmeldeSeite(nullptr);
        m_anmeldeStand.reset();
    }
    if (!stand) {
        setCurrentWidget(m_start);
    } else if (anmeldeStand) {
        if (m_anmeldeStand != stand) {
            m_anmeldeStand = stand;
            anmeldeSeite(stand->art() == Sitzungsstand::Art::zweiterFaktor ? m_fabrik.code(*stand, this)
                                                                           : m_fabrik.anmeldung(this));
        }
        setCurrentWidget(m_anmeldeSeite);
    } else {
        if (!m_rahmen) {
            m_rahmen = new AppRahmen(m_fabrik, this);
            // At its final size before it shows: the frame, built while the window shows, is
            // then laid out once and not first at a default size.
            m_rahmen->setGeometry(contentsRect());
            addWidget(m_rahmen);
        }
        setCurrentWidget(m_rahmen);
    }
}

void Wurzel::anmeldeSeite(QWidget* neu) {
    if (m_anmeldeSeite) {
        removeWidget(m_anmeldeSeite);
        m_anmeldeSeite->deleteLater();
    }
    m_anmeldeSeite = neu;
    if (neu) addWidget(neu);
}

void Wurzel::linkFehlerZeigen() {
    // A new text replaces the alert on screen; the old one's answer clears nothing.
    const int frage = ++m_linkFrage;
    if (m_linkFehler) m_linkFehler->reject();
    const auto& text = m_modell->linkFehler();
    if (!text) return;
    Dialoge::Frage f{QStringLiteral("linkFehler"),
                     QStringLiteral("Link"),
                     *text,
                     {{QStringLiteral("ok"), QStringLiteral("OK"), Dialoge::Knopf::Rolle::abbrechen}}};
    f.art = Dialoge::Frage::Art::warnung;
    m_linkFehler = Dialoge::fragen(this, f, [this, frage](const QString&) {
        if (frage == m_linkFrage) m_modell->linkFehlerGelesen();
    });
}

void Wurzel::linkFrageZeigen() {
    // A new question replaces the one on screen; the answer of one that went does nothing.
    if (m_linkFrageBlatt && m_linkFrageBlatt->isVisible()) m_linkFrageBlatt->reject();
    const auto frage = m_modell->linkFrage();
    const auto nummer = m_modell->linkFrageNummer();
    if (!frage || !nummer) return;
    m_linkFrageBlatt = Dialoge::fragen(this, *frage, [this, nummer = *nummer](const QString& antwort) {
        m_modell->linkFrageBeantwortet(nummer, antwort);
    });
}
