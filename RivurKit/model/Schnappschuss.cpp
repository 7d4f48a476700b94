/*
 * Condenses appointments and inquiries into a small value, answers questions about it for a given
 * moment and time zone, and converts it to and from JSON. The queries build on one another:
 * zusammenfassung uses termineHeute, which filters kommendeTermine, which asks wirksamesEnde. They
 * rely on the appointments being in order of start and do not sort them again. The moment is
 * always passed in as jetzt, never read from the clock, so a reader can ask the same snapshot
 * about a later time.
 */
#include "model/Schnappschuss.h"

#include "kern/Text.h"
#include "kern/json/JSONKit.h"

#include <algorithm>
#include <cmath>

// Takes the values as given, without sorting, trimming or counting. The caller has to pass the
// appointments by start and a count that fits the inquiry.
Schnappschuss::Schnappschuss(bool angemeldet_, QList<TerminKurz> termine_, int ungelesen,
                             std::optional<AnfrageKurz> anfrage_)
    : angemeldet(angemeldet_),
      termine(std::move(termine_)),
      ungeleseneAnfragen(ungelesen),
      anfrage(std::move(anfrage_)) {}

Schnappschuss::Schnappschuss(const QList<Termin>& alleTermine, const QList<Anfrage>& anfragen,
                             const TitelSuche& objektTitel)
    : angemeldet(true) {
    // The lists hold pointers into the caller's lists, so sorting moves no records. The pointers
    // are used only inside this constructor, while those lists are alive; they must not be stored
    // in a member.
    QList<const Anfrage*> ungelesen;
    for (const Anfrage& a : anfragen)
        if (!a.gelesen) ungelesen << &a;
    // The strict comparison together with the stable sort keeps inquiries of equal time in the
    // order they came in, so the first of them is the one summarised.
    std::stable_sort(ungelesen.begin(), ungelesen.end(),
                     [](const Anfrage* a, const Anfrage* b) { return a->erstellt > b->erstellt; });

    QList<const Termin*> geplant;
    for (const Termin& t : alleTermine)
        if (t.stand != Termin::Stand::abgesagt) geplant << &t;
    std::stable_sort(geplant.begin(), geplant.end(),
                     [](const Termin* a, const Termin* b) { return a->beginn < b->beginn; });
    termine.reserve(geplant.size());
    for (const Termin* t : geplant) termine << TerminKurz{t->id, t->titel, t->beginn, t->ende, nilWennLeer(t->ort)};

    ungeleseneAnfragen = int(ungelesen.size());
    if (!ungelesen.isEmpty()) {
        const Anfrage& neueste = *ungelesen.first();
        // The title lookup may be an empty function, and calling one would throw
        // std::bad_function_call, hence the test. Without a lookup the inquiry simply carries no
        // title.
        anfrage = AnfrageKurz{neueste.id, nilWennLeer(neueste.name).value_or(QStringLiteral("Interessent")),
                              objektTitel ? objektTitel(neueste.objektID) : std::nullopt};
    }
}

const Schnappschuss& Schnappschuss::leer() {
    static const Schnappschuss wert(false, {}, 0, std::nullopt);
    return wert;
}

namespace {

// The zero point of the file's time values, in milliseconds since 1970. Changing it would shift
// the dates in files already written.
const qint64 bezugMs = QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();

// An "ü" stored as one code point equals a "u" followed by a combining diaeresis. The plain
// comparison comes first so that identical texts need no normalising.
bool gleich(const QString& a, const QString& b) {
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// Two absent texts are equal, but an absent text is not equal to an empty one.
bool gleich(const std::optional<QString>& a, const std::optional<QString>& b) {
    if (!a || !b) return !a && !b;
    return gleich(*a, *b);
}

QString zeitText(const QDateTime& zeit, const QTimeZone& zone) {
    return Text::deutsch().toString(zeit.toTimeZone(zone).time(), QStringLiteral("HH:mm"));
}

QString tagText(const QDateTime& zeit, const QTimeZone& zone) {
    return Text::deutsch().toString(zeit.toTimeZone(zone).date(), QStringLiteral("dddd, d. MMMM"));
}

QString kennungText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

}  // namespace

// A start at 10:00 without an end gives 10:30. An end of 09:00 for that start gives 10:00, so the
// appointment counts as over from its start on.
QDateTime Schnappschuss::TerminKurz::wirksamesEnde() const {
    const QDateTime e = ende.value_or(beginn.addSecs(1800));
    return beginn >= e ? beginn : e;
}

// The defaulted comparison of the whole snapshot uses this operator for its list, so it also
// decides whether SchnappschussSpeicher::schreiben rewrites the file. A new field has to be added
// here by hand.
bool operator==(const Schnappschuss::TerminKurz& a, const Schnappschuss::TerminKurz& b) {
    return a.id == b.id && gleich(a.titel, b.titel) && a.beginn == b.beginn && a.ende == b.ende && gleich(a.ort, b.ort);
}

bool operator==(const Schnappschuss::AnfrageKurz& a, const Schnappschuss::AnfrageKurz& b) {
    return a.id == b.id && gleich(a.name, b.name) && gleich(a.objekt, b.objekt);
}

std::pair<QDateTime, Schnappschuss> Schnappschuss::beispiel(const QDateTime& jetzt, const QTimeZone& zone) {
    const QDate tag = jetzt.toTimeZone(zone).date();
    auto um = [&](int stunde, int minute) {
        // A clock time missing that day moves on to the next valid one; a doubled one is the first.
        const QDateTime t(tag, QTime(stunde, minute), zone);
        // If the zone yields no valid time for that clock reading, the passed moment stands in, so
        // the sample never carries an invalid date.
        return t.isValid() ? t : jetzt;
    };
    QList<TerminKurz> termine{
        {QUuid::createUuid(), QStringLiteral("Besichtigung Lindenstraße"), um(10, 30), um(11, 15),
         QStringLiteral("Lindenstraße 12, Landsberg")},
        {QUuid::createUuid(), QStringLiteral("Notartermin"), um(14, 0), um(15, 0), QStringLiteral("Notariat am Markt")},
    };
    return {um(9, 0), Schnappschuss(true, std::move(termine), 2,
                                    AnfrageKurz{QUuid::createUuid(), QStringLiteral("Marie Kessler"),
                                                QStringLiteral("Helle Wohnung am Park")})};
}

QList<Schnappschuss::TerminKurz> Schnappschuss::kommendeTermine(const QDateTime& jetzt) const {
    QList<TerminKurz> kommend;
    for (const TerminKurz& t : termine)
        if (t.wirksamesEnde() > jetzt) kommend << t;
    return kommend;
}

QList<Schnappschuss::TerminKurz> Schnappschuss::termineHeute(const QDateTime& jetzt, const QTimeZone& zone) const {
    // Both days are taken in the given zone. A start at 23:30 UTC belongs to the next day in a
    // zone one hour ahead, so comparing the stored dates directly would put it on the wrong day.
    const QDate heute = jetzt.toTimeZone(zone).date();
    QList<TerminKurz> heutige;
    for (const TerminKurz& t : kommendeTermine(jetzt))
        if (t.beginn.toTimeZone(zone).date() == heute) heutige << t;
    return heutige;
}

QString Schnappschuss::zusammenfassung(const QDateTime& jetzt, const QTimeZone& zone) const {
    QStringList saetze;
    const QList<TerminKurz> heute = termineHeute(jetzt, zone);
    if (!heute.isEmpty()) {
        saetze << (heute.size() == 1 ? QStringLiteral("Heute steht noch ein Termin an.")
                                     : QStringLiteral("Heute stehen noch %1 Termine an.").arg(heute.size()));
        // The filters keep the stored order, so the first entry is the earliest one left today.
        const TerminKurz& erster = heute.first();
        // The end needs no test here: termineHeute has already dropped what is over, so a start at
        // or before jetzt means the appointment is running.
        if (erster.beginn <= jetzt)
            saetze << QStringLiteral("Gerade läuft: ") + erster.titel + QLatin1Char('.');
        else
            saetze << QStringLiteral("Als Nächstes um ") + zeitText(erster.beginn, zone) + QStringLiteral(" Uhr: ") +
                          erster.titel + QLatin1Char('.');
    } else if (const QList<TerminKurz> kommend = kommendeTermine(jetzt); !kommend.isEmpty()) {
        const TerminKurz& erster = kommend.first();
        saetze << QStringLiteral("Heute ist nichts mehr geplant.")
               << QStringLiteral("Der nächste Termin ist am ") + tagText(erster.beginn, zone) + QStringLiteral(" um ") +
                      zeitText(erster.beginn, zone) + QStringLiteral(" Uhr: ") + erster.titel + QLatin1Char('.');
    } else {
        saetze << QStringLiteral("Es ist kein Termin geplant.");
    }
    // A count of zero adds no sentence. With one, the name is added only if an inquiry is present,
    // because the member constructor accepts a count without it.
    if (ungeleseneAnfragen == 1)
        saetze << QStringLiteral("Eine Anfrage ist ungelesen") +
                      (anfrage ? QStringLiteral(", von ") + anfrage->name : QString()) + QLatin1Char('.');
    else if (ungeleseneAnfragen >= 2)
        saetze << QStringLiteral("%1 Anfragen sind ungelesen.").arg(ungeleseneAnfragen);
    return saetze.join(QLatin1Char(' '));
}

// For the sample day at 09:00 with weitere 3, the candidates are 11:15, 15:00 and seven midnights;
// the result is 09:00, 11:15, 15:00 and the coming midnight.
QList<QDateTime> Schnappschuss::zeitplan(const QDateTime& jetzt, const QTimeZone& zone, int weitere) const {
    QList<QDateTime> momente;
    for (const TerminKurz& t : termine)
        if (const QDateTime e = t.wirksamesEnde(); e > jetzt) momente << e;
    const QDate heute = jetzt.toTimeZone(zone).date();
    // Today's start has passed: a reader's timeline never goes back before `jetzt`.
    for (int tag = 1; tag <= 7; ++tag)
        if (const QDateTime beginn = heute.addDays(tag).startOfDay(zone); beginn.isValid() && beginn > jetzt)
            momente << beginn;
    // std::unique removes only neighbouring repeats, so the sort has to come first. An appointment
    // ending at midnight would otherwise appear twice. Sorting before the cut below also ensures
    // that the earliest moments are the ones kept.
    std::sort(momente.begin(), momente.end());
    momente.erase(std::unique(momente.begin(), momente.end()), momente.end());
    QList<QDateTime> plan{jetzt};
    // A negative length would make mid return the whole rest, so it is raised to zero, which
    // leaves just jetzt in the plan.
    plan.append(momente.mid(0, std::max(weitere, 0)));
    return plan;
}

double Schnappschuss::sekundenSeit2001(const QDateTime& zeit) {
    return double(zeit.toMSecsSinceEpoch() - bezugMs) / 1000.0;
}

QDateTime Schnappschuss::ausSekundenSeit2001(double sekunden) {
    // Rounding to whole milliseconds undoes the small error of the double; plain truncation could
    // land one millisecond early, and a snapshot read back would then differ from the one written.
    // A value of 1.5 gives 00:00:01.500 on 1 January 2001.
    return QDateTime::fromMSecsSinceEpoch(bezugMs + qint64(std::llround(sekunden * 1000.0)), QTimeZone::utc());
}

// The keys must match those in lesen. The order of the appointments is written as it stands, and
// lesen takes it over unsorted.
JSONWert Schnappschuss::json() const {
    JSONWert::Liste liste;
    for (const TerminKurz& t : termine) {
        JSONSchreiber s;
        s.setzen(u"id", kennungText(t.id)).setzen(u"titel", t.titel).setzen(u"beginn", sekundenSeit2001(t.beginn));
        if (t.ende) s.setzen(u"ende", sekundenSeit2001(*t.ende));
        s.optional(u"ort", t.ort);
        liste.append(s.wert());
    }
    JSONSchreiber s;
    s.setzen(u"angemeldet", angemeldet)
        .setzen(u"termine", JSONWert(liste))
        .setzen(u"ungeleseneAnfragen", ungeleseneAnfragen);
    if (anfrage) {
        JSONSchreiber a;
        a.setzen(u"id", kennungText(anfrage->id)).setzen(u"name", anfrage->name).optional(u"objekt", anfrage->objekt);
        s.setzen(u"anfrage", a);
    }
    return s.wert();
}

Schnappschuss Schnappschuss::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    QList<TerminKurz> termine =
        l.listeAus<TerminKurz>(QStringLiteral("termine"), [](const JSONWert& e, const QString& pfad) {
            const JSONLeser t(e, pfad);
            // An absent end stays absent and is not replaced by the 30-minute default, so that
            // wirksamesEnde alone decides on it.
            const std::optional<double> ende = t.optZahl(QStringLiteral("ende"));
            return TerminKurz{t.kennung(QStringLiteral("id")), t.text(QStringLiteral("titel")),
                              ausSekundenSeit2001(t.zahl(QStringLiteral("beginn"))),
                              ende ? std::optional(ausSekundenSeit2001(*ende)) : std::nullopt,
                              t.optText(QStringLiteral("ort"))};
        });
    std::optional<AnfrageKurz> anfrage;
    if (const auto a = l.optObjekt(QStringLiteral("anfrage")))
        anfrage = AnfrageKurz{a->kennung(QStringLiteral("id")), a->text(QStringLiteral("name")),
                              a->optText(QStringLiteral("objekt"))};
    return Schnappschuss(l.wahr(QStringLiteral("angemeldet")), std::move(termine),
                         int(l.ganz(QStringLiteral("ungeleseneAnfragen"))), std::move(anfrage));
}
