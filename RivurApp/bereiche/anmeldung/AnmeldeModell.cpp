/*
 * Holds the values of the sign-in form and turns a submit into an asynchronous sign-in. The
 * setters hand `geaendert` to a shared helper, which is how the view learns of a change. A
 * successful answer goes to the session state, a failed one into this model's button state and
 * message.
 */
#include "bereiche/anmeldung/AnmeldeModell.h"

#include "bereiche/anmeldung/PasswortVergessenModell.h"
#include "kern/Versuch.h"
#include "teile/WiderrufModell.h"
#include "kern/RivurFehler.h"
#include "kern/WennAnders.h"
#include "zustand/AppSitzung.h"
#include "zustand/Umgebung.h"

// The flag's initializer reads `m_teile`, not the moved-from parameter, and so depends on
// `m_teile` being declared before it in the class.
AnmeldeModell::AnmeldeModell(AnmeldeTeile teile, QObject* eltern)
    : QObject(eltern),
      m_teile(std::move(teile)),
      m_rechtlichesOffen(m_teile.umgebung.einstellungen.text(QStringLiteral("RivurRechtliches")).has_value()) {}

void AnmeldeModell::setzeEmail(const QString& wert) { setzeWennAnders(m_email, wert, this, &AnmeldeModell::geaendert); }

void AnmeldeModell::setzePasswort(const QString& wert) {
    setzeWennAnders(m_passwort, wert, this, &AnmeldeModell::geaendert);
}

void AnmeldeModell::setzeRechtlichesOffen(bool wert) {
    setzeWennAnders(m_rechtlichesOffen, wert, this, &AnmeldeModell::geaendert);
}

void AnmeldeModell::setzeKnopf(const Knopfzustand& wert) {
    setzeWennAnders(m_knopf, wert, this, &AnmeldeModell::geaendert);
}

void AnmeldeModell::setzeMeldung(const std::optional<QString>& wert) {
    setzeWennAnders(m_meldung, wert, this, &AnmeldeModell::geaendert);
}

Uhr& AnmeldeModell::uhr() const { return m_teile.umgebung.uhr; }

// Created without a parent, so the caller must take ownership.
PasswortVergessenModell* AnmeldeModell::passwortVergessen() const {
    return new PasswortVergessenModell(m_teile, m_email);
}

RechtlichesQuellen AnmeldeModell::rechtliches() const {
    // The closure below gets its own copy of the parts instead of `this`, so it does not depend on
    // this model still existing when it is called.
    const AnmeldeTeile teile = m_teile;
    const Katalog& katalog = Katalog::standard();
    Umgebung& u = teile.umgebung;
    return {[teile, &katalog] {
                return new WiderrufModell(teile.umgebung.dienste.widerruf, katalog, teile.umgebung.supportAdresse(),
                                          teile.aufgaben);
            },
            Rechtstexte::startZiel(u.einstellungen, katalog), u.seitenHost, u.uhr};
}

void AnmeldeModell::anmelden() {
    // A failed state passes this check, which is what makes another try possible.
    if (m_knopf.fall() == Knopfzustand::Fall::arbeitet || m_knopf.fall() == Knopfzustand::Fall::fertig) return;
    emit fokusAbgeben();
    // Cleared before the new attempt, so a failure with the same sentence counts as a new message
    // and is shown afresh.
    setzeMeldung(std::nullopt);
    setzeKnopf(Knopfzustand::arbeitet(QStringLiteral("Wird angemeldet")));
    // The task captures this pointer and copies of both texts: it needs no member of the model,
    // and edits made meanwhile do not affect the running attempt.
    AppSitzung* sitzung = &m_teile.sitzung;
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_teile.aufgaben.starten(this,
                             [sitzung, email = m_email, passwort = m_passwort](Empfaenger<AnmeldeModell> selbst,
                                                                               Abbruch ab) -> QCoro::Task<void> {
                                 Versuch<Sitzungsstand> stand =
                                     co_await versucht(sitzung->anmeldung().anmelden(email, passwort, ab));
                                 if (stand) {
                                     // The button is reset before the session gets its new state;
                                     // after that the model is not touched again.
                                     if (selbst.lebt()) selbst->setzeKnopf(Knopfzustand::bereit());
                                     sitzung->setzeStand(std::move(stand.wert()));
                                     co_return;
                                 }
                                 if (!selbst.lebt()) co_return;
                                 selbst->setzeKnopf(Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
                                 selbst->setzeMeldung(stand.fehler().meldung());
                             });
}
