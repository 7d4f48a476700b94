/*
 * Holds the state of one factor's setup and runs its check and removal as tasks that may outlive
 * the model. Model and tasks share a `Lauf`: the check records there whether it is running and
 * whether it confirmed, and the clean-up records that the sheet has gone. Whichever of the two
 * ends last starts the removal.
 */
#include "bereiche/konto/ZweiFaktorModell.h"

#include "daten/KontoEinstellungenDaten.h"
#include "katalog/Katalog.h"
#include "kern/Eingabe.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"

using namespace std::chrono_literals;

ZweiFaktorModell::ZweiFaktorModell(Teile teile, QObject* eltern) : QObject(eltern), m_teile(std::move(teile)) {}

QString ZweiFaktorModell::text(const QString& schluessel) const {
    if (!m_teile.katalog.konto) return schluessel;
    return m_teile.katalog.konto->sicherheitText(schluessel);
}

std::optional<QString> ZweiFaktorModell::oeffenbareAdresse() const {
    // Checked on the raw text: QUrl lower-cases a scheme before anyone could compare it.
    const QString& roh = m_teile.einrichtung.adresse;
    if (!roh.startsWith(QStringLiteral("otpauth://"))) return std::nullopt;
    // No query set and a query answering no are treated alike: the address is not offered.
    if (!m_teile.otpauthProgramm || !m_teile.otpauthProgramm()) return std::nullopt;
    return roh;
}

bool ZweiFaktorModell::bestaetigt() const { return m_lauf->bestaetigt; }

void ZweiFaktorModell::setzeCode(const QString& eingabe) {
    const QString neu = Eingabe::code(eingabe);
    // The comparison with `eingabe` matters: with "12" held and "12a" typed the code stays "12",
    // yet the signal must go out so the field drops the letter.
    if (neu == m_code && neu == eingabe) return;
    m_code = neu;
    emit geaendert();
}

void ZweiFaktorModell::kopiertMerken() {
    m_kopiert = true;
    emit geaendert();
}

// Static and given all it needs, because the check may call it after the model is gone. `entfernt`
// is set before the task starts, so a second call sends nothing.
void ZweiFaktorModell::entfernen(const std::shared_ptr<Lauf>& lauf, KontoEinstellungenDaten* konto, QString faktorID,
                                 AufgabenBereich& aktionen) {
    if (lauf->entfernt || lauf->bestaetigt) return;
    lauf->entfernt = true;
    aktionen.starten([konto, faktorID](Abbruch ab) -> QCoro::Task<void> {
        // A factor left over is removed by the next setup start.
        (void)co_await versucht(konto->faktorEntfernen(faktorID, ab));
    });
}

void ZweiFaktorModell::bestaetigen() {
    if (!kannBestaetigen()) return;
    m_meldung.reset();
    // Leaving `bereit` makes `kannBestaetigen` false, which blocks a second check while this one
    // runs.
    m_knopf = Knopf::arbeitet;
    m_lauf->prueft = true;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    auto lauf = m_lauf;
    KontoEinstellungenDaten* konto = &m_teile.konto;
    AufgabenBereich* aktionen = &m_teile.aktionen;
    Uhr* uhr = &m_teile.uhr;
    const QString faktorID = m_teile.einrichtung.faktorID;
    const QString code = m_code;
    auto fertig = m_teile.fertig;
    m_teile.aktionen.starten(
        this,
        [lauf, konto, aktionen, uhr, faktorID, code, fertig](Empfaenger<ZweiFaktorModell> selbst,
                                                             Abbruch ab) -> QCoro::Task<void> {
            std::optional<QString> meldung;
            try {
                if (const auto versuch = co_await versucht(konto->faktorBestaetigen(faktorID, code, ab)); !versuch)
                    meldung = versuch.fehler().meldung();
            } catch (const Abgebrochen&) {
                // Not a task's failure: the check's end, after which the sheet may remove the factor.
                lauf->prueft = false;
                throw;
            }
            lauf->prueft = false;
            // Must be set before the removal below, which returns early for a confirmed factor.
            if (!meldung) lauf->bestaetigt = true;
            // The sheet went while this check ran: an unconfirmed factor goes now.
            if (lauf->weg) entfernen(lauf, konto, faktorID, *aktionen);
            if (meldung) {
                if (!selbst.lebt()) co_return;
                selbst->m_knopf = Knopf::bereit;
                // The emptied code also deactivates the confirm button until six digits are
                // entered again.
                selbst->m_code.clear();
                selbst->m_meldung = meldung;
                ++selbst->m_fehlerZaehler;
                emit selbst->geaendert();
                co_return;
            }
            if (selbst.lebt()) {
                selbst->m_knopf = Knopf::fertig;
                emit selbst->geaendert();
            }
            // Runs even when the model is gone, since the factor is confirmed regardless of the
            // sheet.
            if (fertig) fertig();
            co_await abkuerzbar(uhr->warten(900ms, ab));
            if (selbst.lebt()) emit selbst->schliessen();
        });
}

// With a check still running this just leaves the mark, and the task decides once it has the
// result. Otherwise the removal starts here, and does nothing for a confirmed factor.
void ZweiFaktorModell::aufraeumen() {
    m_lauf->weg = true;
    if (m_lauf->prueft) return;
    entfernen(m_lauf, &m_teile.konto, m_teile.einrichtung.faktorID, m_teile.aktionen);
}
