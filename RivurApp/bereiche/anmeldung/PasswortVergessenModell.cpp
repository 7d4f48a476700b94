/*
 * Holds the reset sheet's address, button state and message, and runs the request for the link as
 * a coroutine. senden starts the task, which reports back through the same private setters that
 * serve the rest of the class, each handing on geaendert. After each wait the task asks whether
 * the model still lives before it touches it.
 */
#include "bereiche/anmeldung/PasswortVergessenModell.h"

#include "kern/RivurFehler.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "zustand/AppSitzung.h"
#include "zustand/Umgebung.h"

using namespace std::chrono_literals;

PasswortVergessenModell::PasswortVergessenModell(AnmeldeTeile teile, QString email, QObject* eltern)
    : QObject(eltern), m_teile(std::move(teile)), m_email(std::move(email)) {}

void PasswortVergessenModell::setzeEmail(const QString& wert) {
    setzeWennAnders(m_email, wert, this, &PasswortVergessenModell::geaendert);
}

void PasswortVergessenModell::setzeKnopf(const Knopfzustand& wert) {
    setzeWennAnders(m_knopf, wert, this, &PasswortVergessenModell::geaendert);
}

void PasswortVergessenModell::setzeMeldung(const std::optional<QString>& wert) {
    setzeWennAnders(m_meldung, wert, this, &PasswortVergessenModell::geaendert);
}

void PasswortVergessenModell::senden() {
    // A second press while the request runs ends here, so two requests never overlap.
    if (m_knopf.laeuft()) return;
    setzeKnopf(Knopfzustand::arbeitet(QStringLiteral("Wird gesendet")));
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_teile.aufgaben.starten(
        this,
        [sitzung = &m_teile.sitzung, uhr = &m_teile.umgebung.uhr, email = m_email](
            Empfaenger<PasswortVergessenModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            // The address was copied when the task started, so typing meanwhile does not change
            // where the link goes. A failure arrives here as a value and leads to the retry state
            // below.
            const std::optional<RivurFehler> fehler =
                (co_await versucht(sitzung->anmeldung().passwortZuruecksetzen(email, ab))).fehlerWennGescheitert();
            if (!selbst.lebt()) co_return;
            if (fehler) {
                selbst->setzeKnopf(Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
                selbst->setzeMeldung(fehler->meldung());
                co_return;
            }
            selbst->setzeKnopf(Knopfzustand::fertig(QStringLiteral("Gesendet")));
            selbst->setzeMeldung(gesendet);
            const bool ausgelaufen = co_await abkuerzbar(uhr->warten(1600ms, ab));
            // Asked again because the sheet may have been closed during the 1.6 seconds.
            if (selbst.lebt()) emit selbst->schliessen();
            // Thrown after the signal, so that a shortened wait still closes the sheet and the
            // task nevertheless ends as cancelled.
            if (!ausgelaufen) throw Abgebrochen{};
        });
}
