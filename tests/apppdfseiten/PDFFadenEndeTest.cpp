#include "Aufbau.h"

#include "bereiche/pdfseiten/PDFSeitenWerk.h"

#include <QProcess>

// The program ends while the PDF thread still draws and removes documents: it ends without a
// fault, its PDF thread stopped before the PDF library's own state goes.
TEST(PDFFadenEnde, ProgrammEndetWaehrendGezeichnetWird) {
    for (int mal = 0; mal < 3; ++mal) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                          QStringLiteral("--gtest_filter=PDFFadenEnde.DISABLED_Kind")});
        ASSERT_TRUE(p.waitForStarted());
        ASSERT_TRUE(p.waitForFinished(testFrist));
        const QByteArray ausgabe = p.readAll();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << ausgabe.constData();
        EXPECT_EQ(p.exitCode(), 0) << ausgabe.constData();
        EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.constData();
        EXPECT_FALSE(ausgabe.contains("terminate") || ausgabe.contains("QMutex")) << ausgabe.constData();
    }
}

// Run by the test above in a program of its own: queues every page of a long document and
// lets the program end at once, the document's owner gone too. One more document, opened
// first, keeps its last owner until the program's static objects go, after the PDF library's.
TEST(PDFFadenEnde, DISABLED_Kind) {
    static const auto bleibt = std::make_shared<PDFSeitenWerk>(pdfMit(1));
    ASSERT_EQ(abwarten(bleibt->oeffnen()), 1);
    auto werk = std::make_shared<PDFSeitenWerk>(pdfMit(80));
    for (int seite = 0; seite < 80; ++seite) werk->vorab(seite);
    auto zweites = std::make_shared<PDFSeitenWerk>(pdfMit(2));
    zweites->oeffnen();
}
