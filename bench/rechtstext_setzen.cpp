// Laying out a long legal text: 300 paragraphs, 20,000 words, every line longer than 39
// characters (so set word by word), at 640 logical pixels through Fliesstext and Wortfluss
// (measuring and placing), against QTextLayout laying out the same paragraphs at that width.
// Goal: at most 2.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 4.6, 5.2 and 4.8): 0.22, 0.22 and 0.22.

#include "vergleich.h"

#include "teile/Fliesstext.h"
#include "design/Schrift.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTextLayout>

namespace {

constexpr int absaetze = 300;
constexpr int woerter = 20000;
constexpr qreal breite = 640;
constexpr double ziel = 2.0;

// Words of 2 to 13 letters from a fixed seed; lines of 8 to 16 words.
const QStringList& text() {
    static const QStringList t = [] {
        QRandomGenerator zufall(38);
        const QString silben[] = {QStringLiteral("ver"),    QStringLiteral("trag"),  QStringLiteral("wi"),
                                  QStringLiteral("der"),    QStringLiteral("ruf"),   QStringLiteral("ge"),
                                  QStringLiteral("schäft"), QStringLiteral("be"),    QStringLiteral("din"),
                                  QStringLiteral("gung"),   QStringLiteral("frist"), QStringLiteral("ein"),
                                  QStringLiteral("er"),     QStringLiteral("klä"),   QStringLiteral("rung"),
                                  QStringLiteral("§"),      QStringLiteral("un"),    QStringLiteral("ter")};
        QStringList liste;
        int rest = woerter;
        for (int a = 0; a < absaetze; ++a) {
            const int hier = rest / (absaetze - a);
            rest -= hier;
            QString absatz;
            int inZeile = 0, grenze = 8 + int(zufall.bounded(9));
            qsizetype zeilenAnfang = 0;
            for (int w = 0; w < hier; ++w) {
                QString wort;
                const int n = 1 + int(zufall.bounded(4));
                for (int s = 0; s < n; ++s) wort += silben[zufall.bounded(int(std::size(silben)))];
                if (w > 0 && inZeile == 0) {
                    absatz += u'\n';
                    zeilenAnfang = absatz.size();
                } else if (w > 0) {
                    absatz += u' ';
                }
                absatz += wort;
                // A line ends after its number of words, once it is longer than 39 characters.
                if (++inZeile >= grenze && absatz.size() - zeilenAnfang > 45 && hier - w > 12) {
                    inZeile = 0;
                    grenze = 8 + int(zufall.bounded(9));
                }
            }
            liste << absatz;
        }
        return liste;
    }();
    return t;
}

void fliesstext(benchmark::State& state) {
    const QFont schrift = RivurSchrift::klein();
    for (auto _ : state) {
        qreal hoehe = 0;
        for (const QString& a : text()) {
            Fliesstext f(a, QStringLiteral("www.rivur-zovadadove.de"));
            hoehe += f.setzen(breite, schrift);
        }
        benchmark::DoNotOptimize(hoehe);
    }
}

void textLayout(benchmark::State& state) {
    const QFont schrift = RivurSchrift::klein();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (auto _ : state) {
        qreal hoehe = 0;
        for (const QString& a : text()) {
            QString zeilen = a;
            zeilen.replace(u'\n', QChar::LineSeparator);
            QTextLayout layout(zeilen, schrift);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                l.setLineWidth(breite);
                l.setPosition(QPointF(0, hoehe));
                hoehe += l.height();
            }
            layout.endLayout();
        }
        benchmark::DoNotOptimize(hoehe);
    }
}

}  // namespace

BENCHMARK(fliesstext)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(textLayout)->Unit(benchmark::kMillisecond)->Repetitions(9);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RivurSchrift::registrieren();
    int lang = 0, alle = 0;
    for (const QString& a : text())
        for (const QString& z : a.split(u'\n')) {
            ++alle;
            lang += z.size() > Fliesstext::laengsteZeile;
        }
    std::printf("%d Absätze, %d Zeilen, davon %d länger als 39 Zeichen\n", int(text().size()), alle, lang);
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "fliesstext", "textLayout", ziel,
                        "Rechtstext setzen (300 Absätze, 20.000 Wörter, 640 px) gegen QTextLayout");
    return 0;
}
