// Main of every test program: a core application (a widget application, offscreen, where the
// program tests widgets: RIVUR_TEST_OBERFLAECHE), Berlin time, German locale pinned,
// a German process locale where the machine has one (so that nothing may depend on it),
// and every folder the program and its children keep things in (configuration, data, cache,
// state, runtime, the application's own settings store) inside the program's temporary folder:
// test programs running side by side never share a settings, data or calendar file, and none
// writes into the user's home. A task scope that lets a task go at its end fails the test it
// happens in.

#include "support/Test.h"

#include "kern/Aufgaben.h"
#include "kern/Einstellungen.h"

#ifdef RIVUR_TEST_OBERFLAECHE
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/stat.h>

QString testOrdner() {
    static QTemporaryDir ordner;
    if (!ordner.isValid()) {
        std::fprintf(stderr, "Kein temporärer Ordner: %s\n", qPrintable(ordner.errorString()));
        std::abort();
    }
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
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCoreApplication::setApplicationName(
        QStringLiteral("Rivur Zovadadove Test %1").arg(QCoreApplication::applicationPid()));
    // Before the application reads any of them (fonts, the platform, the standard paths). The
    // runtime folder is the user's alone, as the desktop makes it; the folder goes at the end.
    for (const char* art :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QByteArray pfad = QFile::encodeName(testOrdner()) + '/' + art;
        if (::mkdir(pfad.constData(), S_IRWXU) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "Testordner %s fehlt\n", pfad.constData());
            return 1;
        }
        qputenv(art, pfad);
    }
#ifdef RIVUR_TEST_OBERFLAECHE
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    // The application's own settings store too (its file does not follow the application name).
    Einstellungen::standardDateiFestlegen(testOrdner() + QStringLiteral("/Rivur Zovadadove.json"));
    ::testing::InitGoogleMock(&argc, argv);
    weiter = qInstallMessageHandler(melden);
    // Appended after the printer: the end of a test is told to the listeners in reverse order.
    ::testing::UnitTest::GetInstance()->listeners().Append(new LosgelasseneMelden);
    return RUN_ALL_TESTS();
}
