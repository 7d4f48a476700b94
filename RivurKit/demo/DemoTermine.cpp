/*
 * Answers queries and changes for appointments from the shared demo store, and builds the list of
 * sample appointments. Each coroutine first waits on the store, so the data it then works on is as
 * of the end of that wait. Readers take a copy and sort, filter or search it; writers edit the
 * list itself inside mit, and an unknown id leaves that block as an empty or false result that
 * becomes terminFehlt outside it. Creating and changing both build the record through ausEingabe,
 * while the samples fill their fields directly and take their times from ortszeit.
 */
#include "demo/DemoTermine.h"

#include "demo/DemoBeispiele.h"

#include "demo/DemoKontakte.h"
#include "kern/Text.h"

#include <QTimeZone>

#include <algorithm>

namespace {

using Pause = DemoBestand::Pause;

// Sorting comes before filtering, so the matches come out in start order and kommendeTermine can
// simply cut the result to the first few. The list is taken by value, which leaves the caller's
// order alone.
template <class Bedingung>
QList<Termin> gefiltert(QList<Termin> alle, Bedingung bedingung) {
    DemoBestand::sortieren(alle);
    QList<Termin> ergebnis;
    for (const Termin& t : std::as_const(alle))
        if (bedingung(t)) ergebnis.append(t);
    return ergebnis;
}

// Linear search for the first match, -1 if there is none. The index holds only until the list
// changes, which is why the writers search and edit inside the same mit block.
qsizetype stelle(const QList<Termin>& termine, const QUuid& id) {
    for (qsizetype i = 0; i < termine.size(); ++i)
        if (termine[i].id == id) return i;
    return -1;
}

}  // namespace

QString DemoTermine::objektTitel(const Objekt& objekt) {
    if (auto titel = nilWennLeer(objekt.titel)) return *titel;
    if (auto adresse = objekt.adresse()) return *adresse;
    return QStringLiteral("Objekt ohne Titel");
}

// Builds a complete record instead of patching one: when terminAendern replaces an entry, only the
// id and the creator handed in by the caller carry over from the old one.
Termin DemoTermine::ausEingabe(DemoBestand& bestand, const TerminEingabe& eingabe, const QUuid& id,
                               std::optional<QUuid> ersteller) {
    Termin t;
    t.id = id;
    t.erstellerID = ersteller;
    t.titel = Text::getrimmt(eingabe.titel);
    t.beginn = eingabe.beginn;
    t.ende = eingabe.ende;
    t.ort = nilWennLeer(eingabe.ort);
    t.notizen = nilWennLeer(eingabe.notizen);
    t.objektID = eingabe.objektID;
    // The id is kept even if the store has no such listing; the title then stays empty. The
    // contact below is handled the same way.
    if (eingabe.objektID) {
        t.objektTitel = bestand.objekte.mit([&](const QList<Objekt>& objekte) -> std::optional<QString> {
            for (const Objekt& o : objekte)
                if (o.id() == *eingabe.objektID) return objektTitel(o);
            return std::nullopt;
        });
    }
    t.kontaktID = eingabe.kontaktID;
    if (eingabe.kontaktID) {
        t.kontaktName = bestand.kontakte.mit([&](const QList<Kontakt>& kontakte) -> std::optional<QString> {
            for (const Kontakt& k : kontakte)
                if (k.id == *eingabe.kontaktID) return k.name;
            return std::nullopt;
        });
    }
    t.stand = eingabe.stand;
    t.fuerTeam = eingabe.fuerTeam;
    t.erinnerungMinuten = eingabe.erinnerungMinuten;
    // Without reminder minutes a set mail flag is turned to false, so no record built here asks
    // for a mail without saying when.
    t.erinnerungMail = eingabe.erinnerungMinuten.has_value() && eingabe.erinnerungMail;
    return t;
}

// Only the start counts: an appointment that began before `ab` is left out even if it is still
// running. The parameters are taken by value because the body goes on after a wait, when a
// reference to the caller's argument could dangle.
QCoro::Task<QList<Termin>> DemoTermine::kommendeTermine(QDateTime ab, int anzahl, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("kommendeTermine"), abbruch);
    QList<Termin> ergebnis = gefiltert(m_bestand.termine.kopie(), [&](const Termin& t) { return t.beginn >= ab; });
    // mid reads a negative length as "to the end", so without the clamp an `anzahl` of -1 would
    // return the whole list instead of nothing.
    ergebnis = ergebnis.mid(0, std::max(anzahl, 0));
    co_return ergebnis;
}

// The range is half open: a start exactly at `bis` belongs to the next range, so two adjoining
// ranges do not both return the same appointment.
QCoro::Task<QList<Termin>> DemoTermine::termine(QDateTime von, QDateTime bis, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("termine"), abbruch);
    QList<Termin> ergebnis =
        gefiltert(m_bestand.termine.kopie(), [&](const Termin& t) { return t.beginn >= von && t.beginn < bis; });
    co_return ergebnis;
}

QCoro::Task<QList<Termin>> DemoTermine::termineZumObjekt(QUuid objekt, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("termineZumObjekt"), abbruch);
    QList<Termin> ergebnis =
        gefiltert(m_bestand.termine.kopie(), [&](const Termin& t) { return t.objektID == objekt; });
    co_return ergebnis;
}

QCoro::Task<Termin> DemoTermine::termin(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("termin"), abbruch);
    const QList<Termin> alle = m_bestand.termine.kopie();
    const qsizetype i = stelle(alle, id);
    if (i < 0) throw RivurFehler::terminFehlt();
    Termin t = alle[i];
    co_return t;
}

QCoro::Task<Termin> DemoTermine::terminAnlegen(TerminEingabe eingabe, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("terminAnlegen"), abbruch);
    if (auto fehler = eingabe.fehler()) throw RivurFehler::server(std::nullopt, *fehler);
    // The names are looked up before the appointments' lock is taken.
    Termin neu = ausEingabe(m_bestand, eingabe, QUuid::createUuid(), DemoBestand::demoNutzerID());
    m_bestand.termine.mit([&](QList<Termin>& termine) { termine.append(neu); });
    co_return neu;
}

QCoro::Task<Termin> DemoTermine::terminAendern(QUuid id, TerminEingabe eingabe, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("terminAendern"), abbruch);
    if (auto fehler = eingabe.fehler()) throw RivurFehler::server(std::nullopt, *fehler);
    // Finding the index, building the record and writing it back share one mit block, so the entry
    // cannot move or vanish between the search and the write.
    std::optional<Termin> neu = m_bestand.termine.mit([&](QList<Termin>& termine) -> std::optional<Termin> {
        const qsizetype i = stelle(termine, id);
        if (i < 0) return std::nullopt;
        // Any user may change any appointment here; the creator stays.
        Termin t = ausEingabe(m_bestand, eingabe, id, termine[i].erstellerID);
        termine[i] = t;
        return t;
    });
    if (!neu) throw RivurFehler::terminFehlt();
    co_return *neu;
}

QCoro::Task<Termin> DemoTermine::terminVerschieben(QUuid id, TerminVerschiebung verschiebung, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("terminVerschieben"), abbruch);
    // Only start and end are written; title, listing, state and reminder stay as they were.
    std::optional<Termin> neu = m_bestand.termine.mit([&](QList<Termin>& termine) -> std::optional<Termin> {
        const qsizetype i = stelle(termine, id);
        if (i < 0) return std::nullopt;
        termine[i].beginn = verschiebung.beginn();
        termine[i].ende = verschiebung.ende();
        return termine[i];
    });
    if (!neu) throw RivurFehler::terminFehlt();
    co_return *neu;
}

QCoro::Task<void> DemoTermine::terminLoeschen(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("terminLoeschen"), abbruch);
    const bool weg = m_bestand.termine.mit([&](QList<Termin>& termine) {
        const qsizetype i = stelle(termine, id);
        if (i < 0) return false;
        termine.removeAt(i);
        return true;
    });
    if (!weg) throw RivurFehler::terminFehlt();
}

Strom<TermineDaten::Aenderung> DemoTermine::terminAenderungen() {
    // The producer side is dropped at once: nothing is ever sent and the stream never closes.
    auto [strom, sender] = Strom<Aenderung>::paar();
    Q_UNUSED(sender);
    // A name from a structured binding is not moved implicitly on return, so the move has to be
    // written out.
    return std::move(strom);
}

QDateTime DemoTermine::ortszeit(const QDateTime& jetzt, int tage, int stunde, int minute) {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDate tag = jetzt.toTimeZone(zone).date().addDays(tage);
    // The date is invalid if `jetzt` is, or if the day offset leaves the range of QDate; there is
    // then no day to put the time on.
    if (!tag.isValid()) return jetzt;
    // The wall time read as if it were UTC; a real moment lies one offset of the zone away.
    const qint64 wand = QDateTime(tag, QTime(stunde, minute), QTimeZone::utc()).toMSecsSinceEpoch();
    constexpr qint64 tagMs = 86400000;
    auto versatz = [&](qint64 ms) {
        return qint64(zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()))) * 1000;
    };
    // The offset depends on the moment being sought, so the offsets one day before and one day
    // after serve as candidates. Away from a clock change both are equal and the loop finds the
    // same moment twice.
    const qint64 vorher = versatz(wand - tagMs), nachher = versatz(wand + tagMs);
    std::optional<qint64> erster;
    for (qint64 v : {vorher, nachher}) {
        const qint64 moment = wand - v;
        // A candidate counts only if its offset applies at the moment it leads to. Where +2 h
        // changes to +1 h at 01:00 UTC, 02:30 gives 00:30 UTC with +2 h and 01:30 UTC with +1 h;
        // both hold, and the earlier one wins.
        if (versatz(moment) == v && (!erster || moment < *erster)) erster = moment;
    }
    if (erster) return QDateTime::fromMSecsSinceEpoch(*erster, zone);
    // Skipped by the clocks: the moment they jump is the first existing time after it.
    const QTimeZone::OffsetData sprung =
        zone.nextTransition(QDateTime::fromMSecsSinceEpoch(wand - std::max(vorher, nachher) - 1, QTimeZone::utc()));
    // Where +1 h changes to +2 h at 01:00 UTC, 02:30 gives 01:30 and 00:30 UTC, and neither fits
    // its offset. The search starts just before the earlier of the two, which the larger offset
    // yields, and finds the jump at 01:00 UTC, 03:00 local time.
    if (sprung.atUtc.isValid()) return sprung.atUtc.toTimeZone(zone);
    return tag.startOfDay(zone);
}

QList<Termin> DemoBeispiel::termine(const QDateTime& jetzt, const QList<Objekt>& objekte) {
    QHash<QUuid, QString> namen;
    for (const Kontakt& k : DemoBeispiel::kontakte(jetzt)) namen.insert(k.id, k.name);
    auto name = [&](int n) { return namen.value(DemoKontakte::kennung(n)); };

    // `tag` counts from the local day of `jetzt`, so the samples move along with it: -1 is
    // yesterday, 6 is six days ahead.
    struct Zeit {
        int tag, stunde, minute;
    };
    struct Zeile {
        QString titel;
        Zeit beginn;
        std::optional<Zeit> ende;
        std::optional<QString> ort;
        int objekt;   // position in `objekte`, -1 for none
        int kontakt;  // sample contact number, 0 for none
        Termin::Stand stand;
        bool fuerTeam;
        std::optional<qint64> erinnerung;
    };
    using S = Termin::Stand;
    const QString nachname2 = name(2).section(QLatin1Char(' '), -1);
    // The position in this list decides the id, and the loop below ties the note, the mail
    // reminder and the different creator to numbers 1, 3 and 5. A row inserted in the middle would
    // shift the ids and hand these extras to other appointments.
    const QList<Zeile> zeilen{
        {QStringLiteral("Besichtigung mit ") + name(1),
         {0, 16, 0},
         Zeit{0, 17, 0},
         QStringLiteral("Bahnhofstraße 12, Kempten"),
         0,
         1,
         S::bestaetigt,
         false,
         60},
        {QStringLiteral("Fotos und Grundriss aufnehmen"),
         {1, 9, 30},
         Zeit{1, 11, 0},
         QStringLiteral("Weststraße 8, Oberstdorf"),
         2,
         0,
         S::offen,
         false,
         std::nullopt},
        {QStringLiteral("Notartermin Immenstadt"),
         {2, 11, 0},
         Zeit{2, 12, 0},
         QStringLiteral("Notariat Immenstadt"),
         1,
         2,
         S::bestaetigt,
         true,
         1440},
        {QStringLiteral("Rückruf Herr ") + nachname2,
         {3, 14, 15},
         std::nullopt,
         std::nullopt,
         -1,
         2,
         S::offen,
         false,
         std::nullopt},
        {QStringLiteral("Teamrunde"),
         {0, 9, 0},
         Zeit{0, 9, 45},
         QStringLiteral("Büro Kempten"),
         -1,
         0,
         S::offen,
         true,
         std::nullopt},
        {QStringLiteral("Exposé mit Eigentümer durchgehen"),
         {0, 11, 0},
         Zeit{0, 12, 0},
         std::nullopt,
         3,
         0,
         S::offen,
         false,
         std::nullopt},
        {QStringLiteral("Finanzierung ") + name(6),
         {0, 11, 30},
         Zeit{0, 12, 15},
         std::nullopt,
         -1,
         6,
         S::offen,
         false,
         std::nullopt},
        {QStringLiteral("Besichtigung Wohnung am See"),
         {-1, 15, 0},
         Zeit{-1, 16, 0},
         QStringLiteral("Seepromenade 5, Lindau"),
         7,
         0,
         S::wahrgenommen,
         false,
         std::nullopt},
        {QStringLiteral("Energieausweis abholen"),
         {-2, 10, 0},
         Zeit{-2, 10, 30},
         std::nullopt,
         -1,
         0,
         S::abgesagt,
         false,
         std::nullopt},
        {QStringLiteral("Bauträger Allgäu: Vertriebsstart"),
         {4, 10, 0},
         Zeit{4, 12, 0},
         QStringLiteral("Immenstadt"),
         -1,
         0,
         S::offen,
         false,
         std::nullopt},
        {QStringLiteral("Übergabe Baugrundstück"),
         {6, 13, 0},
         Zeit{6, 14, 0},
         std::nullopt,
         4,
         0,
         S::offen,
         false,
         std::nullopt},
    };

    QList<Termin> termine;
    for (int i = 0; i < zeilen.size(); ++i) {
        const Zeile& z = zeilen[i];
        const int nummer = i + 1;
        Termin t;
        t.id = DemoTermine::kennung(nummer);
        t.titel = z.titel;
        t.beginn = DemoTermine::ortszeit(jetzt, z.beginn.tag, z.beginn.stunde, z.beginn.minute);
        if (z.ende) t.ende = DemoTermine::ortszeit(jetzt, z.ende->tag, z.ende->stunde, z.ende->minute);
        t.ort = z.ort;
        if (nummer == 1) t.notizen = QStringLiteral("Schlüssel beim Hausmeister holen.");
        // A position past the end of `objekte` leaves the appointment without a listing: with five
        // listings, position 4 is used and position 7 is dropped.
        if (z.objekt >= 0 && z.objekt < objekte.size()) {
            t.objektID = objekte[z.objekt].id();
            t.objektTitel = DemoTermine::objektTitel(objekte[z.objekt]);
        }
        if (z.kontakt > 0) {
            t.kontaktID = DemoKontakte::kennung(z.kontakt);
            t.kontaktName = name(z.kontakt);
        }
        t.stand = z.stand;
        t.fuerTeam = z.fuerTeam;
        t.erinnerungMinuten = z.erinnerung;
        // Number 3 is a row with reminder minutes (1440, one day). The samples do not pass through
        // ausEingabe, so its rule that a mail reminder needs minutes has to be kept by hand here.
        t.erinnerungMail = nummer == 3;
        t.erstellerID = nummer == 5 ? DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 2)
                                    : DemoBestand::demoNutzerID();
        termine.append(t);
    }
    return termine;
}
