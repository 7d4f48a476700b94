/*
 * Runs the contact operations against the shared in-memory store and builds the sample contacts
 * that belong to it. Each operation awaits its pause first, then takes locks only in short
 * callbacks, and throws its refusals after the callback has returned. Links are kept apart from
 * the contacts, in a table keyed by contact id; as long as a contact has no entry there, its links
 * are computed from the listings. Appointments point back to a contact by id and also carry its
 * name, so a deletion has to touch all three stores.
 */
#include "demo/DemoKontakte.h"

#include "demo/DemoBeispiele.h"
#include "kern/NamenErsetzen.h"
#include "kern/Text.h"

#include <QTimeZone>

#include <algorithm>

namespace {

using Pause = DemoBestand::Pause;

// Position of the contact with this id, or -1. The position holds only for the list passed in, so
// look it up and use it inside the same callback on the store.
qsizetype stelle(const QList<Kontakt>& kontakte, const QUuid& id) {
    for (qsizetype i = 0; i < kontakte.size(); ++i)
        if (kontakte[i].id == id) return i;
    return -1;
}

}  // namespace

// Counts in calendar days instead of adding 86400 seconds per day, so a day of 23 or 25 hours at a
// clock change does not shift the result. With 10 March 15:00 local time and tage -1 it gives the
// start of 9 March.
QDateTime DemoKontakte::tagesbeginn(const QDateTime& zeit, int tage) {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    return zeit.toTimeZone(zone).date().addDays(tage).startOfDay(zone);
}

// Builds a complete contact, so a field left blank in the input ends up empty and does not keep an
// earlier value. The caller chooses id and creation time, which is what separates creating from
// changing. kontaktAendern calls this while it holds the contacts' lock, so taking another store's
// lock in here would break the rule of one lock at a time.
Kontakt DemoKontakte::ausEingabe(const KontaktEingabe& eingabe, const QUuid& id, const QDateTime& erstellt) const {
    Kontakt k;
    k.id = id;
    k.name = Text::getrimmt(eingabe.name);
    k.art = eingabe.art;
    k.email = nilWennLeer(eingabe.email);
    k.telefon = nilWennLeer(eingabe.telefon);
    k.notizen = nilWennLeer(eingabe.notizen);
    k.schlagworte = eingabe.schlagworte;
    k.quelle = QStringLiteral("manual");
    // Only the day counts: a follow-up entered for 14:20 is stored as the start of that same day.
    if (eingabe.wiedervorlage) k.wiedervorlage = tagesbeginn(*eingabe.wiedervorlage);
    k.wiedervorlageNotiz = nilWennLeer(eingabe.wiedervorlageNotiz);
    k.erstellt = erstellt;
    k.geaendert = m_bestand.jetzt();
    return k;
}

QCoro::Task<QList<Kontakt>> DemoKontakte::kontakte(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("kontakte"), abbruch);
    // Sorting a copy keeps the lock short and leaves the stored order alone. Newest come first,
    // and contacts created at the same moment stay in store order.
    QList<Kontakt> alle = m_bestand.kontakte.kopie();
    std::stable_sort(alle.begin(), alle.end(),
                     [](const Kontakt& a, const Kontakt& b) { return a.erstellt > b.erstellt; });
    co_return alle;
}

QCoro::Task<Kontakt> DemoKontakte::kontaktAnlegen(KontaktEingabe eingabe, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("kontaktAnlegen"), abbruch);
    // Checked before the store is touched, so refused input leaves no trace.
    if (auto fehler = eingabe.fehler()) throw RivurFehler::server(std::nullopt, *fehler);
    Kontakt neu = ausEingabe(eingabe, QUuid::createUuid(), m_bestand.jetzt());
    m_bestand.kontakte.mit([&](QList<Kontakt>& kontakte) { kontakte.append(neu); });
    co_return neu;
}

QCoro::Task<Kontakt> DemoKontakte::kontaktAendern(QUuid id, KontaktEingabe eingabe, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("kontaktAendern"), abbruch);
    if (auto fehler = eingabe.fehler()) throw RivurFehler::server(std::nullopt, *fehler);
    // Lookup and replacement share one hold of the lock; otherwise a deletion in between could
    // make the position point at another contact. A missing contact comes back as an empty
    // optional and is refused below, outside the lock.
    std::optional<Kontakt> neu = m_bestand.kontakte.mit([&](QList<Kontakt>& kontakte) -> std::optional<Kontakt> {
        const qsizetype i = stelle(kontakte, id);
        if (i < 0) return std::nullopt;
        // Only id and creation time survive; the rest comes from the input.
        kontakte[i] = ausEingabe(eingabe, id, kontakte[i].erstellt);
        return kontakte[i];
    });
    if (!neu) throw geloescht();
    co_return *neu;
}

QList<QUuid> DemoKontakte::verknuepfteObjektIDs(DemoBestand& bestand, const QUuid& kontakt) {
    // The optional tells "no entry" from "an entry with an empty list". A contact whose last link
    // was removed has the latter and must stay without links instead of getting the defaults back.
    std::optional<QList<QUuid>> eintrag =
        bestand.verknuepfungen.mit([&](const QHash<QUuid, QList<QUuid>>& v) -> std::optional<QList<QUuid>> {
            auto it = v.constFind(kontakt);
            if (it == v.constEnd()) return std::nullopt;
            return *it;
        });
    if (eintrag) return *eintrag;
    bool zahl = false;
    // An id ending in 05 gives n = 5 and picks positions 3 and 7; with only three listings it
    // picks none. An id ending in 3F is not a decimal number, so n is 0 and positions 0 and 4 are
    // picked.
    int n = Kennung::gross(kontakt).right(2).toInt(&zahl, 10);
    if (!zahl) n = 0;
    const QList<Objekt> objekte = bestand.objekte.kopie();
    QList<QUuid> ids;
    for (qsizetype i = 0; i < objekte.size() && ids.size() < 2; ++i)
        if ((n + i) % 4 == 0) ids.append(objekte[i].id());
    return ids;
}

QCoro::Task<QList<QUuid>> DemoKontakte::verknuepfteObjekte(QUuid kontakt, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("verknuepfteObjekte"), abbruch);
    QList<QUuid> ids = verknuepfteObjektIDs(m_bestand, kontakt);
    co_return ids;
}

QCoro::Task<void> DemoKontakte::verknuepfen(QUuid kontakt, QUuid objekt, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("verknuepfen"), abbruch);
    // Starts from the links in force, computed defaults included, and stores them together with
    // the new one. From then on the contact has an entry of its own and no longer follows changes
    // in the listings. A listing already linked is not added twice.
    QList<QUuid> ids = verknuepfteObjektIDs(m_bestand, kontakt);
    if (!ids.contains(objekt)) ids.append(objekt);
    m_bestand.verknuepfungen.mit([&](QHash<QUuid, QList<QUuid>>& v) { v.insert(kontakt, ids); });
}

QCoro::Task<void> DemoKontakte::verknuepfungLoesen(QUuid kontakt, QUuid objekt, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("verknuepfungLoesen"), abbruch);
    QList<QUuid> ids = verknuepfteObjektIDs(m_bestand, kontakt);
    // A link that is not there writes no entry, so default links stay defaults.
    if (!ids.removeOne(objekt)) throw RivurFehler::verknuepfungFehlt();
    // Removing the last link stores an empty list on purpose; dropping the entry would bring the
    // default links back.
    m_bestand.verknuepfungen.mit([&](QHash<QUuid, QList<QUuid>>& v) { v.insert(kontakt, ids); });
}

QCoro::Task<QList<Termin>> DemoKontakte::termineZumKontakt(QUuid kontakt, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("termineZumKontakt"), abbruch);
    QList<Termin> termine;
    for (const Termin& t : m_bestand.termine.kopie())
        if (t.kontaktID == kontakt) termine.append(t);
    // Earliest first, as the live source and the contact detail have them.
    std::stable_sort(termine.begin(), termine.end(),
                     [](const Termin& a, const Termin& b) { return a.beginn < b.beginn; });
    co_return termine;
}

// The name has to be read while the contact still exists, because the appointments are searched
// for it. An unknown id is refused at this first step, before anything has changed.
QCoro::Task<void> DemoKontakte::kontaktLoeschen(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("kontaktLoeschen"), abbruch);
    // One lock at a time: contacts, appointments, contacts, links.
    std::optional<QString> name = m_bestand.kontakte.mit([&](const QList<Kontakt>& kontakte) -> std::optional<QString> {
        const qsizetype i = stelle(kontakte, id);
        if (i < 0) return std::nullopt;
        return kontakte[i].name;
    });
    if (!name) throw RivurFehler::kontaktNichtGeloescht();
    const QString ersatz = NamenErsetzen::geloeschterKontakt.toString();
    m_bestand.termine.mit([&](QList<Termin>& termine) {
        for (Termin& t : termine) {
            if (t.kontaktID != id) continue;
            // The title keeps its old text when the replacement yields no value, whereas the notes
            // take the result as it is and may become empty. The appointment itself stays, without
            // id or name of the contact.
            t.titel = NamenErsetzen::ersetzen(t.titel, *name, ersatz).value_or(t.titel);
            t.notizen = NamenErsetzen::ersetzen(t.notizen, *name, ersatz);
            t.kontaktID.reset();
            t.kontaktName.reset();
        }
    });
    m_bestand.kontakte.mit(
        [&](QList<Kontakt>& kontakte) { kontakte.removeIf([&](const Kontakt& k) { return k.id == id; }); });
    m_bestand.verknuepfungen.mit([&](QHash<QUuid, QList<QUuid>>& v) { v.remove(id); });
}

// Dates are computed from `jetzt`, so the samples keep the same age whenever the demo starts. The
// rows are filled by position, so a new field in Zeile must go at the same place in each row. A
// follow-up day of 0 is today, -1 is yesterday and thus overdue, and an empty one means no
// follow-up.
QList<Kontakt> DemoBeispiel::kontakte(const QDateTime& jetzt) {
    struct Zeile {
        QString name, art;
        std::optional<QString> email, telefon, notizen;
        QStringList schlagworte;
        std::optional<int> wiedervorlageTag;  // days after the day of `jetzt`
        std::optional<QString> wiedervorlageNotiz;
        int alterTage;
    };
    const QList<Zeile> zeilen{
        {QStringLiteral("Familie Reindl"),
         QStringLiteral("buyer"),
         QStringLiteral("familie.reindl@beispielpost.de"),
         QStringLiteral("+49 831 5402 318"),
         QStringLiteral("Sucht 4 Zimmer mit Garten in Kempten oder Sonthofen, Budget bis 650.000 €. Zwei Kinder, "
                        "Schule in der Nähe wichtig."),
         {QStringLiteral("Garten"), QStringLiteral("Kempten")},
         0,
         QStringLiteral("Nach der Besichtigung anrufen"),
         2},
        {QStringLiteral("Stefan Hörmann"),
         QStringLiteral("seller"),
         QStringLiteral("s.hoermann@beispielpost.de"),
         QStringLiteral("+49 8362 9381 22"),
         QStringLiteral("Verkauft das Stadthaus am Lech. Möchte vor dem Notartermin die Unterlagen noch einmal sehen."),
         {QStringLiteral("Füssen")},
         3,
         std::nullopt,
         6},
        {QStringLiteral("Katrin Vogler"),
         QStringLiteral("investor"),
         QStringLiteral("k.vogler@anlage-beispiel.de"),
         QStringLiteral("+49 171 4820 5593"),
         QStringLiteral("Interessiert an Mehrfamilienhäusern ab 6 Einheiten, Rendite ab 4 %."),
         {QStringLiteral("Anlage")},
         std::nullopt,
         std::nullopt,
         9},
        {QStringLiteral("Bauträger Allgäu GmbH"),
         QStringLiteral("developer"),
         QStringLiteral("vertrieb@bautraeger-allgaeu.example"),
         QStringLiteral("+49 8323 9604 0"),
         QStringLiteral("Neubauprojekt in Immenstadt, 12 Wohnungen, Vertrieb ab Frühjahr."),
         {},
         std::nullopt,
         std::nullopt,
         14},
        {QStringLiteral("Notariat Immenstadt"),
         QStringLiteral("partner"),
         QStringLiteral("kanzlei@notariat-immenstadt.example"),
         QStringLiteral("+49 8323 2317 0"),
         std::nullopt,
         {},
         std::nullopt,
         std::nullopt,
         21},
        {QStringLiteral("Lena Fischbacher"),
         QStringLiteral("buyer"),
         QStringLiteral("lena.fischbacher@beispielpost.de"),
         std::nullopt,
         QStringLiteral("Erste eigene Wohnung, 2–3 Zimmer, gern mit Balkon."),
         {QStringLiteral("Erstkauf")},
         -1,
         QStringLiteral("Finanzierungsbestätigung erfragen"),
         3},
        {QStringLiteral("Anton Wiedemann"),
         QStringLiteral("partner"),
         std::nullopt,
         QStringLiteral("+49 160 9137 2284"),
         QStringLiteral("Tippgeber aus Oberstdorf."),
         {},
         std::nullopt,
         std::nullopt,
         30},
        {QStringLiteral("Sabine Kettl"),
         QStringLiteral("other"),
         QStringLiteral("sabine.kettl@beispielpost.de"),
         std::nullopt,
         std::nullopt,
         {},
         std::nullopt,
         std::nullopt,
         45},
    };
    constexpr qint64 tag = 86400, halberTag = 12 * 3600;
    QList<Kontakt> kontakte;
    for (int i = 0; i < zeilen.size(); ++i) {
        const Zeile& z = zeilen[i];
        Kontakt k;
        // Ids follow the row number, starting at 1. A row inserted in the middle therefore shifts
        // the ids of the rows after it; append new samples at the end.
        k.id = DemoKontakte::kennung(i + 1);
        k.name = z.name;
        k.art = z.art;
        k.email = z.email;
        k.telefon = z.telefon;
        k.notizen = z.notizen;
        k.schlagworte = z.schlagworte;
        if (z.wiedervorlageTag) k.wiedervorlage = DemoKontakte::tagesbeginn(jetzt, *z.wiedervorlageTag);
        k.wiedervorlageNotiz = z.wiedervorlageNotiz;
        k.erstellt = jetzt.addSecs(-z.alterTage * tag);
        // The change time is half a day after creation: a contact aged 2 days was created 172800
        // seconds ago and changed 129600 seconds ago. The minimum keeps a row with age 0 from
        // being changed in the future.
        k.geaendert = std::min(jetzt, k.erstellt.addSecs(halberTag));
        kontakte.append(k);
    }
    return kontakte;
}
