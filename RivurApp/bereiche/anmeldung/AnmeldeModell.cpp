#include "bereiche/anmeldung/AnmeldeModell.h"

#include "bereiche/anmeldung/PasswortVergessenModell.h"
#include "teile/WiderrufModell.h"
#include "kern/RivurFehler.h"
#include "zustand/AppZustand.h"

#include <QPointer>

AnmeldeModell::AnmeldeModell(AppZustand& zustand, QObject* eltern)
    : QObject(eltern),
      m_zustand(zustand),
      m_rechtlichesOffen(zustand.einstellungen().text(QStringLiteral("RivurRechtliches")).has_value()) {}

void AnmeldeModell::setzeEmail(const QString& wert) {
    if (m_email == wert) return;
    m_email = wert;
    emit geaendert();
}

void AnmeldeModell::setzePasswort(const QString& wert) {
    if (m_passwort == wert) return;
    m_passwort = wert;
    emit geaendert();
}

void AnmeldeModell::setzeRechtlichesOffen(bool wert) {
    if (m_rechtlichesOffen == wert) return;
    m_rechtlichesOffen = wert;
    emit geaendert();
}

void AnmeldeModell::setzeKnopf(const Knopfzustand& wert) {
    if (m_knopf == wert) return;
    m_knopf = wert;
    emit geaendert();
}

void AnmeldeModell::setzeMeldung(const std::optional<QString>& wert) {
    if (m_meldung == wert) return;
    m_meldung = wert;
    emit geaendert();
}

Uhr& AnmeldeModell::uhr() const { return m_zustand.uhr(); }

PasswortVergessenModell* AnmeldeModell::passwortVergessen() const {
    return new PasswortVergessenModell(m_zustand, m_email);
}

RechtlichesQuellen AnmeldeModell::rechtliches() const {
    AppZustand* z = &m_zustand;
    const Katalog& katalog = Katalog::standard();
    return {[z, &katalog] {
                return new WiderrufModell(z->dienste().widerruf, katalog, z->umgebung().supportAdresse(),
                                          z->aufgaben());
            },
            Rechtstexte::startZiel(z->einstellungen(), katalog), z->umgebung().seitenHost, &z->uhr()};
}

void AnmeldeModell::anmelden() {
    if (m_knopf.fall() == Knopfzustand::Fall::arbeitet || m_knopf.fall() == Knopfzustand::Fall::fertig) return;
    emit fokusAbgeben();
    setzeMeldung(std::nullopt);
    setzeKnopf(Knopfzustand::arbeitet(QStringLiteral("Wird angemeldet")));
    AppZustand* zustand = &m_zustand;
    m_zustand.aufgaben().starten([selbst = QPointer<AnmeldeModell>(this), zustand, email = m_email,
                                  passwort = m_passwort](Abbruch ab) -> QCoro::Task<void> {
        std::optional<RivurFehler> fehler;
        try {
            Sitzungsstand stand = co_await zustand->sitzung().anmeldung().anmelden(email, passwort, ab);
            if (selbst) selbst->setzeKnopf(Knopfzustand::bereit());
            zustand->sitzung().setzeStand(std::move(stand));
            co_return;
        } catch (...) {
            fehler = RivurFehler::aus(std::current_exception());
        }
        if (!selbst) co_return;
        selbst->setzeKnopf(Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
        selbst->setzeMeldung(fehler->meldung());
    });
}
