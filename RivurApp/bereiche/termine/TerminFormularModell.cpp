/*
 * Holds the form's input as one value and does the work behind it: the rows of the pickers, the
 * search for clashes in the calendar, and saving. Most setters copy the input, change one field
 * and pass it to eingabeSetzen(), which drops equal input, signals the change and looks for
 * clashes again. Whether there is an end is kept apart from the input and joined with it only when
 * searching or saving. A successful save and a cancel both end in fertig(), with the appointment
 * or with nothing.
 */
#include "bereiche/termine/TerminFormularModell.h"

#include "kern/DatumText.h"
#include "kern/MitAbbruch.h"
#include "kern/Text.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "zustand/ObjekteModell.h"
#include "zustand/TermineModell.h"

using namespace std::chrono_literals;

namespace {

// A new appointment lasts an hour at first, so a start at 14:00 gives an end at 15:00. The last
// line takes the purpose to be an edit without checking; a further kind of purpose needs its own
// branch before it.
TerminEingabe vorbelegt(const TerminZweck& zweck) {
    if (const auto* n = zweck.als<TerminZweck::Neu>()) {
        TerminEingabe e;
        e.beginn = n->beginn;
        e.ende = n->beginn.addSecs(3600);
        return e;
    }
    if (const auto* v = zweck.als<TerminZweck::Vorlage>()) return v->eingabe;
    return TerminEingabe::aus(zweck.als<TerminZweck::Bearbeiten>()->termin);
}

}  // namespace

// The input is filled from m_zweck, not from the parameter, which has been moved from by then.
// This needs m_zweck to be declared before m_eingabe.
TerminFormularModell::TerminFormularModell(TerminZweck zweck, Quellen quellen, QObject* eltern)
    : QObject(eltern), m_zweck(std::move(zweck)), m_q(std::move(quellen)), m_eingabe(vorbelegt(m_zweck)) {
    // A new appointment starts with its end switched on; a template or an existing one follows
    // whether it has an end.
    m_mitEnde = m_zweck.als<TerminZweck::Neu>() || m_eingabe.ende.has_value();
    m_kontaktWahl.setzen(QList<WahlEintrag>{{QUuid(), QStringLiteral("Keiner")}});
    objekteZeigen();
    connect(&m_q.objekte, &ObjekteModell::listeGeaendert, this, &TerminFormularModell::objekteZeigen);
    connect(&m_q.objekte, &ObjekteModell::wohnungenGeaendert, this, &TerminFormularModell::objekteZeigen);
}

QString TerminFormularModell::titel() const {
    return bearbeitet() ? QStringLiteral("Termin bearbeiten") : QStringLiteral("Neuer Termin");
}

// Without an end the field shows one hour after the start. The value is only for display and does
// not enter the input.
QDateTime TerminFormularModell::endeAnzeige() const {
    return m_eingabe.ende ? *m_eingabe.ende : m_eingabe.beginn.addSecs(3600);
}

// A title of nothing but spaces does not count.
bool TerminFormularModell::kannSichern() const { return !m_arbeitet && !Text::getrimmt(m_eingabe.titel).isEmpty(); }

QString TerminFormularModell::belegtSatz(const KalenderDienst::Belegt& slot, int weitere) {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    QString satz = QStringLiteral("Da steht schon „") + slot.titel + QStringLiteral("“ in deinem Kalender, ") +
                   DatumText::uhrzeit(slot.beginn, zone) + QStringLiteral(" bis ") +
                   DatumText::uhrzeit(slot.ende, zone) + QStringLiteral(".");
    if (weitere == 1)
        satz += QStringLiteral(" Dazu ein weiterer Termin.");
    else if (weitere >= 2)
        satz += QStringLiteral(" Dazu %1 weitere Termine.").arg(weitere);
    return satz;
}

QString TerminFormularModell::belegtText() const {
    if (m_belegt.isEmpty()) return {};
    // The first clash is named and the others counted: with three of them the sentence ends in
    // "Dazu 2 weitere Termine."
    return belegtSatz(m_belegt.first(), int(m_belegt.size()) - 1);
}

// A linked unit found among wohnungen() goes in front of the listings, so that it has a row to be
// selected.
QList<Objekt> TerminFormularModell::objektListe() const {
    const QList<Objekt>& liste = m_q.objekte.liste();
    if (!m_eingabe.objektID) return liste;
    for (const Objekt& w : m_q.objekte.wohnungen())
        if (w.id() == *m_eingabe.objektID) {
            QList<Objekt> mit;
            mit.reserve(liste.size() + 1);
            mit.append(w);
            mit.append(liste);
            return mit;
        }
    return liste;
}

QString TerminFormularModell::objektText(const Objekt& objekt) {
    // Most titles have nothing to trim: no copy for them.
    const QString& roh = objekt.titel;
    // Looking at both ends is enough to know that trimming changes nothing. Otherwise the trimmed
    // title, the address and a fixed text are tried in this order.
    if (!roh.isEmpty() && !roh.front().isSpace() && !roh.back().isSpace()) return roh;
    const QString t = Text::getrimmt(roh);
    if (!t.isEmpty()) return t;
    if (auto a = objekt.adresse()) return *a;
    return QStringLiteral("Objekt ohne Titel");
}

void TerminFormularModell::objekteZeigen() {
    // The rows of objektListe(), without copying the listings.
    const QList<Objekt>& liste = m_q.objekte.liste();
    const Objekt* einheit = nullptr;
    if (m_eingabe.objektID)
        for (const Objekt& w : m_q.objekte.wohnungen())
            if (w.id() == *m_eingabe.objektID) {
                einheit = &w;
                break;
            }
    QList<WahlEintrag> zeilen;
    // Two more than the listings: "Keins" and possibly the linked unit.
    zeilen.reserve(liste.size() + 2);
    zeilen.append({QUuid(), QStringLiteral("Keins")});
    if (einheit) zeilen.append({einheit->id(), objektText(*einheit)});
    for (const Objekt& o : liste) zeilen.append({o.id(), objektText(o)});
    m_objektWahl.setzen(std::move(zeilen));
}

void TerminFormularModell::setzeKontakte(const QList<Kontakt>& kontakte) {
    QList<WahlEintrag> zeilen;
    zeilen.reserve(kontakte.size() + 1);
    zeilen.append({QUuid(), QStringLiteral("Keiner")});
    for (const Kontakt& k : kontakte) zeilen.append({k.id, k.name});
    m_kontaktWahl.setzen(zeilen);
}

// Equal input ends here, which also stops the echo of check boxes set by the form.
void TerminFormularModell::eingabeSetzen(TerminEingabe neu) {
    if (neu == m_eingabe) return;
    const bool objektAnders = neu.objektID != m_eingabe.objektID;
    m_eingabe = std::move(neu);
    // The rows are renewed before the signal, so the form already finds the new listing's row when
    // it redraws.
    if (objektAnders) objekteZeigen();
    emit geaendert();
    belegtSuchen();
}

void TerminFormularModell::setzeTitel(const QString& wert) {
    TerminEingabe e = m_eingabe;
    e.titel = wert;
    eingabeSetzen(std::move(e));
}

void TerminFormularModell::setzeOrt(const QString& wert) {
    TerminEingabe e = m_eingabe;
    e.ort = wert;
    eingabeSetzen(std::move(e));
}

// With 10:00 to 11:30 and a new start at 14:00, the end moves to 15:30.
void TerminFormularModell::setzeBeginn(const QDateTime& wert) {
    TerminEingabe e = m_eingabe;
    // A set end keeps its distance, also while "Mit Ende" is off.
    if (e.ende) e.ende = wert.addMSecs(e.beginn.msecsTo(*e.ende));
    // Comes after the end, whose distance is measured from the old start.
    e.beginn = wert;
    eingabeSetzen(std::move(e));
}

void TerminFormularModell::setzeEnde(const QDateTime& wert) {
    TerminEingabe e = m_eingabe;
    // An end before the permitted minimum is raised to it.
    e.ende = std::max(wert, endeMinimum());
    eingabeSetzen(std::move(e));
}

// The end itself stays in the input, so switching off and on again brings back the same time.
void TerminFormularModell::setzeMitEnde(bool wert) {
    if (!setzeWennAnders(m_mitEnde, wert, this, &TerminFormularModell::geaendert)) return;
    belegtSuchen();
}

void TerminFormularModell::setzeObjekt(std::optional<QUuid> wert) {
    TerminEingabe e = m_eingabe;
    e.objektID = wert;
    eingabeSetzen(std::move(e));
}

void TerminFormularModell::setzeKontakt(std::optional<QUuid> wert) {
    TerminEingabe e = m_eingabe;
    e.kontaktID = wert;
    eingabeSetzen(std::move(e));
}

void TerminFormularModell::setzeErinnerung(std::optional<qint64> minuten) {
    TerminEingabe e = m_eingabe;
    e.erinnerungMinuten = minuten;
    eingabeSetzen(std::move(e));
}

void TerminFormularModell::setzeErinnerungMail(bool wert) {
    TerminEingabe e = m_eingabe;
    e.erinnerungMail = wert;
    eingabeSetzen(std::move(e));
}

void TerminFormularModell::setzeStand(Termin::Stand wert) {
    TerminEingabe e = m_eingabe;
    e.stand = wert;
    eingabeSetzen(std::move(e));
}

void TerminFormularModell::setzeFuerTeam(bool wert) {
    TerminEingabe e = m_eingabe;
    e.fuerTeam = wert;
    eingabeSetzen(std::move(e));
}

void TerminFormularModell::setzeNotizen(const QString& wert) {
    TerminEingabe e = m_eingabe;
    e.notizen = wert;
    eingabeSetzen(std::move(e));
}

void TerminFormularModell::starten() {
    if (m_gestartet) return;
    // Set before the search below, which does nothing until the form has started.
    m_gestartet = true;
    // The pickers show what the models hold; a failed load changes nothing.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        if (m_q.kontakteLaden) {
            // On a failure the picker keeps the contacts it had.
            if (const Versuch<QList<Kontakt>> kontakte = co_await versucht([&] { return m_q.kontakteLaden(ab); }))
                setzeKontakte(kontakte.wert());
        }
        co_await m_q.objekte.ladenWennNoetig(ab);
    });
    belegtSuchen();
}

void TerminFormularModell::belegtSuchen() {
    if (!m_gestartet) return;
    std::pair<QDateTime, std::optional<QDateTime>> schluessel{m_eingabe.beginn,
                                                              m_mitEnde ? m_eingabe.ende : std::optional<QDateTime>()};
    // Only a changed time starts a new search; typing a title or notes arrives here with the same
    // key.
    if (m_belegtSchluessel == schluessel) return;
    m_belegtSchluessel = schluessel;
    if (m_belegtLauf) m_belegtLauf->abbrechen();
    m_belegtLauf.emplace();
    m_aufgaben.starten(m_belegtLauf->abbruch(), [this, schluessel](Abbruch ab) -> QCoro::Task<void> {
        if (!m_q.kalenderFuerMich || !m_q.kalenderFuerMich()) co_return;
        // Stepping quickly through times calls this again within the wait and aborts the earlier
        // run, so the calendar is not asked for each step.
        co_await m_q.uhr.warten(300ms, ab);
        const QDateTime von = schluessel.first;
        // Without an end the search covers half an hour, from 10:00 to 10:30 for example, not the
        // hour that endeAnzeige() shows.
        const QDateTime bis = schluessel.second ? *schluessel.second : von.addSecs(1800);
        auto anfrage = m_q.kalender.belegteZeiten(von, bis);
        QList<KalenderDienst::Belegt> antwort = co_await mitAbbruch(std::move(anfrage), ab);
        if (antwort == m_belegt) co_return;
        m_belegt = std::move(antwort);
        emit belegtGeaendert();
    });
}

void TerminFormularModell::speichern() {
    if (m_arbeitet) return;
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await sichern(ab); });
}

// Works on a copy, so the input on screen stays as it was when saving fails. The copy gets an end
// of one hour if one is wanted but not set, and loses it if "Mit Ende" is off.
QCoro::Task<void> TerminFormularModell::sichern(Abbruch abbruch) {
    TerminEingabe kopie = m_eingabe;
    if (m_mitEnde && !kopie.ende) kopie.ende = kopie.beginn.addSecs(3600);
    if (!m_mitEnde) kopie.ende.reset();
    if (auto text = kopie.fehler()) {
        m_meldung = *text;
        ++m_fehlerZaehler;
        // geaendert() goes first: the form has to show the message before fehlgeschlagen() makes
        // it scroll there.
        emit geaendert();
        emit fehlgeschlagen();
        co_return;
    }
    // Set before the first wait, so that speichern() turns down a second click while the request
    // runs.
    m_arbeitet = true;
    m_meldung.reset();
    emit geaendert();
    std::optional<Termin> gespeichert;
    const Versuch<void> v = co_await versucht([&]() -> QCoro::Task<void> {
        if (const auto* b = m_zweck.als<TerminZweck::Bearbeiten>()) {
            // The change is built against the appointment the form was opened with, not against
            // the model's current copy.
            const TerminEingabe aenderung = kopie.alsAenderung(b->termin);
            Termin t = co_await m_q.termine.daten().terminAendern(b->termin.id, aenderung, abbruch);
            co_await m_q.termine.geaendert(t, abbruch);
            gespeichert = std::move(t);
        } else {
            gespeichert = co_await m_q.termine.anlegen(kopie, abbruch);
        }
    });
    if (!v) {
        m_meldung = v.fehler().meldung();
        ++m_fehlerZaehler;
        // Released before the signal, so the redraw brings "Speichern" back for another try.
        m_arbeitet = false;
        emit geaendert();
        emit fehlgeschlagen();
        co_return;
    }
    // `arbeitet` stays: the form is about to go.
    emit fertig(gespeichert);
}

void TerminFormularModell::abbrechen() { emit fertig(std::nullopt); }
