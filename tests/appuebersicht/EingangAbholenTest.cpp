/*
 * Follows a delivery from the inbox folder into an import. A test writes it with
 * Eingang::ablegen() or, as the command line does, with Ablegen::ausfuehren(); the state takes it
 * with eingangAbholen() or aktivieren(). Taking runs in the background, so the checks wait until
 * eingangLiest() is false and then compare the import, the open sheet and the folders left in the
 * inbox. The last two tests form a pair: the first starts this same binary as a child process to
 * run the second.
 */
#include "support/FeindlicheDateien.h"
#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kiimport/Eingang.h"
#include "start/Ablegen.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QDir>
#include <QProcess>
#include <QFile>
#include <QTextStream>

namespace {

// Numbers the fixtures: eingang raises it and einstellungen reuses the value, so the first fixture
// gets "/abholen-1/Eingang" and "/abholen-1.json", the second "/abholen-2/…".
int nummer = 0;

// Members are initialised in the order they are declared. eingang has to stay ahead of
// einstellungen because it raises nummer, and zustand comes last because it is built from the
// services, the settings and the clock.
struct Aufbau {
    Aufbau()
        : eingang(testOrdner() + QStringLiteral("/abholen-%1/Eingang").arg(++nummer)),
          einstellungen(testOrdner() + QStringLiteral("/abholen-%1.json").arg(nummer)),
          bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen, uhr)) {
        zustand.uebergabe().setzeEingang(eingang);
        // Without a signed-in user a delivery stays in the inbox, so a test of the waiting case
        // has to sign out first.
        zustand.sitzung().setzeStand(
            Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), QStringLiteral("anna@example.org")}));
    }
    // A delivery is one subfolder of the inbox. An inbox folder that does not exist yet counts as
    // 0.
    int sendungen() const { return int(QDir(eingang).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }
    // Null while no sheet for a new listing is open.
    const Navigation::Blatt::NeuesObjekt* blatt() {
        return zustand.navigation().offen<Navigation::Blatt::NeuesObjekt>();
    }

    QString eingang;
    TestUhr uhr;
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
};

const ImportDatei pdf(QStringLiteral("Exposé.pdf"), QStringLiteral("application/pdf"), "%PDF-1.4 Exposé");

}  // namespace

TEST(EingangAbholen, OneDeliveryPerLookNoneWhileAnImportRuns) {
    Aufbau a;
    // Dated ten seconds back so that the order of the two deliveries does not hang on how fast
    // they are written.
    Eingang::ablegen({pdf}, QStringLiteral("https://example.org/nicht-genutzt"), a.eingang,
                     QDateTime::currentDateTimeUtc().addSecs(-10));
    Eingang::ablegen({}, QStringLiteral("https://www.example.org/objekt/7"), a.eingang,
                     QDateTime::currentDateTimeUtc());
    ASSERT_EQ(a.sendungen(), 2);

    // The older delivery: its files start the import, its link is not used; the sheet opens.
    a.zustand.uebergabe().eingangAbholen();
    // Reading goes on after eingangAbholen() has returned; checks made before it ends would see
    // the old state.
    ASSERT_TRUE(bis([&] { return !a.zustand.uebergabe().eingangLiest(); }));
    EXPECT_TRUE(a.zustand.importe().laeuftGerade());
    EXPECT_FALSE(a.zustand.importe().istLink());
    EXPECT_EQ(a.zustand.importe().titel(), QStringLiteral("Exposé.pdf"));
    ASSERT_NE(a.blatt(), nullptr);
    EXPECT_EQ(a.sendungen(), 1);

    // While it runs, nothing is taken; neither on becoming active.
    a.zustand.uebergabe().eingangAbholen();
    ASSERT_TRUE(bis([&] { return !a.zustand.uebergabe().eingangLiest(); }));
    a.zustand.aktivieren();
    ASSERT_TRUE(bis([&] { return !a.zustand.uebergabe().eingangLiest(); }));
    EXPECT_EQ(a.sendungen(), 1);

    // Once the import is gone, becoming active takes the link-only delivery.
    a.zustand.importe().abmelden();
    // Closes the first delivery's sheet, so the one found below must have been opened by the
    // second.
    a.zustand.navigation().schliessen();
    a.zustand.aktivieren();
    ASSERT_TRUE(bis([&] { return !a.zustand.uebergabe().eingangLiest(); }));
    EXPECT_TRUE(a.zustand.importe().laeuftGerade());
    EXPECT_TRUE(a.zustand.importe().istLink());
    EXPECT_NE(a.blatt(), nullptr);
    EXPECT_EQ(a.sendungen(), 0);
}

TEST(EingangAbholen, NothingToImportAndNobodySignedIn) {
    Aufbau a;
    Eingang::ablegen({}, std::nullopt, a.eingang);
    a.zustand.uebergabe().eingangAbholen();
    ASSERT_TRUE(bis([&] { return !a.zustand.uebergabe().eingangLiest(); }));
    EXPECT_EQ(a.sendungen(), 0);  // dropped
    EXPECT_FALSE(a.zustand.importe().laeuftGerade());
    EXPECT_EQ(a.blatt(), nullptr);

    Eingang::ablegen({pdf}, std::nullopt, a.eingang);
    // Signed out before the look, so the delivery just written has files to import but nobody to
    // import them for.
    a.zustand.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    a.zustand.uebergabe().eingangAbholen();
    ASSERT_TRUE(bis([&] { return !a.zustand.uebergabe().eingangLiest(); }));
    EXPECT_EQ(a.sendungen(), 1);  // waits for a signed-in user
    // The inbox is unset before the user returns. From then on the unset inbox is the one thing
    // that can hold the delivery back.
    a.zustand.uebergabe().setzeEingang(std::nullopt);
    a.zustand.sitzung().setzeStand(
        Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), QStringLiteral("anna@example.org")}));
    a.zustand.uebergabe().eingangAbholen();
    ASSERT_TRUE(bis([&] { return !a.zustand.uebergabe().eingangLiest(); }));
    EXPECT_EQ(a.sendungen(), 1);  // no inbox known
}

TEST(EingangAbholen, TheWriterModeTypesFilesByContentAndNudgesTheRunningInstance) {
    const QString ordner = testOrdner() + QStringLiteral("/ablegen");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // Writes a file and returns its full path. The QFile closes as the lambda ends, so the bytes
    // are on disk before anything reads them.
    auto datei = [&](const QString& name, const QByteArray& daten) {
        QFile f(ordner + u'/' + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
        return f.fileName();
    };
    const QString expose = datei(QStringLiteral("Exposé.pdf"), "%PDF-1.4\n%âãÏÓ\n1 0 obj\n<<>>\nendobj\n");
    // Neither the ending nor the bytes belong to a known type, which leads to the general
    // application/octet-stream below.
    const QString raetsel = datei(QStringLiteral("raetsel.xyz"), QByteArray("\x01\x02\x03\x04\xfe\xff", 6));
    // Not created here: the writer mode has to make both levels itself.
    const QString eingang = ordner + QStringLiteral("/Gruppe/Eingang");
    int angestossen = 0;
    QString meldungen;
    QTextStream fehler(&meldungen);
    // One of the three paths does not exist. It is reported, but two files and a link remain, so
    // the status is 0 and the nudge comes once.
    const int status = Ablegen::ausfuehren(
        {QStringLiteral("--ablegen"), expose, raetsel, ordner + QStringLiteral("/fehlt.pdf"), QStringLiteral("--link"),
         QStringLiteral("https://example.org/a")},
        eingang, [&] { ++angestossen; }, fehler);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(angestossen, 1);
    // QTextStream buffers; without the flush meldungen could still be empty.
    fehler.flush();
    EXPECT_TRUE(meldungen.contains(QStringLiteral("fehlt.pdf"))) << meldungen.toStdString();
    const auto alle = Eingang::abholen(eingang, 5, QDateTime::currentDateTimeUtc());
    ASSERT_EQ(alle.size(), 1);
    ASSERT_EQ(alle.first().second.size(), 2);
    EXPECT_EQ(alle.first().second[0].typ, QStringLiteral("application/pdf"));
    EXPECT_EQ(alle.first().second[1].typ, QStringLiteral("application/octet-stream"));
    EXPECT_EQ(alle.first().first.link, QStringLiteral("https://example.org/a"));

    // Nothing readable and no link, a missing link address, no inbox: status 1, nothing nudged.
    const QList<QStringList> fehlschlaege{{QStringLiteral("--ablegen")},
                                          {QStringLiteral("--ablegen"), ordner + QStringLiteral("/fehlt.pdf")},
                                          {QStringLiteral("--ablegen"), expose, QStringLiteral("--link")}};
    for (const QStringList& args : fehlschlaege)
        EXPECT_EQ(Ablegen::ausfuehren(
                      args, eingang, [&] { ++angestossen; }, fehler),
                  1);
    EXPECT_EQ(Ablegen::ausfuehren(
                  {QStringLiteral("--ablegen"), expose}, std::nullopt, [&] { ++angestossen; }, fehler),
              1);
    // Still the 1 from the successful call.
    EXPECT_EQ(angestossen, 1);
    EXPECT_TRUE(Eingang::abholen(eingang, 5, QDateTime::currentDateTimeUtc()).isEmpty());
    // The option counts as the first argument; after a file name it does not ask for the writer
    // mode.
    EXPECT_TRUE(Ablegen::gewuenscht({QStringLiteral("--ablegen"), expose}));
    EXPECT_FALSE(Ablegen::gewuenscht({expose, QStringLiteral("--ablegen")}));
}

// A delivery with a 10 GB file, taken by the running application, and the writer mode handed
// the same file: in a program of its own, which must end normally. The huge file is refused
// once with its reason, the rest of the delivery is imported and the delivery leaves the inbox.
TEST(EingangAbholen, RiesigeDateiImLaufendenProgramm) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The filter names a single test, and the other flag is needed because its DISABLED_ prefix
    // keeps it out of ordinary runs.
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"),
             QStringLiteral("--gtest_filter=EingangAbholen.DISABLED_RiesigeDateiKind")});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForFinished(testFrist));
    const QByteArray ausgabe = p.readAll();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << ausgabe.constData();
    EXPECT_EQ(p.exitCode(), 0) << ausgabe.constData();
    // A filter that matches nothing also exits with 0, so the count guards against a renamed child
    // test.
    EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.constData();
}

TEST(EingangAbholen, DISABLED_RiesigeDateiKind) {
    Aufbau a;
    Eingang::Sendung s = Eingang::ablegen({pdf}, std::nullopt, a.eingang);
    // The delivery's folder is named after its id, without braces and in capitals: an id ending in
    // "ab" has a folder ending in "AB".
    const QString ordner = a.eingang + u'/' + s.id.toString(QUuid::WithoutBraces).toUpper();
    feindlicheDateien(ordner, QStringLiteral(".pdf"));
    // The files already lie in the folder; the manifest has to name them too, or the delivery
    // would not list them.
    s.dateien.append({QStringLiteral("riesig.pdf"), QStringLiteral("application/pdf")});
    s.dateien.append({QStringLiteral("rohr.pdf"), QStringLiteral("application/pdf")});
    {
        // The block closes the manifest, and so writes it out, before the delivery is taken.
        QFile manifest(ordner + QStringLiteral("/sendung.json"));
        ASSERT_TRUE(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
        manifest.write(s.json().alsJSON());
    }
    a.zustand.uebergabe().eingangAbholen();
    ASSERT_TRUE(bis([&] { return !a.zustand.uebergabe().eingangLiest(); }));
    EXPECT_EQ(a.sendungen(), 0);
    // Must hold before stand() is dereferenced below.
    ASSERT_TRUE(a.zustand.importe().stand().has_value());
    EXPECT_TRUE(a.zustand.importe().laeuftGerade());
    EXPECT_EQ(a.zustand.importe().titel(), QStringLiteral("Exposé.pdf"));
    QStringList abgelehnt;
    for (const auto& x : a.zustand.importe().stand()->abgelehnt) abgelehnt << x.name + QStringLiteral(": ") + x.grund;
    // Refusals keep the manifest's order and give name and reason; the good PDF is not among them.
    EXPECT_EQ(abgelehnt, (QStringList{QStringLiteral("riesig.pdf: zu groß (mehr als 100 MB)"),
                                      QStringLiteral("rohr.pdf: keine Datei")}));
    a.zustand.importe().abmelden();

    // The writer mode refuses the huge file by its sentence and hands on the rest.
    QString meldungen;
    QTextStream fehler(&meldungen);
    const QString draussen = testOrdner() + QStringLiteral("/draussen");
    const auto gereicht = feindlicheDateien(draussen, QStringLiteral(".pdf"));
    const QString gut = guteDatei(draussen, QStringLiteral("gut.pdf"), "%PDF-1.4");
    // The nudge is an empty function here, and two refusals beside one good file still give status
    // 0.
    EXPECT_EQ(Ablegen::ausfuehren({QStringLiteral("--ablegen"), gereicht[2].pfad, gereicht[0].pfad, gut}, a.eingang, {},
                                  fehler),
              0);
    fehler.flush();
    EXPECT_TRUE(meldungen.contains(QStringLiteral("„riesig.pdf“ ist zu groß (mehr als 100 MB).")))
        << meldungen.toStdString();
    EXPECT_TRUE(meldungen.contains(QStringLiteral("„rohr.pdf“ ist keine Datei."))) << meldungen.toStdString();
    const auto alle = Eingang::abholen(a.eingang, 5, QDateTime::currentDateTimeUtc());
    ASSERT_EQ(alle.size(), 1);
    // Refused files leave no entry behind, just the good one.
    ASSERT_EQ(alle.first().second.size(), 1);
    EXPECT_EQ(alle.first().second.first().name, QStringLiteral("gut.pdf"));
}
