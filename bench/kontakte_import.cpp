// The contact import's preview over 100,000 read contacts (every tenth flagged as a duplicate),
// shown offscreen: "Dubletten überspringen" switched off and on again through its check box, each
// until the sheet has painted; against one pass over the read list that looks at every contact.
// Goal: at most 2.
//
// Measured (optimised build, quiet machine): 0.79 to 1.23 in five runs, the two switches 210 to
//   260 µs against a pass of 200 to 270 µs.

#include "vergleich.h"

#include "bereiche/kontakte/KontakteImportBlatt.h"
#include "bereiche/kontakte/KontakteImportBlattModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/Schrift.h"
#include "kern/Uhr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>

#include <memory>

namespace {

constexpr int menge = 100000;
constexpr double ziel = 2.0;

GeleseneKontaktListe erzeugen() {
    GeleseneKontaktListe l;
    l.format = QStringLiteral("csv");
    l.headers = {QStringLiteral("Name"), QStringLiteral("E-Mail"), QStringLiteral("Telefon")};
    l.zeilen = menge;
    for (int i = 0; i < menge; ++i) {
        GelesenerKontakt k;
        k.name = QStringLiteral("Kontakt Muster %1").arg(i);
        k.email = QStringLiteral("kontakt%1@beispielpost.de").arg(i);
        if (i % 2) k.phone = QStringLiteral("+49 831 %1").arg(100000 + i);
        if (i % 5 == 0) k.tags = {QStringLiteral("Messe")};
        k.dublette = i % 10 == 3;
        l.kontakte.append(k);
    }
    return l;
}

// Answers every reading with the generated list at once.
class Erzeugt final : public KontakteImportDaten {
public:
    GeleseneKontaktListe liste = erzeugen();
    QCoro::Task<GeleseneKontaktListe> dateiLesen(QString, QByteArray, std::optional<KontaktSpalten>, Abbruch) override {
        // A copy: QCoro moves from an lvalue given to co_return.
        co_return GeleseneKontaktListe(liste);
    }
    QCoro::Task<KontakteImportErgebnis> kontakteAnlegen(QList<GelesenerKontakt>, Fortschritt, Abbruch) override {
        co_return {};
    }
};

struct Umfeld {
    DemoBestand bestand{Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}};
    DemoDienste dienste{bestand};
    Erzeugt quelle;
    KontakteModell kontakte;
    AufgabenBereich aufgaben;
    KontakteImportBlattModell modell{{quelle, dienste.kontakte(), kontakte, aufgaben}};
    std::unique_ptr<KontakteImportBlatt> blatt;

    Umfeld() {
        blatt = std::make_unique<KontakteImportBlatt>(modell, Uhr::system());
        blatt->resize(720, 820);
        blatt->show();
        modell.lesen(QStringLiteral("kontakte.csv"), "Name;E-Mail;Telefon\n", std::nullopt);
        QElapsedTimer t;
        t.start();
        while (modell.phase().fall != KontakteImportBlattModell::Phase::Fall::vorschau && !t.hasExpired(10000))
            QCoreApplication::processEvents();
        if (modell.phase().fall != KontakteImportBlattModell::Phase::Fall::vorschau)
            qFatal("kontakte_import: keine Vorschau");
        QCoreApplication::processEvents();
    }
};

// Made in main and gone before the application: the sheet is a widget.
std::unique_ptr<Umfeld> dasUmfeld;

Umfeld& umfeld() { return *dasUmfeld; }

QCheckBox* schalter(QWidget& blatt) {
    for (QCheckBox* k : blatt.findChildren<QCheckBox*>(QStringLiteral("dublettenWeglassen")))
        if (k->isVisibleTo(&blatt)) return k;
    qFatal("kontakte_import: kein Schalter");
}

// Clicks the switch and runs the event loop until the sheet has painted what changed.
void umschalten(QWidget& blatt) {
    schalter(blatt)->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void einDurchgang(benchmark::State& state) {
    const QList<GelesenerKontakt>& kontakte = umfeld().modell.liste()->kontakte;
    for (auto _ : state) {
        // The list as if changed meanwhile: the pass is not hoisted out of the loop.
        benchmark::ClobberMemory();
        qsizetype dubletten = 0, zeichen = 0;
        for (const GelesenerKontakt& k : kontakte) {
            dubletten += k.dublette;
            zeichen += k.name.size();
        }
        benchmark::DoNotOptimize(dubletten);
        benchmark::DoNotOptimize(zeichen);
    }
}

void ausUndAn(benchmark::State& state) {
    Umfeld& u = umfeld();
    for (auto _ : state) {
        umschalten(*u.blatt);
        umschalten(*u.blatt);
    }
    if (!u.modell.dublettenWeglassen()) state.SkipWithError("Schalter steht falsch");
}

}  // namespace

BENCHMARK(einDurchgang)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(ausUndAn)->Unit(benchmark::kMicrosecond)->Repetitions(7);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RivurSchrift::registrieren();
    dasUmfeld = std::make_unique<Umfeld>();
    struct Weg {
        ~Weg() { dasUmfeld.reset(); }
    } weg;
    Umfeld& u = umfeld();
    // Both ways the sheet's button counts what is created.
    auto knopfText = [&] {
        for (QAbstractButton* k : u.blatt->findChildren<QAbstractButton*>(QStringLiteral("anlegen")))
            if (k->isVisibleTo(u.blatt.get())) return k->text();
        return QString();
    };
    const QString an = knopfText();
    umschalten(*u.blatt);
    const QString aus = knopfText();
    umschalten(*u.blatt);
    if (an != QStringLiteral("90000 Kontakte anlegen") || aus != QStringLiteral("100000 Kontakte anlegen")) {
        std::fprintf(stderr, "Vorschau passt nicht zu den Beispieldaten: %s / %s\n", qPrintable(an), qPrintable(aus));
        return 1;
    }
    std::printf("Daten: %d gelesene Kontakte\n", menge);
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "ausUndAn", "einDurchgang", ziel,
                        "Dubletten aus und wieder an / ein Durchgang über die Liste");
    return 0;
}
