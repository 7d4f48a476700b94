#include "support/BeschaedigteModule.h"
#include "support/Test.h"
#include "support/Warten.h"

#include "design/Schrift.h"
#include "fenster/Hauptfenster.h"
#include "start/AppStart.h"
#include "start/LiveSeite.h"
#include "start/Fontconfig.h"
#include "start/Halde.h"
#include "start/Malflaeche.h"
#include "start/SchriftNotiz.h"
#include "start/Vorzeichnen.h"
#include "backend/BackendDienste.h"
#include "backend/BackendBewertung.h"
#include "backend/BackendBildKi.h"
#include "backend/BackendExpose.h"
#include "backend/BackendExposeEinstellungen.h"
#include "backend/BackendImport.h"
#include "backend/BackendFotos.h"
#include "backend/BackendIs24.h"
#include "backend/BackendOpenImmo.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoBewertung.h"
#include "demo/DemoBildKi.h"
#include "demo/DemoExpose.h"
#include "demo/DemoImport.h"
#include "demo/DemoFotos.h"
#include "demo/DemoIs24.h"
#include "demo/DemoOpenImmo.h"
#include "kern/Uhr.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFileInfo>
#include <QDateTime>
#include <QPainter>
#include <QBackingStore>
#include <QLabel>
#include <QStackedWidget>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

TEST(Start, OeffnetDasHauptfensterMitTitel) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/start.json"));
    AppStart start(einstellungen);
    start.fensterZeigen();
    Hauptfenster& fenster = start.hauptfenster();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Rivur Zovadadove"));
    EXPECT_GE(fenster.width(), 960);
    // The test build has no backend configured: demo data.
    EXPECT_TRUE(start.zustand().istDemo());
    // The demo restores no session: the sign-in screen.
    auto* wurzel = fenster.findChild<QStackedWidget*>(QStringLiteral("wurzel"));
    ASSERT_NE(wurzel, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return wurzel->currentWidget()->objectName() == QStringLiteral("anmeldeAnsicht"); }));
    fenster.close();
    EXPECT_FALSE(fenster.isVisible());
}

// The start's own fontconfig set-up gives the configuration FcInit builds: the same fonts, and
// the same match with the same rendering settings for what Qt asks.
TEST(Start, FontconfigWieFcInit) {
    FcConfig* eigen = Fontconfig::laden();
    ASSERT_NE(eigen, nullptr);
    FcConfig* ueblich = FcInitLoadConfigAndFonts();
    ASSERT_NE(ueblich, nullptr);
    const auto anzahl = [](FcConfig* c) {
        const FcFontSet* s = FcConfigGetFonts(c, FcSetSystem);
        return s ? s->nfont : -1;
    };
    EXPECT_GT(anzahl(eigen), 0);
    EXPECT_EQ(anzahl(eigen), anzahl(ueblich));
    const auto treffer = [](FcConfig* c, const char* muster) {
        FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(muster));
        FcConfigSubstitute(c, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult r;
        FcPattern* m = FcFontMatch(c, p, &r);
        FcChar8* text = m ? FcNameUnparse(m) : nullptr;
        const QByteArray aus(text ? reinterpret_cast<const char*>(text) : "");
        std::free(text);
        if (m) FcPatternDestroy(m);
        FcPatternDestroy(p);
        return aus;
    };
    for (const char* muster : {"sans-serif:pixelsize=13", "DejaVu Sans:weight=40:pixelsize=76",
                               "serif:bold:pixelsize=20", "monospace:pixelsize=10", "Gibt es nicht:pixelsize=12"}) {
        const QByteArray t = treffer(eigen, muster);
        EXPECT_FALSE(t.isEmpty()) << muster;
        EXPECT_EQ(t, treffer(ueblich, muster)) << muster;
    }
    FcConfigDestroy(eigen);
    FcConfigDestroy(ueblich);
}

// A configuration file that does not load, or names no cache folder, is left to FcInit and the
// fallbacks of its own.
TEST(Start, FontconfigUeberlaesstUnlesbaresFcInit) {
    const QString kaputt = testOrdner() + QStringLiteral("/fonts-kaputt.conf");
    const QString ohneCache = testOrdner() + QStringLiteral("/fonts-ohne-cache.conf");
    for (const auto& [datei, inhalt] :
         {std::pair{kaputt, QByteArray("<fontconfig><dir>/usr/share/fonts")},
          std::pair{ohneCache, QByteArray("<fontconfig><dir>/usr/share/fonts</dir></fontconfig>")}}) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    for (const QString& datei : {kaputt, ohneCache, testOrdner() + QStringLiteral("/gibt-es-nicht.conf")}) {
        // The file given rather than through FONTCONFIG_FILE: the process's other threads may read
        // the environment meanwhile.
        EXPECT_EQ(Fontconfig::laden(QFile::encodeName(datei).constData()), nullptr) << qPrintable(datei);
    }
}

TEST(Start, DemoEinstellungUeberstimmtKonfiguration) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/demo.json"));
    const Konfiguration k{QUrl(QStringLiteral("https://x.example.org")), QStringLiteral("key"), QStringLiteral("1 (2)"),
                          Konfiguration::festeWebBasis()};
    EXPECT_FALSE(AppStart::demoGewuenscht(k, einstellungen));
    EXPECT_TRUE(AppStart::demoGewuenscht(std::nullopt, einstellungen));
    einstellungen.setzen(QStringLiteral("RivurDemo"), true);
    EXPECT_TRUE(AppStart::demoGewuenscht(k, einstellungen));
    // A value of the wrong form is no setting.
    einstellungen.setzen(QStringLiteral("RivurDemo"), QStringLiteral("ja"));
    EXPECT_FALSE(AppStart::demoGewuenscht(k, einstellungen));
}

// The live module is opened from the first place that holds it; a missing or broken one is the
// German sentence, never a crash.
TEST(Start, LiveModulOeffnen) {
    const Konfiguration k{QUrl(QStringLiteral("https://x.example.org")), QStringLiteral("key"), QStringLiteral("1 (2)"),
                          Konfiguration::festeWebBasis()};
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString fehlt = ordner.filePath(QStringLiteral("fehlt/") + LiveSeite::dateiName);
    const QString kaputt = ordner.filePath(LiveSeite::dateiName);
    QFile datei(kaputt);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("kein ELF");
    datei.close();
    // The module this build made.
    const QString gebaut = LiveSeite::orte().constLast();
    ASSERT_TRUE(QFileInfo(gebaut).isFile()) << qPrintable(gebaut);
#ifdef RIVUR_LIVE_MODUL_OEFFENBAR
    const std::unique_ptr<LiveSeite> seite = LiveSeite::laden({fehlt, gebaut, kaputt}, k);
    ASSERT_NE(seite, nullptr);
    EXPECT_EQ(seite->backend().kern().konfiguration(), k);
#endif
    for (const QStringList& dateien : {QStringList{fehlt}, QStringList{kaputt, gebaut}, QStringList{}}) {
        SCOPED_TRACE(qPrintable(dateien.join(u' ')));
        try {
            LiveSeite::laden(dateien, k);
            ADD_FAILURE() << "geöffnet";
        } catch (const LiveSeite::Fehlt& f) {
            EXPECT_EQ(f.text, LiveSeite::fehltText);
        }
    }
}

// A damaged live module, or a foreign library under its name, is the sentence in a child that goes
// on (cut after its first page it faulted in the loader, zeroed it crashed in its entry).
TEST(Start, BeschaedigtesLiveModulNieGeladen) {
    const QString gebaut = LiveSeite::orte().constLast();
    ASSERT_TRUE(QFileInfo(gebaut).isFile()) << qPrintable(gebaut);
    QTemporaryDir ordner;
    const auto faelle = beschaedigteModule(
        gebaut, ordner.path(), QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Network.so.6"));
    ASSERT_EQ(faelle.size(), 6);
    for (const BeschaedigtesModul& f : faelle) {
        SCOPED_TRACE(f.fall);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("RIVUR_KIND_MODUL"), f.pfad);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                          QStringLiteral("--gtest_filter=StartKind.DISABLED_Live")});
        p.waitForStarted();
        bis([&] { return p.state() == QProcess::NotRunning; });
        const QByteArray aus = p.readAll();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << aus.constData();
        EXPECT_EQ(p.exitCode(), 0) << aus.constData();
        EXPECT_TRUE(aus.contains("fehlt:" + LiveSeite::fehltText.toUtf8())) << aus.constData();
    }
}

TEST(StartKind, DISABLED_Live) {
    const Konfiguration k{QUrl(QStringLiteral("https://x.example.org")), QStringLiteral("key"), QStringLiteral("1 (2)"),
                          Konfiguration::festeWebBasis()};
    try {
        LiveSeite::laden({qEnvironmentVariable("RIVUR_KIND_MODUL")}, k);
        std::printf("geladen\n");
    } catch (const LiveSeite::Fehlt& f) {
        std::printf("fehlt:%s\n", qPrintable(f.text));
    }
    std::fflush(stdout);
}

// The start-up builds exactly one side, and the state hands on that side's data sources.
TEST(Start, BautGenauEineSeite) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/seite.json"));
    const Konfiguration k{QUrl(QStringLiteral("https://x.example.org")), QStringLiteral("key"), QStringLiteral("1 (2)"),
                          Konfiguration::festeWebBasis()};
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {});

    AppStart live(k, einstellungen, &bestand);
    ASSERT_NE(live.live(), nullptr);
    EXPECT_EQ(live.demo(), nullptr);
    EXPECT_FALSE(live.zustand().istDemo());
    EXPECT_EQ(&live.zustand().dienste(), &live.live()->dienste());
    EXPECT_EQ(live.live()->kern().konfiguration(), k);
    // Each side fills every protocol with its own class.
    EXPECT_NE(dynamic_cast<BackendOpenImmo*>(&live.zustand().dienste().bestand), nullptr);
    EXPECT_NE(dynamic_cast<BackendIs24*>(&live.zustand().dienste().is24), nullptr);
    EXPECT_NE(dynamic_cast<BackendImport*>(&live.zustand().dienste().kiImport), nullptr);
    EXPECT_NE(dynamic_cast<BackendBewertung*>(&live.zustand().dienste().bewertung), nullptr);
    EXPECT_NE(dynamic_cast<BackendExpose*>(&live.zustand().dienste().expose), nullptr);
    EXPECT_NE(dynamic_cast<BackendBildKi*>(&live.zustand().dienste().bildKi), nullptr);
    EXPECT_NE(dynamic_cast<BackendExposeEinstellungen*>(&live.zustand().dienste().exposeEinstellungen), nullptr);
    EXPECT_NE(dynamic_cast<BackendFotos*>(&live.zustand().dienste().fotos), nullptr);

    einstellungen.setzen(QStringLiteral("RivurDemo"), true);
    AppStart demo(k, einstellungen, &bestand);
    ASSERT_NE(demo.demo(), nullptr);
    EXPECT_EQ(demo.live(), nullptr);
    EXPECT_TRUE(demo.zustand().istDemo());
    EXPECT_EQ(&demo.zustand().dienste(), &demo.demo()->dienste());
    EXPECT_EQ(&demo.demo()->bestand(), &bestand);
    EXPECT_NE(dynamic_cast<DemoOpenImmo*>(&demo.zustand().dienste().bestand), nullptr);
    EXPECT_NE(dynamic_cast<DemoIs24*>(&demo.zustand().dienste().is24), nullptr);
    EXPECT_NE(dynamic_cast<DemoImport*>(&demo.zustand().dienste().kiImport), nullptr);
    EXPECT_NE(dynamic_cast<DemoBewertung*>(&demo.zustand().dienste().bewertung), nullptr);
    EXPECT_NE(dynamic_cast<DemoExpose*>(&demo.zustand().dienste().expose), nullptr);
    EXPECT_NE(dynamic_cast<DemoBildKi*>(&demo.zustand().dienste().bildKi), nullptr);
    EXPECT_NE(dynamic_cast<DemoExposeEinstellungen*>(&demo.zustand().dienste().exposeEinstellungen), nullptr);
    EXPECT_NE(dynamic_cast<DemoFotos*>(&demo.zustand().dienste().fotos), nullptr);
}

// After the heap's preparation a block of two megabytes comes from the heap with its pages already
// mapped, before anything writes to it (without it the block would be a fresh mapping of its own).
// In a process of its own, whose heap holds only what a start holds.
TEST(StartDeathTest, HaldeIstVorDemErstenBildGemappt) {
    // AddressSanitizer's allocator replaces the C library's heap, which the preparation tunes.
    if (mitAdresspruefer) GTEST_SKIP() << "ohne den Heap der C-Bibliothek";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::jthread faden = Halde::vorbereiten();
            if (!faden.joinable()) std::_Exit(2);
            faden.join();
            constexpr std::size_t groesse = std::size_t(2) << 20;
            void* block = std::malloc(groesse);
            const auto seite = quintptr(sysconf(_SC_PAGESIZE));
            // The block's first page holds the heap's own bookkeeping.
            const auto anfang = (reinterpret_cast<quintptr>(block) + seite) & ~(seite - 1);
            const auto ende = (reinterpret_cast<quintptr>(block) + groesse) & ~(seite - 1);
            std::vector<unsigned char> da((ende - anfang) / seite);
            if (mincore(reinterpret_cast<void*>(anfang), ende - anfang, da.data()) != 0) std::_Exit(3);
            const auto fehlend = std::count_if(da.begin(), da.end(), [](unsigned char s) { return !(s & 1); });
            std::free(block);
            std::_Exit(fehlend * 10 <= std::ptrdiff_t(da.size()) ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

// The backing store made before the first paint is the one the first paint uses, and its pages are
// in memory once the thread is done.
TEST(Start, MalflaecheStehtVorDemErstenBild) {
    QWidget fenster;
    fenster.resize(700, 500);
    std::jthread faden = Malflaeche::vorbereiten(fenster);
    ASSERT_TRUE(faden.joinable());
    faden.join();
    EXPECT_FALSE(fenster.isVisible());
    const auto* bild = dynamic_cast<const QImage*>(fenster.backingStore()->paintDevice());
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(bild->size(), fenster.size() * fenster.devicePixelRatio());
    const uchar* pixel = bild->constBits();

    const auto seite = quintptr(sysconf(_SC_PAGESIZE));
    const auto anfang = (reinterpret_cast<quintptr>(pixel) + seite - 1) & ~(seite - 1);
    const auto ende = (reinterpret_cast<quintptr>(pixel) + quintptr(bild->sizeInBytes())) & ~(seite - 1);
    ASSERT_GT(ende, anfang);
    std::vector<unsigned char> da((ende - anfang) / seite);
    ASSERT_EQ(mincore(reinterpret_cast<void*>(anfang), ende - anfang, da.data()), 0);
    EXPECT_EQ(std::count_if(da.begin(), da.end(), [](unsigned char s) { return !(s & 1); }), 0);

    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    fenster.repaint();
    const auto* danach = dynamic_cast<const QImage*>(fenster.backingStore()->paintDevice());
    ASSERT_NE(danach, nullptr);
    EXPECT_EQ(danach->constBits(), pixel);
}

// The notes of the pictures drawn ahead read back as written; a line that is not one of them (a
// damaged or foreign file) is passed over, and a long file is read only up to its limit.
TEST(Start, VorzeichnenLiestNurGueltigeZeilen) {
    const QList<Symbole::Wunsch> wuensche{
        {QStringLiteral("house"), {16, 16}, QColor(0x91, 0x65, 0x0c).rgba64(), 1.0},
        {QStringLiteral("bell"), {20, 14}, QRgba64::fromRgba64(0x1234, 0x5678, 0x9abc, 0x8000), 1.25},
    };
    EXPECT_EQ(Vorzeichnen::lesen(Vorzeichnen::schreiben(wuensche)), wuensche);

    const QByteArray gut = "house\t16\t16\tffff0c0c65659191\t1";
    const QByteArray zeilen[] = {
        "house\t16\t16\tffff0c0c65659191",          // a field missing
        "house\t16\t16\tffff0c0c65659191\t1\tx",    // one too many
        "gibtsnicht\t16\t16\tffff0c0c65659191\t1",  // not in the table
        "house\t0\t16\tffff0c0c65659191\t1",        // empty
        "house\t16\t9000\tffff0c0c65659191\t1",     // beyond a screen's symbols
        "house\t-3\t16\tffff0c0c65659191\t1",
        "house\t16\t16\tffff0c0c6565919\t1",  // 15 digits
        "house\t16\t16\tzzzz0c0c65659191\t1",
        "house\t16\t16\tffff0c0c65659191\t0",
        "house\t16\t16\tffff0c0c65659191\tnan",
        "house\t16\t16\tffff0c0c65659191\t99",
        "",
        "\xff\xfe\t1\t1\t0000000000000000\t1",
    };
    for (const QByteArray& zeile : zeilen) {
        SCOPED_TRACE(zeile.toStdString());
        EXPECT_EQ(Vorzeichnen::lesen(zeile + '\n' + gut).size(), 1);
    }
    QByteArray lang;
    for (int i = 0; i < Vorzeichnen::hoechstens + 50; ++i) lang += gut + '\n';
    EXPECT_EQ(Vorzeichnen::lesen(lang).size(), Vorzeichnen::hoechstens);
}

// The system family's note holds for that family only; anything else in the file is no note.
TEST(Start, SchriftNotizGiltNurFuerIhreFamilie) {
    const QString familie = QStringLiteral("Sans Serif");
    const SchriftNotiz::Notiz notiz{QByteArray("\x01\xfe", 2), 2};
    EXPECT_EQ(SchriftNotiz::lesen(SchriftNotiz::schreiben(familie, notiz), familie), notiz);
    EXPECT_EQ(SchriftNotiz::lesen(SchriftNotiz::schreiben(QStringLiteral("Ünïcode Sans"), {"ab", 0}),
                                  QStringLiteral("Ünïcode Sans")),
              (SchriftNotiz::Notiz{"ab", 0}));
    for (const QByteArray& inhalt :
         {QByteArray(), QByteArray("Sans Serif\t01fe\t2\tx\n"), QByteArray("Sans Serif\t01fe\t3\n"),
          QByteArray("Sans Serif\t01fe\n"), QByteArray("Cantarell\t01fe\t2\n"), QByteArray("Sans Serif\t\t2\n"),
          QByteArray("Sans Serif\t01FE\t2\n"), QByteArray("Sans Serif\tzz\t2\n"), QByteArray("\t01fe\t2\n"),
          QByteArray("Sans Serif\t01fe\t-1\n")}) {
        SCOPED_TRACE(inhalt.toStdString());
        EXPECT_FALSE(SchriftNotiz::lesen(inhalt, familie).has_value());
    }
}

// The first start makes the faces the family lacks and notes them; the next registers them from
// the cache folder, and its first frame's check leaves them be. A face that no longer loads, or a
// note of another face, has them made anew.
TEST(Start, SchriftNotizMachtDieZwischenschnitteEinmal) {
    const QString datei = testOrdner() + QStringLiteral("/cache-schrift/Start-Schrift.txt");
    QDir(QFileInfo(datei).absolutePath()).removeRecursively();
    const QString familie = QFontInfo(RivurSchrift::text()).family();
    auto mittlere = [&] {
        int n = 0;
        for (const QString& s : QFontDatabase::styles(familie))
            n += QFontDatabase::weight(familie, s) == QFont::Medium && !QFontDatabase::italic(familie, s);
        return n;
    };
    auto notiz = [&] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly)
                   ? SchriftNotiz::lesen(f.readAll(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family())
                   : std::nullopt;
    };
    ASSERT_TRUE(SchriftNotiz::anwenden(datei));
    ASSERT_TRUE(notiz().has_value());
    // DejaVu Sans, on the test machines, has no medium and no semibold face.
    EXPECT_EQ(notiz()->schnitte, 2);
    EXPECT_EQ(mittlere(), 1);
    const QByteArray ersterSchnitt = [&] {
        QFile f(SchriftNotiz::schnitteDatei(datei));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_GT(ersterSchnitt.size(), 10000);

    const QDateTime frueher = QDateTime::currentDateTimeUtc().addDays(-3);
    auto altern = [&](const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadWrite) && f.setFileTime(frueher, QFileDevice::FileModificationTime);
    };
    ASSERT_TRUE(altern(datei));
    ASSERT_TRUE(altern(SchriftNotiz::schnitteDatei(datei)));
    ASSERT_TRUE(SchriftNotiz::anwenden(datei));
    ASSERT_TRUE(SchriftNotiz::festhalten(datei));
    EXPECT_EQ(mittlere(), 1);
    EXPECT_LT(QFileInfo(datei).lastModified().toUTC(), frueher.addSecs(60));
    EXPECT_LT(QFileInfo(SchriftNotiz::schnitteDatei(datei)).lastModified().toUTC(), frueher.addSecs(60));

    // A damaged face is made again at the start.
    {
        QFile f(SchriftNotiz::schnitteDatei(datei));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Schnitt");
    }
    ASSERT_TRUE(SchriftNotiz::anwenden(datei));
    EXPECT_EQ(mittlere(), 1);
    QFile wieder(SchriftNotiz::schnitteDatei(datei));
    ASSERT_TRUE(wieder.open(QIODevice::ReadOnly));
    EXPECT_EQ(wieder.readAll(), ersterSchnitt);

    // A note of another face is made anew by the first frame's check.
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SchriftNotiz::schreiben(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), {"00", 2}));
    }
    ASSERT_TRUE(SchriftNotiz::festhalten(datei));
    ASSERT_TRUE(notiz().has_value());
    EXPECT_NE(notiz()->kennung, QByteArray("00"));
    EXPECT_EQ(mittlere(), 1);
}

// What a start painted is noted in the file, which the next start draws from; without the file
// nothing is drawn ahead.
TEST(Start, VorzeichnenHaeltDieBilderDesStartsFest) {
    const QString datei = testOrdner() + QStringLiteral("/cache/Start-Symbole.txt");
    QFile::remove(datei);
    std::jthread ohne = Vorzeichnen::starten(datei);
    EXPECT_FALSE(ohne.joinable());
    QImage bild(40, 40, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&bild);
        Symbole::malen(p, QRectF(0, 0, 16, 16), QStringLiteral("tray"), QColor(1, 2, 3));
    }
    ASSERT_TRUE(Vorzeichnen::festhalten(datei));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<Symbole::Wunsch> erwartet{{QStringLiteral("tray"), {16, 16}, QColor(1, 2, 3).rgba64(), 1.0}};
    EXPECT_EQ(Vorzeichnen::lesen(f.readAll()), erwartet);
    std::jthread mit = Vorzeichnen::starten(datei);
    EXPECT_TRUE(mit.joinable());
    mit.join();
    Symbole::merken(false);
}
