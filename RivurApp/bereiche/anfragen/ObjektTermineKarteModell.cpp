/*
 * Loads one listing's appointments in coroutines, splits them by the clock, and holds the state
 * behind the form and the detail sheet. Every load runs through ladenAusfuehren, where
 * m_generation decides whether its answer still counts. erscheinen and verschwinden bracket the
 * visible phase: m_sichtbar cancels the work started for it, m_schluessel just the load for one
 * listing. State changes before its signal goes out, so a listener reads the new values.
 */
#include "bereiche/anfragen/ObjektTermineKarteModell.h"

#include "daten/TermineDaten.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "model/Kalenderrechnung.h"
#include "zustand/TermineModell.h"

ObjektTermineKarteModell::ObjektTermineKarteModell(QUuid objekt, TermineDaten& daten, TermineModell& termine, Uhr& uhr,
                                                   QObject* eltern)
    : QObject(eltern), m_objekt(objekt), m_daten(daten), m_termineModell(termine), m_uhr(uhr) {}

ObjektTermineKarteModell::Inhalt ObjektTermineKarteModell::inhalt() const {
    // A loaded list wins over an error: when a reload fails after an earlier success this still
    // answers liste or leer, and the sentence is found in fehler() alone.
    if (!m_termine) return m_fehler ? Inhalt::fehler : Inhalt::platzhalter;
    return m_termine->isEmpty() ? Inhalt::leer : Inhalt::liste;
}

QDateTime ObjektTermineKarteModell::jetzt() const { return m_uhr.jetzt(); }

QList<Termin> ObjektTermineKarteModell::anstehende() const {
    QList<Termin> l;
    if (!m_termine) return l;
    // The clock is read once for the whole pass. At 10:00 an appointment beginning at 10:00 is
    // upcoming, one from 09:59 is past.
    const QDateTime j = jetzt();
    for (const Termin& t : *m_termine)
        if (t.beginn >= j) l.append(t);
    return l;
}

QList<Termin> ObjektTermineKarteModell::vergangene() const {
    QList<Termin> l;
    if (!m_termine) return l;
    const QDateTime j = jetzt();
    for (auto it = m_termine->crbegin(); it != m_termine->crend(); ++it)
        if (it->beginn < j) l.append(*it);
    return l;
}

void ObjektTermineKarteModell::erscheinen() {
    if (m_gezeigt) return;
    m_gezeigt = true;
    m_sichtbar.emplace();
    keyedStarten();
    // The change stream: one load after each signal, the next signal taken when it ended.
    m_aufgaben.starten(m_sichtbar->abbruch(), [this](Abbruch ab) -> QCoro::Task<void> {
        Strom<TermineDaten::Aenderung> strom = m_daten.terminAenderungen();
        while (auto signal = co_await strom.naechster(ab)) {
            // The load shows its own failure in the card; the stream goes on.
            (void)co_await versucht(ladenAusfuehren(ab));
        }
    });
}

void ObjektTermineKarteModell::verschwinden() {
    if (!m_gezeigt) return;
    m_gezeigt = false;
    if (m_sichtbar) m_sichtbar->abbrechen();
    m_sichtbar.reset();
    m_schluessel.reset();
}

void ObjektTermineKarteModell::keyedStarten() {
    // While hidden nothing is loaded; a listing set in that time is fetched by the next
    // erscheinen.
    if (!m_sichtbar) return;
    if (m_schluessel) m_schluessel->abbrechen();
    m_schluessel.emplace();
    const Abbruch sichtbar = m_sichtbar->abbruch();
    const Abbruch schluessel = m_schluessel->abbruch();
    m_aufgaben.starten(sichtbar, [this, schluessel](Abbruch ab) -> QCoro::Task<void> {
        VerbundenerAbbruch beide(ab, schluessel);
        co_await ladenAusfuehren(beide.abbruch());
    });
}

void ObjektTermineKarteModell::setzeObjekt(const QUuid& objekt) {
    if (objekt == m_objekt) return;
    m_objekt = objekt;
    // The running answers are for the listing before; none of them may land.
    ++m_generation;
    keyedStarten();
}

void ObjektTermineKarteModell::laden() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await ladenAusfuehren(ab); });
}

QCoro::Task<void> ObjektTermineKarteModell::ladenAusfuehren(Abbruch abbruch) {
    // Taking a number makes this load the newest. If load 4 is still waiting when load 5 starts,
    // the answer of 4 finds m_generation at 5 and is dropped.
    const quint64 generation = ++m_generation;
    const QUuid objekt = m_objekt;
    TermineDaten& daten = m_daten;
    Versuch<QList<Termin>> liste = co_await versucht(daten.termineZumObjekt(objekt, abbruch));
    if (generation != m_generation || objekt != m_objekt) co_return;
    if (liste) {
        m_termine = std::move(liste.wert());
        m_fehler.reset();
    } else {
        // m_termine stays untouched, so a failed reload does not empty a filled card.
        m_fehler = QStringLiteral("Termine konnten nicht geladen werden. ") + liste.fehler().meldung();
    }
    emit geaendert();
}

void ObjektTermineKarteModell::terminAnlegen() {
    TerminEingabe e;
    e.titel = QStringLiteral("Besichtigung");
    e.beginn = naechsteVolleStunde(jetzt());
    e.objektID = m_objekt;
    m_vorlage = TerminVorlage::neu(std::move(e));
    emit vorlageGeaendert();
}

void ObjektTermineKarteModell::formularFertig(const std::optional<Termin>& termin) {
    m_vorlage.reset();
    emit vorlageGeaendert();
    if (termin) laden();
}

void ObjektTermineKarteModell::zeileOeffnen(const Termin& termin) {
    // The detail sheet looks the appointment up in the appointments model.
    m_termineModell.uebernehmen(termin);
    m_blatt = termin.id;
    emit blattGeaendert();
}

void ObjektTermineKarteModell::blattGeschlossen() {
    // A second close report ends here and causes no further load.
    if (!m_blatt) return;
    m_blatt.reset();
    emit blattGeaendert();
    laden();
}
