/*
 * Holds what the user entered and takes it through checking and submission. The setters pass
 * through feldGeaendert(); senden() either refuses with field messages and a focus request, or
 * starts a task that ends in a receipt or a general message. m_knopf doubles as the lock against a
 * second submission. Changes are announced by geaendert() after the members are set, so listeners
 * read a consistent state.
 */
#include "teile/WiderrufModell.h"

#include "daten/WiderrufDaten.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"

WiderrufModell::WiderrufModell(WiderrufDaten& daten, const Katalog& katalog, QString supportAdresse,
                               AufgabenBereich& bereich, QObject* eltern)
    : QObject(eltern), m_daten(daten), m_katalog(katalog), m_support(std::move(supportAdresse)), m_aufgaben(bereich) {}

std::optional<QString> WiderrufModell::fehlerFuer(WiderrufFeld feld) const {
    const auto it = m_fehler.constFind(feld);
    if (it == m_fehler.constEnd()) return std::nullopt;
    return *it;
}

QString WiderrufModell::knopfTitel() const { return WiderrufRegeln::knopfBestaetigen(m_katalog); }

void WiderrufModell::feldGeaendert(QString& feld, const QString& wert, WiderrufFeld art) {
    // An unchanged value must not remove the message that still applies to it.
    if (feld == wert) return;
    feld = wert;
    m_fehler.remove(art);
    emit geaendert();
}

void WiderrufModell::setzeName(const QString& wert) { feldGeaendert(m_name, wert, WiderrufFeld::name); }
void WiderrufModell::setzeEmail(const QString& wert) { feldGeaendert(m_email, wert, WiderrufFeld::email); }
void WiderrufModell::setzeVertrag(const QString& wert) { feldGeaendert(m_vertrag, wert, WiderrufFeld::vertrag); }

void WiderrufModell::senden() {
    // m_knopf turns to working below before the task starts, so a second press returns here.
    if (m_knopf.laeuft()) return;
    m_meldung.reset();
    // The whole list is replaced, so messages from an earlier attempt cannot linger.
    m_fehler = WiderrufRegeln::pruefen(m_name, m_email, m_vertrag, m_katalog);
    if (!m_fehler.isEmpty()) {
        ++m_ruetteln;
        // Sent before fokus(), so that a directly connected view already shows the messages when
        // the focus moves.
        emit geaendert();
        for (const WiderrufFeld f : {WiderrufFeld::name, WiderrufFeld::email, WiderrufFeld::vertrag})
            if (m_fehler.contains(f)) {
                // With messages on e-mail and contract, only the e-mail field is asked to take the
                // focus.
                emit fokus(f);
                break;
            }
        return;
    }
    m_knopf = Knopfzustand::arbeitet(QStringLiteral("Wird übermittelt"));
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_aufgaben.starten(this,
                       [daten = &m_daten, name = m_name, email = m_email, vertrag = m_vertrag](
                           Empfaenger<WiderrufModell> selbst, Abbruch ab) -> QCoro::Task<void> {
                           // Until the check on `selbst`, the task uses just its captured copies
                           // and `daten`, never a member. The data source must therefore outlive
                           // the task.
                           std::optional<RivurFehler> fehler;
                           std::optional<WiderrufBeleg> beleg;
                           if (auto versuch = co_await versucht(daten->widerrufen(name, email, vertrag, ab)))
                               beleg = std::move(versuch.wert());
                           else
                               fehler = versuch.fehler();
                           // The result is dropped with the model; the declaration itself may
                           // already have been received.
                           if (!selbst.lebt()) co_return;
                           if (beleg) {
                               selbst->m_knopf = Knopfzustand::fertig(QStringLiteral("Eingegangen"));
                               selbst->m_beleg = std::move(beleg);
                           } else {
                               selbst->m_knopf = Knopfzustand::fehler(QStringLiteral("Erneut versuchen"));
                               // Exactly one of the two results is set above, so without a receipt
                               // `fehler` holds a value.
                               selbst->m_meldung = meldungFuer(*fehler);
                               ++selbst->m_ruetteln;
                           }
                           emit selbst->geaendert();
                       });
}

QString WiderrufModell::meldungFuer(const RivurFehler& fehler) {
    switch (fehler.art()) {
    case RivurFehler::Art::server: return fehler.meldung();
    case RivurFehler::Art::keinNetz:
        return QStringLiteral(
            "Keine Verbindung. Bitte prüfen Sie Ihre Internetverbindung und versuchen Sie es noch "
            "einmal.");
    case RivurFehler::Art::keinZugriff:
        return QStringLiteral("Der Widerruf wurde nicht angenommen. Bitte versuchen Sie es später noch einmal.");
    case RivurFehler::Art::anmeldung:
    // Both leave the switch for the general sentence below it.
    case RivurFehler::Art::unbekannt: break;
    }
    return QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal.");
}

QString WiderrufModell::mailSatz() const {
    qsizetype a = 0, e = m_email.size();
    // Trims spaces and tabs at the ends only: " x@y " has size 5, a becomes 1 and e becomes 4,
    // which leaves "x@y".
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (a < e && blank(m_email.at(a))) ++a;
    while (e > a && blank(m_email.at(e - 1))) --e;
    const QString adresse = m_email.mid(a, e - a);
    if (m_beleg && m_beleg->bestaetigt)
        return QStringLiteral("Die Eingangsbestätigung haben wir an ") + adresse + QStringLiteral(" geschickt.");
    return QStringLiteral("Die Bestätigung per E-Mail an ") + adresse +
           QStringLiteral(" schicken wir Ihnen gesondert. Ihr Widerruf ist trotzdem eingegangen.");
}

QString WiderrufModell::fragenZeile() const {
    QString zeile = QStringLiteral("Fragen? Schreiben Sie an ") + m_support;
    if (m_beleg && m_beleg->nummer)
        zeile += QStringLiteral(" und nennen Sie die Vorgangsnummer ") + *m_beleg->nummer + u'.';
    else
        zeile += u'.';
    return zeile;
}
