// The offline store at the size of a large office: 1,000 and 100,000 listings (stored as the
// listings read them, pages of 100), 50,000 contacts and 20,000 inquiries, each size in a store
// of its own. Opening it as an offline start does (a new store on the folder, the account folder
// prepared, one load's ten pages of listings, the contacts and the inquiries read and decoded
// into records) may cost at most 1.5 times as much at 100,000 listings as at 1,000: the start
// touches nothing per stored listing (at most linearly in the store's size, which grows 4.2
// times, would be the weaker goal).
//
// Measured (optimised build; 15 cores shared with other builds, load 11 to 14):
//   stores of 24.5 MB and 102.7 MB; the start's reads 0.37 s at both sizes, 0.99 and 1.01;
//   at load 30 0.61 against 0.56 s, 0.94 in pairs (most of it the 50,000 contacts, on one thread).
//   Reading every stored answer was measured too and left out, as nothing in the program does
//   it: 3.9 to 4.3 times as long at 100,000 as at 1,000 at load 12 (the store 4.2 times as large),
//   6.1 at load 30, where each page's pieces on the pool wait for the slowest (see
//   objekt_dekodieren).

#include "vergleich.h"

#include "backend/BackendSaetze.h"
#include "backend/offline/OfflineAblage.h"
#include "kern/Text.h"
#include "model/Anfrage.h"
#include "model/Kontakt.h"
#include "model/Objekt.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const std::vector<int> mengen{1000, 100000};
constexpr int kontakte = 50000;
constexpr int anfragen = 20000;
constexpr int jeSeite = 100;
// One load of the listings reads at most ten pages.
constexpr int seitenJeLaden = 10;

const QUuid konto = QUuid::fromString(QStringLiteral("{5d1c7a52-3f0e-4b8a-9c61-2e7f4a0b9d13}"));
const QUuid buero = QUuid::fromString(QStringLiteral("{0b6e1f2a-9c3d-4e5f-8a7b-6c5d4e3f2a1b}"));

QString kennung(int art, int i) {
    return QStringLiteral("a1b2c3d%1-0000-4000-8000-%2").arg(art).arg(i, 12, 10, QLatin1Char('0'));
}

QByteArray objektZeile(int i) {
    return QStringLiteral(
               R"({"id":"%1","organization_id":"%2","title":"Helle %3-Zimmer-Wohnung mit Balkon",)"
               R"("address_street":"Lindenstraße %4","address_postal_code":"%5","address_city":"Berlin",)"
               R"("address_country":"DE","price_amount":%6,"price_currency":"EUR","living_area":%7.5,"rooms":%3,)"
               R"("property_type":"wohnung","transaction_type":"kauf","visibility":"public","ist_aktiv":true,)"
               R"("created_at":"2025-02-11T09:14:27.518634+00:00","updated_at":"2025-03-04T16:02:11.204917+00:00",)"
               R"("objekt_rolle":"einzel","projekt_id":null,"listing_data":{"mainCategory":"wohnung","rooms":%3,)"
               R"("floor":%8,"descriptionText":"Die Wohnung liegt im %8. Obergeschoss eines gepflegten Altbaus.",)"
               R"("images":["listings/%1/a.jpg","listings/%1/b.jpg"]}})")
        .arg(kennung(1, i), Kennung::klein(buero))
        .arg(1 + i % 6)
        .arg(1 + i % 200)
        .arg(10000 + i % 89999)
        .arg(150000 + i % 900000)
        .arg(20 + i % 180)
        .arg(i % 8)
        .toUtf8();
}

QByteArray kontaktZeile(int i) {
    return QStringLiteral(
               R"({"id":"%1","name":"Anna Muster%2","contact_type":"buyer","email":"kontakt%2@beispielpost.de",)"
               R"("phone":"+49 831 %3","notes":"Sucht in Kempten, meldet sich nach dem Urlaub.",)"
               R"("tags":["Garten","Messe %4"],"source":"website","created_at":"2025-01-0%5T10:00:00+00:00",)"
               R"("updated_at":"2025-02-0%5T10:00:00+00:00"})")
        .arg(kennung(3, i))
        .arg(i)
        .arg(100000 + i)
        .arg(i % 7)
        .arg(1 + i % 9)
        .toUtf8();
}

QByteArray anfrageZeile(int i, int objekte) {
    return QStringLiteral(
               R"({"id":"%1","listing_id":"%2","name":"Bernd Muster%3","email":"anfrage%3@beispielpost.de",)"
               R"("phone":"+49 89 %4","message":"Ist die Wohnung noch frei? Ich würde sie gern besichtigen.",)"
               R"("status":"%5","read_at":null,"assigned_to":null,"converted_contact_id":null,)"
               R"("created_at":"2025-03-0%6T08:30:00+00:00"})")
        .arg(kennung(4, i), kennung(1, i % objekte))
        .arg(i)
        .arg(200000 + i)
        .arg(i % 3 == 0 ? QStringLiteral("new") : QStringLiteral("contacted"))
        .arg(1 + i % 9)
        .toUtf8();
}

QByteArray liste(int anzahl, const std::function<QByteArray(int)>& zeile) {
    QByteArray bytes = "[";
    for (int i = 0; i < anzahl; ++i) {
        if (i) bytes += ',';
        bytes += zeile(i);
    }
    return bytes + ']';
}

QString seitenSchluessel(int seite) {
    return QStringLiteral("objekte-%1-%2-%3").arg(Kennung::klein(buero)).arg(jeSeite).arg(seite);
}
const QString kontakteSchluessel = QStringLiteral("kontakte-") + Kennung::klein(buero);
const QString anfragenSchluessel = QStringLiteral("anfragen-") + Kennung::klein(buero);

// One store of the office on disk.
struct Bestand {
    QTemporaryDir ordner;
    int objekte;
    qint64 bytes = 0;
    explicit Bestand(int anzahl) : objekte(anzahl) {
        OfflineAblage ablage(ordner.path());
        const auto ablegen = [&](const QByteArray& daten, const QString& schluessel) {
            ablage.ablegen(daten, schluessel, konto, ablage.generation());
            bytes += daten.size();
        };
        for (int s = 0; s * jeSeite < anzahl; ++s) {
            QByteArray seite = "{\"listings\":[";
            for (int i = s * jeSeite; i < std::min(anzahl, (s + 1) * jeSeite); ++i) {
                if (i > s * jeSeite) seite += ',';
                seite += objektZeile(i);
            }
            ablegen(seite + "],\"total\":" + QByteArray::number(anzahl) + '}', seitenSchluessel(s));
        }
        ablegen(liste(kontakte, kontaktZeile), kontakteSchluessel);
        ablegen(liste(anfragen, [anzahl](int i) { return anfrageZeile(i, anzahl); }), anfragenSchluessel);
    }
    int seiten() const { return (objekte + jeSeite - 1) / jeSeite; }

    // Reads and decodes what the store holds for the pages [0, bis) and the contacts and the
    // inquiries; the number of records, -1 when an answer is missing or does not decode.
    qsizetype lesen(int bis) const {
        OfflineAblage ablage(ordner.path());
        if (!ablage.kontoOrdner(konto)) return -1;
        qsizetype saetze = 0;
        try {
            for (int s = 0; s < bis; ++s) {
                const auto e = ablage.lesen(seitenSchluessel(s), konto);
                if (!e) return -1;
                saetze += ObjektSeite::ausBytes(e->daten).objekte.size();
            }
            const auto k = ablage.lesen(kontakteSchluessel, konto);
            const auto a = ablage.lesen(anfragenSchluessel, konto);
            if (!k || !a) return -1;
            saetze += BackendSatz::listeLesen<Kontakt>(JSONWert::lesen(k->daten), [](const JSONWert& w) {
                          return Kontakt::lesen(w);
                      }).size();
            saetze += BackendSatz::listeLesen<Anfrage>(JSONWert::lesen(a->daten), [](const JSONWert& w) {
                          return Anfrage::lesen(w);
                      }).size();
        } catch (const Dekodierfehler& f) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(f.pfad()), qPrintable(f.beschreibung()));
            return -1;
        }
        return saetze;
    }
};

std::map<int, std::unique_ptr<Bestand>> bestaende;

void oeffnen(benchmark::State& state, int anzahl) {
    const Bestand& b = *bestaende.at(anzahl);
    const int bis = std::min(seitenJeLaden, b.seiten());
    for (auto _ : state)
        if (b.lesen(bis) < 0) state.SkipWithError("Die Ablage las sich nicht.");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const int anzahl : mengen) {
        auto b = std::make_unique<Bestand>(anzahl);
        const qsizetype erwartet = anzahl + kontakte + anfragen;
        if (b->lesen(b->seiten()) != erwartet) {
            std::fprintf(stderr, "Die Ablage mit %d Objekten liest sich nicht vollständig\n", anzahl);
            return 1;
        }
        std::printf("Daten: %d Objekte in %d Seiten, %d Kontakte, %d Anfragen, %.1f MB\n", anzahl, b->seiten(),
                    kontakte, anfragen, double(b->bytes) / (1024 * 1024));
        bestaende[anzahl] = std::move(b);
        // Short repetitions, interleaved at random with the other size's.
        benchmark::RegisterBenchmark(("oeffnen_" + std::to_string(anzahl)).c_str(), oeffnen, anzahl)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2)
            ->Repetitions(9)
            ->ReportAggregatesOnly(false);
    }
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    const bool gut =
        wachstumAusgeben(zeiten, "oeffnen", mengen, 1.5, false, "Ablage geöffnet wie beim Start ohne Netz");
    bestaende.clear();
    return gut ? 0 : 1;
}
