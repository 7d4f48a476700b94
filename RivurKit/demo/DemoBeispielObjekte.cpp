/*
 * Builds the sample listings of the demo and can grow a list of listings to a wanted size. A table
 * of rows holds the plain values, with times as ages in seconds; objekte turns each row into a
 * listing relative to the given time, and angaben packs images, description and marketing state
 * into its JSON details. Afterwards three listings, picked by their place in the table, get extra
 * details such as a checklist, open import questions and a hidden-address notice. vervielfachen
 * then works on any finished list by copying its entries in turn.
 */
#include "demo/DemoBeispielObjekte.h"

#include "demo/DemoBestand.h"
#include "model/Checkliste.h"

namespace DemoBeispiel {

// The image numbers become file names in the given order, so {3, 1} gives demo-3.jpg, then
// demo-1.jpg. Without a stand the lifecycleStatus key is left out altogether rather than set to
// null.
JSONWert angaben(const QList<int>& bilder, const QString& beschreibung, std::optional<Vermarktungsstand> stand) {
    JSONWert::Liste namen;
    for (int n : bilder) namen.append(JSONWert(QStringLiteral("demo-%1.jpg").arg(n)));
    JSONWert::Objekt o{{QStringLiteral("images"), JSONWert(namen)},
                       {QStringLiteral("description"), JSONWert(beschreibung)}};
    if (stand) o.setzen(QStringLiteral("lifecycleStatus"), JSONWert(rohText(*stand)));
    return JSONWert(o);
}

namespace {

// One day in seconds, the unit of the ages in the table: 21 * tag is 1814400 seconds.
constexpr qint64 tag = 86400;

JSONWert texte(std::initializer_list<const char16_t*> werte) {
    JSONWert::Liste l;
    for (auto w : werte) l.append(JSONWert(w));
    return JSONWert(l);
}

// One table row, filled by position: the order of the fields here must match the order of the
// values in every row. Empty optionals mean the listing lacks that value, as the building plot has
// no street, living space or rooms.
struct Zeile {
    const char16_t* titel;
    std::optional<QString> strasse;
    QString plz;
    QString ort;
    // The purchase price or the rent, depending on vermarktungsart: 489000 for a flat to buy, 2150
    // for the office to let.
    double preis;
    std::optional<double> wohnflaeche;
    std::optional<double> zimmer;
    QString objektart;
    QString vermarktungsart;
    Sichtbarkeit sichtbarkeit;
    qint64 erstellt;  // seconds before the seeding time
    // An age like erstellt, and smaller than it in every row, so that no listing is changed before
    // it was created. 8640 is 2.4 hours, 103680 is 1.2 days.
    qint64 geaendert;
    // Also an age, set in exactly the rows that are oeffentlich and lying between erstellt and
    // geaendert; the private, off-market and archived rows leave it empty.
    std::optional<qint64> veroeffentlicht;
    QList<int> bilder;
    // Null stands for the longer text of beschreibung0.
    const char16_t* beschreibung;
    std::optional<Vermarktungsstand> stand;
};

// The text for rows without one of their own, at present the first. It carries bold, italics, a
// paragraph break and a numbered list, where the table's own descriptions are plain sentences.
QString beschreibung0() {
    return QStringLiteral(
        "Offener Wohn- und Essbereich **unter dem Dach**, Südbalkon mit Blick auf die *Allgäuer Alpen*.\n\n"
        "1. Ruhige Lage\n2. Fünf Gehminuten zur Altstadt\n3. Bezugsfrei ab März");
}

// Three of the five entries are ticked, so the list shows as partly done. Checkliste::json does
// the encoding, which keeps the stored shape in the model's hands.
JSONWert checkliste() {
    const QList<CheckEintrag> eintraege{
        {QStringLiteral("demo-c1"), QStringLiteral("Eigentümer-Unterlagen vollständig"), true},
        {QStringLiteral("demo-c2"), QStringLiteral("Energieausweis vorhanden"), true},
        {QStringLiteral("demo-c3"), QStringLiteral("Fotos aufbereitet"), true},
        {QStringLiteral("demo-c4"), QStringLiteral("Grundriss vorhanden"), false},
        {QStringLiteral("demo-c5"), QStringLiteral("Schlüssel beim Hausmeister hinterlegen"), false},
    };
    return Checkliste::json(eintraege);
}

using Lesart = Objekt::ImportPruefEintrag::Lesart;

// Three open questions in two kinds: "unsicher" offers readings to choose from, each pairing the
// value with its label, while "fehlt" has none to offer and passes nullopt.
QList<Objekt::ImportPruefEintrag> importFragen() {
    // Wraps one key in a list, so the reading for the underground car park holds ["underground"]
    // and not the bare text, unlike the readings for yearBuilt.
    auto liste = [](const char16_t* t) { return JSONWert(JSONWert::Liste{JSONWert(t)}); };
    return {
        Objekt::ImportPruefEintrag::neu(
            QStringLiteral("yearBuilt"), std::nullopt, QStringLiteral("unsicher"),
            QStringLiteral("Im Exposé stehen 1974 und 1947. Welches Baujahr stimmt?"),
            QList<Lesart>{{JSONWert(u"1974"), QStringLiteral("1974")}, {JSONWert(u"1947"), QStringLiteral("1947")}}),
        Objekt::ImportPruefEintrag::neu(QStringLiteral("heatingTypes"), std::nullopt, QStringLiteral("fehlt"),
                                        QStringLiteral("Welche Heizung hat die Wohnung?"), std::nullopt),
        Objekt::ImportPruefEintrag::neu(
            QStringLiteral("parkingTypes"), std::nullopt, QStringLiteral("unsicher"),
            QStringLiteral("Im Exposé steht ein Stellplatz, aber nicht welcher. Tiefgarage oder außen?"),
            QList<Lesart>{{liste(u"underground"), QStringLiteral("Tiefgarage")},
                          {liste(u"outdoor"), QStringLiteral("Außenstellplatz")}}),
    };
}

// Adds keys to a listing's details object, replacing keys already there.
void dazu(Objekt& o, std::initializer_list<std::pair<QString, JSONWert>> werte) {
    // The details are copied out, changed and written back; without the last assignment the
    // listing would keep its old details. Keys not named in werte, such as images, stay.
    JSONWert::Objekt d = o.daten.alsObjekt();
    for (const auto& [k, w] : werte) d.setzen(k, w);
    o.daten = JSONWert(d);
}

}  // namespace

QList<Objekt> objekte(const QDateTime& jetzt) {
    using V = Vermarktungsstand;
    const QString apartment = QStringLiteral("apartment"), house = QStringLiteral("house"), buy = QStringLiteral("buy"),
                  rent = QStringLiteral("rent");
    // The order of the rows matters: the place in the table decides a listing's id, and the steps
    // after the loop reach for places 0, 2 and 5. A row inserted further up would shift the ids
    // and hand those extras to the wrong listings; a row added at the end disturbs neither.
    const Zeile zeilen[] = {
        {u"Lichtdurchflutete Dachgeschosswohnung mit Bergblick",
         QStringLiteral("Bahnhofstraße 12"),
         QStringLiteral("87435"),
         QStringLiteral("Kempten"),
         489000,
         96,
         3.5,
         apartment,
         buy,
         Sichtbarkeit::oeffentlich(),
         21 * tag,
         8640,
         18 * tag,
         {1, 2, 3, 4},
         nullptr,
         V::inVermarktung},
        {u"Einfamilienhaus am Ortsrand mit großem Garten",
         QStringLiteral("Am Kalvarienberg 3"),
         QStringLiteral("87509"),
         QStringLiteral("Immenstadt"),
         845000,
         168,
         6,
         house,
         buy,
         Sichtbarkeit::oeffentlich(),
         40 * tag,
         103680,
         35 * tag,
         {2, 5, 6},
         u"Solides Haus von 1998, 2021 energetisch saniert. Garten mit altem Obstbaumbestand, Doppelgarage.",
         V::reserviert},
        {u"Ferienwohnung in Oberstdorf",
         QStringLiteral("Weststraße 8"),
         QStringLiteral("87561"),
         QStringLiteral("Oberstdorf"),
         395000,
         58,
         2,
         apartment,
         buy,
         Sichtbarkeit::privat(),
         2 * tag,
         25920,
         std::nullopt,
         {3, 1},
         u"Gepflegte Zweizimmerwohnung, aktuell als Ferienwohnung vermietet.",
         V::akquise},
        {u"Bürofläche im Gewerbepark",
         QStringLiteral("Ursulasrieder Straße 4"),
         QStringLiteral("87437"),
         QStringLiteral("Kempten"),
         2150,
         210,
         std::nullopt,
         QStringLiteral("office"),
         rent,
         Sichtbarkeit::oeffentlich(),
         60 * tag,
         3 * tag,
         55 * tag,
         {4, 6},
         u"Teilbare Bürofläche im zweiten Obergeschoss, Aufzug, zwölf Stellplätze.",
         V::inVermarktung},
        {u"Baugrundstück mit Altbestand",
         std::nullopt,
         QStringLiteral("87527"),
         QStringLiteral("Sonthofen"),
         310000,
         std::nullopt,
         std::nullopt,
         QStringLiteral("land"),
         buy,
         Sichtbarkeit::offMarket(),
         12 * tag,
         5 * tag,
         std::nullopt,
         {5},
         u"Grundstück mit 742 m², Bebauungsplan vorhanden, Abriss des Altbestands nötig.",
         std::nullopt},
        {u"Stadthaus am Lech",
         QStringLiteral("Lechhalde 2"),
         QStringLiteral("87629"),
         QStringLiteral("Füssen"),
         1120000,
         212,
         7,
         house,
         buy,
         Sichtbarkeit::oeffentlich(),
         9 * tag,
         69120,
         7 * tag,
         {6, 2, 3, 5},
         u"Denkmalgeschütztes Stadthaus mit Gewölbekeller und Blick auf den Lech.",
         V::inVermarktung},
        {u"Dreizimmerwohnung zur Miete",
         QStringLiteral("Kalchstraße 21"),
         QStringLiteral("87700"),
         QStringLiteral("Memmingen"),
         1180,
         82,
         3,
         apartment,
         rent,
         Sichtbarkeit::archiviert(),
         120 * tag,
         30 * tag,
         std::nullopt,
         {1},
         u"Vermietet zum 1. Oktober.",
         V::verkauft},
        {u"Wohnung am See",
         QStringLiteral("Seepromenade 5"),
         QStringLiteral("88131"),
         QStringLiteral("Lindau"),
         720000,
         104,
         4,
         apartment,
         buy,
         Sichtbarkeit::oeffentlich(),
         4 * tag,
         2 * tag,
         3 * tag,
         {2, 4},
         u"Vierzimmerwohnung in der zweiten Reihe zum Bodensee, Tiefgarage.",
         V::inVermarktung},
    };

    QList<Objekt> liste;
    int position = 0;
    for (const Zeile& z : zeilen) {
        const QString beschreibung = z.beschreibung ? QString::fromUtf16(z.beschreibung) : beschreibung0();
        std::optional<QDateTime> veroeffentlicht;
        // Ages are positive, hence the minus sign: 18 * tag puts the first listing's publication
        // 18 days before jetzt. An empty age leaves the date empty.
        if (z.veroeffentlicht) veroeffentlicht = jetzt.addSecs(-*z.veroeffentlicht);
        // The eight rows get the numbers 101 to 108.
        Objekt o = Objekt::leer(DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 101 + position));
        o.titel = QString::fromUtf16(z.titel);
        o.strasse = z.strasse;
        o.plz = z.plz;
        o.ort = z.ort;
        o.preis = z.preis;
        o.wohnflaeche = z.wohnflaeche;
        o.zimmer = z.zimmer;
        o.objektart = z.objektart;
        o.vermarktungsart = z.vermarktungsart;
        o.sichtbarkeit = z.sichtbarkeit;
        o.erstelltAm = jetzt.addSecs(-z.erstellt);
        o.geaendertAm = jetzt.addSecs(-z.geaendert);
        o.veroeffentlichtAm = veroeffentlicht;
        // This sets the whole details value, so it has to come before the dazu calls below, whose
        // keys it would otherwise wipe out.
        o.daten = angaben(z.bilder, beschreibung, z.stand);
        o.kenntPapierkorb = false;
        liste << o;
        ++position;
    }

    // The Oberstdorf holiday flat plays the imported listing. Its yearBuilt already holds 1974,
    // one of the two readings that the first question of importFragen offers.
    dazu(liste[2], {{QStringLiteral("yearBuilt"), JSONWert(u"1974")},
                    {QStringLiteral("importPruefung"),
                     JSONWert(JSONWert::Objekt{{QStringLiteral("version"), JSONWert(1)},
                                               {QStringLiteral("jobId"), JSONWert(u"demo-import")},
                                               {QStringLiteral("erstellt"), JSONWert(u"2026-12-12")},
                                               {QStringLiteral("felder"), JSONWert(JSONWert::Objekt{})},
                                               {QStringLiteral("offen"), JSONWert(JSONWert::Liste{})},
                                               {QStringLiteral("erledigt"), JSONWert(JSONWert::Liste{})}})}});
    // The questions go into the listing's own field; the "offen" list in the JSON above stays
    // empty.
    liste[2].importOffen = importFragen();

    // Captions are keyed by file name and cover plans and photos alike: demo-1.jpg is this
    // listing's first image from angaben. The cellar plan has no entry, which gives a plan without
    // a caption.
    dazu(liste[0], {{QStringLiteral("checklist"), checkliste()},
                    {QStringLiteral("floorplans"),
                     texte({u"demo-plan-dg.jpg", u"demo-plan-galerie.jpg", u"demo-plan-keller.jpg"})},
                    {QStringLiteral("imageCaptions"),
                     JSONWert(JSONWert::Objekt{{QStringLiteral("demo-plan-dg.jpg"), JSONWert(u"Dachgeschoss")},
                                               {QStringLiteral("demo-plan-galerie.jpg"), JSONWert(u"Galerie")},
                                               {QStringLiteral("demo-1.jpg"), JSONWert(u"Wohnbereich")}})}});

    // The town house's location is complete: its section shows the full ring.
    dazu(liste[5], {{QStringLiteral("district"), JSONWert(u"Altstadt")}});
    // The finding is written out here, not worked out from the listing's texts. The message
    // repeats the places named in the list before it, so the two have to be changed together.
    liste[5].verborgenImText = QList<Objekt::VerborgenImText>{
        {QStringLiteral("strasse"),
         {QStringLiteral("Beschreibung"), QStringLiteral("Lage")},
         QStringLiteral("Die Straße ist verborgen, steht aber in: Beschreibung und Lage. Rivur nimmt sie dort heraus "
                        "(Webseite und "
                        "Portale und Exposé). Sauberer ist es, den Text selbst anzupassen.")}};
    return liste;
}

// Appends copies until the list holds menge entries; a list that is already long enough comes back
// unshortened. An empty list is returned at once, as there is nothing to copy and k % n would
// divide by zero. Eight listings and a menge of 20 give twelve copies.
QList<Objekt> vervielfachen(QList<Objekt> objekte, int menge) {
    const qsizetype n = objekte.size();
    if (n == 0 || n >= menge) return objekte;
    objekte.reserve(menge);
    for (qsizetype k = 0; objekte.size() < menge; ++k) {
        // n stays at the starting size, so only the original entries serve as templates and title
        // suffixes never pile up. With eight originals, k = 0 and k = 8 both copy the first one,
        // titled with " · 2" and " · 10": the number runs on over all copies and does not restart
        // for each template.
        const Objekt& vorlage = objekte.at(k % n);
        // Copies are numbered from 1 under a kind of their own, apart from the 101 onwards used
        // for the table's listings.
        Objekt kopie = vorlage.mitId(DemoBestand::kennung(DemoBestand::Kennungsart::kopie, k + 1));
        kopie.titel = vorlage.titel + QStringLiteral(" · %1").arg(k + 2);
        objekte.append(kopie);
    }
    return objekte;
}

}  // namespace DemoBeispiel
