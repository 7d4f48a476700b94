/*
 * Drives the valuation from input to answer and signals each change of state to the views.
 * `starten` launches `rechnen`, which asks the data source for the valuation while `takten` moves
 * the displayed step, and then sets the answer and the result phase. Saved valuations reach the
 * same result phase through `zeigen`, without a run. Two guards keep late replies out: each run
 * has its own cancel source in `m_lauf`, and each listing load takes a new number from
 * `m_ladeGeneration`. Where both state and phase change, the state is set and signalled first.
 */
#include "bereiche/bewertung/BewertungBlattModell.h"

#include "daten/BewertungDaten.h"
#include "daten/ObjekteDaten.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString strich = QStringLiteral("–");

BewertungsEingabe leereEingabe(const BewertungTexte& x) {
    if (!x.k) return BewertungsEingabe(QStringLiteral("DE"));
    try {
        return BewertungsEingabe::lesen(x.k->leer);
    } catch (...) {
        // Not a task's failure: the catalog's empty input did not parse.
        return BewertungsEingabe(QStringLiteral("DE"));
    }
}

// Stops the step timer when the run ends, on every way out.
struct TaktStopp {
    std::shared_ptr<AbbruchQuelle> takt;
    ~TaktStopp() { takt->abbrechen(); }
};

}  // namespace

// `m_eingabe` is built from `m_x`, so `m_x` must stay declared before it in the class.
BewertungBlattModell::BewertungBlattModell(std::optional<Objekt> objekt, Quellen quellen, BewertungTexte x,
                                           QObject* eltern)
    : QObject(eltern),
      m_objekt(std::move(objekt)),
      m_quellen(std::move(quellen)),
      m_x(std::move(x)),
      m_eingabe(leereEingabe(m_x)) {}

BewertungBlattModell::~BewertungBlattModell() {
    if (m_lauf) m_lauf->abbrechen();
}

QString BewertungBlattModell::titel() const {
    return m_x.text(m_phase == Phase::ergebnis ? u"resultKicker" : u"openButton");
}

// This is the index of the last step: 6 steps give 5. With one step or none the result is still 1.
int BewertungBlattModell::hoechsterSchritt(const BewertungTexte& x) {
    if (!x.k) return 5;
    return std::max(1, int(x.k->denkschritte.size()) - 1);
}

QString BewertungBlattModell::jahrText(const LeereZahl& jahr) {
    if (!jahr || !std::isfinite(*jahr)) return strich;
    // Converting a double outside the 64-bit range to an integer is undefined, so the range is
    // checked before the cast. 1987.9 becomes "1987".
    const double ganz = std::trunc(*jahr);
    // 2^63 is the first value beyond the 64-bit range; -2^63 itself still fits.
    if (ganz >= 9223372036854775808.0 || ganz < -9223372036854775808.0) return strich;
    return QString::number(qint64(ganz));
}

// Empty fields differ in what they yield: postal code and property type stay empty, numbers and
// condition become a dash, and the energy class takes the catalog's "energyPending" text. The year
// goes through `jahrText` for plain digits.
PlatzhalterWerte BewertungBlattModell::platzhalter(const BewertungsEingabe& e, const BewertungTexte& x) {
    const BewertungFormat format{QStringLiteral("EUR")};
    auto zahl = [&](const LeereZahl& z) { return z && std::isfinite(*z) ? format.zahl(*z) : strich; };
    PlatzhalterWerte w;
    w.insert(QStringLiteral("postalCode"), e.postalCode);
    w.insert(QStringLiteral("propertyType"),
             e.propertyType.isEmpty() ? QString() : x.text(QStringLiteral("propertyTypes.") + e.propertyType));
    w.insert(QStringLiteral("livingArea"), zahl(e.livingArea));
    w.insert(QStringLiteral("rooms"), zahl(e.rooms));
    w.insert(QStringLiteral("yearBuilt"), jahrText(e.yearBuilt));
    w.insert(QStringLiteral("condition"),
             e.condition.isEmpty() ? strich : x.text(QStringLiteral("conditions.") + e.condition));
    w.insert(QStringLiteral("energyClass"), e.energyClass.isEmpty() ? x.text(u"energyPending") : e.energyClass);
    return w;
}

void BewertungBlattModell::setzeEingabe(BewertungsEingabe eingabe) {
    setzeWennAnders(m_eingabe, std::move(eingabe), this, &BewertungBlattModell::eingabeGeaendert);
}

void BewertungBlattModell::setzePhase(Phase phase) {
    setzeWennAnders(m_phase, phase, this, &BewertungBlattModell::phaseGeaendert);
}

void BewertungBlattModell::setzeSchritt(int schritt) {
    setzeWennAnders(m_schritt, schritt, this, &BewertungBlattModell::schrittGeaendert);
}

// A listing without `bewertung` still becomes the target, but input and context keep their values.
void BewertungBlattModell::uebernehmen(const Objekt& objekt) {
    m_ziel = objekt;
    if (objekt.bewertung) {
        m_kontext = objekt.bewertung->kontext;
        setzeEingabe(objekt.bewertung->eingabe);
    }
    emit zustandGeaendert();
}

void BewertungBlattModell::vorbereiten() {
    if (m_ziel || !m_objekt) return;
    uebernehmen(*m_objekt);
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        co_await verlaufLaden(ab);
        if (!m_verlauf.isEmpty()) zeigen(m_verlauf.first());
    });
}

QCoro::Task<void> BewertungBlattModell::verlaufLaden(Abbruch ab) {
    if (!m_ziel) {
        m_verlauf.clear();
        emit zustandGeaendert();
        co_return;
    }
    // Id and generation are read before the wait, since `m_ziel` may be another listing
    // afterwards. If this began at generation 3 and `objektLaden` has since raised it to 4, the
    // list is dropped.
    const QUuid id = m_ziel->id();
    const quint64 generation = m_ladeGeneration;
    // On a failure the history stays as it was; no message.
    auto liste = co_await versucht(m_quellen.bewertung.verlauf(id, ab));
    // A listing chosen since then owns the history.
    if (!liste || generation != m_ladeGeneration) co_return;
    m_verlauf = std::move(liste.wert());
    emit zustandGeaendert();
}

void BewertungBlattModell::objektLaden(QUuid id) {
    const quint64 generation = ++m_ladeGeneration;
    setzeWennAnders(m_objektLaedt, true, this, &BewertungBlattModell::zustandGeaendert);
    m_aufgaben.starten([this, id, generation](Abbruch ab) -> QCoro::Task<void> {
        const Versuch<Objekt> objekt = co_await versucht(m_quellen.objekte.objektLaden(id, ab));
        // An outdated load leaves without clearing `m_objektLaedt`: the flag now belongs to the
        // newer load, which is still running.
        if (generation != m_ladeGeneration) co_return;
        if (!objekt) {
            setzeWennAnders(m_meldung, std::optional(objekt.fehler().meldung()), this,
                            &BewertungBlattModell::meldungGeaendert);
            setzeWennAnders(m_objektLaedt, false, this, &BewertungBlattModell::zustandGeaendert);
            co_return;
        }
        // The target must be set first, because `verlaufLaden` takes its id from `m_ziel`. The
        // loading flag stays on until the history is in as well.
        uebernehmen(objekt.wert());
        co_await verlaufLaden(ab);
        if (generation != m_ladeGeneration) co_return;
        setzeWennAnders(m_objektLaedt, false, this, &BewertungBlattModell::zustandGeaendert);
    });
}

void BewertungBlattModell::starten() {
    if (!Bewertungsregel::startbereit(m_eingabe)) return;
    if (m_meldung) {
        m_meldung.reset();
        emit meldungGeaendert();
    }
    // The step goes back to 0 before the phase changes, because the progress page reads it while
    // being built.
    setzeSchritt(0);
    if (m_gespeicherteID) {
        m_gespeicherteID.reset();
        emit zustandGeaendert();
    }
    setzePhase(Phase::denken);
    if (m_lauf) m_lauf->abbrechen();
    // Each run captures its own source. Its failure handler can thus tell whether that run was
    // cancelled, even after `m_lauf` points to a newer one.
    auto lauf = std::make_shared<AbbruchQuelle>();
    m_lauf = lauf;
    std::optional<QUuid> objektID;
    if (m_ziel) objektID = m_ziel->id();
    // Input, context and listing id are copied here, so edits or another target during the run do
    // not reach it.
    m_aufgaben.starten(
        [this, lauf, hoechster = hoechsterSchritt(), eingabe = m_eingabe, kontext = m_kontext,
         objektID](Abbruch bereich) -> QCoro::Task<void> {
            VerbundenerAbbruch beide(bereich, lauf->abbruch());
            co_await rechnen(hoechster, eingabe, kontext, objektID, beide.abbruch());
        },
        [this, lauf](const QString& satz) {
            if (lauf->abgebrochen()) return;
            m_meldung = satz;
            // Two runs failing with the same sentence can still be told apart by the counter.
            ++m_fehlerZaehler;
            emit meldungGeaendert();
            setzePhase(Phase::formular);
        });
}

QCoro::Task<void> BewertungBlattModell::rechnen(int hoechster, BewertungsEingabe eingabe,
                                                std::optional<JSONWert> kontext, std::optional<QUuid> objektID,
                                                Abbruch ab) {
    auto takt = std::make_shared<AbbruchQuelle>();
    const TaktStopp stopp{takt};
    m_aufgaben.starten(takt->abbruch(), [this, hoechster](Abbruch t) { return takten(hoechster, t); });
    BewertungsAntwort antwort = co_await m_quellen.bewertung.bewerten(eingabe, kontext, objektID, false, ab);
    ab.pruefen();
    // `takten` stops one short of this step, so the last one appears only once the answer is in.
    // The short pause keeps it visible; the timer, still running, no longer changes it.
    setzeSchritt(hoechster);
    if (!m_quellen.reduziert) co_await m_quellen.uhr.warten(schlussPause, ab);
    // A cancel during the pause leaves the form as the agent went back to it.
    ab.pruefen();
    // The answer comes before the phase, because the sheet builds its result page from it as soon
    // as the phase signal fires.
    m_antwort = std::move(antwort);
    emit zustandGeaendert();
    setzePhase(Phase::ergebnis);
}

// The loop has no end of its own and relies on the cancel from `TaktStopp`. With `hoechster` 5 the
// step goes to 1, 2, 3 and 4 after about 750, 1500, 2250 and 3000 ms and then waits at 4.
QCoro::Task<void> BewertungBlattModell::takten(int hoechster, Abbruch ab) {
    for (;;) {
        co_await m_quellen.uhr.warten(taktIntervall, ab);
        if (m_schritt < hoechster - 1) setzeSchritt(m_schritt + 1);
    }
}

void BewertungBlattModell::abbrechen() {
    if (m_lauf) {
        m_lauf->abbrechen();
        m_lauf.reset();
    }
    setzePhase(Phase::formular);
}

void BewertungBlattModell::neu() {
    m_antwort.reset();
    m_gespeicherteID.reset();
    // A target with a valuation brings its own input back. Otherwise a sheet opened without a
    // listing is emptied, target and history included, while one opened for a listing keeps the
    // input as it stands.
    if (m_ziel && m_ziel->bewertung) {
        setzeEingabe(m_ziel->bewertung->eingabe);
    } else if (!m_objekt) {
        setzeEingabe(leereEingabe(m_x));
        m_ziel.reset();
        m_kontext.reset();
        m_verlauf.clear();
    }
    emit zustandGeaendert();
    setzePhase(Phase::formular);
}

// Unlike `neu`, this keeps the answer, the saved id and the input.
void BewertungBlattModell::anpassen() { setzePhase(Phase::formular); }

void BewertungBlattModell::zeigen(const GespeicherteBewertung& gespeichert) {
    auto ergebnis = gespeichert.ergebnis();
    if (!ergebnis) return;
    if (gespeichert.input) {
        try {
            setzeEingabe(BewertungsEingabe::lesen(*gespeichert.input));
        } catch (...) {
            // Not a task's failure: the stored input did not parse. The input the sheet already had stays.
        }
    }
    m_antwort = BewertungsAntwort{std::move(*ergebnis), gespeichert.result, JSONWert(nullptr)};
    m_gespeicherteID = gespeichert.id;
    emit zustandGeaendert();
    setzePhase(Phase::ergebnis);
}

void BewertungBlattModell::gespeichertMelden(const Objekt& objekt, const QString& id) {
    m_ziel = objekt;
    m_gespeicherteID = id;
    emit zustandGeaendert();
    // The callback is optional, and calling an empty `std::function` would throw.
    if (m_quellen.gespeichert) m_quellen.gespeichert(objekt);
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        co_await verlaufLaden(ab);
        gespeicherteZeileFinden();
    });
}

void BewertungBlattModell::gespeicherteZeileFinden() {
    // The bar reports a save without the new row's id: the row is the one of the shown valuation,
    // else the newest (the history comes newest first).
    if (!m_antwort || m_verlauf.isEmpty()) return;
    // An id already found in the history needs no search. Otherwise, say with "neu" and rows A and
    // B, B is taken if its `valuationId` equals the answer's, and A, the first, if no row matches.
    if (m_gespeicherteID &&
        std::any_of(m_verlauf.cbegin(), m_verlauf.cend(), [this](const auto& g) { return g.id == *m_gespeicherteID; }))
        return;
    QString id = m_verlauf.first().id;
    if (const auto& eigene = m_antwort->ergebnis.valuationId) {
        for (const GespeicherteBewertung& g : m_verlauf) {
            const auto e = g.ergebnis();
            if (e && e->valuationId == eigene) {
                id = g.id;
                break;
            }
        }
    }
    m_gespeicherteID = id;
    emit zustandGeaendert();
}

void BewertungBlattModell::exposeGeaendert(const Objekt& objekt) {
    m_ziel = objekt;
    emit zustandGeaendert();
    if (m_quellen.gespeichert) m_quellen.gespeichert(objekt);
}

// Unlike `abbrechen`, the phase stays, so no page is swapped while the sheet closes.
void BewertungBlattModell::schliessen() {
    if (m_lauf) m_lauf->abbrechen();
}
