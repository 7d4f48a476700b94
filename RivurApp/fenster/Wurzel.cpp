#include "fenster/Wurzel.h"

#include "bereiche/anmeldung/AnmeldeAnsicht.h"
#include "bereiche/anmeldung/AnmeldeModell.h"
#include "bereiche/anmeldung/CodeAnsicht.h"
#include "bereiche/anmeldung/CodeModell.h"
#include "bereiche/weblinks/LinkBlattFabrik.h"
#include "design/Grund.h"
#include "fenster/AppRahmen.h"
#include "push/PushDienst.h"
#include "zustand/AppZustand.h"

#include <QMessageBox>
#include <QPointer>

Wurzel::Wurzel(AppZustand& zustand, QWidget* eltern) : QStackedWidget(eltern), m_zustand(zustand) {
    setObjectName(QStringLiteral("wurzel"));
    m_start = new RivurGrund(false, this);
    m_start->setObjectName(QStringLiteral("startGrund"));
    addWidget(m_start);
    connect(&m_zustand.sitzung(), &AppSitzung::standGeaendert, this, [this] {
        standZeigen();
        m_zustand.linkZustellen();
        m_zustand.uploadsStarten();
        if (auto* push = m_zustand.push()) {
            m_aufgaben.starten([this, push = QPointer<PushDienst>(push),
                                stand = m_zustand.sitzung().stand()](Abbruch) -> QCoro::Task<void> {
                if (push) co_await push->sitzungGeaendert(stand, m_zustand);
            });
        }
    });
    connect(&m_zustand.navigation(), &Navigation::linkFehlerGeaendert, this, &Wurzel::linkFehlerZeigen);
    // The web-link sheet hangs here, so that it stands over every session state.
    linkBlattBauen(m_zustand, this);
    standZeigen();
}

void Wurzel::showEvent(QShowEvent* ereignis) {
    QStackedWidget::showEvent(ereignis);
    if (m_gestartet) return;
    m_gestartet = true;
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.sitzungStarten(ab); });
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.netzBeobachten(ab); });
}

void Wurzel::standZeigen() {
    const auto& stand = m_zustand.sitzung().stand();
    const bool angemeldet = stand && stand->art() == Sitzungsstand::Art::angemeldet;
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
            if (stand->art() == Sitzungsstand::Art::zweiterFaktor)
                anmeldeSeite(new CodeAnsicht(new CodeModell(m_zustand, stand->faktorID(), stand->email()),
                                             &m_zustand.uhr(), this));
            else
                anmeldeSeite(new AnmeldeAnsicht(new AnmeldeModell(m_zustand), this));
        }
        setCurrentWidget(m_anmeldeSeite);
    } else {
        if (!m_rahmen) {
            m_rahmen = new AppRahmen(m_zustand, this);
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
    const auto& text = m_zustand.navigation().linkFehler();
    if (!text) {
        if (m_linkFehler) m_linkFehler->close();
        return;
    }
    if (!m_linkFehler) {
        m_linkFehler =
            new QMessageBox(QMessageBox::Warning, QStringLiteral("Link"), QString(), QMessageBox::NoButton, this);
        m_linkFehler->setObjectName(QStringLiteral("linkFehler"));
        m_linkFehler->setTextFormat(Qt::PlainText);
        m_linkFehler->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
        connect(m_linkFehler, &QMessageBox::finished, this,
                [this] { m_zustand.navigation().setzeLinkFehler(std::nullopt); });
    }
    m_linkFehler->setText(*text);
    m_linkFehler->open();
}
