#include "fenster/Wurzel.h"

#include "design/Grund.h"
#include "fenster/AppRahmen.h"
#include "zustand/AppZustand.h"

#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {
QWidget* seite(QWidget* eltern, const QString& name, const QString& titel, QLabel** zusatz = nullptr) {
    auto* s = new QWidget(eltern);
    s->setObjectName(name);
    auto* l = new QVBoxLayout(s);
    auto* t = new QLabel(titel, s);
    t->setObjectName(name + QStringLiteral("Titel"));
    t->setTextFormat(Qt::PlainText);
    t->setAlignment(Qt::AlignCenter);
    l->addStretch();
    l->addWidget(t);
    if (zusatz) {
        *zusatz = new QLabel(s);
        (*zusatz)->setObjectName(name + QStringLiteral("Email"));
        (*zusatz)->setTextFormat(Qt::PlainText);
        (*zusatz)->setAlignment(Qt::AlignCenter);
        l->addWidget(*zusatz);
    }
    l->addStretch();
    return s;
}
}  // namespace

Wurzel::Wurzel(AppZustand& zustand, QWidget* eltern) : QStackedWidget(eltern), m_zustand(zustand) {
    setObjectName(QStringLiteral("wurzel"));
    m_start = new RivurGrund(false, this);
    m_start->setObjectName(QStringLiteral("startGrund"));
    m_code = seite(this, QStringLiteral("codeAnsicht"), QStringLiteral("Bestätigungscode"), &m_codeEmail);
    m_anmeldung = seite(this, QStringLiteral("anmeldeAnsicht"), QStringLiteral("Anmelden"));
    addWidget(m_start);
    addWidget(m_code);
    addWidget(m_anmeldung);
    connect(&m_zustand, &AppZustand::standGeaendert, this, [this] {
        standZeigen();
        m_zustand.linkZustellen();
    });
    connect(&m_zustand, &AppZustand::linkFehlerGeaendert, this, &Wurzel::linkFehlerZeigen);
    standZeigen();
}

void Wurzel::showEvent(QShowEvent* ereignis) {
    QStackedWidget::showEvent(ereignis);
    if (m_gestartet) return;
    m_gestartet = true;
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.sitzungStarten(ab); });
}

void Wurzel::standZeigen() {
    const auto& stand = m_zustand.stand();
    const bool angemeldet = stand && stand->art() == Sitzungsstand::Art::angemeldet;
    if (!angemeldet && m_rahmen) {
        // The frame and its work end when the session leaves angemeldet.
        removeWidget(m_rahmen);
        delete m_rahmen;
        m_rahmen = nullptr;
    }
    if (!stand) {
        setCurrentWidget(m_start);
    } else if (stand->art() == Sitzungsstand::Art::zweiterFaktor) {
        m_codeEmail->setText(stand->email().value_or(QString()));
        setCurrentWidget(m_code);
    } else if (stand->art() == Sitzungsstand::Art::abgemeldet) {
        setCurrentWidget(m_anmeldung);
    } else {
        if (!m_rahmen) {
            m_rahmen = new AppRahmen(m_zustand, this);
            addWidget(m_rahmen);
        }
        setCurrentWidget(m_rahmen);
    }
}

void Wurzel::linkFehlerZeigen() {
    const auto& text = m_zustand.linkFehler();
    if (!text) {
        if (m_linkFehler) m_linkFehler->close();
        return;
    }
    if (!m_linkFehler) {
        m_linkFehler = new QMessageBox(QMessageBox::Warning, QStringLiteral("Link"), QString(), QMessageBox::NoButton, this);
        m_linkFehler->setObjectName(QStringLiteral("linkFehler"));
        m_linkFehler->setTextFormat(Qt::PlainText);
        m_linkFehler->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
        connect(m_linkFehler, &QMessageBox::finished, this, [this] { m_zustand.setzeLinkFehler(std::nullopt); });
    }
    m_linkFehler->setText(*text);
    m_linkFehler->open();
}
