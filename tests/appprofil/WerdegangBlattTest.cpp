// The career entry sheet's model: title, the save button's rule, the period as calendar days in
// several time zones, the texts handed over, a failed save and a cancel during a save.

#include "Aufbau.h"

#include "bereiche/profil/WerdegangBlattModell.h"

#include <QSignalSpy>

#include <ctime>

namespace {

// The sheet over a save that waits 100 ms on the test clock and may fail.
struct Blatt {
    explicit Blatt(Werdegang eintrag)
        : modell(
              std::move(eintrag),
              [this](Werdegang w) -> QCoro::Task<void> {
                  const Abbruch nie;
                  co_await uhr.warten(100ms, nie);
                  if (fehler) {
                      const RivurFehler f = *fehler;
                      throw f;
                  }
                  gesichert << w;
              },
              Katalog::standard(), uhr, anwendung) {}

    TestUhr uhr;
    AufgabenBereich anwendung;
    std::optional<RivurFehler> fehler;
    QList<Werdegang> gesichert;
    WerdegangBlattModell modell;

    void vor(std::chrono::milliseconds d) {
        uhr.vorstellen(d);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

Werdegang mitBeginn(const QString& beginn) {
    Werdegang w;
    w.id = QUuid::createUuid();
    w.type = QStringLiteral("certification");
    w.title = QStringLiteral("Immobilienmaklerin (IHK)");
    w.period_start = beginn;
    return w;
}

// Runs `f` with the process's time zone set to `zone`, then restores it.
template <class F>
void inZone(const char* zone, F f) {
    const QByteArray alt = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();
    f();
    qputenv("TZ", alt);
    tzset();
}

}  // namespace

TEST(WerdegangBlatt, TitelUndSichernKnopf) {
    Blatt neu{Werdegang{}};
    EXPECT_EQ(neu.modell.titel(), QStringLiteral("Neuer Eintrag"));
    EXPECT_EQ(neu.modell.eintrag().type, QStringLiteral("experience"));
    EXPECT_FALSE(neu.modell.sichernAktiv());
    neu.modell.setzeTitel(QStringLiteral(" \t "));
    EXPECT_FALSE(neu.modell.sichernAktiv());
    neu.modell.sichern();
    EXPECT_EQ(neu.modell.knopf(), Knopfzustand::bereit());

    // Surrounding blanks enable it and are handed over as typed.
    neu.modell.setzeTitel(QStringLiteral("  Gutachter  "));
    EXPECT_TRUE(neu.modell.sichernAktiv());
    neu.modell.sichern();
    EXPECT_EQ(neu.modell.knopf(), Knopfzustand::arbeitet(QStringLiteral("Wird gesichert")));
    neu.vor(100ms);
    ASSERT_EQ(neu.gesichert.size(), 1);
    EXPECT_EQ(neu.gesichert.first().title, QStringLiteral("  Gutachter  "));
    EXPECT_EQ(neu.modell.knopf(), Knopfzustand::fertig(QStringLiteral("Gesichert")));

    Blatt alt{mitBeginn(QStringLiteral("2019-04-01"))};
    EXPECT_EQ(alt.modell.titel(), QStringLiteral("Eintrag ändern"));
}

TEST(WerdegangBlatt, TageInJederZeitzone) {
    for (const char* zone : {"Europe/Berlin", "Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        SCOPED_TRACE(zone);
        inZone(zone, [] {
            for (const QString& text : {QStringLiteral("2019-04-01"), QStringLiteral("2019-04-01T23:30:00+14:00"),
                                        QStringLiteral("2019-04-01 00:15:00")}) {
                Blatt b{mitBeginn(text)};
                EXPECT_TRUE(b.modell.hatBeginn());
                EXPECT_EQ(b.modell.beginn(), QDate(2019, 4, 1));
                EXPECT_FALSE(b.modell.hatEnde());
                const Werdegang w = b.modell.fertigerEintrag();
                EXPECT_EQ(w.period_start, QStringLiteral("2019-04-01"));
                EXPECT_FALSE(w.period_end);
            }
            // A new entry's switch starts on today's local date.
            Blatt neu{Werdegang{}};
            neu.modell.setzeHatBeginn(true);
            EXPECT_EQ(neu.modell.fertigerEintrag().period_start,
                      neu.uhr.jetzt().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")));
        });
    }
}

TEST(WerdegangBlatt, ZeitraumSchalterUndReihenfolge) {
    Werdegang w = mitBeginn(QStringLiteral("2019-04-01"));
    w.period_end = QStringLiteral("kaputt");
    Blatt b{w};
    EXPECT_FALSE(b.modell.hatEnde());  // an unreadable text leaves its switch off
    EXPECT_FALSE(b.modell.fertigerEintrag().period_end);

    // Off removes the date; off and on again keeps the day chosen before.
    b.modell.setzeBeginn(QDate(2020, 2, 29));
    b.modell.setzeHatBeginn(false);
    EXPECT_FALSE(b.modell.fertigerEintrag().period_start);
    b.modell.setzeHatBeginn(true);
    EXPECT_EQ(b.modell.fertigerEintrag().period_start, QStringLiteral("2020-02-29"));

    // An end before the begin is saved as chosen.
    b.modell.setzeHatEnde(true);
    b.modell.setzeEnde(QDate(2018, 1, 31));
    b.modell.sichern();
    b.vor(100ms);
    ASSERT_EQ(b.gesichert.size(), 1);
    EXPECT_EQ(b.gesichert.first().period_start, QStringLiteral("2020-02-29"));
    EXPECT_EQ(b.gesichert.first().period_end, QStringLiteral("2018-01-31"));
}

TEST(WerdegangBlatt, TexteWieGetipptUndUnbekannteArt) {
    Werdegang mitOrg = mitBeginn(QStringLiteral("2019-04-01"));
    mitOrg.type = QStringLiteral("ehrenamt");
    mitOrg.organization = QStringLiteral("IHK");
    Blatt b{mitOrg};
    b.modell.setzeOrganisation(QString());
    const Werdegang w = b.modell.fertigerEintrag();
    EXPECT_EQ(w.organization, QString());
    EXPECT_TRUE(w.organization.has_value());
    EXPECT_FALSE(w.description);  // untouched and absent: stays absent
    EXPECT_EQ(w.type, QStringLiteral("ehrenamt"));
    EXPECT_EQ(w.sort_order, mitOrg.sort_order);
    b.modell.setzeArt(QStringLiteral("award"));
    EXPECT_EQ(b.modell.fertigerEintrag().type, QStringLiteral("award"));
    EXPECT_EQ(b.modell.arten().size(), Katalog::standard().profil->werdegangArten.size());
}

TEST(WerdegangBlatt, FehlschlagBehaeltEingabenUndAbbrechenWaehrendDesSicherns) {
    Blatt b{mitBeginn(QStringLiteral("2019-04-01"))};
    QSignalSpy zu(&b.modell, &WerdegangBlattModell::schliessen);
    b.fehler = RivurFehler::keinNetz();
    b.modell.setzeTitel(QStringLiteral("Neu"));
    b.modell.sichern();
    b.vor(100ms);
    EXPECT_EQ(b.modell.knopf(), Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
    EXPECT_EQ(b.modell.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(b.modell.eintrag().title, QStringLiteral("Neu"));
    EXPECT_EQ(zu.count(), 0);
    b.fehler = RivurFehler::keinZugriff();
    b.modell.sichern();
    b.vor(100ms);
    EXPECT_EQ(b.modell.meldung(), RivurFehler::keinZugriff().meldung());

    // Cancelled while the save runs: the sheet closes and the entry is stored all the same.
    b.fehler.reset();
    b.modell.sichern();
    b.modell.abbrechen();
    EXPECT_EQ(zu.count(), 1);
    b.vor(100ms);
    ASSERT_EQ(b.gesichert.size(), 1);
    EXPECT_EQ(b.gesichert.first().title, QStringLiteral("Neu"));
}
