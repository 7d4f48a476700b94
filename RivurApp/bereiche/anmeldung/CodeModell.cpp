#include "bereiche/anmeldung/CodeModell.h"

#include "kern/Eingabe.h"
#include "kern/RivurFehler.h"
#include "zustand/AppZustand.h"

#include <QPointer>

CodeModell::CodeModell(AppZustand& zustand, QString faktorID, std::optional<QString> email, QObject* eltern)
    : QObject(eltern), m_zustand(zustand), m_faktorID(std::move(faktorID)), m_email(std::move(email)) {}

void CodeModell::setzeCode(const QString& neu) {
    if (neu == m_code) return;
    const QString gefiltert = Eingabe::code(neu);
    if (gefiltert != m_code) {
        m_code = gefiltert;
        emit geaendert();
    }
    if (gefiltert.toUcs4().size() == 6) pruefen(gefiltert);
}

void CodeModell::pruefen(const QString& code) {
    if (m_pruefe) return;
    m_pruefe = true;
    m_meldung.reset();
    emit geaendert();
    AppZustand* zustand = &m_zustand;
    const quint64 generation = m_zustand.sitzungsGeneration();
    // The scope's own token fires only when the state goes; the check's own one also with the
    // other-account action.
    const Abbruch bereich = m_zustand.aufgaben().abbruch();
    const Abbruch eigen = m_pruefStopp.abbruch();
    m_zustand.aufgaben().starten(
        eigen,
        [selbst = QPointer<CodeModell>(this), zustand, generation, bereich, eigen, code,
         faktor = m_faktorID](Abbruch ab) -> QCoro::Task<void> {
            std::optional<RivurFehler> fehler;
            std::optional<Sitzungsstand> stand;
            bool abgebrochen = false;
            try {
                stand = co_await zustand->sitzung().anmeldung().codePruefen(code, faktor, ab);
            } catch (const Abgebrochen&) {
                abgebrochen = true;
            } catch (...) {
                fehler = RivurFehler::aus(std::current_exception());
            }
            if (abgebrochen && (bereich.abgebrochen() || !eigen.abgebrochen())) throw Abgebrochen{};
            if (abgebrochen || zustand->sitzungsGeneration() != generation) {
                // Signed out meanwhile: a session this late answer stored must not survive, unless
                // someone has signed in anew since. A check ended by its token may have stored the
                // session before it ended.
                const auto& jetzt = zustand->sitzung().stand();
                if ((stand || abgebrochen) && !(jetzt && jetzt->art() == Sitzungsstand::Art::angemeldet))
                    co_await zustand->sitzung().anmeldung().abmelden(Abbruch::nie());
                co_return;
            }
            if (stand) {
                if (selbst) {
                    selbst->m_pruefe = false;
                    emit selbst->geaendert();
                }
                zustand->sitzung().setzeStand(std::move(stand));
                co_return;
            }
            if (!selbst) co_return;
            selbst->m_pruefe = false;
            selbst->m_meldung = fehler->meldung();
            ++selbst->m_fehlerZaehler;
            selbst->m_code.clear();
            emit selbst->geaendert();
        });
}

void CodeModell::anderesKonto() {
    m_pruefStopp.abbrechen();
    m_pruefStopp = AbbruchQuelle{};
    AppZustand* zustand = &m_zustand;
    m_zustand.aufgaben().starten([zustand](Abbruch ab) -> QCoro::Task<void> { co_await zustand->abmelden(ab); });
}
