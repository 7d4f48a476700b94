/*
 * Keeps the state behind one contact's page and carries out its actions: calling, mailing,
 * follow-ups, linking listings, planning appointments and deleting. The contact is not stored here
 * but looked up by id in the shared contacts model at each use, so it can be gone between two
 * calls. The first appearance starts three loads, and later actions run through the shared action
 * runner and may finish after the page has gone. For that reason coroutines and callbacks hold the
 * object by QPointer and test it before touching its members. Results land in members, and signals
 * tell the view to rebuild from them.
 */
#include "bereiche/kontakte/KontaktDetailModell.h"

#include "daten/AnfragenDaten.h"
#include "daten/KontakteDaten.h"
#include "kern/Mailto.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "teile/Waehlen.h"
#include "model/Kalenderrechnung.h"
#include "model/MailZiel.h"
#include "zustand/KontakteModell.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"
#include "zustand/TermineModell.h"

#include <QPointer>

KontaktDetailModell::KontaktDetailModell(QUuid id, KontaktDetailQuellen quellen, QObject* eltern)
    : QObject(eltern), m_id(id), m_q(std::move(quellen)) {
    connect(&m_q.kontakte, &KontakteModell::listeGeaendert, this, &KontaktDetailModell::geaendert);
    // The load state matters as well as the list, because ansicht() depends on both: a load that
    // ends without this contact must still turn the spinner into the not-found view.
    connect(&m_q.kontakte, &KontakteModell::ladenGeaendert, this, &KontaktDetailModell::geaendert);
    connect(&m_q.objekte, &ObjekteModell::listeGeaendert, this, &KontaktDetailModell::objekteGeaendert);
}

KontaktDetailModell::Ansicht KontaktDetailModell::ansicht() const {
    // A contact that is already held wins over the load state, so a reload does not replace the
    // page with a spinner.
    if (kontakt()) return Ansicht::kontakt;
    const Ladestand& l = m_q.kontakte.laden();
    return l.istNochNicht() || l.istLaedt() ? Ansicht::laedt : Ansicht::nichtGefunden;
}

std::optional<Kontakt> KontaktDetailModell::kontakt() const { return m_q.kontakte.kontakt(m_id); }

QDateTime KontaktDetailModell::jetzt() const { return m_q.uhr.jetzt(); }

std::optional<QUrl> KontaktDetailModell::mailAdresse(const std::optional<QString>& email) {
    if (!email) return std::nullopt;
    return Mailto::an(*email);
}

QDateTime KontaktDetailModell::tagAbHeute(const QDateTime& jetzt, int tage) {
    const Kalenderrechnung rechnung;
    // The day is taken in the calculator's time zone, not in that of the given instant: late
    // evening in UTC can already be tomorrow there.
    const QDate heute = jetzt.toTimeZone(rechnung.zeitzone()).date();
    // Adds calendar days and then takes local midnight, instead of adding 24-hour blocks, so a
    // clock change in between does not shift the result. With 7 on 28 March at 15:00 this gives 4
    // April, 00:00.
    const QDateTime tag = rechnung.ortszeit(heute.addDays(tage), QTime(0, 0));
    // If no valid time comes out for the target day, the start of today is used instead.
    return tag.isValid() ? tag : rechnung.ortszeit(heute, QTime(0, 0));
}

TerminEingabe KontaktDetailModell::planungsEingabe(const Kontakt& kontakt, const QDateTime& jetzt) {
    TerminEingabe e;
    e.titel = QStringLiteral("Termin mit ") + kontakt.name;
    e.beginn = naechsteVolleStunde(jetzt);
    e.kontaktID = kontakt.id;
    return e;
}

MailAuftrag KontaktDetailModell::mailAuftrag(const Kontakt& kontakt) {
    // A contact without an e-mail address still gets a mail order, with an empty recipient.
    return {MailZiel::kontakt(kontakt.id), kontakt.email.value_or(QString()), kontakt.name,
            MailEntwurf{QString(), QStringLiteral("Guten Tag ") + kontakt.name + QStringLiteral(",\n\n")}};
}

QList<Objekt> KontaktDetailModell::objekte() const {
    QList<Objekt> gefunden;
    // No ids loaded yet and no listings linked both return an empty list; only m_objektIDs tells
    // them apart.
    if (!m_objektIDs) return gefunden;
    // Ids the listings model does not hold are skipped, so the result can be shorter than
    // m_objektIDs. The order of the ids is kept.
    for (const QUuid& id : *m_objektIDs)
        if (auto o = m_q.objekte.objekt(id)) gefunden.append(*o);
    return gefunden;
}

void KontaktDetailModell::erscheinen() {
    // The page can be shown repeatedly, but the first loads start just once; later reloads come
    // from the actions.
    if (m_erschienen) return;
    m_erschienen = true;
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await objekteLaden(ab); });
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await termineLaden(ab); });
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await mailsHolen(ab); });
}

QCoro::Task<void> KontaktDetailModell::objekteLaden(Abbruch abbruch) {
    QPointer<KontaktDetailModell> ich(this);
    // References and id are copied out of the members before the first co_await, because this
    // object may be destroyed while the coroutine waits.
    ObjekteModell& objekte = m_q.objekte;
    KontakteDaten& daten = m_q.daten;
    const QUuid id = m_id;
    // A failure shows no listings.
    QList<QUuid> ids = (co_await versucht([&]() -> QCoro::Task<QList<QUuid>> {
                           // The listings come first, since objekte() can only resolve ids the
                           // listings model holds. If either step fails, the list ends up empty.
                           co_await objekte.ladenWennNoetig(abbruch);
                           co_return co_await daten.verknuepfteObjekte(id, abbruch);
                       }))
                           .wertWennOk()
                           .value_or(QList<QUuid>{});
    if (ich) ich->setzeObjektIDs(std::move(ids));
}

QCoro::Task<void> KontaktDetailModell::termineLaden(Abbruch abbruch) {
    QPointer<KontaktDetailModell> ich(this);
    KontakteDaten& daten = m_q.daten;
    const QUuid id = m_id;
    // A failed load keeps the appointments shown.
    std::optional<QList<Termin>> geladen = (co_await versucht(daten.termineZumKontakt(id, abbruch))).wertWennOk();
    if (!ich) co_return;
    // Success replaces the list. A failed first load stores an empty list, so the section stops
    // counting as unloaded; a later failure returns without a signal because nothing changed.
    if (geladen)
        m_termine = std::move(*geladen);
    else if (!m_termine)
        m_termine = QList<Termin>{};
    else
        co_return;
    emit termineGeaendert();
}

QCoro::Task<void> KontaktDetailModell::mailsHolen(Abbruch abbruch) {
    QPointer<KontaktDetailModell> ich(this);
    AnfragenDaten& daten = m_q.anfragenDaten;
    const MailZiel ziel = MailZiel::kontakt(m_id);
    Versuch<QList<Nachricht>> mails = co_await versucht(daten.mailsLaden(ziel, abbruch));
    if (!ich) co_return;
    // On failure m_mails is left alone, so mails loaded earlier remain next to the error text. The
    // signal goes out in both cases.
    if (mails) {
        m_mails = std::move(mails.wert());
        m_mailFehler.reset();
    } else {
        m_mailFehler = QStringLiteral("Der Mail-Verlauf ließ sich nicht laden. ") + mails.fehler().meldung();
    }
    emit mailsGeaendert();
}

void KontaktDetailModell::setzeObjektIDs(QList<QUuid> ids) {
    setzeWennAnders(m_objektIDs, std::move(ids), this, &KontaktDetailModell::objekteGeaendert);
}

void KontaktDetailModell::fehler(const QString& satz) {
    setzeWennAnders(m_meldung, std::optional(satz), this, &KontaktDetailModell::zustandGeaendert);
    // Counter and signal fire on each call, even if the same sentence is already set, so a
    // repeated failure is still noticed.
    ++m_fehlerZaehler;
    emit fehlgeschlagen();
}

void KontaktDetailModell::objektFehler(const QString& satz) {
    // Uses a message of its own for the linked listings, apart from m_meldung, but shares the
    // counter and signal with fehler().
    setzeWennAnders(m_objektMeldung, std::optional(satz), this, &KontaktDetailModell::zustandGeaendert);
    ++m_fehlerZaehler;
    emit fehlgeschlagen();
}

void KontaktDetailModell::erfolg() {
    ++m_erledigtZaehler;
    emit erledigt();
}

void KontaktDetailModell::anrufen() { waehlen(QStringLiteral("tel")); }

void KontaktDetailModell::nachrichtSchreiben() { waehlen(QStringLiteral("sms")); }

void KontaktDetailModell::waehlen(const QString& schema) {
    const auto k = kontakt();
    if (!k) return;
    const auto url = Waehlen::adresse(schema, Waehlen::text(k->telefon));
    // Without a usable number, or without an opener, nothing happens and no message appears. Only
    // an opener that returns false is reported.
    if (url && m_q.oeffnen && !m_q.oeffnen(*url))
        fehler(QStringLiteral("Auf diesem Rechner ist kein Programm für Anrufe oder Nachrichten eingerichtet."));
}

void KontaktDetailModell::mailProgrammOeffnen() {
    const auto k = kontakt();
    if (!k) return;
    const auto url = mailAdresse(k->email);
    if (url && m_q.oeffnen && !m_q.oeffnen(*url))
        fehler(QStringLiteral("Auf diesem Rechner ist kein Mail-Programm eingerichtet."));
}

void KontaktDetailModell::mailGesendet() {
    // A sent mail answers what an earlier failed quick action said.
    setzeWennAnders(m_meldung, std::optional<QString>(), this, &KontaktDetailModell::zustandGeaendert);
    erfolg();
    QPointer<KontaktDetailModell> ich(this);
    m_q.aktionen.starten([ich](Abbruch ab) -> QCoro::Task<void> {
        if (ich) co_await ich->mailsHolen(ab);
    });
}

void KontaktDetailModell::wiedervorlageSetzen(std::optional<int> tage) {
    const auto k = kontakt();
    // While one change is running, further calls are dropped, not queued.
    if (!k || m_arbeitet) return;
    // Starts from the contact's current values so the other fields are carried along. A number of
    // days leaves the note as it is; no value clears both date and note.
    KontaktEingabe e = KontaktEingabe::aus(*k);
    if (tage) {
        e.wiedervorlage = tagAbHeute(m_q.uhr.jetzt(), *tage);
    } else {
        e.wiedervorlage.reset();
        e.wiedervorlageNotiz.clear();
    }
    e = e.abgeglichen(*k);
    setzeWennAnders(m_arbeitet, true, this, &KontaktDetailModell::zustandGeaendert);
    setzeWennAnders(m_meldung, std::optional<QString>(), this, &KontaktDetailModell::zustandGeaendert);
    QPointer<KontaktDetailModell> ich(this);
    KontakteModell& kontakte = m_q.kontakte;
    KontakteDaten& daten = m_q.daten;
    const QUuid id = k->id;
    m_q.aktionen.starten(
        [ich, &kontakte, &daten, id, e](Abbruch ab) -> QCoro::Task<void> {
            co_await kontakte.aendern(id, e, daten, ab);
            if (!ich) co_return;
            // The busy flag is cleared before success or failure is announced, so a listener can
            // start the next change at once.
            setzeWennAnders(ich->m_arbeitet, false, ich.data(), &KontaktDetailModell::zustandGeaendert);
            ich->erfolg();
        },
        [ich](const QString& satz) {
            if (!ich) return;
            setzeWennAnders(ich->m_arbeitet, false, ich.data(), &KontaktDetailModell::zustandGeaendert);
            ich->fehler(satz);
        });
}

void KontaktDetailModell::verknuepfen(const Objekt& objekt) {
    setzeWennAnders(m_objektMeldung, std::optional<QString>(), this, &KontaktDetailModell::zustandGeaendert);
    const QUuid oid = objekt.id();
    QList<QUuid> ids = m_objektIDs.value_or(QList<QUuid>{});
    ids.append(oid);
    // The link is shown before it is stored; the failure callback takes it back.
    setzeObjektIDs(std::move(ids));
    QPointer<KontaktDetailModell> ich(this);
    KontakteDaten& daten = m_q.daten;
    const QUuid id = m_id;
    m_q.aktionen.starten(
        [ich, &daten, id, oid](Abbruch ab) -> QCoro::Task<void> {
            co_await daten.verknuepfen(id, oid, ab);
            if (ich) ich->erfolg();
        },
        [ich, oid](const QString& satz) {
            if (!ich) return;
            // Only this link is taken back: links made meanwhile stay.
            QList<QUuid> jetzt = ich->m_objektIDs.value_or(QList<QUuid>{});
            // The id was appended, so its last occurrence is removed. With [A, B], linking B gives
            // [A, B, B], and a failure leads back to [A, B].
            const qsizetype platz = jetzt.lastIndexOf(oid);
            if (platz >= 0) jetzt.removeAt(platz);
            ich->setzeObjektIDs(std::move(jetzt));
            ich->objektFehler(satz);
        });
}

void KontaktDetailModell::verknuepfungLoesen(const QUuid& oid) {
    setzeWennAnders(m_objektMeldung, std::optional<QString>(), this, &KontaktDetailModell::zustandGeaendert);
    QList<QUuid> ids = m_objektIDs.value_or(QList<QUuid>{});
    // The places are noted before the removal, in ascending order, which the restoring loop relies
    // on.
    QList<qsizetype> plaetze;
    for (qsizetype i = 0; i < ids.size(); ++i)
        if (ids[i] == oid) plaetze.append(i);
    ids.removeAll(oid);
    setzeObjektIDs(std::move(ids));
    QPointer<KontaktDetailModell> ich(this);
    KontakteDaten& daten = m_q.daten;
    const QUuid id = m_id;
    m_q.aktionen.starten(
        [&daten, id, oid](Abbruch ab) -> QCoro::Task<void> { co_await daten.verknuepfungLoesen(id, oid, ab); },
        [ich, oid, plaetze](const RivurFehler& f) {
            // If the link was already missing in the store, the goal is reached: the id stays
            // removed and no message is shown.
            if (!ich || f == RivurFehler::verknuepfungFehlt()) return;
            // The id goes back where it stood; other changes stay.
            QList<QUuid> jetzt = ich->m_objektIDs.value_or(QList<QUuid>{});
            // Inserting in ascending order rebuilds the old places: [A, B, C, B] without B is [A,
            // C]; inserting at 1 and then 3 restores it. The upper bound covers a list that has
            // become shorter meanwhile.
            for (qsizetype platz : plaetze) jetzt.insert(std::min(platz, jetzt.size()), oid);
            ich->setzeObjektIDs(std::move(jetzt));
            ich->objektFehler(f.meldung());
        });
}

void KontaktDetailModell::objektOeffnen(const QUuid& objekt) {
    // The path is set before the area changes, so the listings area already has its target when it
    // comes up.
    m_q.navigation.setzeObjektPfad({objekt});
    if (m_q.navigation.bereich() != Navigation::Bereich::objekte)
        m_q.navigation.setzeBereich(Navigation::Bereich::objekte);
}

void KontaktDetailModell::termineNeuLaden() {
    QPointer<KontaktDetailModell> ich(this);
    m_q.aktionen.starten([ich](Abbruch ab) -> QCoro::Task<void> {
        if (ich) co_await ich->termineLaden(ab);
    });
}

void KontaktDetailModell::terminPlanen() {
    const auto k = kontakt();
    if (!k) return;
    m_terminVorlage = TerminVorlage::neu(planungsEingabe(*k, m_q.uhr.jetzt()));
    emit terminVorlageGeaendert();
}

void KontaktDetailModell::terminFertig(const std::optional<Termin>& gespeichert) {
    // A second report from the same form finds no draft and is ignored. Closing without a saved
    // appointment skips the reload.
    if (!m_terminVorlage) return;
    m_terminVorlage.reset();
    emit terminVorlageGeaendert();
    if (gespeichert) termineNeuLaden();
}

void KontaktDetailModell::terminOeffnen(const Termin& termin) {
    // The appointment is handed to the shared model before the signal, because the detail sheet is
    // opened with the id alone.
    m_q.termine.uebernehmen(termin);
    m_terminBlatt = termin.id;
    emit terminBlattGeaendert();
}

void KontaktDetailModell::terminDetailZu() {
    if (!m_terminBlatt) return;
    m_terminBlatt.reset();
    emit terminBlattGeaendert();
    // The appointment may have been changed or removed in the detail, so the list is fetched again
    // on closing.
    termineNeuLaden();
}

void KontaktDetailModell::loeschen() {
    if (m_loescht || !kontakt()) return;
    setzeWennAnders(m_loescht, true, this, &KontaktDetailModell::zustandGeaendert);
    QPointer<KontaktDetailModell> ich(this);
    // Taken as local references so that the cleanup after deletion also completes when this page
    // no longer exists.
    KontakteModell& kontakte = m_q.kontakte;
    KontakteDaten& daten = m_q.daten;
    TermineModell& termine = m_q.termine;
    Navigation& navigation = m_q.navigation;
    const QUuid id = m_id;
    m_q.aktionen.starten(
        [ich, &kontakte, &daten, &termine, &navigation, id](Abbruch ab) -> QCoro::Task<void> {
            co_await kontakte.loeschen(id, daten, ab);
            // Empties the shared appointments and resets their load state, so entries from before
            // the deletion do not count as loaded.
            termine.setzeTermine({});
            termine.setzeLadeStand(Ladestand::nochNicht());
            QList<QUuid> pfad = navigation.kontaktPfad();
            pfad.removeAll(id);
            navigation.setzeKontaktPfad(std::move(pfad));
            // Tested only here, since taking the contact out of the navigation path can already
            // have closed the page.
            if (ich) setzeWennAnders(ich->m_loescht, false, ich.data(), &KontaktDetailModell::zustandGeaendert);
        },
        [ich](const QString& satz) {
            if (!ich) return;
            setzeWennAnders(ich->m_loescht, false, ich.data(), &KontaktDetailModell::zustandGeaendert);
            ich->fehler(satz);
        });
}
