/*
 * Fills the demo stores once at construction and gives the demo operations their common start, ids
 * and stamps. Samples are built as local lists and handed to the stores whole, in an order that
 * lets later samples refer to earlier ones. An operation awaits warten, which checks for
 * cancellation, pauses and then throws a queued failure if one matches. The queues of switches
 * each have their own lock, which is released before anything is awaited or thrown.
 */
#include "demo/DemoBestand.h"

#include "demo/DemoBeispielObjekte.h"
#include "demo/DemoBeispielProjekte.h"
#include "demo/DemoBeispiele.h"
#include "demo/DemoUnterlagen.h"
#include "kern/Einstellungen.h"
#include "kern/Text.h"

#include <algorithm>

// The seeding time is moved into m_seeding first, and the body reads it from there, since the
// parameter is no longer usable.
DemoBestand::DemoBestand(Uhr& uhr, std::chrono::milliseconds verzoegerung, QDateTime jetzt, Optionen optionen)
    : m_uhr(uhr), m_verzoegerung(verzoegerung), m_seeding(std::move(jetzt)) {
    // Seeding, in this order; every sample builder gets the seeding time. A later area adds
    // its store above and its seeding step here, at its place in the order.
    QList<Objekt> liste;
    for (const Objekt& o : DemoBeispiel::objekte(m_seeding)) liste << DemoBeispiel::aufbereiten(o);
    liste = DemoUnterlagen::beispiel(std::move(liste), m_seeding);
    const QList<Objekt> beispielObjekte = liste;  // what appointments and inquiries refer to, without copies
    // The developments are appended after the filling, so they do not count towards menge: with
    // menge 100 and projekt on, the 100 listings are followed by 7 of Westhang and 6 of
    // Kaufbeuren.
    QList<Objekt> alle = DemoBeispiel::vervielfachen(liste, optionen.menge);
    // The sample developments ("RivurDemoProjekt") after the sample listings, Westhang first.
    if (optionen.projekt) {
        for (const Objekt& o : DemoBeispiel::projektWesthang(m_seeding)) alle << DemoBeispiel::aufbereiten(o);
        for (const Objekt& o : DemoBeispiel::projektKaufbeuren(m_seeding)) alle << DemoBeispiel::aufbereiten(o);
    }
    objekte.setzen(alle);
    termine.setzen(DemoBeispiel::termine(m_seeding, beispielObjekte));
    kontakte.setzen(DemoBeispiel::kontakte(m_seeding));
    // Kept in a local because the history below is written for these same inquiries.
    const QList<Anfrage> beispielAnfragen = DemoBeispiel::anfragen(m_seeding, beispielObjekte);
    anfragen.setzen(beispielAnfragen);
    mails.setzen(DemoBeispiel::mails(m_seeding));
    verlauf.setzen(DemoBeispiel::verlauf(beispielAnfragen, m_seeding));
    bausteine.setzen(DemoBeispiel::bausteine());
    syndikationen.setzen(DemoBeispiel::syndikationen(m_seeding));
    portale.setzen(DemoBeispiel::portale(m_seeding));
}

// The stable sort matters: two appointments with the same start keep their store order, so
// repeated reads give the same list.
void DemoBestand::sortieren(QList<Termin>& termine) {
    std::stable_sort(termine.begin(), termine.end(),
                     [](const Termin& a, const Termin& b) { return a.beginn < b.beginn; });
}

void DemoBestand::sortieren(QList<Anfrage>& anfragen) {
    std::stable_sort(anfragen.begin(), anfragen.end(),
                     [](const Anfrage& a, const Anfrage& b) { return a.erstellt > b.erstellt; });
}

// Sorts a copy after the lock is released, so the store keeps its insertion order.
QList<Termin> DemoBestand::alleTermine() const {
    QList<Termin> alle = termine.kopie();
    sortieren(alle);
    return alle;
}

QList<Anfrage> DemoBestand::alleAnfragen() const {
    QList<Anfrage> alle = anfragen.kopie();
    sortieren(alle);
    return alle;
}

namespace {
// Written before the seeding thread starts, read only by the shared instance's construction.
std::optional<DemoBestand::Optionen> vorausOptionen;
}  // namespace

// A local static is built by the first caller, while other threads arriving meanwhile block until
// it is finished. The options therefore count at that first call only; later changes to the
// settings have no effect on the instance.
DemoBestand& DemoBestand::geteilt() {
    static DemoBestand bestand(Uhr::system(), standardVerzoegerung, QDateTime::currentDateTimeUtc(),
                               vorausOptionen ? *vorausOptionen : optionenAus(Einstellungen::standard()));
    return bestand;
}

// The options are written before the thread is started, which makes them visible to it without a
// lock. The returned jthread joins when it is destroyed, so a caller that drops it at once waits
// for the whole seeding.
std::jthread DemoBestand::imVorausSaeen(Optionen optionen) {
    vorausOptionen = optionen;
    return std::jthread([] { geteilt(); });
}

DemoBestand::Optionen DemoBestand::optionenAus(const Einstellungen& einstellungen) {
    Optionen o;
    o.projekt = einstellungen.wahr(QStringLiteral("RivurDemoProjekt")).value_or(false);
    o.menge = mengeBegrenzt(einstellungen.ganz(QStringLiteral("RivurDemoMenge")));
    return o;
}

// The limit is applied in 64 bits before narrowing to int: 3000000000 becomes 10000 instead of
// overflowing.
int DemoBestand::mengeBegrenzt(std::optional<qint64> menge) {
    if (!menge || *menge < 0) return 0;
    return static_cast<int>(std::min<qint64>(*menge, hoechstMenge));
}

// Integer milliseconds, rounded down: with a delay of 450, viertel is 112, drittel 150 and
// sechsfach 2700.
std::chrono::milliseconds DemoBestand::dauer(Pause pause) const {
    switch (pause) {
    case Pause::keine: return std::chrono::milliseconds(0);
    case Pause::viertel: return m_verzoegerung / 4;
    case Pause::drittel: return m_verzoegerung / 3;
    case Pause::halb: return m_verzoegerung / 2;
    case Pause::ganz: return m_verzoegerung;
    case Pause::doppelt: return m_verzoegerung * 2;
    case Pause::dreifach: return m_verzoegerung * 3;
    case Pause::sechsfach: return m_verzoegerung * 6;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so the compiler
    // can warn about a new pause that is not handled.
    return m_verzoegerung;
}

// Not a coroutine itself: it hands out the task of the fixed pause.
QCoro::Task<void> DemoBestand::warten(Pause pause, QString operation, Abbruch abbruch) {
    return warten(dauer(pause), std::move(operation), std::move(abbruch));
}

QCoro::Task<void> DemoBestand::warten(std::chrono::milliseconds d, QString operation, Abbruch abbruch) {
    // Checked before any switch is taken, so a call that is already cancelled leaves the switches
    // for the next one.
    abbruch.pruefen();
    // removeOne takes a single entry, so each queued hesitation serves one call. It replaces the
    // pause even where that was zero.
    if (m_zoegernd.mit([&](QStringList& liste) { return liste.removeOne(operation); })) d = zoegern;
    if (d.count() > 0) co_await m_uhr.warten(d, abbruch);
    // A call cancelled during its pause ends here and does not use up a queued failure.
    abbruch.pruefen();
    std::optional<RivurFehler> fehler =
        m_fehlschlaege.mit([&](std::deque<Fehlschlag>& liste) -> std::optional<RivurFehler> {
            // The oldest matching entry wins, and entries for other operations are passed over and
            // stay. With failures queued for "pdf" and then for any operation, a call of "verlauf"
            // takes the second.
            for (auto it = liste.begin(); it != liste.end(); ++it) {
                if (it->operation.isEmpty() || it->operation == operation) {
                    // Copied first, because erase destroys the entry.
                    RivurFehler f = it->fehler;
                    liste.erase(it);
                    return f;
                }
            }
            return std::nullopt;
        });
    if (fehler) throw *fehler;
}

void DemoBestand::naechsterAufrufScheitert(RivurFehler fehler, QString operation) {
    m_fehlschlaege.mit([&](std::deque<Fehlschlag>& liste) {
        liste.push_back({std::move(fehler), std::move(operation)});
    });
}

void DemoBestand::naechsterAufrufBesonders(QString operation) {
    m_besonders.mit([&](QStringList& liste) { liste.append(std::move(operation)); });
}

// Asking uses up the switch, so an operation should ask once per call and keep the answer.
bool DemoBestand::besonders(const QString& operation) {
    return m_besonders.mit([&](QStringList& liste) { return liste.removeOne(operation); });
}

void DemoBestand::naechsterAufrufZoegert(QString operation) {
    m_zoegernd.mit([&](QStringList& liste) { liste.append(std::move(operation)); });
}

Gesperrt<QHash<QString, QByteArray>>& DemoBestand::dateiAblage() {
    static Gesperrt<QHash<QString, QByteArray>> ablage;
    return ablage;
}

// The entry is complete before the history lock is taken. A target without history gets its list
// through operator[].
void DemoBestand::verlaufEintragen(const VerlaufZiel& ziel, const QString& ereignis,
                                   QList<VerlaufEintrag::Aenderung> aenderungen) {
    const Makler& makler = demoMakler().first();
    VerlaufEintrag e{Kennung::gross(QUuid::createUuid()),
                     ereignis,
                     QStringLiteral("update"),
                     Kennung::klein(makler.id),
                     makler.name,
                     jetzt(),
                     std::move(aenderungen)};
    verlauf.mit([&](QHash<VerlaufZiel, QList<VerlaufEintrag>>& speicher) { speicher[ziel].append(std::move(e)); });
}

// The kind is written as four hex digits and the number as twelve decimal ones: termin with 7
// gives 00000000-0000-4000-9000-000000000007. A random id comes back for a number that does not
// fit, so such an id cannot be found again by its number.
QUuid DemoBestand::kennung(Kennungsart art, qint64 nummer) {
    if (nummer < 0 || nummer > 999999999999LL) return QUuid::createUuid();
    const QString text = QStringLiteral("00000000-0000-4000-%1-%2")
                             .arg(static_cast<unsigned>(art), 4, 16, QLatin1Char('0'))
                             .arg(nummer, 12, 10, QLatin1Char('0'));
    return Kennung::lesen(text).value_or(QUuid::createUuid());
}

QUuid DemoBestand::demoNutzerID() { return kennung(Kennungsart::nutzerUndObjekt, 1); }

QString DemoBestand::demoNutzerEmail() { return QStringLiteral("demo@rivur.example"); }

Nutzer DemoBestand::angemeldeterNutzer() {
    return Nutzer{demoNutzerID(), zugang.mit([](const Zugang& z) { return z.email.value_or(demoNutzerEmail()); })};
}

// Must not be empty: verlaufEintragen takes the first entry. The list is static, so references to
// it stay valid.
const QList<Makler>& DemoBestand::demoMakler() {
    // The office's brokers, as its team lists them: the owner (the demo user) and her broker.
    static const QList<Makler> makler{
        {demoNutzerID(), QStringLiteral("Helene Varga")},
        {QUuid::fromString(QLatin1String("00000000-0000-4000-8000-0000000000e2")),
         QStringLiteral("Jonas Brettschneider")},
    };
    return makler;
}

QString DemoBestand::stempel(const QDateTime& zeit) { return zeit.toUTC().toString(Qt::ISODateWithMs); }

// Over 12:00:00.345 a write at 12:00:00.340 is stamped 12:00:00.346. An absent or unreadable old
// stamp leaves the time as given.
QString DemoBestand::naechsterStempel(const std::optional<QString>& alt, const QDateTime& zeit) {
    QDateTime neu = zeit;
    if (alt) {
        const QDateTime vorher = QDateTime::fromString(*alt, Qt::ISODateWithMs);
        if (vorher.isValid() && neu <= vorher) neu = vorher.addMSecs(1);
    }
    return stempel(neu);
}
