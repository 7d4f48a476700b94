// The account deletion page's view model against the demo account settings: the address
// confirmation, the reason limit in grapheme clusters, request and withdrawal, the failed load
// with the mail fallback.

#include "Aufbau.h"

#include "support/Warten.h"

#include "bereiche/konto/KontoLoeschenAnsicht.h"
#include "bereiche/konto/KontoLoeschenModell.h"
#include "design/Beschriftung.h"
#include "design/Zustandsknopf.h"
#include "demo/DemoKontoEinstellungen.h"
#include "katalog/Katalog.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeZone>

namespace {
// The members are built from top to bottom and each later one is handed earlier ones, so their
// order has to stay: clock, demo data, storage, account settings, then the model. Destruction runs
// the other way round, so the model goes before what it was built on.
struct Seite {
    TestUhr uhr;
    // With a delay of 0 ms the demo answers without the clock being moved. The tests on this
    // struct therefore only poll and never advance `uhr`.
    DemoBestand bestand{uhr, 0ms, uhr.jetzt(), {}};
    DemoKontoEinstellungen::Speicher speicher{"konto"};
    DemoKontoEinstellungen konto{bestand, speicher};
    // Mixed case on purpose: an entry in any other spelling can only match if case is ignored.
    std::optional<QString> email = QStringLiteral("Anna@Example.org");
    AufgabenBereich aktionen;
    // The model gets a function, not the address itself, so a test can change or reset `email`
    // after the model exists.
    KontoLoeschenModell modell{konto, [this] { return email; }, Katalog::standard(), aktionen};
};
}  // namespace

// Only the comparison is tested: nothing is loaded, no form is opened and no request is sent.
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
    // Without an account address there is nothing to compare with, so the entry that matched in
    // the first row is now refused.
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
    // Here `familie` is three emoji and two joiners, 8 UTF-16 units, so the text has 10 units but
    // only 3 clusters. Counting units or code points would cut it at limit 3.
    EXPECT_EQ(KontoLoeschenModell::gekuerzt(QStringLiteral("ab") + familie, 3), QStringLiteral("ab") + familie);
    // The "x" is the fourth cluster and is dropped, while the emoji before it stays whole.
    EXPECT_EQ(KontoLoeschenModell::gekuerzt(QStringLiteral("ab") + familie + QStringLiteral("x"), 3),
              QStringLiteral("ab") + familie);
    // A cluster beyond the limit goes as a whole: of the three clusters two remain, with no half
    // emoji at the end.
    EXPECT_EQ(KontoLoeschenModell::gekuerzt(QStringLiteral("a") + familie + familie, 2), QStringLiteral("a") + familie);

    Seite s;
    const qint64 grenze = s.modell.grundMax();
    // Each "x" is one unit and one cluster, so `size()` may stand for the cluster count here. The
    // setter shortens the text itself: five characters too many come back as exactly the limit.
    s.modell.setzeGrund(QString(int(grenze) + 5, QLatin1Char('x')));
    EXPECT_EQ(s.modell.grund().size(), grenze);
    // A copy of the catalog without its account section shows the fallbacks: a limit of 1000, the
    // key itself as the text, and no mail address.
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
    // `stand()` is empty until the first load has ended, so every look at its case has to wait for
    // this.
    QTRY_VERIFY(s.modell.stand());
    EXPECT_TRUE(std::holds_alternative<LoeschAntragStand::Keiner>(s.modell.stand()->fall()));
    s.modell.formOeffnen();
    s.modell.setzeAdresse(QStringLiteral("anna@example.org"));
    s.modell.setzeGrund(QStringLiteral("Umzug"));
    s.modell.beantragen();
    // After the load `stand()` already holds a value, so waiting for a value alone would pass
    // before the answer came. The wait is for the case to change.
    QTRY_VERIFY(s.modell.stand() && std::holds_alternative<LoeschAntragStand::Offen>(s.modell.stand()->fall()));
    EXPECT_FALSE(s.modell.formOffen());
    EXPECT_TRUE(s.modell.adresse().isEmpty());
    EXPECT_EQ(s.modell.erfolgZaehler(), 1);
    const auto& offen = std::get<LoeschAntragStand::Offen>(s.modell.stand()->fall());
    // The clock has not moved since the request, so its time is the time of the request. It is
    // converted to the system's zone first, because near midnight the day may differ from the one
    // in the clock's own zone.
    const QString heute =
        s.uhr.jetzt().toTimeZone(QTimeZone::systemTimeZone()).date().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(s.modell.antragText(offen.erstellt).contains(heute));

    s.modell.zurueckziehen();
    QTRY_VERIFY(std::holds_alternative<LoeschAntragStand::Keiner>(s.modell.stand()->fall()));
    // The success counter covers both actions: 1 after the request, 2 after the withdrawal.
    EXPECT_EQ(s.modell.erfolgZaehler(), 2);

    // A refused withdrawal or request names what failed.
    s.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("loeschungBeantragen"));
    s.modell.formOeffnen();
    s.modell.setzeAdresse(QStringLiteral("anna@example.org"));
    s.modell.beantragen();
    // A refused request leaves the state as it was, so there is no new case to wait for, only the
    // end of the work.
    QTRY_VERIFY(!s.modell.arbeitet());
    ASSERT_TRUE(s.modell.meldung());
    // The message starts with the catalog's sentence for a request not sent, followed by a colon.
    // The form stays open, so the user can try again.
    EXPECT_TRUE(s.modell.meldung()->startsWith(s.modell.text(QStringLiteral("nichtGesendet")) + QStringLiteral(": ")));
    EXPECT_TRUE(s.modell.formOffen());
    EXPECT_EQ(s.modell.fehlerZaehler(), 1);
}

TEST(KontoLoeschen, FehlgeschlagenesLadenBietetMail) {
    Seite s;
    s.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("loeschAntragLaden"));
    s.modell.laden();
    QTRY_VERIFY(s.modell.stand());
    // A failed load still sets a state, one without a way to file a request, so waiting for
    // `stand()` ends here too.
    EXPECT_TRUE(std::holds_alternative<LoeschAntragStand::OhneAntragsweg>(s.modell.stand()->fall()));
    EXPECT_EQ(s.modell.meldung(), RivurFehler::keinNetz().meldung());
    // A failed load shows its message but is not counted, unlike the refused request in the test
    // before.
    EXPECT_EQ(s.modell.fehlerZaehler(), 0);
    const auto mail = s.modell.mailAdresse();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail->path(), s.modell.service());
    // Fully encoded, the space becomes %20 and the "ö" its two UTF-8 bytes, %C3%B6.
    EXPECT_TRUE(mail->toString(QUrl::FullyEncoded).endsWith(QStringLiteral("?subject=Konto%20l%C3%B6schen")));
}

// The page while it works and after: the send button waits for the typed address; a request
// and a withdrawal show their spinner with both of the form's buttons disabled, and disabled
// buttons are drawn dimmed; a pending request leads with the clock.
TEST(KontoLoeschen, SeiteZeigtArbeitUndStand) {
    TestUhr uhr;
    // The delay of 1 s keeps an action pending after a click until `fertig` moves the clock, which
    // leaves time to check the spinners and disabled buttons.
    DemoBestand bestand{uhr, 1s, uhr.jetzt(), {}};
    DemoKontoEinstellungen::Speicher speicher{"kontoSeite"};
    DemoKontoEinstellungen konto{bestand, speicher};
    AufgabenBereich aktionen;
    KontoLoeschenModell modell{konto, [] { return std::optional(QStringLiteral("anna@example.org")); },
                               Katalog::standard(), aktionen};
    KontoLoeschenAnsicht seite(modell, {}, uhr);
    seite.resize(520, 620);
    seite.show();
    // Finds a part of the page by its object name and gives null if there is none. `isVisible()`
    // on a part is true only while the page itself is shown.
    const auto kind = [&seite](const char* name) { return seite.findChild<QWidget*>(QLatin1String(name)); };
    // Moves the clock on until the page's work has ended on the state of the case `Fall`.
    const auto fertig = [&]<typename Fall>(Fall) {
        // The argument only carries the type of the case. The clock moves on in every round, since
        // an answer may become due only after an earlier one was handled.
        return bis([&] {
            uhr.vorstellen(1s);
            return modell.stand() && !modell.arbeitet() && std::holds_alternative<Fall>(modell.stand()->fall());
        });
    };
    // The test never calls `laden()`, so this also shows that the page starts the load by itself.
    ASSERT_TRUE(fertig(LoeschAntragStand::Keiner{}));
    EXPECT_FALSE(kind("loeschenStandSymbol")->isVisible());
    QTest::mouseClick(kind("loeschenBeantragen"), Qt::LeftButton);
    auto* stellen = qobject_cast<QAbstractButton*>(kind("loeschenStellen"));
    ASSERT_TRUE(stellen && stellen->isVisible());
    EXPECT_FALSE(stellen->isEnabled());
    // Compares the text colour of the disabled and the active group, since equal colours would
    // make a disabled button look usable.
    EXPECT_NE(stellen->palette().color(QPalette::Disabled, QPalette::ButtonText),
              stellen->palette().color(QPalette::Active, QPalette::ButtonText));
    QTest::keyClicks(qobject_cast<QLineEdit*>(kind("loeschenAdresse")), QStringLiteral("anna@example.org"));
    // A click on a disabled button does nothing, so the test stops here rather than fail later in
    // the wait for the request.
    ASSERT_TRUE(stellen->isEnabled());
    EXPECT_FALSE(kind("loeschenStellenKreisel")->isVisible());
    // The reason field has its title above it; the same words again as its prompt read twice.
    auto* grund = qobject_cast<QPlainTextEdit*>(kind("loeschenGrund"));
    ASSERT_TRUE(grund);
    EXPECT_NE(grund->placeholderText(), modell.text(QStringLiteral("grund")));
    QTest::mouseClick(stellen, Qt::LeftButton);
    EXPECT_TRUE(kind("loeschenStellenKreisel")->isVisible());
    EXPECT_FALSE(stellen->isEnabled());
    EXPECT_FALSE(kind("loeschenAbbrechen")->isEnabled());

    ASSERT_TRUE(fertig(LoeschAntragStand::Offen{}));
    EXPECT_TRUE(kind("loeschenStandSymbol")->isVisible());
    auto* zurueck = kind("loeschenZurueckziehen");
    ASSERT_TRUE(zurueck->isVisible());
    EXPECT_FALSE(kind("loeschenZurueckziehenKreisel")->isVisible());
    // The clock stands still after the click, so the withdrawal is pending while the next two
    // checks run.
    QTest::mouseClick(zurueck, Qt::LeftButton);
    EXPECT_TRUE(kind("loeschenZurueckziehenKreisel")->isVisible());
    EXPECT_FALSE(zurueck->isEnabled());
    ASSERT_TRUE(fertig(LoeschAntragStand::Keiner{}));
    EXPECT_FALSE(kind("loeschenStandSymbol")->isVisible());
    EXPECT_TRUE(kind("loeschenBeantragen")->isVisible());
}
