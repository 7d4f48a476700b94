#include "fenster/WurzelModell.h"

#include "zustand/AppZustand.h"

#include <QPointer>

WurzelModell::WurzelModell(AppZustand& zustand, QObject* eltern) : QObject(eltern), m_zustand(zustand) {
    connect(&m_zustand.sitzung(), &AppSitzung::standGeaendert, this, &WurzelModell::sitzungGeaendert);
    connect(&m_zustand.navigation(), &Navigation::linkFehlerGeaendert, this, &WurzelModell::linkFehlerGeaendert);
    connect(&m_zustand.spruenge(), &Spruenge::objektFensterGewuenscht, this, &WurzelModell::objektFensterGewuenscht);
}

const std::optional<Sitzungsstand>& WurzelModell::stand() const { return m_zustand.sitzung().stand(); }

bool WurzelModell::angemeldet() const {
    const auto& s = stand();
    return s && s->art() == Sitzungsstand::Art::angemeldet;
}

const std::optional<QString>& WurzelModell::linkFehler() const { return m_zustand.navigation().linkFehler(); }

void WurzelModell::starten() {
    if (m_gestartet) return;
    m_gestartet = true;
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.sitzungStarten(ab); });
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.netzBeobachten(ab); });
}

void WurzelModell::aktivieren() { m_zustand.aktivieren(); }

void WurzelModell::linkFehlerGelesen() { m_zustand.navigation().setzeLinkFehler(std::nullopt); }

void WurzelModell::sitzungGeaendert() {
    // The screen of the new state first, then what follows the change.
    emit standGeaendert();
    m_zustand.spruenge().linkZustellen();
    m_zustand.uploadsStarten();
    m_zustand.importe().fortsetzen();
    m_zustand.uebergabe().eingangAbholen();
    if (auto* push = m_zustand.push()) {
        m_aufgaben.starten([push = QPointer<PushAnschluss>(push),
                            stand = m_zustand.sitzung().stand()](Abbruch ab) -> QCoro::Task<void> {
            if (push) co_await push->sitzungGeaendert(stand, ab);
        });
    }
}
