/*
 * Turns the gestures of the calendar area into changes of view and anchor, sheets to open and
 * moves to store, and keeps appointments and the current time fresh while the area shows.
 * erscheinen() starts the load, the change listener and the minute tick in m_aufgaben, and
 * verschwinden() cancels them. Moves run in the scope of TermineModell instead, so they survive
 * the area being hidden. Failures of a move or of opening a requested appointment end in fehler(),
 * which feeds the banner.
 */
#include "bereiche/termine/TermineBereichModell.h"

#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "services/Tipps.h"
#include "zustand/Navigation.h"
#include "zustand/TermineModell.h"

#include <charconv>
#include <chrono>

using namespace std::chrono_literals;

// A stored appointment gives its UUID in capitals without braces, a new one "neu-" and its start
// in seconds. to_chars picks the shorter notation: 1767261600 stays plain and becomes
// "neu-1767261600.0", while 1700000000 becomes "neu-1.7e+09".
QString TerminBlatt::id() const {
    if (const auto* t = std::get_if<Termin>(&fall)) return t->id.toString(QUuid::WithoutBraces).toUpper();
    const double sekunden = double(std::get<Neu>(fall).beginn.toMSecsSinceEpoch()) / 1000.0;
    char puffer[64];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, sekunden);
    QString text = fehler == std::errc{} ? QString::fromLatin1(puffer, int(ende - puffer)) : QStringLiteral("0");
    // The test for "e" keeps ".0" from being hung onto an exponent.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
    return QStringLiteral("neu-") + text;
}

TermineBereichModell::TermineBereichModell(Teile teile, bool kompakt, QObject* eltern)
    : QObject(eltern), m_t(std::move(teile)), m_kompakt(kompakt), m_jetzt(m_t.uhr.jetzt()) {
    connect(&m_t.termine, &TermineModell::ansichtGeaendert, this, &TermineBereichModell::schluesselPruefen);
    connect(&m_t.termine, &TermineModell::ankerGeaendert, this, &TermineBereichModell::schluesselPruefen);
    // While the area is hidden the request stays in the navigation, and erscheinen() picks it up
    // at its end.
    connect(&m_t.navigation, &Navigation::terminOffenGeaendert, this, [this] {
        if (m_sichtbar) offenenTerminZeigen();
    });
}

// View and start of the period identify a load. Moving the anchor from Tuesday to Thursday within
// one week period leaves the key equal, so nothing is loaded again.
Ladeschluessel TermineBereichModell::ladeschluessel() const {
    return {m_t.termine.ansicht(), m_t.termine.zeitraum().first};
}

QString TermineBereichModell::titel() const {
    if (m_kompakt) return QStringLiteral("Termine");
    return m_t.termine.rechnung().titel(m_t.termine.ansicht(), m_t.termine.anker());
}

void TermineBereichModell::erscheinen() {
    if (m_sichtbar) return;
    m_sichtbar = true;
    // The narrow layout offers no week, so that view is replaced before laden() takes the key.
    if (m_kompakt && m_t.termine.ansicht() == KalenderAnsicht::woche) m_t.termine.setzeAnsicht(KalenderAnsicht::tag);
    laden();
    // The next change is awaited only after the reload has returned, so this loop never has two
    // loads going.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        Strom<TermineDaten::Aenderung> strom = m_t.termine.daten().terminAenderungen();
        while (co_await strom.naechster(ab)) {
            // The clock's wait ends early only when cancelled; the reload follows either way.
            (void)co_await versucht(m_t.uhr.warten(300ms, ab));
            co_await m_t.termine.laden(ab);
        }
    });
    // The stored time may be old, from construction or the last showing, and the loop below first
    // ticks after 60 seconds. That loop has no exit of its own; it ends when its wait is
    // cancelled.
    m_jetzt = m_t.uhr.jetzt();
    emit jetztGeaendert();
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        for (;;) {
            co_await m_t.uhr.warten(60s, ab);
            m_jetzt = m_t.uhr.jetzt();
            emit jetztGeaendert();
        }
    });
    offenenTerminZeigen();
}

void TermineBereichModell::verschwinden() {
    if (!m_sichtbar) return;
    m_sichtbar = false;
    m_ladung.abbrechen();
    m_aufgaben.abbrechen();
    // Without a key the next comparison finds a difference, whatever the period.
    m_schluessel.reset();
}

// The key is noted before the load starts, so a signal for the same period does not start another.
// A load still running for an earlier period is cancelled first.
void TermineBereichModell::laden() {
    m_schluessel = ladeschluessel();
    m_ladung.abbrechen();
    m_ladung = AbbruchQuelle{};
    m_aufgaben.starten(m_ladung.abbruch(), [this](Abbruch ab) -> QCoro::Task<void> { co_await m_t.termine.laden(ab); });
}

void TermineBereichModell::schluesselPruefen() {
    if (m_sichtbar && ladeschluessel() != m_schluessel) laden();
}

void TermineBereichModell::erneutLaden() {
    // Not bound to the key: a retry runs beside a keyed load.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_t.termine.laden(ab); });
}

void TermineBereichModell::setzeAnsicht(KalenderAnsicht ansicht) {
    if (m_kompakt && ansicht == KalenderAnsicht::woche) return;
    m_t.termine.setzeAnsicht(ansicht);
}

void TermineBereichModell::blaettern(int richtung) {
    const TermineModell& t = m_t.termine;
    const QDateTime neu = t.rechnung().blaettern(t.ansicht(), t.anker(), richtung);
    // Paging can yield an invalid date; the anchor then stays where it is.
    if (neu.isValid()) m_t.termine.setzeAnker(neu);
}

void TermineBereichModell::heute() { m_t.termine.setzeAnker(m_t.uhr.jetzt()); }

// On today, or in the week and month views, the proposal is the next full hour today: 14:20 gives
// hour 14 and so 15:00. The hour is capped at 22, so 23:40 gives 23:00 and the start never slips
// into tomorrow. A different day in the day view gets 10:00. If no valid local time results, the
// current time or the anchor stands in.
QDateTime TermineBereichModell::neuerTerminBeginn() const {
    const Kalenderrechnung& r = m_t.termine.rechnung();
    const QDateTime jetzt = m_t.uhr.jetzt();
    const QDateTime anker = m_t.termine.anker();
    const bool heute = r.tagesbeginn(anker) == r.tagesbeginn(jetzt);
    if (heute || m_t.termine.ansicht() != KalenderAnsicht::tag) {
        const int h = std::min(r.minutenSeitMitternacht(jetzt) / 60, 22);
        const QDateTime beginn = r.ortszeit(jetzt.toTimeZone(r.zeitzone()).date(), QTime(h + 1, 0));
        return beginn.isValid() ? beginn : jetzt;
    }
    const QDateTime beginn = r.ortszeit(anker.toTimeZone(r.zeitzone()).date(), QTime(10, 0));
    return beginn.isValid() ? beginn : anker;
}

void TermineBereichModell::neuerTermin() { blattOeffnen({TerminBlatt::Neu{neuerTerminBeginn()}}); }

// Appointments without a creator may be changed by anyone; otherwise the ids must match, and
// without a known user the answer is no. The grids ask this through their callbacks.
bool TermineBereichModell::darfAendern(const ::Termin& termin) const {
    if (!termin.erstellerID || termin.erstellerID->isNull()) return true;
    const std::optional<QUuid> ich = m_t.nutzerID ? m_t.nutzerID() : std::nullopt;
    return ich && *ich == *termin.erstellerID;
}

void TermineBereichModell::oeffnen(const ::Termin& termin) { blattOeffnen({TerminBlatt::Termin{termin.id}}); }

void TermineBereichModell::neu(const QDateTime& beginn) { blattOeffnen({TerminBlatt::Neu{beginn}}); }

void TermineBereichModell::blattOeffnen(const TerminBlatt& blatt) {
    using B = Navigation::Blatt;
    if (const auto* t = std::get_if<TerminBlatt::Termin>(&blatt.fall))
        m_t.navigation.oeffnen(B{B::Termin{t->id}});
    else
        m_t.navigation.oeffnen(
            B{B::NeuerTermin{TerminZweck{TerminZweck::Neu{std::get<TerminBlatt::Neu>(blatt.fall).beginn}}}});
}

void TermineBereichModell::terminVerschieben(const ::Termin& termin, const QDateTime& beginn) {
    // The tip ends as soon as the drag is made, whether or not storing succeeds; changing the
    // duration does not end it.
    m_t.tipps.beenden(TerminZiehenTipp{}, TippDienst::Grund::ausgefuehrt);
    verschiebenStarten(termin, beginn, std::nullopt);
}

void TermineBereichModell::dauerAendern(const ::Termin& termin, const QDateTime& beginn, const QDateTime& ende) {
    verschiebenStarten(termin, beginn, ende);
}

// The arguments are taken by value because the task outlives the call. An old banner is cleared
// first, so it does not stand beside a move that succeeds. Without `ende` the move is built from
// the new start alone.
void TermineBereichModell::verschiebenStarten(::Termin termin, QDateTime beginn, std::optional<QDateTime> ende) {
    if (m_meldung) {
        m_meldung.reset();
        emit meldungGeaendert();
    }
    // Runs on in the appointments model's scope when the area goes; the banner only while it lives.
    TermineModell& modell = m_t.termine;
    modell.aufgaben().starten(
        this,
        [&modell, termin, beginn, ende](Abbruch ab) -> QCoro::Task<Versuch<void>> {
            const TerminVerschiebung v =
                ende ? TerminVerschiebung(termin, beginn, *ende) : TerminVerschiebung(termin, beginn);
            co_return co_await versucht(modell.verschieben(termin, v, ab));
        },
        [this](Versuch<void> verschoben) {
            if (!verschoben) fehler(verschoben.fehler().meldung());
        });
}

void TermineBereichModell::fehler(const QString& satz) {
    m_meldung = satz;
    // Counted before the signal, since the banner reads sentence and count together in its slot.
    ++m_fehlerZaehler;
    emit meldungGeaendert();
}

void TermineBereichModell::tagOeffnen(const QDateTime& tag) {
    // The anchor goes first: switching the view first would start a load for the old anchor's day.
    m_t.termine.setzeAnker(tag);
    if (m_t.termine.ansicht() != KalenderAnsicht::tag) m_t.termine.setzeAnsicht(KalenderAnsicht::tag);
}

void TermineBereichModell::waehlen(const QDateTime& tag) { m_t.termine.setzeAnker(tag); }

void TermineBereichModell::offenenTerminZeigen() {
    const std::optional<QUuid> id = m_t.navigation.terminOffen();
    if (!id) return;
    // Cleared before the work starts, so the request is handled once; a signal raised by the
    // clearing finds no id and returns.
    m_t.navigation.setzeTerminOffen(std::nullopt);
    m_aufgaben.starten(
        [this, id = *id](Abbruch ab) -> QCoro::Task<void> {
            const ::Termin t = co_await m_t.termine.daten().termin(id, ab);
            // The appointment may lie outside the loaded period, so it is handed to the model and
            // the anchor moved to its start before the sheet opens.
            m_t.termine.uebernehmen(t);
            m_t.termine.setzeAnker(t.beginn);
            blattOeffnen({TerminBlatt::Termin{id}});
        },
        [this](const QString& satz) { fehler(satz); });
}
