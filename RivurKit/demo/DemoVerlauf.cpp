/*
 * Answers history requests from the demo store and builds the sample entries it starts with.
 * Loading copies one target's list out of the store, then sorts and cuts that copy, so the stored
 * list stays as it was. The sample builder gives each inquiry a creation entry, adds later changes
 * to three inquiries found by name, and writes a fixed history for one listing. It stores entries
 * oldest first; the newest-first order arises only on loading.
 */
#include "demo/DemoVerlauf.h"

#include "demo/DemoBeispiele.h"
#include "kern/Text.h"

#include <algorithm>

QCoro::Task<QList<VerlaufEintrag>> DemoVerlauf::verlaufLaden(VerlaufZiel fuer, int grenze, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::halb, QStringLiteral("verlaufLaden"), abbruch);
    // Only the lookup runs inside mit; value() answers an empty list for a target without entries,
    // and the sorting works on the copy.
    QList<VerlaufEintrag> eintraege = m_bestand.verlauf.mit(
        [&](const QHash<VerlaufZiel, QList<VerlaufEintrag>>& speicher) { return speicher.value(fuer); });
    // Stable, so entries with the same timestamp keep their stored order and the cut below picks
    // the same ones each time.
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const VerlaufEintrag& a, const VerlaufEintrag& b) { return a.zeitstempel > b.zeitstempel; });
    // A negative grenze becomes 0 and gives an empty list; passed on as -1, mid would return
    // everything. Of five entries, grenze 3 keeps the newest three and grenze 10 all five.
    QList<VerlaufEintrag> ergebnis = eintraege.mid(0, std::max(grenze, 0));
    co_return ergebnis;
}

namespace {

// Without an akteur the entry is attributed to "system" and carries no name. The id is random, so
// it differs from call to call.
VerlaufEintrag eintrag(const QString& ereignis, const QString& art, const std::optional<Makler>& akteur,
                       const QDateTime& zeit, QList<VerlaufEintrag::Aenderung> aenderungen = {}) {
    return VerlaufEintrag{Kennung::gross(QUuid::createUuid()),
                          ereignis,
                          art,
                          akteur ? Kennung::klein(akteur->id) : QStringLiteral("system"),
                          akteur ? std::optional<QString>(akteur->name) : std::nullopt,
                          zeit,
                          std::move(aenderungen)};
}

VerlaufEintrag::Aenderung aenderung(const QString& schluessel, JSONWert von, JSONWert zu) {
    return {schluessel, std::move(von), std::move(zu)};
}

JSONWert texte(std::initializer_list<const char16_t*> liste) {
    JSONWert::Liste l;
    for (const char16_t* t : liste) l.append(JSONWert(t));
    return JSONWert(l);
}

}  // namespace

QHash<VerlaufZiel, QList<VerlaufEintrag>> DemoBeispiel::verlauf(const QList<Anfrage>& anfragen,
                                                                const QDateTime& jetzt) {
    QHash<VerlaufZiel, QList<VerlaufEintrag>> speicher;
    // The samples need at least two demo brokers; at() requires the index to exist.
    const Makler erster = DemoBestand::demoMakler().at(0);
    const Makler zweiter = DemoBestand::demoMakler().at(1);
    constexpr qint64 stunde = 3600, tag = 86400;

    for (const Anfrage& a : anfragen)
        speicher[VerlaufZiel::anfrage(a.id)].append(
            eintrag(QStringLiteral("inquiry.created"), QStringLiteral("insert"), std::nullopt, a.erstellt));

    // Takes the first inquiry with that name and appends to its list; if none matches, nothing is
    // added. bauen receives the inquiry so that its times can count from that inquiry's own
    // creation.
    auto weitere = [&](const QString& name, const std::function<QList<VerlaufEintrag>(const Anfrage&)>& bauen) {
        auto it = std::find_if(anfragen.cbegin(), anfragen.cend(), [&](const Anfrage& a) { return a.name == name; });
        if (it != anfragen.cend()) speicher[VerlaufZiel::anfrage(it->id)].append(bauen(*it));
    };
    const QString update = QStringLiteral("update"), aktualisiert = QStringLiteral("inquiry.updated");
    weitere(DemoVerlauf::anfrage3Name(), [&](const Anfrage& a) {
        return QList<VerlaufEintrag>{
            eintrag(aktualisiert, update, erster, a.erstellt.addSecs(4 * stunde),
                    {aenderung(QStringLiteral("assigned_to"), JSONWert(), JSONWert(Kennung::klein(erster.id))),
                     aenderung(QStringLiteral("status"), JSONWert(u"new"), JSONWert(u"contacted"))})};
    });
    weitere(DemoVerlauf::anfrage6Name(), [&](const Anfrage& a) {
        // An inquiry created on Monday at 09:00 is contacted on Monday at 12:00 and closed 52
        // hours after creation, on Wednesday at 13:00.
        return QList<VerlaufEintrag>{
            eintrag(aktualisiert, update, zweiter, a.erstellt.addSecs(3 * stunde),
                    {aenderung(QStringLiteral("assigned_to"), JSONWert(), JSONWert(Kennung::klein(zweiter.id))),
                     aenderung(QStringLiteral("status"), JSONWert(u"new"), JSONWert(u"contacted"))}),
            eintrag(aktualisiert, update, zweiter, a.erstellt.addSecs(52 * stunde),
                    {aenderung(QStringLiteral("status"), JSONWert(u"contacted"), JSONWert(u"closed"))})};
    });
    weitere(DemoVerlauf::anfrage5Name(), [&](const Anfrage& a) {
        return QList<VerlaufEintrag>{
            eintrag(aktualisiert, update, erster, a.erstellt.addSecs(2 * stunde),
                    {aenderung(QStringLiteral("status"), JSONWert(u"new"), JSONWert(u"contacted"))})};
    });

    const QString geaendert = QStringLiteral("listing.updated");
    // These times count back from jetzt, so the history keeps the same age whenever it is built. A
    // price change is recorded under both price fields with the same pair of values.
    speicher[VerlaufZiel::objekt(DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 101))] = {
        eintrag(QStringLiteral("listing.imported"), QStringLiteral("insert"), erster, jetzt.addSecs(-21 * tag)),
        eintrag(geaendert, update, erster, jetzt.addSecs(-19 * tag),
                {aenderung(QStringLiteral("listing_data.purchasePrice"), JSONWert(495000), JSONWert(489000)),
                 aenderung(QStringLiteral("price_amount"), JSONWert(495000), JSONWert(489000))}),
        eintrag(geaendert, update, zweiter, jetzt.addSecs(-18 * tag),
                {aenderung(QStringLiteral("visibility"), JSONWert(u"private"), JSONWert(u"public"))}),
        eintrag(geaendert, update, erster, jetzt.addSecs(-2 * tag),
                {aenderung(QStringLiteral("listing_data.parkingPrice"), JSONWert(), JSONWert(25000)),
                 aenderung(QStringLiteral("listing_data.heatingTypes"), texte({u"underfloor"}),
                           texte({u"underfloor", u"district"}))}),
    };
    return speicher;
}
