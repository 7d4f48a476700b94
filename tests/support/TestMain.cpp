// Main of every test program: a core application (a widget application, offscreen, where the
// program tests widgets: RIVUR_TEST_OBERFLAECHE), Berlin time, German locale pinned,
// a German process locale where the machine has one (so that nothing may depend on it),
// and standard paths in test mode under a name of the program's own, so that test programs
// running side by side never share a settings, data or calendar file (the application's own
// settings store lies in the program's temporary folder). A task scope that lets a task go at its
// end fails the test it happens in.

#include "support/Test.h"

#include "kern/Aufgaben.h"
#include "kern/Einstellungen.h"

#ifdef RIVUR_TEST_OBERFLAECHE
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <ctime>

QString testOrdner() {
    static QTemporaryDir ordner;
    return ordner.path();
}

namespace {

QtMessageHandler weiter = nullptr;

void melden(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if (art == QtWarningMsg && ort.category && std::strcmp(ort.category, aufgabenProtokoll().categoryName()) == 0)
        ADD_FAILURE() << text.toStdString();
    weiter(art, ort, text);
}

// A task let go is reported once control is back at the event loop: a test that ends before
// its loop turns again hears of it still inside itself.
struct LosgelasseneMelden : ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { AufgabenBereich::losgelasseneMelden(); }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    if (qEnvironmentVariableIsEmpty("RIVUR_TEST_C_LOCALE")) qputenv("LC_ALL", "de_DE.UTF-8");
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
#ifdef RIVUR_TEST_OBERFLAECHE
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    app.setApplicationName(QStringLiteral("Rivur Zovadadove Test %1").arg(QCoreApplication::applicationPid()));
    // The application's own settings store too (its file does not follow the application name).
    Einstellungen::standardDateiFestlegen(testOrdner() + QStringLiteral("/Rivur Zovadadove.json"));
    ::testing::InitGoogleMock(&argc, argv);
    weiter = qInstallMessageHandler(melden);
    // Appended after the printer: the end of a test is told to the listeners in reverse order.
    ::testing::UnitTest::GetInstance()->listeners().Append(new LosgelasseneMelden);
    const int ergebnis = RUN_ALL_TESTS();
    for (auto ort : {QStandardPaths::AppDataLocation, QStandardPaths::AppConfigLocation, QStandardPaths::CacheLocation,
                     QStandardPaths::AppLocalDataLocation}) {
        const QString pfad = QStandardPaths::writableLocation(ort);
        if (pfad.contains(QCoreApplication::applicationName())) QDir(pfad).removeRecursively();
    }
    return ergebnis;
}
