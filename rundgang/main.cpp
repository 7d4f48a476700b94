// rivur-rundgang [--liste | --abtasten] [ORDNER]: signs in on the demo data and writes one picture
// per screen and state into ORDNER (default "rundgang"), with an index.html; --liste only names
// the files; --abtasten writes no picture and presses everything on each screen instead;
// RIVUR_RUNDGANG_NUR=<pattern> keeps only the steps whose name matches; RIVUR_RUNDGANG_ERSCHEINUNG=hell
// or dunkel takes only that appearance; RIVUR_RUNDGANG_TEIL=i/n runs the i-th of n parts of the steps.
#include "Rundgang.h"
#include "RundgangUhr.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Fokusrueckgabe.h"
#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "design/Zwischenschnitt.h"
#include "kern/Aufgaben.h"
#include "kern/Einstellungen.h"
#include "kern/QtTexte.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTimeZone>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <unistd.h>

namespace {
// One screen larger than both window sizes, so that popups keep the place their button gives.
constexpr const char* bildschirm = R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false,
"screens": [{"name": "Rundgang", "x": 0, "y": 0, "width": 1600, "height": 1000,
"logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

// The offscreen platform says on every popup that it grabs no keyboard and raises no window. A
// task scope that had to let a task go at its end fails the run.
QtMessageHandler weiter = nullptr;
int losgelassen = 0;
void melden(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    if (ort.category && std::strcmp(ort.category, aufgabenProtokoll().categoryName()) == 0) ++losgelassen;
    weiter(art, ort, text);
}
// A crash in the tour or the crawler leaves its stack on stderr, which the tests print, before
// the signal ends the process as it would have.
void absturz(int signal) {
    static const char kopf[] = "rundgang: Absturz, Aufrufstapel:\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kopf, sizeof kopf - 1);
    void* stapel[64];
    ::backtrace_symbols_fd(stapel, ::backtrace(stapel, 64), STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
}  // namespace

int main(int argc, char** argv) {
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, absturz);
    QString ordner = QStringLiteral("rundgang");
    bool liste = false;
    bool abtasten = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--liste") == 0)
            liste = true;
        else if (std::strcmp(argv[i], "--abtasten") == 0)
            abtasten = true;
        else
            ordner = QString::fromLocal8Bit(argv[i]);
    }
    // RIVUR_RUNDGANG_NUR=<pattern>: only the steps whose name matches (a step may need the ones
    // before it, so this is for looking at a few screens quickly); the list names only those.
    const auto auswahl = [] {
        // RIVUR_ABTASTEN_PROBE=<fault>: only the crawler's planted fault (see abtastProbe).
        if (qEnvironmentVariableIsSet("RIVUR_ABTASTEN_PROBE"))
            return abtastProbe(qEnvironmentVariable("RIVUR_ABTASTEN_PROBE"));
        QList<Schritt> schritte = rundgangSchritte();
        if (const QString nur = qEnvironmentVariable("RIVUR_RUNDGANG_NUR"); !nur.isEmpty()) {
            const QRegularExpression muster(nur);
            schritte.removeIf([&](const Schritt& s) { return !muster.match(s.name).hasMatch(); });
        }
        return schritte;
    };
    if (liste) {
        for (const QString& datei : Rundgang::dateien(auswahl())) std::printf("%s\n", qPrintable(datei));
        return 0;
    }

    // Everything the application keeps goes to a folder of its own, never to the user's.
    QTemporaryDir heim;
    if (!heim.isValid()) {
        std::fprintf(stderr, "rundgang: kein temporärer Ordner\n");
        return 1;
    }
    for (const char* art :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString pfad = heim.filePath(QString::fromLatin1(art));
        QDir().mkpath(pfad);
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(art, QFile::encodeName(pfad));
    }
    // Files the steps write to drop them on a card stay this run's own: tours that run side by
    // side would otherwise write and read one another's half-written pictures.
    const QString ablage = heim.filePath(QStringLiteral("tmp"));
    QDir().mkpath(ablage);
    qputenv("TMPDIR", QFile::encodeName(ablage));
    QFile konfiguration(heim.filePath(QStringLiteral("bildschirm.json")));
    if (!konfiguration.open(QIODevice::WriteOnly) || konfiguration.write(bildschirm) < 0) return 1;
    konfiguration.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(konfiguration.fileName()));
    qputenv("TZ", "Europe/Berlin");
    tzset();

    weiter = qInstallMessageHandler(melden);
    QApplication app(argc, argv);
    QtTexte::laden(app);
    QCoreApplication::setOrganizationName(QStringLiteral("Rivur"));
    QCoreApplication::setApplicationName(QStringLiteral("Rivur Zovadadove"));
    if (QFontDatabase::families().isEmpty()) {
        std::fprintf(stderr, "rundgang: keine Schriften gefunden (fehlt fonts-dejavu-core?)\n");
        return 1;
    }
    Einstellungen einstellungen(heim.filePath(QStringLiteral("einstellungen.json")));
    Darstellung darstellung(einstellungen);
    Darstellung::setzeAktuell(&darstellung);
    // Without motion every change is at its end at once: no picture catches a pill on its way.
    darstellung.setzeWenigerBewegung(true);
    RivurSchrift::registrieren();
    // Medium and semibold as the application draws them where the family lacks those faces.
    Zwischenschnitt::registrieren(Zwischenschnitt::machen());
    darstellung.anwenden(app);
    // Every sheet in the one sheet frame, every label plain text unless asked otherwise.
    BlattRahmen::ueberall();
    // Keyboard focus back where it was once a sheet, question or menu closes.
    Fokusrueckgabe::ueberall();
    Beschriftung::klartextUeberall();

    RundgangUhr uhr(QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()));
    QElapsedTimer dauer;
    dauer.start();
    QList<Schritt> schritte = auswahl();
    if (const QStringList t = qEnvironmentVariable("RIVUR_RUNDGANG_TEIL").split(QLatin1Char('/')); t.size() == 2) {
        const int i = t[0].toInt();
        const int n = t[1].toInt();
        if (n < 1 || i < 1 || i > n) {
            std::fprintf(stderr, "rundgang: RIVUR_RUNDGANG_TEIL erwartet i/n mit 1 <= i <= n\n");
            return 1;
        }
        schritte = Rundgang::teil(schritte, i, n);
    }
    bool gut = false;
    {
        Rundgang rundgang(ordner, uhr, einstellungen, darstellung);
        gut = abtasten ? rundgang.abtasten(schritte) : rundgang.laufen(schritte);
        for (const QString& f : rundgang.fehler()) std::fprintf(stderr, "rundgang: %s\n", qPrintable(f));
    }
    // The scopes the tour's end closed report from the event loop, which does not turn again.
    AufgabenBereich::losgelasseneMelden();
    if (losgelassen > 0) {
        std::fprintf(stderr, "rundgang: %d Aufgabenbereiche haben bei ihrem Ende Aufgaben losgelassen\n", losgelassen);
        gut = false;
    }
    if (!abtasten)
        std::printf("rundgang: %lld Bilder in %.1f s nach %s\n",
                    static_cast<long long>(Rundgang::dateien(schritte).size()), dauer.elapsed() / 1000.0,
                    qPrintable(QDir(ordner).absolutePath()));
    Darstellung::setzeAktuell(nullptr);
    return gut ? 0 : 1;
}
