#include "bereiche/anmeldung/CodeModell.h"

#include "kern/Eingabe.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"
#include "zustand/AppSitzung.h"

CodeModell::CodeModell(AnmeldeTeile teile, QString faktorID, std::optional<QString> email, QObject* eltern)
    : QObject(eltern), m_teile(std::move(teile)), m_faktorID(std::move(faktorID)), m_email(std::move(email)) {}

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
    AppSitzung* sitzung = &m_teile.sitzung;
    const quint64 generation = sitzung->generation();
    // The scope's own token fires only when the state goes; the check's own one also with the
    // other-account action.
    const Abbruch bereich = m_teile.aufgaben.abbruch();
    const Abbruch eigen = m_pruefStopp.abbruch();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_teile.aufgaben.starten(
        eigen,
        [selbst = Empfaenger<CodeModell>(this), sitzung, generation, bereich, eigen, code,
         faktor = m_faktorID](Abbruch ab) -> QCoro::Task<void> {
            std::optional<RivurFehler> fehler;
            std::optional<Sitzungsstand> stand;
            bool abgebrochen = false;
            try {
                Versuch<Sitzungsstand> v = co_await versucht(sitzung->anmeldung().codePruefen(code, faktor, ab));
                if (v)
                    stand = std::move(v.wert());
                else
                    fehler = v.fehler();
            } catch (const Abgebrochen&) {
                // Not a task's failure: the check's end, taken so a session it stored is undone.
                abgebrochen = true;
            }
            if (abgebrochen && (bereich.abgebrochen() || !eigen.abgebrochen())) throw Abgebrochen{};
            if (abgebrochen || sitzung->generation() != generation) {
                // Signed out meanwhile: a session this late answer stored must not survive, unless
                // someone has signed in anew since. A check ended by its token may have stored the
                // session before it ended. Only the state's end cuts the sign-out short.
                const auto& jetzt = sitzung->stand();
                if ((stand || abgebrochen) && !(jetzt && jetzt->art() == Sitzungsstand::Art::angemeldet))
                    co_await sitzung->anmeldung().abmelden(bereich);
                co_return;
            }
            if (stand) {
                if (selbst.lebt()) {
                    selbst->m_pruefe = false;
                    emit selbst->geaendert();
                }
                sitzung->setzeStand(std::move(stand));
                co_return;
            }
            if (!selbst.lebt()) co_return;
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
    m_teile.aufgaben.starten(
        [abmelden = m_teile.abmelden](Abbruch ab) -> QCoro::Task<void> { co_await abmelden(std::move(ab)); });
}
