// The account deletion page's view model against the demo account settings: the address
// confirmation, the reason limit in grapheme clusters, request and withdrawal, the failed load
// with the mail fallback.

#include "Aufbau.h"

#include "bereiche/konto/KontoLoeschenModell.h"
#include "demo/DemoKontoEinstellungen.h"
#include "katalog/Katalog.h"

#include <QTest>
#include <QTimeZone>

namespace {
struct Seite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 0ms, uhr.jetzt(), {}};
    DemoKontoEinstellungen::Speicher speicher{"konto"};
    DemoKontoEinstellungen konto{bestand, speicher};
    std::optional<QString> email = QStringLiteral("Anna@Example.org");
    AufgabenBereich aktionen;
    KontoLoeschenModell modell{konto, [this] { return email; }, Katalog::standard(), aktionen};
};
}  // namespace

TEST(KontoLoeschen, AdresseBestaetigt) {
    struct Fall {
        QString eingabe;
        bool stimmt;
    };
    Seite s;
    for (const Fall& f :
         {Fall{QStringLiteral("anna@example.org"), true}, Fall{QStringLiteral("  ANNA@example.ORG\n"), true},
          Fall{QStringLiteral("anna@example.com"), false}, Fall{QString(), false}}) {
        s.modell.setzeAdresse(f.eingabe);
        EXPECT_EQ(s.modell.kannBeantragen(), f.stimmt) << f.eingabe.toStdString();
    }
    s.email.reset();
    s.modell.setzeAdresse(QStringLiteral("anna@example.org"));
    EXPECT_FALSE(s.modell.kannBeantragen());
}

TEST(KontoLoeschen, GrundGrenzeInGraphemen) {
    // A family emoji is several code points and one cluster.
    const QString familie = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    EXPECT_EQ(KontoLoeschenModell::gekuerzt(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_EQ(KontoLoeschenModell::gekuerzt(QStringLiteral("abcd"), 3), QStringLiteral("abc"));
    EXPECT_EQ(KontoLoeschenModell::gekuerzt(QStringLiteral("ab"), 3), QStringLiteral("ab"));
    EXPECT_EQ(KontoLoeschenModell::gekuerzt(QStringLiteral("ab") + familie, 3), QStringLiteral("ab") + familie);
    EXPECT_EQ(KontoLoeschenModell::gekuerzt(QStringLiteral("ab") + familie + QStringLiteral("x"), 3),
              QStringLiteral("ab") + familie);
    EXPECT_EQ(KontoLoeschenModell::gekuerzt(QStringLiteral("a") + familie + familie, 2), QStringLiteral("a") + familie);

    Seite s;
    const qint64 grenze = s.modell.grundMax();
    s.modell.setzeGrund(QString(int(grenze) + 5, QLatin1Char('x')));
    EXPECT_EQ(s.modell.grund().size(), grenze);
    Katalog ohne = Katalog::standard();
    ohne.konto.reset();
    KontoLoeschenModell ohneKatalog(
        s.konto, [] { return std::nullopt; }, ohne, s.aktionen);
    EXPECT_EQ(ohneKatalog.grundMax(), 1000);
    EXPECT_EQ(ohneKatalog.text(QStringLiteral("titel")), QStringLiteral("titel"));
    EXPECT_FALSE(ohneKatalog.mailAdresse());
}

TEST(KontoLoeschen, AntragUndRueckzug) {
    Seite s;
    s.modell.laden();
    QTRY_VERIFY(s.modell.stand());
    EXPECT_TRUE(std::holds_alternative<LoeschAntragStand::Keiner>(s.modell.stand()->fall()));
    s.modell.formOeffnen();
    s.modell.setzeAdresse(QStringLiteral("anna@example.org"));
    s.modell.setzeGrund(QStringLiteral("Umzug"));
    s.modell.beantragen();
    QTRY_VERIFY(s.modell.stand() && std::holds_alternative<LoeschAntragStand::Offen>(s.modell.stand()->fall()));
    EXPECT_FALSE(s.modell.formOffen());
    EXPECT_TRUE(s.modell.adresse().isEmpty());
    EXPECT_EQ(s.modell.erfolgZaehler(), 1);
    const auto& offen = std::get<LoeschAntragStand::Offen>(s.modell.stand()->fall());
    const QString heute =
        s.uhr.jetzt().toTimeZone(QTimeZone::systemTimeZone()).date().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(s.modell.antragText(offen.erstellt).contains(heute));

    s.modell.zurueckziehen();
    QTRY_VERIFY(std::holds_alternative<LoeschAntragStand::Keiner>(s.modell.stand()->fall()));
    EXPECT_EQ(s.modell.erfolgZaehler(), 2);

    // A refused withdrawal or request names what failed.
    s.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("loeschungBeantragen"));
    s.modell.formOeffnen();
    s.modell.setzeAdresse(QStringLiteral("anna@example.org"));
    s.modell.beantragen();
    QTRY_VERIFY(!s.modell.arbeitet());
    ASSERT_TRUE(s.modell.meldung());
    EXPECT_TRUE(s.modell.meldung()->startsWith(s.modell.text(QStringLiteral("nichtGesendet")) + QStringLiteral(": ")));
    EXPECT_TRUE(s.modell.formOffen());
    EXPECT_EQ(s.modell.fehlerZaehler(), 1);
}

TEST(KontoLoeschen, FehlgeschlagenesLadenBietetMail) {
    Seite s;
    s.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("loeschAntragLaden"));
    s.modell.laden();
    QTRY_VERIFY(s.modell.stand());
    EXPECT_TRUE(std::holds_alternative<LoeschAntragStand::OhneAntragsweg>(s.modell.stand()->fall()));
    EXPECT_EQ(s.modell.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(s.modell.fehlerZaehler(), 0);
    const auto mail = s.modell.mailAdresse();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail->path(), s.modell.service());
    EXPECT_TRUE(mail->toString(QUrl::FullyEncoded).endsWith(QStringLiteral("?subject=Konto%20l%C3%B6schen")));
}
