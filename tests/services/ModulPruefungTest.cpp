#include "support/BeschaedigteModule.h"
#include "support/FeindlicheDateien.h"
#include "support/Test.h"
#include "support/Warten.h"

#include "kern/Medien.h"
#include "kern/Modul.h"
#include "kern/Pruefsumme.h"

#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

namespace {

// This test program again, loading one module file in a child: its exit and what it printed.
struct Kindlauf {
    bool normal = false;
    QByteArray ausgabe;
};
Kindlauf imKind(const QString& fall, const QString& datei) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RIVUR_KIND_MODUL"), datei);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + fall});
    p.waitForStarted();
    bis([&] { return p.state() == QProcess::NotRunning; });
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll()};
}

// A shared object of the system, for the foreign file.
QString fremdeBibliothek() {
    return QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
}

}  // namespace

// The digest is XXH64 as published.
TEST(Pruefsumme, Testwerte) {
    EXPECT_EQ(Pruefsumme::von("", 0), 0xEF46DB3751D8E999ULL);
    EXPECT_EQ(Pruefsumme::von("a", 1), 0xD24EC4F1A98C6E5BULL);
    EXPECT_EQ(Pruefsumme::von("abc", 3), 0x44BC2CF5AD770999ULL);
    const QByteArray lang = QByteArray("Nobody inspects the spammish repetition").repeated(7);
    // Fed in pieces of every size it gives the same as at once.
    const std::uint64_t ganz = Pruefsumme::von(lang.constData(), std::size_t(lang.size()));
    for (const int stueck : {1, 3, 31, 32, 33, 100}) {
        Pruefsumme s;
        for (qsizetype i = 0; i < lang.size(); i += stueck)
            s.hinzu(lang.constData() + i, std::size_t(std::min<qsizetype>(stueck, lang.size() - i)));
        EXPECT_EQ(s.wert(), ganz) << stueck;
    }
}

// Every damaged copy of the media module, and a foreign library under its name, is refused with
// the sentence in a child that goes on; the module as built loads there.
TEST(ModulPruefung, BeschaedigtesMedienmodulNieGeladen) {
    const QString gebaut = Medien::orte().constLast();
    ASSERT_TRUE(Modul::passt(gebaut)) << qPrintable(gebaut);
    QTemporaryDir ordner;
    const auto faelle = beschaedigteModule(gebaut, ordner.path(), fremdeBibliothek());
    ASSERT_EQ(faelle.size(), 6);
    for (const BeschaedigtesModul& f : faelle) {
        SCOPED_TRACE(f.fall);
        EXPECT_FALSE(Modul::passt(f.pfad));
        const Kindlauf k = imKind(QStringLiteral("ModulKind.DISABLED_Medien"), f.pfad);
        EXPECT_TRUE(k.normal) << k.ausgabe.constData();
        EXPECT_TRUE(k.ausgabe.contains("fehler:" + Medien::fehltText.toUtf8())) << k.ausgabe.constData();
    }
    // Control: the module copied whole loads in the child and reads.
    QDir().mkpath(ordner.filePath(QStringLiteral("ganz")));
    const QString kopie = ordner.filePath(QStringLiteral("ganz/") + Medien::dateiName);
    ASSERT_TRUE(QFile::copy(gebaut, kopie));
    const Kindlauf k = imKind(QStringLiteral("ModulKind.DISABLED_Medien"), kopie);
    EXPECT_TRUE(k.normal) << k.ausgabe.constData();
    EXPECT_TRUE(k.ausgabe.contains("geladen")) << k.ausgabe.constData();
}

// Nothing but the recorded module passes: no record for the name, a pipe or a folder under the
// name (refused at once), a file of the right size but another content.
TEST(ModulPruefung, NurDieGebauteDatei) {
    const QString gebaut = Medien::orte().constLast();
    ASSERT_TRUE(Modul::marke(Medien::dateiName).has_value());
    QTemporaryDir ordner;
    const QString andererName = ordner.filePath(QStringLiteral("libanders.so"));
    ASSERT_TRUE(QFile::copy(gebaut, andererName));
    EXPECT_FALSE(Modul::passt(andererName));
    for (const FeindlicheDatei& f : feindlicheDateien(ordner.filePath(QStringLiteral("feind")), QString())) {
        SCOPED_TRACE(f.fall);
        const QString unterName = ordner.filePath(QStringLiteral("feind-%1").arg(f.fall).replace(u'/', u'-'));
        QDir().mkpath(unterName);
        ASSERT_TRUE(QFile::rename(f.pfad, unterName + u'/' + Medien::dateiName) ||
                    QDir().rename(f.pfad, unterName + u'/' + Medien::dateiName));
        EXPECT_FALSE(Modul::passt(unterName + u'/' + Medien::dateiName));
    }
    QDir().mkpath(ordner.filePath(QStringLiteral("gleich")));
    QFile gleich(ordner.filePath(QStringLiteral("gleich/") + Medien::dateiName));
    ASSERT_TRUE(gleich.open(QIODevice::WriteOnly));
    QFile echt(gebaut);
    ASSERT_TRUE(echt.open(QIODevice::ReadOnly));
    QByteArray daten = echt.readAll();
    std::reverse(daten.begin() + 64, daten.end());
    gleich.write(daten);
    gleich.close();
    EXPECT_FALSE(Modul::passt(gleich.fileName()));
}

// The build's place is looked into only by a program that lies in the build's folder.
TEST(ModulPruefung, BauortNurImBau) {
    const QString bau = QStringLiteral("/bau/RivurMedien/") + Medien::dateiName;
    const QString programm = QCoreApplication::applicationDirPath();
    const QStringList imBau = Modul::orte(Medien::dateiName, bau, programm + QStringLiteral("/.."));
    EXPECT_EQ(imBau.size(), 3);
    EXPECT_EQ(imBau.constLast(), bau);
    const QStringList draussen = Modul::orte(Medien::dateiName, bau, testOrdner());
    EXPECT_EQ(draussen, (QStringList{programm + u'/' + Medien::dateiName,
                                     programm + QStringLiteral("/../lib/rivur/") + Medien::dateiName}));
    EXPECT_FALSE(Modul::orte(Medien::dateiName, bau, QStringLiteral("/gibt/es/nicht")).contains(bau));
}

// The child: loads the module named in the environment.
TEST(ModulKind, DISABLED_Medien) {
    const Medien::Geladen g = Medien::laden({qEnvironmentVariable("RIVUR_KIND_MODUL")});
    std::printf("%s\n", g.medien ? "geladen" : qPrintable(QStringLiteral("fehler:") + g.fehler));
    if (g.medien) std::printf("seiten:%d\n", g.medien->pdf("%PDF-1.4 kaputt")->seiten());
    std::fflush(stdout);
}
