#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "bereiche/objekte/AnlageEinheitenKarte.h"
#include "bereiche/objekte/AnlageEinheitenKarteModell.h"
#include "bereiche/objekte/EinheitBlatt.h"
#include "bereiche/objekte/EinheitBlattModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/ObjekteModell.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QUuid nummer(int n) { return DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, n); }

struct Demo {
    explicit Demo(const QString& name, std::chrono::milliseconds pause = std::chrono::milliseconds(0))
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(Uhr::system(), pause, QDateTime::currentDateTimeUtc(), {.projekt = true}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen)) {
        warteAuf(zustand.objekte().ladenAusfuehren({}));
    }
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;

    std::unique_ptr<AnlageEinheitenKarteModell> karte() {
        return std::make_unique<AnlageEinheitenKarteModell>(*zustand.objekte().objekt(nummer(221)), zustand.objekte(),
                                                            dienste.dienste().objekte,
                                                            Katalog::standard().projekt.anlage);
    }
    // The sheet of a unit as the card opens it.
    std::unique_ptr<EinheitBlattModell> blatt(int n) {
        auto k = karte();
        k->bearbeiten(nummer(n));
        bis([&] { return k->aendert().has_value(); });
        return k->blattModell();
    }
};

}  // namespace

// The patch: only changed keys, emptied ones as null, numbers read in German form.
TEST(EinheitBlatt, Aenderungen) {
    Demo d(QStringLiteral("einheitPatch"));
    struct Fall {
        const char* name;
        std::function<void(EinheitBlattModell::Werte&)> aendern;
        DatenPatch patch;
    };
    const QList<Fall> faelle = {
        {"Haus geleert", [](auto& w) { w.geschoss = QString(); }, {{QStringLiteral("floor"), JSONWert(nullptr)}}},
        {"Miete mit Komma",
         [](auto& w) { w.miete = QStringLiteral("1250,50"); },
         {{QStringLiteral("coldRent"), JSONWert(1250.5)}}},
        {"Miete mit Euro",
         [](auto& w) { w.miete = QStringLiteral("1.250 €"); },
         {{QStringLiteral("coldRent"), JSONWert(1250.0)}}},
        {"Zimmer geleert", [](auto& w) { w.zimmer = QString(); }, {{QStringLiteral("rooms"), JSONWert(nullptr)}}},
        {"nicht angegeben",
         [](auto& w) { w.vermietet = std::nullopt; },
         {{QStringLiteral("rented"), JSONWert(nullptr)}}},
        {"hin und zurueck",
         [](auto& w) {
             w.vermietet = std::nullopt;
             w.vermietet = true;
         },
         {}},
        {"Leerzeichen", [](auto& w) { w.nr += QLatin1Char(' '); }, {}},
    };
    for (const Fall& f : faelle) {
        auto b = d.blatt(222);  // Wohnung 1: EG, 3 rooms, 78 m², 540 rent, let
        ASSERT_TRUE(b) << f.name;
        EXPECT_EQ(b->vorher().miete, QStringLiteral("540"));
        EinheitBlattModell::Werte w = b->werte();
        f.aendern(w);
        b->setzeWerte(w);
        EXPECT_EQ(b->aenderungen(), f.patch) << f.name;
    }
    // A unit without rooms: emptying adds no key; a shop keeps its name as title.
    auto laden = d.blatt(226);
    EXPECT_EQ(laden->titel(), QStringLiteral("Laden 1"));
    EXPECT_EQ(laden->vorher().zimmer, QString());
    EXPECT_EQ(EinheitBlattModell::zahlText(1250), QStringLiteral("1.250"));
    EXPECT_EQ(EinheitBlattModell::zahlText(85.25), QStringLiteral("85,25"));
    EXPECT_EQ(EinheitBlattModell::zahlText(2.5), QStringLiteral("2,5"));
}

// Checks: a bad number blocks saving, a blank after the number enables it and then closes
// without sending, the duplicate warning compares house and number loosely.
TEST(EinheitBlatt, PruefenUndDoppelt) {
    Demo d(QStringLiteral("einheitPruefen"));
    auto b = d.blatt(223);
    EXPECT_FALSE(b->kannSpeichern());
    EinheitBlattModell::Werte w = b->werte();
    w.zimmer = QStringLiteral("abc");
    b->setzeWerte(w);
    EXPECT_FALSE(b->zahlenGueltig());
    EXPECT_FALSE(b->kannSpeichern());
    w = b->vorher();
    w.nr += QLatin1Char(' ');
    b->setzeWerte(w);
    EXPECT_TRUE(b->kannSpeichern());
    int fertig = 0;
    QObject::connect(b.get(), &EinheitBlattModell::fertig, [&] { ++fertig; });
    b->speichern();
    EXPECT_EQ(fertig, 1);
    EXPECT_FALSE(b->arbeitet());
    EXPECT_FALSE(b->darfSchliessen()) << "changed values refuse the dismissal";
    w.nr = QStringLiteral(" 3");
    b->setzeWerte(w);
    EXPECT_TRUE(b->nummerDoppelt());
    EXPECT_EQ(EinheitBlattModell::vergleichsText(QStringLiteral("Haus A")),
              EinheitBlattModell::vergleichsText(QStringLiteral("a")));
}

// Editing "Wohnung 4" with a rent of 480 saves it into the shared model; the total follows.
// Two failures shake twice and keep the input.
TEST(EinheitBlatt, SpeichernUndSumme) {
    Demo d(QStringLiteral("einheitSpeichern"));
    auto karte = d.karte();
    auto b = d.blatt(225);
    EinheitBlattModell::Werte w = b->werte();
    w.miete = QStringLiteral("480");
    b->setzeWerte(w);
    for (int i = 1; i <= 2; ++i) {
        d.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
        b->speichern();
        ASSERT_TRUE(bis([&] { return !b->arbeitet(); }));
        EXPECT_EQ(b->fehlerZaehler(), i);
        EXPECT_EQ(b->meldung(), RivurFehler::keinNetz().meldung());
        EXPECT_EQ(b->werte().miete, QStringLiteral("480"));
    }
    int fertig = 0;
    QObject::connect(b.get(), &EinheitBlattModell::fertig, [&] { ++fertig; });
    b->speichern();
    ASSERT_TRUE(bis([&] { return fertig == 1; }));
    EXPECT_TRUE(karte->mietSumme()->startsWith(QStringLiteral("2.810")));
}

// The card: the pencil loads the unit afresh and opens the sheet; a second edit while one
// loads is ignored; a failed load shows the sentence until the next edit.
TEST(EinheitBlatt, KarteOeffnetBlatt) {
    Demo d(QStringLiteral("einheitKarte"), std::chrono::milliseconds(10));
    auto m = d.karte();
    d.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
    m->bearbeiten(nummer(222));
    ASSERT_TRUE(bis([&] { return !m->laedtEinheit(); }));
    EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
    TestUhr uhr;
    AnlageEinheitenKarte karte(*m, uhr);
    karte.resize(700, 600);
    karte.show();
    m->bearbeiten(nummer(223));
    EXPECT_FALSE(m->meldung());
    EXPECT_EQ(m->laedtEinheit(), nummer(223));
    m->bearbeiten(nummer(224));  // ignored while 223 loads
    ASSERT_TRUE(bis([&] { return karte.blatt() != nullptr; }));
    EXPECT_EQ(m->aendert()->id(), nummer(223));
    EinheitBlatt* blatt = karte.blatt();
    EXPECT_EQ(blatt->size(), QSize(460, 560));
    auto* miete = blatt->findChild<QLineEdit*>(QStringLiteral("einheitMiete"));
    miete->setFocus();
    QTest::keyClicks(miete, QStringLiteral("0"));
    blatt->reject();
    EXPECT_TRUE(blatt->isVisible()) << "changed values refuse the dismissal";
    QTest::mouseClick(blatt->findChild<QPushButton*>(QStringLiteral("einheitAbbrechen")), Qt::LeftButton);
    ASSERT_TRUE(bis([&] { return karte.blatt() == nullptr; }));
    EXPECT_FALSE(m->aendert());

    // A closed sheet that reports its end once more before it is gone (closed, then its cancel
    // pressed) leaves the card alone.
    m->bearbeiten(nummer(224));
    ASSERT_TRUE(bis([&] { return karte.blatt() != nullptr; }));
    EinheitBlatt* zweites = karte.blatt();
    static QStringList meldungen;
    meldungen.clear();
    const QtMessageHandler vorher = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { meldungen.append(text); });
    zweites->done(QDialog::Rejected);
    zweites->done(QDialog::Rejected);
    qInstallMessageHandler(vorher);
    EXPECT_EQ(karte.blatt(), nullptr);
    EXPECT_FALSE(m->aendert());
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
}
