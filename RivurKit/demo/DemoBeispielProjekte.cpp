/*
 * Builds two fixed sample projects as plain listing records, each list starting with the project
 * and followed by its units. A builder first completes the project, because einheitVon copies the
 * address, the type and the project's id from it. The photos and the description are made once per
 * project and put into the data of the project and of each unit. Differences between units sit in
 * a local table, so a unit is changed or added by editing one row. Dates are offsets back from the
 * moment passed in, and the clock is not read here.
 */
#include "demo/DemoBeispielProjekte.h"

#include "demo/DemoBestand.h"
#include "model/Anlage.h"

namespace DemoBeispiel {

namespace {

// Seconds in a day, as qint64 because addSecs counts in seconds: -14 * tag is -1209600.
constexpr qint64 tag = 86400;

// Sample number 201 gives the id ending in 8000-000000000201. The kind is shared with the demo
// users, so a number used here must not be used for anything else of that kind.
QUuid kennung(int nummer) { return DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, nummer); }

// Keeps the order given: {6, 2, 4} becomes demo-6.jpg, demo-2.jpg, demo-4.jpg.
JSONWert bilder(std::initializer_list<int> nummern) {
    JSONWert::Liste l;
    for (int n : nummern) l.append(JSONWert(QStringLiteral("demo-%1.jpg").arg(n)));
    return JSONWert(l);
}

// Sets what both projects have in common. Type, dates and data stay with the calling builder,
// which must fill them in before it derives units.
Objekt projekt(int nummer, const QString& titel, const QString& strasse, const QString& plz, const QString& ort) {
    Objekt o = Objekt::leer(kennung(nummer));
    o.titel = titel;
    o.strasse = strasse;
    o.plz = plz;
    o.ort = ort;
    o.vermarktungsart = QStringLiteral("buy");
    o.sichtbarkeit = Sichtbarkeit::oeffentlich();
    o.istAktiv = true;
    o.rolle = ObjektRolle::projekt;
    o.kenntPapierkorb = false;
    return o;
}

// A unit takes the project's address, images and description.
Objekt einheitVon(const Objekt& p, int nummer) {
    // Title, areas, dates, visibility and data are left for the builder's loop. The id is the
    // unit's own; the tie to the project is projektID alone.
    Objekt o = Objekt::leer(kennung(nummer));
    o.strasse = p.strasse;
    o.plz = p.plz;
    o.ort = p.ort;
    o.objektart = p.objektart;
    o.vermarktungsart = p.vermarktungsart;
    o.rolle = ObjektRolle::einheit;
    o.projektID = p.id();
    o.kenntPapierkorb = false;
    return o;
}

}  // namespace

QList<Objekt> projektWesthang(const QDateTime& jetzt) {
    Objekt p = projekt(201, QStringLiteral("Westhang, Neubau mit sechs Wohnungen"), QStringLiteral("Am Westhang 4"),
                       QStringLiteral("87435"), QStringLiteral("Kempten"));
    p.objektart = QStringLiteral("apartment");
    p.erstelltAm = jetzt.addSecs(-14 * tag);
    // 4320 seconds are 72 minutes, so the project counts as changed later than its units, which
    // get 17280 seconds (4.8 hours).
    p.geaendertAm = jetzt.addSecs(-4320);
    p.veroeffentlichtAm = jetzt.addSecs(-10 * tag);
    const JSONWert fotos = bilder({6, 2, 4});
    const JSONWert beschreibung(
        QStringLiteral("Neubau mit sechs Wohnungen am Westhang: Holzfenster, Fußbodenheizung, Tiefgarage und Aufzug."));
    p.daten = JSONWert(
        JSONWert::Objekt{{QStringLiteral("images"), fotos},
                         {QStringLiteral("description"), beschreibung},
                         {QStringLiteral("lifecycleStatus"), JSONWert(rohText(Vermarktungsstand::inVermarktung))}});
    using S = Verkaufsstand;
    // The columns are number, house, unit number, floor, rooms, area, price, sale state and
    // online. The numbers become ids and must stay unique across both projects; the Kaufbeuren one
    // starts at 221.
    const Wohnung wohnungen[] = {
        {211, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("EG"), 2, 64, 319000, S::verkauft, true},
        {212, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("1. OG"), 3, 82, 399000, S::reserviert, true},
        {213, QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("2. OG"), 3.5, 96, 468000, S::frei, true},
        {214, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("EG"), 2, 61, 309000, S::frei, true},
        {215, QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("1. OG"), 4, 112, 545000, S::frei, true},
        {216, QStringLiteral("B"), QStringLiteral("10"), QStringLiteral("DG"), 4, 118, 615000, S::frei, false},
    };
    // The project has to be the first element, ahead of its units.
    QList<Objekt> liste{p};
    for (const Wohnung& w : wohnungen) {
        Objekt o = einheitVon(p, w.nummer);
        o.titel = QStringLiteral("Westhang – Haus ") + w.haus + QStringLiteral(" · WE ") + w.nr;
        o.preis = w.preis;
        o.wohnflaeche = w.flaeche;
        o.zimmer = w.zimmer;
        // The online flag decides three things together: visibility, the active flag and whether
        // there is a publishing date. Unit 216 is the one offline here, so it is private, inactive
        // and has no publishing date.
        o.sichtbarkeit = w.online ? Sichtbarkeit::oeffentlich() : Sichtbarkeit::privat();
        o.istAktiv = w.online;
        if (w.online) o.veroeffentlichtAm = jetzt.addSecs(-10 * tag);
        o.erstelltAm = jetzt.addSecs(-14 * tag);
        o.geaendertAm = jetzt.addSecs(-17280);
        JSONWert::Objekt d{{QStringLiteral("images"), fotos},
                           {QStringLiteral("description"), beschreibung},
                           {QStringLiteral("einheitNr"), JSONWert(w.nr)},
                           {QStringLiteral("haus"), JSONWert(w.haus)},
                           {QStringLiteral("floor"), JSONWert(w.geschoss)},
                           {QStringLiteral("saleStatus"), JSONWert(rohText(w.stand))}};
        // One unit alone carries a floor plan, so the samples show units with and without the
        // "floorplans" key. It must be set before d is turned into the listing's data below.
        if (w.nummer == 213)
            d.setzen(QStringLiteral("floorplans"), JSONWert(JSONWert::Liste{JSONWert(u"demo-plan-dg.jpg")}));
        o.daten = JSONWert(d);
        liste << o;
    }
    return liste;
}

// Unlike Westhang, the price stands on the project and the units have none. They carry rent data
// instead, and "einzelverkauf" is false.
QList<Objekt> projektKaufbeuren(const QDateTime& jetzt) {
    Objekt p = projekt(221, QStringLiteral("Mehrfamilienhaus mit Laden in Kaufbeuren"),
                       QStringLiteral("Lindenallee 12"), QStringLiteral("87600"), QStringLiteral("Kaufbeuren"));
    p.objektart = QStringLiteral("house");
    p.preis = 890000;
    // The sum of the unit areas below: 78 + 56 + 79 + 57 + 78 = 348. Change both together.
    p.wohnflaeche = 348;
    p.erstelltAm = jetzt.addSecs(-21 * tag);
    p.geaendertAm = jetzt.addSecs(-43200);
    p.veroeffentlichtAm = jetzt.addSecs(-6 * tag);
    const JSONWert fotos = bilder({1, 3, 5});
    const JSONWert beschreibung(
        QStringLiteral("Gepflegtes Mehrfamilienhaus mit vier Wohnungen und einem Laden, zentral in Kaufbeuren."));
    p.daten = JSONWert(
        JSONWert::Objekt{{QStringLiteral("images"), fotos},
                         {QStringLiteral("description"), beschreibung},
                         {QStringLiteral("einzelverkauf"), JSONWert(false)},
                         {QStringLiteral("lifecycleStatus"), JSONWert(rohText(Vermarktungsstand::inVermarktung))}});
    // An empty optional means the value does not apply: the shop has no room count, and unit 225,
    // which is not let, has no rent.
    const Einheit einheiten[] = {
        {222, QStringLiteral("1"), QStringLiteral("EG"), 3, 78, 540, true},
        {223, QStringLiteral("2"), QStringLiteral("1. OG"), 2, 56, 410, true},
        {224, QStringLiteral("3"), QStringLiteral("1. OG"), 3, 79, 560, true},
        {225, QStringLiteral("4"), QStringLiteral("DG"), 2, 57, std::nullopt, false},
        {226, QStringLiteral("Laden 1"), QStringLiteral("EG"), std::nullopt, 78, 820, true},
    };
    QList<Objekt> liste{p};
    for (const Einheit& e : einheiten) {
        Objekt o = einheitVon(p, e.nummer);
        o.titel = QStringLiteral("Lindenallee 12 – ") + Anlage::nummerTitel(e.nr);
        o.wohnflaeche = e.flaeche;
        o.zimmer = e.zimmer;
        // All units here are private yet active, and no publishing date is set for them; only the
        // project is public.
        o.sichtbarkeit = Sichtbarkeit::privat();
        o.istAktiv = true;
        o.erstelltAm = jetzt.addSecs(-21 * tag);
        o.geaendertAm = jetzt.addSecs(-51840);
        JSONWert::Objekt d{{QStringLiteral("images"), fotos},
                           {QStringLiteral("description"), beschreibung},
                           {QStringLiteral("einheitNr"), JSONWert(e.nr)},
                           {QStringLiteral("floor"), JSONWert(e.geschoss)},
                           {QStringLiteral("rented"), JSONWert(e.vermietet)}};
        // Without a rent the key is missing altogether, rather than present with 0 or null.
        if (e.miete) d.setzen(QStringLiteral("coldRent"), JSONWert(*e.miete));
        o.daten = JSONWert(d);
        liste << o;
    }
    return liste;
}

}  // namespace DemoBeispiel
