// A header click in the contact table over 10,000 contacts: the table's rows sorted by "Name" and
// then by "Wiedervorlage" (the name breaking ties), rows moved in the model, against sorting the
// same names once with std::stable_sort and QCollator::compare. Goal: at most 1.5.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 6.4, 7.4 and 6.2): 0.08, 0.08 and 0.09.

#include "vergleich.h"

#include "bereiche/kontakte/KontaktTabelleModell.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <vector>

namespace {

constexpr int menge = 10000;

QList<KontaktTabellenZeile> erzeugen() {
    const QStringList vornamen{QStringLiteral("Anna"),   QStringLiteral("bernd"),  QStringLiteral("Clara"),
                               QStringLiteral("Dieter"), QStringLiteral("Öztürk"), QStringLiteral("eva")};
    const QDateTime anfang(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    QList<KontaktTabellenZeile> zeilen;
    for (int i = 0; i < menge; ++i) {
        KontaktTabellenZeile z;
        z.id = QUuid::createUuid();
        // Some blank names, some with leading blanks, digits inside the names.
        if (i % 97 == 0)
            z.name = QStringLiteral("   ");
        else
            z.name = (i % 13 == 0 ? QStringLiteral("  ") : QString()) + vornamen[(i * 7) % vornamen.size()] +
                     QStringLiteral(" Muster %1 Haus").arg((i * 7919) % menge);
        z.artText = QStringLiteral("Kaufinteressent");
        if (i % 3) z.email = QStringLiteral("k%1@beispielpost.de").arg(i);
        if (i % 4 == 0) z.wiedervorlage = anfang.addDays((i * 31) % 90);
        z.geaendert = anfang.addSecs(-i * 60);
        zeilen.append(z);
    }
    return zeilen;
}

const QList<KontaktTabellenZeile>& zeilen() {
    static const QList<KontaktTabellenZeile> z = erzeugen();
    return z;
}

void namenEinmalSortieren(benchmark::State& state) {
    QCollator collator{QLocale()};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList namen;
    for (const auto& z : zeilen()) namen.append(z.name);
    for (auto _ : state) {
        QStringList kopie = namen;
        std::stable_sort(kopie.begin(), kopie.end(),
                         [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        benchmark::DoNotOptimize(kopie.first());
    }
}

void tabelleSortieren(benchmark::State& state) {
    KontaktTabellenZeilen modell([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()); });
    modell.setzen(zeilen());
    bool abwaerts = false;
    for (auto _ : state) {
        modell.sort(KontaktTabellenZeilen::name, abwaerts ? Qt::DescendingOrder : Qt::AscendingOrder);
        modell.sort(KontaktTabellenZeilen::wiedervorlage, Qt::AscendingOrder);
        abwaerts = !abwaerts;
        benchmark::DoNotOptimize(modell.schluessel(0));
    }
}

}  // namespace

BENCHMARK(namenEinmalSortieren)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(tabelleSortieren)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    KontaktTabellenZeilen probe([] { return QDateTime::currentDateTimeUtc(); });
    probe.setzen(zeilen());
    probe.sort(KontaktTabellenZeilen::wiedervorlage, Qt::DescendingOrder);
    // Contacts without a follow-up stand last, blank names last among them.
    if (probe.anzahl() != menge || probe.eintrag(menge - 1).wiedervorlage.has_value() ||
        !probe.eintrag(0).wiedervorlage.has_value()) {
        std::fprintf(stderr, "Sortierung passt nicht zu den Beispieldaten\n");
        return 1;
    }
    std::printf("Daten: %d Kontakte\n", menge);
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "tabelleSortieren", "namenEinmalSortieren", 1.5,
                        "Tabelle nach Name und Wiedervorlage gegen einmal Namen mit QCollator");
    return 0;
}
