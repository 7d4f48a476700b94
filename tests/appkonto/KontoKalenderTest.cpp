#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/konto/KontoKalender.h"
#include "bereiche/konto/KontoKalenderModell.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>

using namespace std::chrono_literals;

namespace {

// The section over a fake of the state's switching: each call waits a second on the clock and
// then answers as `antwort` says (a result or a failure).
struct Abschnitt {
    explicit Abschnitt(bool demoOhneAnmeldung = false)
        : modell({.fuerMich = [this] { return eingerichtet; },
                  .setzen = [this](bool an, Abbruch ab) { return setzen(an, ab); },
                  .erlaubnis = [] { return KalenderDienst::Erlaubnis::erteilt; },
                  .demoOhneAnmeldung = demoOhneAnmeldung,
                  .datei = QStringLiteral("/home/anna/.local/share/Rivur/Kalender/Rivur Zovadadove.ics"),
                  .aufgaben = aufgaben}),
          w(modell, uhr) {
        w.show();
    }
    QCoro::Task<bool> setzen(bool an, Abbruch ab) {
        aufrufe.append(an);
        co_await uhr.warten(1s, ab);
        if (fehler) throw *fehler;
        if (an && zugriff) eingerichtet = true;
        if (!an) eingerichtet = false;
        co_return !an || zugriff;
    }
    void fertig() {
        uhr.vorstellen(1s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !modell.arbeitet(); }));
    }
    QCheckBox* schalter() { return w.findChild<QCheckBox*>(QStringLiteral("kalenderSchalter")); }
    QString fuss() {
        auto* l = w.findChild<QLabel*>(QStringLiteral("kalenderFuss"));
        return l->isVisible() ? l->text() : QString();
    }
    bool adresseSichtbar() { return w.findChild<QWidget*>(QStringLiteral("kalenderAdresse"))->isVisible(); }

    TestUhr uhr;
    QObject besitzer;
    AufgabenBereich aufgaben{&besitzer};
    bool eingerichtet = false;
    bool zugriff = true;
    std::optional<RivurFehler> fehler;
    QList<bool> aufrufe;
    KontoKalenderModell modell;
    KontoKalender w;
};

const QString anSatz = QStringLiteral(
    "Ändern kannst du Termine nur in Rivur. Abonniere die Datei in deinem Kalenderprogramm, dann stehen sie auch "
    "dort.");

}  // namespace

// Off, switching on (disabled meanwhile), on with its footer and the file's address, a failed
// run with and without a connection, two failures in a row, access refused, switching off.
TEST(KontoKalender, Schalten) {
    Abschnitt a;
    EXPECT_FALSE(a.schalter()->isChecked());
    EXPECT_TRUE(a.schalter()->isEnabled());
    EXPECT_EQ(a.fuss(), QString());
    EXPECT_FALSE(a.adresseSichtbar());

    QTest::mouseClick(a.schalter(), Qt::LeftButton);
    EXPECT_TRUE(a.schalter()->isChecked());
    EXPECT_FALSE(a.schalter()->isEnabled());
    a.fertig();
    EXPECT_TRUE(a.schalter()->isChecked());
    EXPECT_TRUE(a.schalter()->isEnabled());
    EXPECT_EQ(a.fuss(), anSatz);
    ASSERT_TRUE(a.adresseSichtbar());
    // Shown as a path a person reads (no scheme, no percent signs); copied as the address.
    EXPECT_EQ(a.w.findChild<QLabel*>(QStringLiteral("kalenderAdresse"))->text(),
              KontoKalenderModell::lesbarerPfad(
                  QStringLiteral("/home/anna/.local/share/Rivur/Kalender/Rivur Zovadadove.ics"), QDir::homePath()));
    QTest::mouseClick(a.w.findChild<QWidget*>(QStringLiteral("kalenderAdresseKopieren")), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("file:///home/anna/.local/share/Rivur/Kalender/Rivur%20Zovadadove.ics"));

    // Off: at once, disabled until the removal is done, then no footer.
    QTest::mouseClick(a.schalter(), Qt::LeftButton);
    EXPECT_FALSE(a.schalter()->isChecked());
    EXPECT_FALSE(a.schalter()->isEnabled());
    a.fertig();
    EXPECT_EQ(a.fuss(), QString());
    EXPECT_FALSE(a.adresseSichtbar());

    // Failures: the actual state, the sentence by kind, the counter raised each time.
    struct Fall {
        RivurFehler fehler;
        QString satz;
    };
    int zaehler = 0;
    for (const Fall& f : {Fall{RivurFehler::keinNetz(), KontoKalenderModell::keinNetzSatz},
                          Fall{RivurFehler::unbekannt(QStringLiteral("x")), KontoKalenderModell::fehlerSatz},
                          Fall{RivurFehler::unbekannt(QStringLiteral("x")), KontoKalenderModell::fehlerSatz}}) {
        a.fehler = f.fehler;
        QTest::mouseClick(a.schalter(), Qt::LeftButton);
        a.fertig();
        EXPECT_FALSE(a.schalter()->isChecked());
        EXPECT_EQ(a.fuss(), f.satz);
        EXPECT_EQ(a.modell.fehlerZaehler(), ++zaehler);
    }

    // Refused: off, no sentence, the counter raised.
    a.fehler.reset();
    a.zugriff = false;
    QTest::mouseClick(a.schalter(), Qt::LeftButton);
    EXPECT_FALSE(a.modell.meldung());
    a.fertig();
    EXPECT_FALSE(a.schalter()->isChecked());
    EXPECT_TRUE(a.modell.verweigert());
    EXPECT_EQ(a.modell.fehlerZaehler(), ++zaehler);
    EXPECT_EQ(a.fuss(), QString());

    // Reopening reads the state again.
    a.eingerichtet = true;
    a.w.hide();
    a.w.show();
    EXPECT_TRUE(a.schalter()->isChecked());
    EXPECT_EQ(a.aufrufe, (QList<bool>{true, false, true, true, true, true}));
}

// Demo without sign-in: the switch cannot be changed and says so.
TEST(KontoKalender, DemoOhneAnmeldung) {
    Abschnitt a(true);
    EXPECT_FALSE(a.schalter()->isEnabled());
    EXPECT_EQ(a.fuss(), QStringLiteral("Mit Beispieldaten bleibt dein Kalender, wie er ist."));
    a.modell.schalten(true);
    EXPECT_TRUE(a.aufrufe.isEmpty());
}

// The shown path: the home folder as "~" only for what lies inside it, never for a neighbour
// whose name merely begins the same.
TEST(KontoKalender, LesbarerPfad) {
    struct Fall {
        QString datei, heim, erwartet;
    };
    for (const Fall& f :
         {Fall{QStringLiteral("/home/anna/.local/share/Rivur/Kalender/Rivur Zovadadove.ics"),
               QStringLiteral("/home/anna"), QStringLiteral("~/.local/share/Rivur/Kalender/Rivur Zovadadove.ics")},
          Fall{QStringLiteral("/home/anna/Kalender.ics"), QStringLiteral("/home/anna/"),
               QStringLiteral("~/Kalender.ics")},
          Fall{QStringLiteral("/home/annabel/Kalender.ics"), QStringLiteral("/home/anna"),
               QStringLiteral("/home/annabel/Kalender.ics")},
          Fall{QStringLiteral("/var/lib/Rivur/K 100%.ics"), QStringLiteral("/"),
               QStringLiteral("/var/lib/Rivur/K 100%.ics")}}) {
        EXPECT_EQ(KontoKalenderModell::lesbarerPfad(f.datei, f.heim), f.erwartet) << f.datei.toStdString();
    }
}
