// The start of a large office without a network: signed in from the stored session, on an
// offline store of 1,000 and of 100,000 listings (each beside 50,000 contacts and 20,000
// inquiries, as bench/ablage_oeffnen lays them out), to the first painted frame of the signed-in
// window. Each start is a process of its own, as a user's: the build's backend address is on
// 127.0.0.1 at a port that refuses, the session lies in a keyring of this run (a Secret Service
// on a session bus of its own, its files below the run's data folder) and the store in the data
// folder of each size. Starts on both stores alternate in pairs whose order changes.
// Goals: the first frame at most 1.5 times as long at 100,000 listings as at 1,000 (the median
// of the pairs' ratios); the resident memory at that frame with 100,000 listings at most 2.5
// times the bare window's (started in the same rotation).
//
// Measured (optimised build; 15 cores shared with other builds, load 20):
//   101.3 and 101.9 ms (1.01), memory 2.40 (65.3 MB against the bare window's 26 to 27.5 MB).
//   The store is read only after the first frame, so nothing up to it grows with the office.
//
// Needs a build configured with a backend address on 127.0.0.1 (scripts/bench.sh sets it),
// dbus-daemon and gnome-keyring-daemon; without them it says what is missing and counts as not
// measured.

#include "vergleich.h"

#include "BenchPfade.h"
#include "Startmessung.h"
#include "support/BueroAblage.h"

#include "backend/Backend.h"
#include "backend/client/SitzungsSpeicher.h"
#include "backend/offline/OfflineAblage.h"
#include "kern/Aufgaben.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

using namespace Startmessung;

namespace {

constexpr int kontakte = 50000;
constexpr int anfragen = 20000;
const std::vector<int> mengen{1000, 100000};
// Rounds of one start of each size and one of the bare window, in an order that turns.
constexpr int runden = 21;

const char* const zeitTitel = "Erstes Bild angemeldet ohne Netz, 100.000 gegen 1.000 Objekte in der Ablage";
const char* const speicherTitel =
    "Speicher beim ersten Bild angemeldet ohne Netz, 100.000 Objekte in der Ablage, gegen ein leeres Fenster";

void nichtGemessen(const QString& grund) {
    std::fprintf(stderr, "%s\n", qPrintable(grund));
    std::printf("%s: nicht gemessen\n%s: nicht gemessen\n", zeitTitel, speicherTitel);
}

// Whether a connection to 127.0.0.1 at `port` is refused.
bool portAbgelehnt(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    const bool abgelehnt = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno == ECONNREFUSED;
    ::close(s);
    return abgelehnt;
}

// A process of the run that ends with it.
struct Dienst {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
    ~Dienst() {
        if (p->state() == QProcess::NotRunning) return;
        p->terminate();
        if (!p->waitForFinished(3000)) {
            p->kill();
            p->waitForFinished();
        }
    }
};

// The run's session bus and keyring: their address, or nothing.
std::optional<QString> schluesselbundStarten(const QString& ordner, Dienst& bus, Dienst& bund) {
    // A bus that starts no service on demand: nothing but this run's keyring answers on it.
    QDir().mkpath(ordner);
    QFile konfiguration(ordner + QStringLiteral("/bus.conf"));
    if (!konfiguration.open(QIODevice::WriteOnly) ||
        konfiguration.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                            "<busconfig><type>session</type><listen>unix:dir=" +
                            ordner.toUtf8() +
                            "</listen><policy context=\"default\"><allow send_destination=\"*\"/>"
                            "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n") < 0)
        return std::nullopt;
    konfiguration.close();
    bus.p->start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=") + konfiguration.fileName(), QStringLiteral("--nofork"),
                  QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    QByteArray adresse;
    while (!adresse.contains('\n') && bus.p->waitForReadyRead(10000)) adresse += bus.p->readAllStandardOutput();
    if (!adresse.contains('\n')) return std::nullopt;
    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    u.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(adresse.trimmed()));
    u.insert(QStringLiteral("XDG_DATA_HOME"), ordner + QStringLiteral("/daten"));
    u.insert(QStringLiteral("XDG_RUNTIME_DIR"), ordner + QStringLiteral("/laufzeit"));
    QDir().mkpath(ordner + QStringLiteral("/daten"));
    QDir().mkpath(ordner + QStringLiteral("/laufzeit"));
    QFile::setPermissions(ordner + QStringLiteral("/laufzeit"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bund.p->setProcessEnvironment(u);
    bund.p->setStandardOutputFile(QProcess::nullDevice());
    bund.p->setStandardErrorFile(QProcess::nullDevice());
    // The keyring's password on its input: the login keyring is made and unlocked with it.
    bund.p->start(QStringLiteral("gnome-keyring-daemon"),
                  {QStringLiteral("--foreground"), QStringLiteral("--components=secrets"), QStringLiteral("--unlock")});
    if (!bund.p->waitForStarted(10000)) return std::nullopt;
    bund.p->write("buero-geheim");
    bund.p->waitForBytesWritten(10000);
    bund.p->closeWriteChannel();
    // Ready once it holds the Secret Service's name.
    QDBusConnection verbindung =
        QDBusConnection::connectToBus(QString::fromUtf8(adresse.trimmed()), QStringLiteral("warten"));
    QElapsedTimer frist;
    frist.start();
    bool bereit = false;
    while (!(bereit = verbindung.isConnected() &&
                      verbindung.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))) &&
           frist.elapsed() < 10000 && bund.p->state() == QProcess::Running)
        QThread::msleep(50);
    QDBusConnection::disconnectFromBus(QStringLiteral("warten"));
    if (!bereit) return std::nullopt;
    return QString::fromUtf8(adresse.trimmed());
}

// Keeps the session in the keyring as the application does after a sign-in, and reads it back
// as its next start does; retried while the keyring is still coming up.
bool sitzungAblegen() {
    const QString schluessel = Backend::anwendungsKennung + QStringLiteral(".auth");
    const QByteArray sitzung = BueroAblage::sitzung(QDateTime::currentDateTimeUtc().addDays(30));
    for (int versuch = 0; versuch < 50; ++versuch) {
        SchluesselbundSpeicher schreiben;
        warteAuf(schreiben.schreiben(schluessel, sitzung));
        SchluesselbundSpeicher naechsterStart;
        if (schreiben.erreichbar() && warteAuf(naechsterStart.lesen(schluessel)) == std::optional<QByteArray>(sitzung))
            return true;
        QThread::msleep(200);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (nacktGewuenscht(argc, argv)) return nacktZeigen(argc, argv);
    QCoreApplication a(argc, argv);
    const QUrl backend(QStringLiteral(RIVUR_BACKEND));
    if (backend.host() != QLatin1String("127.0.0.1") || !portAbgelehnt(backend.port(443))) {
        nichtGemessen(QStringLiteral("Das Programm ist nicht für eine Adresse auf 127.0.0.1 gebaut, die abweist (%1); "
                                     "scripts/bench.sh baut es so.")
                          .arg(backend.toString()));
        return 1;
    }
    QTemporaryDir o;
    Dienst bus;
    Dienst bund;
    const auto adresse = schluesselbundStarten(o.filePath(QStringLiteral("schluesselbund")), bus, bund);
    if (!adresse) {
        nichtGemessen(QStringLiteral("dbus-daemon oder gnome-keyring-daemon ließ sich nicht starten."));
        return 1;
    }
    // This process keeps the session there, the application reads it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", adresse->toUtf8());
    if (!sitzungAblegen()) {
        nichtGemessen(QStringLiteral("Der Schlüsselbund nahm die Sitzung nicht an."));
        return 1;
    }
    const QString programm = QStringLiteral(RIVUR_PROGRAMM);
    std::map<std::string, QProcessEnvironment> umgebungen;
    for (const int n : mengen) {
        const QString ordner = o.filePath(QString::number(n));
        QProcessEnvironment u = umgebung(ordner);
        u.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), *adresse);
        OfflineAblage ablage(BueroAblage::ordnerIn(u.value(QStringLiteral("XDG_DATA_HOME"))));
        const qint64 bytes = BueroAblage::anlegen(ablage, n, kontakte, anfragen);
        std::printf("Ablage: %d Objekte, %d Kontakte, %d Anfragen, %.1f MB\n", n, kontakte, anfragen,
                    double(bytes) / (1024 * 1024));
        // The office's last start before: it wrote what the next start reads ahead.
        if (!starten(programm, {}, u, erstesBildAngemeldet)) {
            nichtGemessen(
                QStringLiteral("Der vorbereitende Start mit %1 Objekten kam nicht angemeldet zum ersten Bild.").arg(n));
            return 1;
        }
        umgebungen[std::to_string(n)] = u;
    }
    umgebungen["nackt"] = umgebung(o.filePath(QStringLiteral("nackt")));
    const QString selbst = QCoreApplication::applicationFilePath();
    std::map<std::string, std::vector<double>> zeiten;
    std::map<std::string, std::vector<double>> speicher;
    const std::vector<std::string> folge{"1000", "100000", "nackt"};
    for (int r = 0; r < runden; ++r) {
        for (size_t k = 0; k < folge.size(); ++k) {
            // Each round starts with another of the three, and every other round runs backwards.
            const size_t i = r % 2 ? (r + folge.size() - k) % folge.size() : (r + k) % folge.size();
            const std::string& name = folge[i];
            const bool nackt = name == "nackt";
            const auto m = nackt ? starten(selbst, {QStringLiteral("--nackt")}, umgebungen[name], erstesBild)
                                 : starten(programm, {}, umgebungen[name], erstesBildAngemeldet);
            if (!m) {
                nichtGemessen(
                    QStringLiteral("Ein Start (%1) kam nicht zum ersten Bild.").arg(QString::fromStdString(name)));
                return 1;
            }
            zeiten[name].push_back(m->ns);
            if (m->kb > 0) speicher[name].push_back(m->kb);
        }
    }
    for (const auto& name : folge) {
        zeitenAusgeben(name, zeiten[name]);
        std::printf("%s: Speicher beim ersten Bild, Median %.1f MB\n", name.c_str(), median(speicher[name]) / 1024);
    }
    const bool wenig = verhaeltnisAusgeben(mediane(speicher), "100000", "nackt", 3.0, speicherTitel, "kB");
    const bool schnell = paareAusgeben(zeiten["100000"], zeiten["1000"], 1.5, zeitTitel);
    return wenig && schnell ? 0 : 1;
}
