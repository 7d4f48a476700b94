// The page "Link": the address check, the shake counter, Return and the button alike, and the
// hand-over to the import model as typed; the launcher's action "Objekt anlegen".

#include "Aufbau.h"

#include "TestPfade.h"
#include "bereiche/neu/LinkImport.h"
#include "bereiche/neu/LinkImportModell.h"
#include "aufbau/NeuFabrik.h"
#include "start/AppStart.h"
#include "start/EinzelInstanz.h"
#include "support/ZweiterStart.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>

namespace {

TEST(LinkImport, AdressenAlsTabelle) {
    struct Fall {
        const char* adresse;
        bool gueltig;
    };
    // Blanks around the address do not matter and the scheme may be missing, but a scheme other
    // than http or https is refused. The host needs a dot that is neither its first nor its last
    // character, so "localhost" fails as well.
    const QList<Fall> faelle{
        {"expose.example.de/123", true},
        {"  https://expose.example.de/1  ", true},
        {"http://portal.example.com", true},
        {"ftp://expose.example.de", false},
        {"localhost/expose", false},
        {".example.de", false},
        {"example.de.", false},
        {"   ", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.adresse);
        // A fresh setup for each row, so an import started by one address cannot influence the
        // next.
        ImportAufbau a(QStringLiteral("link"));
        a.skript.sofort = job(QStringLiteral("review_needed"));
        LinkImportModell m(a.modell);
        m.setzeAdresse(QString::fromUtf8(f.adresse));
        m.starten();
        // Counts refused attempts; the page can react to each one, even when the same text is sent
        // twice.
        EXPECT_EQ(m.falsch(), f.gueltig ? 0 : 1);
        EXPECT_EQ(a.modell.istLink(), f.gueltig);
        EXPECT_EQ(m.adresse(), QString::fromUtf8(f.adresse));  // kept as typed
    }
}

TEST(LinkImport, ReturnUndKnopfGleich) {
    ImportAufbau a(QStringLiteral("link-seite"));
    a.skript.sofort = job(QStringLiteral("review_needed"));
    LinkImportModell m(a.modell);
    LinkImport seite(m, a.uhr);
    seite.show();
    auto* feld = seite.findChild<QLineEdit*>(QStringLiteral("linkAdresse"));
    auto* knopf = seite.findChild<QAbstractButton*>(QStringLiteral("linkImportieren"));
    EXPECT_FALSE(knopf->isEnabled());
    QTest::keyClicks(feld, QStringLiteral(" \t"));
    EXPECT_FALSE(knopf->isEnabled());
    // Return reaches the check although the button is disabled, so blank input counts as a refused
    // attempt.
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_EQ(m.falsch(), 1);
    // Typed behind the blanks already there. The button asks only for some text that is not blank,
    // so it is enabled, and the check itself then refuses the address.
    QTest::keyClicks(feld, QStringLiteral("ftp"));
    EXPECT_TRUE(knopf->isEnabled());
    knopf->click();
    EXPECT_EQ(m.falsch(), 2);
    EXPECT_FALSE(a.modell.stand());

    feld->clear();
    QTest::keyClicks(feld, QStringLiteral(" expose.example.de/7"));
    QTest::keyClick(feld, Qt::Key_Return);
    // Still 2: an accepted address does not add to the counter, nor does it reset it.
    EXPECT_EQ(m.falsch(), 2);
    ASSERT_TRUE(a.modell.stand());
    EXPECT_EQ(a.modell.titel(), QStringLiteral("Link"));
    a.vor();
    EXPECT_TRUE(a.modell.ergebnis() && a.modell.ergebnis()->pruefen());
    EXPECT_TRUE(neuSeiten().count(NeuSeite::link));
}

TEST(Kurzbefehl, DesktopAktionOeffnetDasBlatt) {
    const QString datei = QStringLiteral(RIVUR_QUELLEN) + QStringLiteral("/packaging/rivur.desktop");
    QProcess pruefen;
    pruefen.start(QStringLiteral("desktop-file-validate"), {datei});
    // Also false when the tool cannot be started, so `desktop-file-validate` must be installed
    // where this runs.
    ASSERT_TRUE(pruefen.waitForFinished(10000));
    EXPECT_EQ(pruefen.exitCode(), 0) << pruefen.readAllStandardOutput().toStdString();
    // A desktop entry has the layout of an INI file, so the group name becomes the first part of
    // the key.
    QSettings eintrag(datei, QSettings::IniFormat);
    EXPECT_EQ(eintrag.value(QStringLiteral("Desktop Action objekt-anlegen/Name")).toString(),
              QStringLiteral("Objekt anlegen"));
    const QString befehl = eintrag.value(QStringLiteral("Desktop Action objekt-anlegen/Exec")).toString();
    EXPECT_EQ(befehl, QStringLiteral("rivur rivur://neu"));

    Einstellungen einstellungen(testOrdner() + QStringLiteral("/neu-aktion.json"));
    DemoBestand bestand(Uhr::system(), 0ms, QDateTime::currentDateTimeUtc(), {});
    AppStart start(std::nullopt, einstellungen, &bestand);
    // The process id keeps test runs at the same time from reaching each other's instance.
    const QString name = QStringLiteral("rivur-aktion-%1").arg(QCoreApplication::applicationPid());
    EinzelInstanz erste(name);
    ASSERT_TRUE(erste.lauschen([&start](const QString& a) { start.argumentAnnehmen(a); }));
    start.zustand().sitzung().setzeStand(
        Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    EinzelInstanz zweite(name);
    ASSERT_EQ(zweiterStart(zweite, AppStart::argumenteAufbereiten(befehl.split(u' ').mid(1), QStringLiteral("/"))),
              EinzelInstanz::Weitergabe::genommen);
    // The argument arrives through the event loop of the first instance, so the sheet has to be
    // waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return start.zustand().navigation().blatt().has_value(); }));
    const auto* blatt = start.zustand().navigation().offen<Navigation::Blatt::NeuesObjekt>();
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->weg, Navigation::NeuWeg::auswahl);
}

}  // namespace
