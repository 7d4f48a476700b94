// The inquiries list's filters over 10,000 inquiries: each state pill and three responsibility
// choices applied in turn through the list's view model with its rows updated, against one pass
// of AnfragenModell::passt over the same inquiries per choice. Goal: at most 5.
//
// Measured (optimised build): about 2.

#include "vergleich.h"

#include "bereiche/anfragen/AnfragenListeModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "zustand/AnfragenModell.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

#include <QCoreApplication>

namespace {

constexpr int menge = 10000;
constexpr int maklerAnzahl = 20;

// Answers the two list reads with the generated inquiries and agents; nothing else is asked.
class Erzeugt final : public AnfragenDaten {
public:
    QList<Anfrage> liste;
    QList<Makler> makler;
    // The answer is an implicitly shared copy: handing it over does not duplicate the 10,000
    // records, and `liste` stays filled for another load.
    QCoro::Task<QList<Anfrage>> anfragenLaden(Abbruch) override { co_return QList<Anfrage>(liste); }
    QCoro::Task<void> gelesenMarkieren(QUuid, Abbruch) override { co_return; }
    QCoro::Task<void> standSetzen(QUuid, Anfrage::Stand, Abbruch) override { co_return; }
    QCoro::Task<void> zuweisen(QUuid, std::optional<QUuid>, Abbruch) override { co_return; }
    QCoro::Task<void> loeschen(QUuid, Abbruch) override { co_return; }
    QCoro::Task<Kontakt> alsKontaktUebernehmen(QUuid, Abbruch) override { co_return Kontakt{}; }
    QCoro::Task<QList<Makler>> maklerLaden(Abbruch) override { co_return QList<Makler>(makler); }
    QCoro::Task<QList<Nachricht>> mailsLaden(MailZiel, Abbruch) override { co_return {}; }
    QCoro::Task<MailErgebnis> mailSenden(MailZiel, MailEntwurf, Abbruch) override { co_return {}; }
};

struct Wahl {
    AnfragenModell::Filter filter;
    AnfragenModell::Zustaendigkeit zustaendig;
};

// The data and models both benchmarks share. Members are initialised in declaration order, and
// `dienste` is built from `bestand` and `objekte` from `dienste`, so that order has to stay.
struct Aufbau {
    Erzeugt daten;
    DemoBestand bestand{Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}};
    DemoDienste dienste{bestand};
    ObjekteModell objekte{dienste.dienste().objekte, dienste.dienste().termine, Uhr::system()};
    AnfragenModell modell;
    Navigation navigation;
    QList<Wahl> wahlen;

    Aufbau() {
        // Loaded first because the inquiries below take their listing ids from this model.
        warteAuf(objekte.ladenAusfuehren({}));
        QList<QUuid> objektIds;
        for (const Objekt& o : objekte.liste()) objektIds.append(o.id());
        for (int i = 0; i < maklerAnzahl; ++i)
            daten.makler.append(Makler{QUuid::createUuid(), QStringLiteral("Makler %1").arg(i)});
        const QDateTime jetzt = QDateTime::currentDateTimeUtc();
        const QList<Anfrage::Stand>& staende = Anfrage::alleStaende();
        for (int i = 0; i < menge; ++i) {
            Anfrage a;
            a.id = QUuid::createUuid();
            // The listings are dealt out in turn, so many inquiries share one; without listings
            // each gets a random id, which also avoids a modulo by zero.
            a.objektID = objektIds.isEmpty() ? QUuid::createUuid() : objektIds[i % objektIds.size()];
            a.name = QStringLiteral("Interessent %1").arg(i);
            a.email = QStringLiteral("anfrage%1@beispielpost.de").arg(i);
            a.nachricht = QStringLiteral("Ist das Objekt noch frei? Wir würden es gern besichtigen.");
            a.stand = staende[i % staende.size()];
            // Every third inquiry, from i = 0, keeps `gelesen` unset: 3,334 of 10,000. The check
            // in `main` needs some unread ones.
            if (i % 3 != 0) a.gelesen = jetzt.addSecs(-i);
            // Twenty agents and nobody.
            if (i % (maklerAnzahl + 1) != maklerAnzahl) a.zustaendig = daten.makler[i % (maklerAnzahl + 1)].id;
            a.erstellt = jetzt.addSecs(-60 * i);
            daten.liste.append(a);
        }
        // Runs only after `daten` is filled, since the model gets its inquiries and agents from
        // there.
        warteAuf(modell.ladenAusfuehren(daten, {}));
        using Z = AnfragenModell::Zustaendigkeit;
        for (AnfragenModell::Filter f : AnfragenModell::alleFilter()) wahlen.append({f, Z::alle()});
        wahlen.append({AnfragenModell::Filter::alle, Z::niemand()});
        wahlen.append({AnfragenModell::Filter::alle, Z::fuer(daten.makler[3].id)});
        // Ends on the widest choice, so the next pass over `wahlen` starts from these settings and
        // not from one agent's inquiries.
        wahlen.append({AnfragenModell::Filter::alle, Z::alle()});
    }
};

// Built on the first call, which `main` makes before the benchmarks run, so the set-up falls
// outside the timings.
Aufbau& aufbau() {
    static Aufbau a;
    return a;
}

// The baseline: one `passt` call per inquiry and choice, with the matches summed so that the calls
// have a result to keep.
void passtJeWahl(benchmark::State& state) {
    Aufbau& a = aufbau();
    for (auto _ : state) {
        qsizetype treffer = 0;
        for (const Wahl& w : a.wahlen)
            for (const Anfrage& x : a.modell.liste()) treffer += AnfragenModell::passt(x, w.filter, w.zustaendig);
        benchmark::DoNotOptimize(treffer);
    }
}

void waehlenUndZeilen(benchmark::State& state) {
    Aufbau& a = aufbau();
    // Made once outside the timed loop, so only the changes of choice are measured and not the
    // building of the list model.
    AnfragenListeModell liste(a.modell, a.daten, a.objekte, a.navigation, true, {});
    for (auto _ : state) {
        for (const Wahl& w : a.wahlen) {
            liste.setzeFilter(w.filter);
            // The state pills all carry `Z::alle()`, so between two of them this sets the value
            // already held; it changes only around the last three choices.
            liste.setzeZustaendig(w.zustaendig);
            benchmark::DoNotOptimize(liste.zeilen().rowCount());
        }
    }
}

}  // namespace

BENCHMARK(passtJeWahl)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);
BENCHMARK(waehlenUndZeilen)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Aufbau& a = aufbau();
    const int ungelesen = a.modell.ungeleseneAnzahl();
    // Stops before measuring when the loaded model does not hold the full set, as a shorter list
    // would make the ratio meaningless.
    if (a.modell.liste().size() != menge || ungelesen == 0 || a.modell.makler().size() != maklerAnzahl) {
        std::fprintf(stderr, "Beispieldaten passen nicht: %lld Anfragen, %d ungelesen\n",
                     static_cast<long long>(a.modell.liste().size()), ungelesen);
        return 1;
    }
    std::printf("Daten: %d Anfragen, %d ungelesen, %d Makler, %lld Wahlen\n", menge, ungelesen, maklerAnzahl,
                static_cast<long long>(a.wahlen.size()));
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    // The two names have to match the functions registered with `BENCHMARK`, as the measured times
    // are looked up by them.
    verhaeltnisAusgeben(zeiten, "waehlenUndZeilen", "passtJeWahl", 5.0,
                        "Filter mit Zeilenmodell gegen AnfragenModell::passt je Wahl");
    return 0;
}
