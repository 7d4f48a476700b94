/*
 * Keeps both entries, the button's state and the message of a failed save, and derives validity
 * and hint from them on request. speichern moves the button to working and starts a task that ends
 * in either an error with a message or in success, a short pause and fertig. The task can outlive
 * the model, so it carries its own copy of the password and reaches the model through a handle it
 * checks after each wait.
 */
#include "bereiche/weblinks/PasswortSetzenModell.h"

#include "daten/LinkDaten.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

using namespace std::chrono_literals;

PasswortSetzenModell::PasswortSetzenModell(bool neu, LinkDaten& links, Uhr& uhr, AufgabenBereich& bereich,
                                           QObject* eltern)
    : QObject(eltern), m_neu(neu), m_links(links), m_uhr(uhr), m_aufgaben(bereich) {}

QString PasswortSetzenModell::titel() const {
    return m_neu ? QStringLiteral("Neues Passwort") : QStringLiteral("Passwort festlegen");
}

QString PasswortSetzenModell::satz() const {
    return m_neu ? QStringLiteral("Wähle ein neues Passwort für dein Konto.")
                 : QStringLiteral("Damit meldest du dich künftig mit E-Mail und Passwort an.");
}

bool PasswortSetzenModell::gueltig() const {
    // Two empty entries are equal but fail on length; seven characters typed twice fail as well,
    // eight pass.
    return Text::zeichenAnzahl(m_passwort) >= mindestens && m_wiederholt == m_passwort;
}

PasswortSetzenModell::Hinweis PasswortSetzenModell::hinweis() const {
    // The order is the priority: a failed save's message hides the other hints until the next save
    // starts. A mismatch counts once the second field has text, so "abcdefgh" with an empty
    // repetition still gives the neutral hint, and with "abc" the error.
    if (m_meldung) return {*m_meldung, true};
    if (!m_wiederholt.isEmpty() && m_wiederholt != m_passwort) return {ungleichText, true};
    return {mindestensText, false};
}

void PasswortSetzenModell::setzePasswort(const QString& wert) {
    setzeWennAnders(m_passwort, wert, this, &PasswortSetzenModell::geaendert);
}

void PasswortSetzenModell::setzeWiederholt(const QString& wert) {
    setzeWennAnders(m_wiederholt, wert, this, &PasswortSetzenModell::geaendert);
}

void PasswortSetzenModell::setzeKnopf(const Knopfzustand& wert) {
    setzeWennAnders(m_knopf, wert, this, &PasswortSetzenModell::geaendert);
}

void PasswortSetzenModell::speichern() {
    // A save under way or already done is not started again.
    if (!gueltig() || m_knopf.laeuft() || m_knopf.fall() == Knopfzustand::Fall::fertig) return;
    m_meldung.reset();
    // Assigned directly rather than through setzeKnopf, so that the cleared message and the
    // working button go out in one signal.
    m_knopf = Knopfzustand::arbeitet(QStringLiteral("Wird gespeichert"));
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aufgaben.starten(this,
                       [links = &m_links, uhr = &m_uhr, passwort = m_passwort](Empfaenger<PasswortSetzenModell> selbst,
                                                                               Abbruch ab) -> QCoro::Task<void> {
                           std::optional<RivurFehler> fehler;
                           if (const auto versuch = co_await versucht(links->passwortSetzen(passwort, ab)); !versuch)
                               fehler = versuch.fehler();
                           // The model may have gone during the save. The save itself is finished
                           // by then, and there is nobody left to tell.
                           if (!selbst.lebt()) co_return;
                           if (fehler) {
                               selbst->m_meldung = fehler->meldung();
                               selbst->m_knopf = Knopfzustand::fehler(QStringLiteral("Erneut versuchen"));
                               emit selbst->geaendert();
                               co_return;
                           }
                           selbst->setzeKnopf(Knopfzustand::fertig(QStringLiteral("Gespeichert")));
                           const bool ausgelaufen = co_await abkuerzbar(uhr->warten(1200ms, ab));
                           // The pause is another chance for the model to go, so it is checked
                           // again. The signal comes before the throw, because a shortened wait
                           // must still report the successful save, while the task itself ends as
                           // cancelled.
                           if (selbst.lebt()) emit selbst->fertig();
                           if (!ausgelaufen) throw Abgebrochen{};
                       });
}
