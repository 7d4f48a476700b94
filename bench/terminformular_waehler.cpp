// The appointment form opened over an office of 10,000 contacts and 2,000 listings (some
// without a title, units of developments among them): its view model built and both pickers'
// row models filled, against filling a QStringListModel with the same names and titles.
// Goal: at most 3.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 6.0, 7.6 and 8.3): 1.36, 1.36 and 1.36.

#include "vergleich.h"

#include "bereiche/termine/TerminFormularModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoTermine.h"
#include "kern/Uhr.h"
#include "services/KalenderDienst.h"
#include "zustand/ObjekteModell.h"
#include "zustand/TermineModell.h"

#include <QCoreApplication>
#include <QStringListModel>

namespace {

constexpr int kontaktMenge = 10000;
constexpr int objektMenge = 2000;

// A calendar that knows no busy times, as the calendar file on Linux.
class KeinKalender final : public KalenderDienst {
public:
    Erlaubnis erlaubnis() const override { return Erlaubnis::erteilt; }
    QCoro::Task<bool> zugriffAnfragen() override { co_return true; }
    QCoro::Task<int> abgleichen(QList<KalenderAbgleich::Eintrag>, QDateTime, QDateTime) override { co_return 0; }
    QCoro::Task<void> spiegelEntfernen(QDateTime) override { co_return; }
    QCoro::Task<QList<Belegt>> belegteZeiten(QDateTime, QDateTime) override { co_return QList<Belegt>(); }
};

struct Bestand {
    DemoBestand bestand{Uhr::system(),
                        std::chrono::milliseconds(0),
                        QDateTime::currentDateTimeUtc(),
                        {.projekt = true, .menge = objektMenge}};
    DemoObjekte objekte{bestand};
    DemoTermine termine{bestand};
    ObjekteModell modell{objekte, termine, Uhr::system()};
    TermineModell termineModell{termine, modell, Kalenderrechnung(), QDateTime::currentDateTimeUtc()};
    KeinKalender kalender;
    QList<Kontakt> kontakte;
    Bestand() {
        QList<Objekt> alle = bestand.objekteListe();
        for (int i = 0; i < alle.size(); ++i) {
            if (i % 9 == 0) alle[i].titel = QStringLiteral("  ");
            if (i % 7 == 3) alle[i].rolle = ObjektRolle::einheit;
        }
        // Put in one by one: a load reads one page only.
        for (auto it = alle.rbegin(); it != alle.rend(); ++it) modell.ersetzen(*it);
        kontakte.reserve(kontaktMenge);
        for (int i = 0; i < kontaktMenge; ++i)
            kontakte.append({QUuid::createUuid(), QStringLiteral("Kontakt %1 Beispiel").arg(i)});
    }
};

Bestand& bestand() {
    static Bestand b;
    return b;
}

void stringListeFuellen(benchmark::State& state) {
    Bestand& b = bestand();
    for (auto _ : state) {
        QStringList texte;
        texte.reserve(b.kontakte.size() + b.modell.liste().size() + 1);
        for (const Kontakt& k : b.kontakte) texte.append(k.name);
        texte.append(b.modell.wohnungen().first().titel);
        for (const Objekt& o : b.modell.liste()) texte.append(o.titel);
        QStringListModel modell;
        modell.setStringList(texte);
        benchmark::DoNotOptimize(modell.rowCount());
    }
}

void formularOeffnen(benchmark::State& state) {
    Bestand& b = bestand();
    // Linked to a unit: it is offered first.
    TerminEingabe e;
    e.beginn = QDateTime::currentDateTimeUtc();
    e.objektID = b.modell.wohnungen().first().id();
    for (auto _ : state) {
        TerminFormularModell f(TerminZweck{TerminZweck::Vorlage{e}}, {.termine = b.termineModell,
                                                                      .objekte = b.modell,
                                                                      .kalender = b.kalender,
                                                                      .kalenderFuerMich = {},
                                                                      .kontakteLaden = {},
                                                                      .uhr = Uhr::system()});
        f.setzeKontakte(b.kontakte);
        benchmark::DoNotOptimize(f.objektWahl().rowCount() + f.kontaktWahl().rowCount());
    }
}

}  // namespace

BENCHMARK(stringListeFuellen)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);
BENCHMARK(formularOeffnen)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Bestand& b = bestand();
    const auto einheiten = b.modell.wohnungen().size();
    if (b.modell.liste().size() + einheiten < objektMenge || einheiten == 0) {
        std::fprintf(stderr, "Beispieldaten passen nicht: %lld Objekte, %lld Einheiten\n",
                     static_cast<long long>(b.modell.liste().size()), static_cast<long long>(einheiten));
        return 1;
    }
    std::printf("Daten: %lld Kontakte, %lld Objekte, %lld Einheiten\n", static_cast<long long>(b.kontakte.size()),
                static_cast<long long>(b.modell.liste().size()), static_cast<long long>(einheiten));
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "formularOeffnen", "stringListeFuellen", 3.0,
                        "Terminformular mit beiden Wählern gegen QStringListModel");
    return 0;
}
