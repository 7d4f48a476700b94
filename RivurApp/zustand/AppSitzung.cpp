/*
 * Keeps the session state and guards it against late answers. A sign-in step notes the generation,
 * awaits the data source and hands the answer to `annehmen`, which stores it only while that
 * generation is still current. Resets and sign-outs advance the generation, so an answer still
 * under way is dropped without being cancelled.
 */
#include "zustand/AppSitzung.h"

#include "kern/RivurFehler.h"
#include "kern/WennAnders.h"

AppSitzung::AppSitzung(AnmeldeDaten& anmeldung, LinkDaten* links, Einstellungen& einstellungen,
                       std::optional<Nutzer> demoNutzer, QObject* eltern)
    : QObject(eltern),
      m_anmeldung(anmeldung),
      m_links(links),
      m_einstellungen(einstellungen),
      m_demoNutzer(std::move(demoNutzer)) {}

void AppSitzung::setzeStand(std::optional<Sitzungsstand> wert) {
    setzeWennAnders(m_stand, std::move(wert), this, &AppSitzung::standGeaendert);
}

std::optional<QUuid> AppSitzung::nutzerID() const {
    if (m_stand && m_stand->art() == Sitzungsstand::Art::angemeldet && m_stand->nutzer()) return m_stand->nutzer()->id;
    return std::nullopt;
}

QString AppSitzung::kontoInitiale() const {
    if (m_stand && m_stand->art() == Sitzungsstand::Art::angemeldet && m_stand->nutzer()) {
        const QString email = m_stand->nutzer()->email.value_or(QString());
        if (!email.isEmpty()) {
            // One grapheme: a surrogate pair or a letter with combining marks stays whole.
            int laenge = email.at(0).isHighSurrogate() && email.size() > 1 ? 2 : 1;
            while (laenge < email.size() && email.at(laenge).isMark()) ++laenge;
            return email.left(laenge).toUpper();
        }
    }
    return QStringLiteral("K");
}

// Steps started in the same generation do not exclude each other: if two sign-ins overlap, both
// answers are stored and the later one stays.
bool AppSitzung::annehmen(quint64 seit, Sitzungsstand stand) {
    if (seit != m_generation) return false;
    setzeStand(std::move(stand));
    return true;
}

QCoro::Task<void> AppSitzung::starten(Abbruch abbruch) {
    // A missing setting counts as false, and the stored session is then loaded even with a demo
    // user.
    if (m_demoNutzer && m_einstellungen.wahr(QStringLiteral("RivurDemoAngemeldet")).value_or(false)) {
        setzeStand(Sitzungsstand::angemeldet(*m_demoNutzer));
        co_return;
    }
    const quint64 seit = m_generation;
    Sitzungsstand stand = co_await m_anmeldung.sitzungLaden(abbruch);
    annehmen(seit, std::move(stand));
}

QCoro::Task<void> AppSitzung::anmelden(QString email, QString passwort, Abbruch abbruch) {
    const quint64 seit = m_generation;
    Sitzungsstand stand = co_await m_anmeldung.anmelden(std::move(email), std::move(passwort), abbruch);
    annehmen(seit, std::move(stand));
}

QCoro::Task<void> AppSitzung::codePruefen(QString code, Abbruch abbruch) {
    // Only a state waiting for the second factor carries the factor id needed below; in any other
    // state the code is ignored without an error.
    if (!m_stand || m_stand->art() != Sitzungsstand::Art::zweiterFaktor) co_return;
    const quint64 seit = m_generation;
    Sitzungsstand stand = co_await m_anmeldung.codePruefen(std::move(code), m_stand->faktorID(), abbruch);
    annehmen(seit, std::move(stand));
}

void AppSitzung::anderesKonto() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await abmelden(ab); });
}

QCoro::Task<Sitzungsstand> AppSitzung::ausLink(QUrl adresse, Abbruch abbruch) {
    if (!m_links) throw RivurFehler::unbekannt(QStringLiteral("Keine Links auf dieser Seite"));
    Sitzungsstand stand = co_await m_links->sitzungAusLink(std::move(adresse), std::move(abbruch));
    co_return stand;
}

void AppSitzung::zuruecksetzen() {
    ++m_generation;
    emit zuruecksetzenBeginnt();
}

QCoro::Task<void> AppSitzung::abmelden(Abbruch abbruch) {
    // A sign-in step that answers while the data source signs out is dropped as well.
    ++m_generation;
    emit abmeldenBeginnt();
    try {
        co_await m_anmeldung.abmelden(abbruch);
    } catch (const Abgebrochen&) {
        // A cancelled sign-out leaves `stand` as it was, but the generation has already advanced,
        // so earlier sign-in steps stay dropped.
        throw;
    } catch (...) {
        // Signing out always ends signed out locally.
    }
    // Advances the generation a second time: from 5, the sign-out began with 6 and this makes it
    // 7, so a sign-in started during the wait (in 6) is dropped too.
    zuruecksetzen();
    emit abmeldenEndet();
    // Comes last so that `nutzerID()` still gives the old user to slots called directly by the
    // signals above.
    setzeStand(Sitzungsstand::abgemeldet());
}
