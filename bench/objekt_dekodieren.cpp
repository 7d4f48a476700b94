// A page of 1,000 listings as "listings-crud" sends them: read into Objekt records (each listing
// parsed and read by the pool thread that takes it; the calling thread splits the bytes, parses
// what is left of the page and frees the records), against the same bytes through QJsonDocument
// alone. Goal: at most 1.7.
//
// Measured (optimised build; 15 cores shared with other builds):
//   0.43 to 0.54 alone (5.9 to 6.9 ms against 11.0 to 14.1 ms); 0.71, 0.72 and 0.66 beside 8, 15
//   and 30 busy loops; on one thread, which reads the page whole, 1.57 to 2.20.

#include "vergleich.h"

#include "model/Objekt.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThreadPool>

#include <cstdio>

namespace {

// Pads i to twelve digits so the result keeps the UUID layout: kennung(1, 42) gives
// a1b2c3d1-0000-4000-8000-000000000042. The value of art completes the eight-character first
// group, so it has to stay a single digit; it also keeps listing ids (1) apart from project ids
// (2).
QString kennung(int art, int i) {
    return QStringLiteral("a1b2c3d%1-0000-4000-8000-%2").arg(art).arg(i, 12, 10, QLatin1Char('0'));
}

// Builds one listing as JSON text in three pieces, the first two ending in a comma and the last
// closing the object. The generator comes in by reference, so adding, dropping or reordering a
// draw here changes this listing and those generated after it.
QByteArray objekt(QRandomGenerator& zufall, int i) {
    const QString id = kennung(1, i);
    const int zimmer = 1 + zufall.bounded(6);
    const bool miete = zufall.bounded(2) == 0;
    const bool einheit = zufall.bounded(4) == 0;
    const QString bild = QStringLiteral("listings/%1/").arg(id);
    // Each chained arg call fills the lowest-numbered marker still left, so the calls must stay in
    // marker order; a repeated marker such as %2 takes one value in both places. In %6.5 only %6
    // is a marker: a draw of 20 + 37 gives a living area of 57.5. The marker %10 stands without
    // quotes because its value is either null or an id that brings its own; dividing i by 20 lets
    // neighbours share a project, so units 40 to 59 all point to project 2.
    QString text =
        QStringLiteral(
            R"({"id":"%1","organization_id":"0b6e1f2a-9c3d-4e5f-8a7b-6c5d4e3f2a1b","title":"Helle %2-Zimmer-Wohnung mit Balkon",)"
            R"("address_street":"Lindenstraße %3","address_postal_code":"%4","address_city":"Berlin","address_country":"DE",)"
            R"("price_amount":%5,"price_currency":"EUR","living_area":%6.5,"rooms":%2,"property_type":"wohnung",)"
            R"("transaction_type":"%7","visibility":"public","ist_aktiv":true,"gesperrt_seit":null,"gesperrt_grund":null,)"
            R"("created_at":"2025-02-1%8T09:14:27.518634+00:00","updated_at":"2025-03-0%8T16:02:11.204917+00:00",)"
            R"("published_at":"2025-02-12T08:00:00+00:00","objekt_rolle":"%9","projekt_id":%10,"im_papierkorb_seit":null,)"
            R"("visibility_before_archive":null,"verification_status":"VERIFIED",)")
            .arg(id)
            .arg(zimmer)
            .arg(1 + zufall.bounded(200))
            .arg(10000 + zufall.bounded(89999))
            .arg(miete ? 600 + zufall.bounded(2400) : 150000 + zufall.bounded(900000))
            .arg(20 + zufall.bounded(180))
            .arg(miete ? QStringLiteral("miete") : QStringLiteral("kauf"))
            .arg(zufall.bounded(10))
            .arg(einheit ? QStringLiteral("einheit") : QStringLiteral("einzel"))
            .arg(einheit ? QStringLiteral("\"%1\"").arg(kennung(2, i / 20)) : QStringLiteral("null"));
    // Marker numbers start again in this piece. The room count is the one drawn above, while
    // livingArea is a fresh draw written as a string with a decimal comma, so it need not match
    // living_area.
    text +=
        QStringLiteral(
            R"("listing_data":{"mainCategory":"wohnung","rooms":%1,"floor":%2,"heatingType":"fernwaerme","balcony":true,)"
            R"("descriptionText":"Die Wohnung liegt im %2. Obergeschoss eines gepflegten Altbaus mit Aufzug und Keller.",)"
            R"("ausstattung":["einbaukueche","aufzug","keller"],"energie":{"wert":%3.3,"klasse":"B"},)"
            R"("images":["%4a.jpg","%4b.jpg","%4c.jpg"],"aiExtracted":{"parking":"tiefgarage"},"formFields":{"lifecycleStatus":"in_vermarktung"}},)"
            R"("formular":{"rooms":%1,"livingArea":"%5,5","balcony":true,"lifecycleStatus":"in_vermarktung"},)"
            R"("einreichen":[{"feld":"energyCreated","label":"Erstellungsdatum"}],)"
            R"("portalLuecken":{"immowelt":[{"feld":"energyCreated","label":"Erstellungsdatum"}]},)"
            R"("verborgenImText":[],"importOffen":null,"bewertung":null,)")
            .arg(zimmer)
            .arg(zufall.bounded(8))
            .arg(zufall.bounded(200))
            .arg(bild)
            .arg(20 + zufall.bounded(180));
    // The two-argument arg replaces both markers in one pass. %2 already ends in a slash, so
    // %2b.jpg becomes listings/<id>/b.jpg, the same path as in the images above; the stempel entry
    // leads from the __wm_ name back to the plain a.jpg.
    text +=
        QStringLiteral(
            R"("unterlagen":{"gruppen":[{"gruppe":"dokumente","eintraege":[{"datei":{"name":"Energieausweis.pdf","type":"application/pdf",)"
            R"("size":248311,"storagePath":"property-documents/%1/energieausweis.pdf"},"art":"pdf","dokumentArt":"energieausweis",)"
            R"("dokumentArtText":"Energieausweis","uebernommenAls":[]}]}],"anzahl":1,"anzahlEigen":1,"dateien":[{"name":"Energieausweis.pdf",)"
            R"("type":"application/pdf","size":248311,"storagePath":"property-documents/%1/energieausweis.pdf"}],"papierkorb":[]},)"
            R"("bilder":{"reihenfolge":["%2a__wm_9f8e7d6c.jpg","%2b.jpg","%2c.jpg"],"versteckt":["%2c.jpg"],"papierkorb":[],)"
            R"("grundrisse":["%2grundriss.jpg"],"titelbild":"%2a__wm_9f8e7d6c.jpg","stempel":{"%2a__wm_9f8e7d6c.jpg":"%2a.jpg"},)"
            R"("verwaist":[],"wasserzeichenAn":true,"kennungen":{},"studio":{},"unterschriften":{"%2b.jpg":"Wohnzimmer mit Erker"}}})")
            .arg(id, bild);
    return text.toUtf8();
}

// The fixed seed yields the same bytes in each run, which keeps timings from different runs
// comparable.
QByteArray seite() {
    QRandomGenerator zufall(42);
    QByteArray bytes = "{\"listings\":[";
    for (int i = 0; i < 1000; ++i) {
        if (i) bytes += ',';
        bytes += objekt(zufall, i);
    }
    bytes += "],\"total\":1000}";
    return bytes;
}

// Built on the first call, which main makes before the benchmarks start, so generating the page is
// not timed and the benchmarks share one buffer.
const QByteArray& daten() {
    static const QByteArray d = seite();
    return d;
}

void nurQJsonDocument(benchmark::State& state) { qjsonDocumentMessen(state, daten()); }

void inObjekte(benchmark::State& state) {
    for (auto _ : state) {
        // The page is destroyed at the end of each pass, so freeing the records counts towards the
        // time.
        ObjektSeite s = ObjektSeite::ausBytes(daten());
        benchmark::DoNotOptimize(s);
    }
    state.SetBytesProcessed(state.iterations() * daten().size());
}

// As inObjekte with the thread pool held to one thread, for comparison only.
void inObjekteEinFaden(benchmark::State& state) {
    QThreadPool* pool = QThreadPool::globalInstance();
    // The global pool serves the whole process, so its former limit is put back after the loop;
    // otherwise later repetitions and benchmarks would run on one thread too.
    const int vorher = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    for (auto _ : state) {
        ObjektSeite s = ObjektSeite::ausBytes(daten());
        benchmark::DoNotOptimize(s);
    }
    pool->setMaxThreadCount(vorher);
}

void nurDekodieren(benchmark::State& state) {
    // Parsed once outside the loop, which leaves only the step from JSON values to records in the
    // timing.
    const JSONWert w = JSONWert::lesen(daten());
    for (auto _ : state) {
        ObjektSeite s = ObjektSeite::lesen(w);
        benchmark::DoNotOptimize(s);
    }
}

}  // namespace

// Fifteen repetitions of at least 0.2 s come to about 3 s for each benchmark.
BENCHMARK(nurDekodieren)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(15)->ReportAggregatesOnly(false);
BENCHMARK(nurQJsonDocument)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(15)->ReportAggregatesOnly(false);
BENCHMARK(inObjekte)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(15)->ReportAggregatesOnly(false);
BENCHMARK(inObjekteEinFaden)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(15)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const ObjektSeite probe = ObjektSeite::ausBytes(daten());
    // The size is tested first, so first() is not reached on an empty list. The other two tests
    // catch sample data whose image or document part no longer decodes, which would make the timed
    // work too small.
    if (probe.objekte.size() != 1000 || !probe.objekte.first().bildUebersicht || !probe.objekte.first().unterlagen) {
        std::fprintf(stderr, "Beispieldaten lesen sich nicht vollständig\n");
        return 1;
    }
    std::printf("Daten: %lld Bytes, %lld Objekte\n", static_cast<long long>(daten().size()),
                static_cast<long long>(probe.objekte.size()));
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    // at() throws on a missing name, so this line is printed only when both benchmarks ran. It is
    // information only and is held against no limit.
    if (zeiten.count("inObjekteEinFaden") && zeiten.count("nurQJsonDocument"))
        std::printf("Zum Vergleich, auf einem Faden: %.0f ns / %.0f ns = %.2f\n", zeiten.at("inObjekteEinFaden"),
                    zeiten.at("nurQJsonDocument"), zeiten.at("inObjekteEinFaden") / zeiten.at("nurQJsonDocument"));
    // The two names must match the functions registered above, so renaming one means changing it
    // here as well.
    verhaeltnisAusgeben(zeiten, "inObjekte", "nurQJsonDocument", 1.7, "Seite in Objekt gegen QJsonDocument");
    return 0;
}
