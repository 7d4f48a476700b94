// The notification settings: rows in catalog order, the load and its failure, flips sent one
// after another with only a failed switch put back.

#include "Aufbau.h"

#include "bereiche/konto/KontoMitteilungen.h"
#include "bereiche/konto/KontoMitteilungenModell.h"
#include "demo/DemoKontoEinstellungen.h"
#include "katalog/Katalog.h"

#include <QCheckBox>
#include <QTest>

namespace {

// The demo's account settings over a cell of their own, answering after 100 ms (half the delay).
struct Seite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 200ms, uhr.jetzt(), {}};
    DemoKontoEinstellungen::Speicher speicher{"konto"};
    DemoKontoEinstellungen daten{bestand, speicher};
    AufgabenBereich aktionen;
    KontoMitteilungenModell modell{daten, Katalog::standard(), aktionen};

    void vor(std::chrono::milliseconds d) {
        uhr.vorstellen(d);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
};

const RivurFehler nichtGespeichert = RivurFehler::server(std::nullopt, QStringLiteral("Nicht gespeichert."));

}  // namespace

TEST(KontoMitteilungen, ZeilenLadenUndFehlschlag) {
    Seite s;
    const auto& katalog = Katalog::standard().konto->mitteilungen.zeilen;
    ASSERT_EQ(s.modell.zeilen().size(), katalog.size());
    for (int i = 0; i < katalog.size(); ++i) EXPECT_EQ(s.modell.zeilen()[i].schluessel, katalog[i].schluessel);
    // Before the first answer: disabled, showing the defaults.
    EXPECT_FALSE(s.modell.geladen());
    for (const auto& z : katalog) EXPECT_EQ(s.modell.an(z.schluessel), z.standard);

    s.bestand.naechsterAufrufScheitert(nichtGespeichert, QStringLiteral("mitteilungenLaden"));
    s.modell.laden();
    s.vor(100ms);
    ASSERT_TRUE(s.modell.geladen());
    EXPECT_EQ(s.modell.meldung(), nichtGespeichert.meldung());
    EXPECT_EQ(s.modell.fehlerZaehler(), 0);
    for (const auto& z : katalog) EXPECT_EQ(s.modell.an(z.schluessel), z.standard);

    // A failed change puts the switch back and counts; the next change clears the line.
    const QString erste = katalog[0].schluessel;
    s.bestand.naechsterAufrufScheitert(nichtGespeichert, QStringLiteral("mitteilungSetzen"));
    s.modell.schalten(erste, !katalog[0].standard);
    EXPECT_EQ(s.modell.an(erste), !katalog[0].standard);
    EXPECT_FALSE(s.modell.meldung());
    s.vor(100ms);
    EXPECT_EQ(s.modell.an(erste), katalog[0].standard);
    EXPECT_EQ(s.modell.fehlerZaehler(), 1);
    EXPECT_TRUE(s.modell.meldung());
    s.modell.schalten(erste, !katalog[0].standard);
    EXPECT_FALSE(s.modell.meldung());
    s.vor(100ms);
    EXPECT_EQ(s.modell.an(erste), !katalog[0].standard);
}

TEST(KontoMitteilungen, DreiSchnelleWechselDerZweiteScheitert) {
    Seite s;
    s.modell.laden();
    s.vor(100ms);
    ASSERT_TRUE(s.modell.geladen());
    const auto& katalog = Katalog::standard().konto->mitteilungen.zeilen;
    ASSERT_GE(katalog.size(), 3);
    const QString a = katalog[0].schluessel, b = katalog[1].schluessel, c = katalog[2].schluessel;
    const bool aVorher = s.modell.an(a), bVorher = s.modell.an(b), cVorher = s.modell.an(c);

    s.modell.schalten(a, !aVorher);
    s.modell.schalten(b, !bVorher);
    s.modell.schalten(c, !cVorher);
    EXPECT_EQ(s.modell.an(a), !aVorher);
    EXPECT_EQ(s.modell.an(b), !bVorher);
    EXPECT_EQ(s.modell.an(c), !cVorher);
    // The first answer does not flip the waiting ones back; then the second send fails.
    s.vor(100ms);
    EXPECT_EQ(s.modell.an(b), !bVorher);
    EXPECT_EQ(s.modell.an(c), !cVorher);
    s.bestand.naechsterAufrufScheitert(nichtGespeichert, QStringLiteral("mitteilungSetzen"));
    s.vor(100ms);
    EXPECT_EQ(s.modell.an(a), !aVorher);
    EXPECT_EQ(s.modell.an(b), bVorher);
    EXPECT_EQ(s.modell.an(c), !cVorher);
    s.vor(100ms);

    EXPECT_EQ(s.modell.fehlerZaehler(), 1);

    // What the section shows is what is stored: a fresh section loads the same.
    KontoMitteilungenModell neu(s.daten, Katalog::standard(), s.aktionen);
    neu.laden();
    s.vor(100ms);
    ASSERT_TRUE(neu.geladen());
    EXPECT_EQ(neu.an(a), !aVorher);
    EXPECT_EQ(neu.an(b), bVorher);
    EXPECT_EQ(neu.an(c), !cVorher);
}

TEST(KontoMitteilungen, SchalterImAbschnitt) {
    Seite s;
    KontoMitteilungen abschnitt(s.modell, nullptr, s.uhr);
    abschnitt.show();
    const QString schluessel = Katalog::standard().konto->mitteilungen.zeilen[0].schluessel;
    auto* schalter = abschnitt.findChild<QCheckBox*>(QStringLiteral("kontoMitteilung-") + schluessel);
    ASSERT_TRUE(schalter);
    EXPECT_FALSE(schalter->isEnabled());
    s.vor(100ms);
    ASSERT_TRUE(schalter->isEnabled());
    const bool vorher = schalter->isChecked();
    s.bestand.naechsterAufrufScheitert(nichtGespeichert, QStringLiteral("mitteilungSetzen"));
    QTest::mouseClick(schalter, Qt::LeftButton);
    EXPECT_EQ(schalter->isChecked(), !vorher);
    s.vor(100ms);
    EXPECT_EQ(schalter->isChecked(), vorher);
    EXPECT_TRUE(abschnitt.findChild<QWidget*>(QStringLiteral("kontoMitteilungenMeldung"))->isVisible());
}
