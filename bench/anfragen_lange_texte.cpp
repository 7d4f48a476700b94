// Rows whose texts from outside are megabytes long: a list of 20 inquiries, 20 contacts and 20
// notifications, one row of each carrying a text of 5 MiB (the inquiry's message, the contact's
// name and e-mail, the notification's text), each shown as it comes in: the rows' data made anew
// (where the texts are cleaned), the list laid out and drawn at 380 × 560, then drawn four times
// more (hover, scrolling). Against the same list whose long text is a short one; for the
// notifications, which wrap their text whole, against the same list whose long text is only the
// start its row shows (a long notification). Goal: at most 1.50 each, so that a huge text costs
// a row no more than one it can show.
//
// Measured (optimised build; 15 cores shared with other builds, load 36 to 38): inquiries 1.30
//   (5.0 against 3.9 ms), contacts 1.27 (2.9 against 2.3 ms), notifications 1.05 (8.9 against
//   8.5 ms).

#include "vergleich.h"
#include "Mitteilungsskript.h"

#include "bereiche/anfragen/AnfragenListeModell.h"
#include "bereiche/kontakte/KontaktListeModell.h"
#include "bereiche/kontakte/KontaktZeile.h"
#include "bereiche/mitteilungen/GlockeListe.h"
#include "bereiche/mitteilungen/GlockeListeModell.h"
#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "teile/AnfrageZeile.h"
#include "zustand/MitteilungenModell.h"

#include <QApplication>
#include <QImage>
#include <QListView>

#include <memory>
#include <vector>

namespace {

constexpr int zeilen = 20, langeZeile = 3;
constexpr qsizetype langeGroesse = 5 * 1024 * 1024 / 2;  // 5 MiB of UTF-16
constexpr int nachmalen = 4;

// A text from outside of `groesse` units: words and line breaks, with a bidi override now and
// then, as a pasted or generated text may bring them.
QString langerText(qsizetype groesse) {
    const QString stueck = QStringLiteral("Wir interessieren uns sehr für die Wohnung \u202Eund\u202C fragen an.\n");
    QString t;
    t.reserve(groesse + stueck.size());
    while (t.size() < groesse) t += stueck;
    return t;
}

const QString& fuenfMiB() {
    static const QString t = langerText(langeGroesse);
    return t;
}

const QString kurz = QStringLiteral("Ist die Wohnung noch frei? Wir würden sie gern besichtigen.");

void malen(QWidget& w, QImage& bild) {
    w.render(&bild);
    for (int i = 0; i < nachmalen; ++i) w.render(&bild);
    benchmark::DoNotOptimize(bild.constBits());
}

// Inquiries: the list's rows as the inquiries list keeps them, drawn by its delegate.
struct Anfragen {
    QList<Anfrage> liste;
    explicit Anfragen(bool lang) {
        const QDateTime jetzt = QDateTime::currentDateTimeUtc();
        for (int i = 0; i < zeilen; ++i) {
            Anfrage a;
            a.id = QUuid::createUuid();
            a.name = QStringLiteral("Interessent %1").arg(i);
            a.nachricht = lang && i == langeZeile ? fuenfMiB() : kurz;
            a.erstellt = jetzt.addSecs(-600 * i);
            liste.append(a);
        }
    }
};

void anfragen(benchmark::State& state, bool lang) {
    const Anfragen a(lang);
    QImage bild(380, 560, QImage::Format_ARGB32_Premultiplied);
    const auto jetzt = [] { return QDateTime::currentDateTimeUtc(); };
    for (auto _ : state) {
        // The rows' data as the list makes it when the inquiries come in.
        std::vector<std::unique_ptr<AnfrageZeilenDaten>> daten;
        std::vector<AnfrageZeilenEintrag> eintraege;
        for (int i = 0; i < zeilen; ++i) {
            daten.push_back(std::make_unique<AnfrageZeilenDaten>(AnfrageZeilenDaten{
                a.liste[i], QStringLiteral("Altbauwohnung am Park"), QStringLiteral("Anna Berger")}));
            AnfrageZeilenEintrag e;
            e.daten = daten.back().get();
            e.erste = i == 0;
            e.letzte = i == zeilen - 1;
            eintraege.push_back(e);
        }
        AnfrageZeilenModell modell([](const QUuid&) { return false; }, true);
        modell.setzeJetzt(jetzt);
        modell.setzen(std::move(eintraege));
        AnfrageZeileMaler maler(jetzt);
        QListView ansicht;
        ansicht.setModel(&modell);
        ansicht.setItemDelegate(&maler);
        ansicht.resize(bild.size());
        malen(ansicht, bild);
    }
}

// Contacts: the contact list's rows drawn by its delegate.
struct Kontakte {
    QList<Kontakt> liste;
    explicit Kontakte(bool lang) {
        for (int i = 0; i < zeilen; ++i) {
            Kontakt k;
            k.id = QUuid::createUuid();
            k.name = lang && i == langeZeile ? fuenfMiB() : QStringLiteral("Erika Muster %1").arg(i);
            k.email = lang && i == langeZeile ? fuenfMiB() : QStringLiteral("erika%1@beispiel.de").arg(i);
            k.art = QStringLiteral("buyer");
            liste.append(k);
        }
    }
};

void kontakte(benchmark::State& state, bool lang) {
    const Kontakte k(lang);
    QImage bild(380, 560, QImage::Format_ARGB32_Premultiplied);
    const auto jetzt = [] { return QDateTime::currentDateTimeUtc(); };
    for (auto _ : state) {
        std::vector<KontaktZeilenEintrag> eintraege(zeilen);
        QList<KontaktZeilenVerweis> verweise;
        for (int i = 0; i < zeilen; ++i) {
            eintraege[size_t(i)].schluessel = k.liste[i].id;
            eintraege[size_t(i)].kontakt = &k.liste[i];
            eintraege[size_t(i)].erste = i == 0;
            eintraege[size_t(i)].letzte = i == zeilen - 1;
            verweise.append({&eintraege[size_t(i)]});
        }
        KontaktZeilenModell modell(
            Katalog::standard().kontaktarten, [](const QUuid&) { return std::optional<bool>(); },
            [](const QUuid&) { return false; }, jetzt);
        modell.setzen(verweise);
        KontaktZeileMaler maler(jetzt);
        QListView ansicht;
        ansicht.setModel(&modell);
        ansicht.setItemDelegate(&maler);
        ansicht.resize(bild.size());
        malen(ansicht, bild);
    }
}

struct Glocke {
    Mitteilungsskript daten;
    MitteilungenModell mitteilungen;
    // `lang`: the fourth notification's text is 5 MiB, else only the start its row shows of it.
    explicit Glocke(bool lang) {
        const QDateTime beginn = QDateTime::currentDateTimeUtc();
        for (int i = 0; i < zeilen; ++i) {
            Mitteilung m;
            m.id = QUuid::createUuid();
            m.typ = QStringLiteral("MESSAGE_RECEIVED");
            m.titel = QStringLiteral("Neue Anfrage %1").arg(i);
            m.text = i != langeZeile ? kurz : lang ? fuenfMiB() : fuenfMiB().left(GlockeZeileAnzeige::textGrenze);
            m.dringlichkeit = QStringLiteral("NORMAL");
            m.bezug = QStringLiteral("listing_inquiry");
            m.bezugID = QUuid::createUuid();
            m.erstellt = beginn.addSecs(-i * 60);
            daten.liste.append(m);
        }
        warteAuf(mitteilungen.ladenAusfuehren(daten, {}));
    }
};

std::unique_ptr<Glocke> g_glocke[2];

void glocke(benchmark::State& state, bool lang) {
    Glocke& g = *g_glocke[lang];
    QImage bild(380, 560, QImage::Format_ARGB32_Premultiplied);
    AufgabenBereich aktionen;
    for (auto _ : state) {
        // The list's view model takes the notifications in (and cleans their texts), then the
        // popover's list shows them.
        GlockeListeModell modell(g.mitteilungen, g.daten, nullptr, aktionen, Katalog::standard());
        GlockeListe liste(modell, nullptr, {}, Uhr::system());
        liste.resize(bild.size());
        malen(liste, bild);
    }
}

void anmelden() {
    using F = void (*)(benchmark::State&, bool);
    for (const auto& [name, f] :
         {std::pair<const char*, F>{"anfragen", anfragen}, {"kontakte", kontakte}, {"glocke", glocke}})
        for (const bool lang : {false, true})
            benchmark::RegisterBenchmark((std::string(name) + (lang          ? "_lang"
                                                               : f == glocke ? "_gezeigt"
                                                                             : "_kurz"))
                                             .c_str(),
                                         f, lang)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(7)
                ->ReportAggregatesOnly(false);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RivurSchrift::registrieren();
    Darstellung::aktuell().anwenden(app);
    g_glocke[0] = std::make_unique<Glocke>(false);
    g_glocke[1] = std::make_unique<Glocke>(true);
    if (g_glocke[1]->mitteilungen.liste().size() != zeilen) {
        std::fprintf(stderr, "Beispieldaten passen nicht: %lld Mitteilungen\n",
                     static_cast<long long>(g_glocke[1]->mitteilungen.liste().size()));
        return 1;
    }
    std::printf("Daten: je %d Zeilen, eine mit %lld Zeichen\n", zeilen, static_cast<long long>(fuenfMiB().size()));
    anmelden();
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "kontakte_lang", "kontakte_kurz", 1.5, "Kontaktzeilen mit 5 MiB gegen kurze Texte");
    verhaeltnisAusgeben(zeiten, "glocke_lang", "glocke_gezeigt", 1.5,
                        "Mitteilungen mit 5 MiB gegen ihren gezeigten Anfang");
    verhaeltnisAusgeben(zeiten, "anfragen_lang", "anfragen_kurz", 1.5, "Anfragezeilen mit 5 MiB gegen kurze Texte");
    for (auto& g : g_glocke) g.reset();  // the models go before the application
    return 0;
}
