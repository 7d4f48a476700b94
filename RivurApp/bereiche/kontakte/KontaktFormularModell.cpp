/*
 * Holds the input of the contact sheet while it is edited and saves it through the contacts store.
 * The setters change a copy of the input and hand it to one common method, which is given
 * geaendert as the signal for a change. Keywords are kept as raw text and split when the input is
 * compared or saved. A save runs as a task in the application's scope and can finish after this
 * model has gone; it ends in fertig or in a message with fehlgeschlagen.
 */
#include "bereiche/kontakte/KontaktFormularModell.h"

#include "bereiche/kontakte/KontaktDetailModell.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/WennAnders.h"
#include "model/Kalenderrechnung.h"
#include "model/KontaktImport.h"
#include "zustand/KontakteModell.h"

#include <QPointer>

// Sheets for new contacts share the one id "neu".
QString KontaktFormularZweck::id() const { return kontakt ? Kennung::gross(kontakt->id) : QStringLiteral("neu"); }

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. The numbers are calendar days from today.
const QList<KontaktFormularModell::Schnellwahl>& KontaktFormularModell::schnellwahl() {
    static const QList<Schnellwahl> liste{
        {QStringLiteral("Morgen"), 1}, {QStringLiteral("In 3 Tagen"), 3}, {QStringLiteral("In einer Woche"), 7}};
    return liste;
}

KontaktFormularModell::KontaktFormularModell(KontaktFormularZweck zweck, KontakteModell& kontakte, KontakteDaten& daten,
                                             Uhr& uhr, AufgabenBereich& aktionen,
                                             std::function<void(const Kontakt&)> gespeichert, QObject* eltern)
    : QObject(eltern),
      m_zweck(std::move(zweck)),
      m_kontakte(kontakte),
      m_daten(daten),
      m_uhr(uhr),
      m_aktionen(aktionen),
      m_gespeichert(std::move(gespeichert)) {
    // The keywords become one editable line, for example "Garten, Kempten". A new contact starts
    // with the raw kind value, not with a label.
    if (m_zweck.kontakt) {
        m_eingabe = KontaktEingabe::aus(*m_zweck.kontakt);
        m_schlagworte = m_zweck.kontakt->schlagworte.join(QStringLiteral(", "));
    } else {
        m_eingabe.art = QStringLiteral("buyer");
    }
}

QString KontaktFormularModell::titel() const {
    return m_zweck.istNeu() ? QStringLiteral("Neuer Kontakt") : QStringLiteral("Kontakt bearbeiten");
}

QDateTime KontaktFormularModell::jetzt() const { return m_uhr.jetzt(); }

// The keyword list inside m_eingabe is not updated while typing, so comparing and saving must use
// this copy.
KontaktEingabe KontaktFormularModell::fertigeEingabe() const {
    KontaktEingabe e = m_eingabe;
    e.schlagworte = Schlagworte::lesen(m_schlagworte);
    return e;
}

bool KontaktFormularModell::hatAenderungen() const {
    if (!m_zweck.kontakt)
        return !m_eingabe.name.isEmpty() || !m_eingabe.email.isEmpty() || !m_eingabe.telefon.isEmpty();
    // Compares values instead of remembering edits, so a change that is typed and then undone does
    // not count.
    return KontaktEingabe::aus(*m_zweck.kontakt) != fertigeEingabe();
}

bool KontaktFormularModell::speichernMoeglich() const { return !Text::getrimmt(m_eingabe.name).isEmpty(); }

void KontaktFormularModell::setzeEingabe(KontaktEingabe e) {
    setzeWennAnders(m_eingabe, std::move(e), this, &KontaktFormularModell::geaendert);
}

void KontaktFormularModell::setzeName(const QString& t) {
    KontaktEingabe e = m_eingabe;
    e.name = t;
    setzeEingabe(std::move(e));
}

void KontaktFormularModell::setzeArt(const QString& t) {
    KontaktEingabe e = m_eingabe;
    e.art = t;
    setzeEingabe(std::move(e));
}

void KontaktFormularModell::setzeEmail(const QString& t) {
    KontaktEingabe e = m_eingabe;
    e.email = t;
    setzeEingabe(std::move(e));
}

void KontaktFormularModell::setzeTelefon(const QString& t) {
    KontaktEingabe e = m_eingabe;
    e.telefon = t;
    setzeEingabe(std::move(e));
}

void KontaktFormularModell::setzeNotizen(const QString& t) {
    KontaktEingabe e = m_eingabe;
    e.notizen = t;
    setzeEingabe(std::move(e));
}

void KontaktFormularModell::setzeWiedervorlageNotiz(const QString& t) {
    KontaktEingabe e = m_eingabe;
    e.wiedervorlageNotiz = t;
    setzeEingabe(std::move(e));
}

void KontaktFormularModell::setzeSchlagwortText(const QString& t) {
    setzeWennAnders(m_schlagworte, t, this, &KontaktFormularModell::geaendert);
}

void KontaktFormularModell::setzeWiedervorlageAn(bool an) {
    // Without this return, switching on again would replace a day already chosen with tomorrow.
    if (an == m_eingabe.wiedervorlage.has_value()) return;
    KontaktEingabe e = m_eingabe;
    if (an) {
        e.wiedervorlage = KontaktDetailModell::tagAbHeute(m_uhr.jetzt(), 1);
    } else {
        e.wiedervorlage.reset();
        // The note belongs to the follow-up and goes with it; switching on again starts with an
        // empty one.
        e.wiedervorlageNotiz.clear();
    }
    setzeEingabe(std::move(e));
}

void KontaktFormularModell::setzeWiedervorlageTag(const QDate& tag) {
    if (!tag.isValid()) return;
    const Kalenderrechnung rechnung;
    const QDate heute = m_uhr.jetzt().toTimeZone(rechnung.zeitzone()).date();
    // A day before today is raised to today: on 10 May, 8 May becomes 10 May at 00:00 in the
    // calendar's time zone.
    const QDateTime beginn = rechnung.ortszeit(std::max(tag, heute), QTime(0, 0));
    KontaktEingabe e = m_eingabe;
    e.wiedervorlage = beginn;
    setzeEingabe(std::move(e));
}

void KontaktFormularModell::schnellwahlWaehlen(int tage) {
    KontaktEingabe e = m_eingabe;
    // Sets the follow-up whether or not there was one. On 10 May at 15:30, a choice of 7 gives the
    // start of 17 May.
    e.wiedervorlage = KontaktDetailModell::tagAbHeute(m_uhr.jetzt(), tage);
    setzeEingabe(std::move(e));
}

void KontaktFormularModell::fehler(const QString& satz) {
    m_meldung = satz;
    ++m_fehlerZaehler;
    // geaendert goes first, so the sheet already shows the message line when fehlgeschlagen asks
    // to scroll to it.
    emit geaendert();
    emit fehlgeschlagen();
}

void KontaktFormularModell::speichern() {
    // Ignores a second press while a save is running, and a name that is empty after trimming.
    if (m_arbeitet || !speichernMoeglich()) return;
    KontaktEingabe e = fertigeEingabe();
    if (auto f = e.fehler()) {
        fehler(*f);
        return;
    }
    // Set before the task starts, so the guard above already holds; the old message goes in the
    // same update.
    m_arbeitet = true;
    m_meldung.reset();
    emit geaendert();
    // The task can outlive this model, so it takes a guarded pointer, the stores and copies of the
    // input instead of this.
    QPointer<KontaktFormularModell> ich(this);
    KontakteModell& kontakte = m_kontakte;
    KontakteDaten& daten = m_daten;
    const std::optional<Kontakt> alt = m_zweck.kontakt;
    if (alt) e = e.abgeglichen(*alt);
    m_aktionen.starten(
        [ich, &kontakte, &daten, alt, e, melden = m_gespeichert](Abbruch ab) -> QCoro::Task<void> {
            Kontakt gespeichert;
            if (alt) {
                gespeichert = co_await kontakte.aendern(alt->id, e, daten, ab);
            } else {
                gespeichert = co_await kontakte.anlegen(e, daten, ab);
            }
            // The callback runs even when the sheet has gone, and before fertig, so the receiver
            // has the saved contact by the time the sheet closes.
            if (melden) melden(gespeichert);
            if (ich) emit ich->fertig();
        },
        [ich](const QString& satz) {
            if (!ich) return;
            // Cleared before fehler, so that its geaendert shows the message and the end of the
            // busy state together and the user can try again.
            ich->m_arbeitet = false;
            ich->fehler(satz);
        });
}
