#include "fenster/Wurzel.h"

#include "design/Grund.h"
#include "fenster/AppRahmen.h"
#include "push/PushDienst.h"
#include "zustand/AppZustand.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>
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
    anmeldeFormular();
    addWidget(m_start);
    addWidget(m_code);
    addWidget(m_anmeldung);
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

void Wurzel::anmeldeFormular() {
    auto* layout = static_cast<QVBoxLayout*>(m_anmeldung->layout());
    auto* email = new QLineEdit(m_anmeldung);
    email->setObjectName(QStringLiteral("anmeldungEmail"));
    email->setPlaceholderText(QStringLiteral("E-Mail"));
    auto* passwort = new QLineEdit(m_anmeldung);
    passwort->setObjectName(QStringLiteral("anmeldungPasswort"));
    passwort->setPlaceholderText(QStringLiteral("Passwort"));
    passwort->setEchoMode(QLineEdit::Password);
    auto* knopf = new QPushButton(QStringLiteral("Anmelden"), m_anmeldung);
    knopf->setObjectName(QStringLiteral("anmeldungKnopf"));
    auto* fehler = new QLabel(m_anmeldung);
    fehler->setObjectName(QStringLiteral("anmeldungFehler"));
    fehler->setTextFormat(Qt::PlainText);
    fehler->setWordWrap(true);
    const int vorEnde = layout->count() - 1;
    layout->insertWidget(vorEnde, email);
    layout->insertWidget(vorEnde + 1, passwort);
    layout->insertWidget(vorEnde + 2, knopf);
    layout->insertWidget(vorEnde + 3, fehler);
    m_aufgaben.setzeFehlerHandler([fehler](std::exception_ptr f) { fehler->setText(RivurFehler::aus(f).meldung()); });
    auto anmelden = [this, email, passwort, knopf, fehler] {
        fehler->clear();
        knopf->setEnabled(false);
        m_aufgaben.starten([this, email, passwort, knopf](Abbruch ab) -> QCoro::Task<void> {
            const QString e = email->text();
            const QString p = passwort->text();
            try {
                co_await m_zustand.sitzung().anmelden(e, p, ab);
                knopf->setEnabled(true);
                // The typed input stays until the sign-in went through.
                passwort->clear();
            } catch (const Abgebrochen&) {
                throw;
            } catch (...) {
                knopf->setEnabled(true);
                throw;
            }
        });
    };
    connect(knopf, &QPushButton::clicked, this, anmelden);
    connect(passwort, &QLineEdit::returnPressed, this, anmelden);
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
