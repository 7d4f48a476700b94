// The single-instance hand-over against another user on the same machine and against peers that
// never end: the private folder, the peer's user on both sides, the bounds of a hand-over and the
// listener after the descriptors ran out.

#include "support/Test.h"
#include "support/ZweiterStart.h"

#include "modell/Dialoge.h"
#include "start/EinzelInstanz.h"
#include "start/UebergabeHinweis.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <QTest>
#include <QWidget>

#include <fcntl.h>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <cstring>
#include <thread>

namespace {

constexpr uid_t fremderNutzer = 65534;  // nobody

// What a window started with `instanz` says about the hand-over (the sentence of the question it
// asks), nothing when it asks none.
std::optional<QString> hinweisImFenster(const EinzelInstanz& instanz, bool belegt, bool lauscht) {
    Dialoge::Vorgabe::zuruecksetzen();
    Dialoge::Vorgabe::antwort(QStringLiteral("ok"));
    QWidget fenster;
    UebergabeHinweis::zeigen(fenster, instanz, belegt, lauscht);
    const auto frage = Dialoge::Vorgabe::letzteFrage();
    Dialoge::Vorgabe::zuruecksetzen();
    if (!frage) return std::nullopt;
    EXPECT_EQ(frage->name, QStringLiteral("uebergabeHinweis"));
    EXPECT_EQ(frage->titel, QStringLiteral("Links öffnen ein zweites Fenster"));
    return frage->text;
}

// The temporary folder and the runtime folder as a test wants them, restored afterwards.
class Umgebung {
public:
    explicit Umgebung(const QByteArray& laufzeit = {})
        : m_tmp(qgetenv("TMPDIR")),
          m_laufzeit(qgetenv("XDG_RUNTIME_DIR")),
          m_zustand(qgetenv("XDG_STATE_HOME")),
          m_hatLaufzeit(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")),
          m_hatZustand(qEnvironmentVariableIsSet("XDG_STATE_HOME")) {
        qputenv("TMPDIR", QFile::encodeName(m_ordner.path()));
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_ordner.path()) + "/zustand");
        if (laufzeit.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", laufzeit);
    }
    ~Umgebung() {
        qputenv("TMPDIR", m_tmp);
        if (m_hatZustand)
            qputenv("XDG_STATE_HOME", m_zustand);
        else
            qunsetenv("XDG_STATE_HOME");
        if (m_hatLaufzeit)
            qputenv("XDG_RUNTIME_DIR", m_laufzeit);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    QString tmp() const { return m_ordner.path(); }
    // Our own folder in the user's state folder, as the instance makes it.
    QByteArray eigenerOrdner() const { return QFile::encodeName(tmp()) + "/zustand/rivur-zovadadove"; }
    // The last resort in the shared temporary folder.
    QByteArray gemeinsamerOrdner() const {
        return QFile::encodeName(tmp()) + "/rivur-zovadadove-" + QByteArray::number(qulonglong(::geteuid()));
    }

private:
    QTemporaryDir m_ordner{testOrdner() + QStringLiteral("/tmp-XXXXXX")};
    QByteArray m_tmp, m_laufzeit, m_zustand;
    bool m_hatLaufzeit, m_hatZustand;
};

// A raw connection to `pfad`; -1 when none.
int roh(const QByteArray& pfad) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, pfad.constData(), std::size_t(pfad.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the peer closed `fd` (within the tests' deadline, the event loop running meanwhile).
bool geschlossen(int fd) {
    return bis([&] {
        char c;
        const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    });
}

// This test program again as a child, running one of the DISABLED_ cases below.
struct Kind {
    QProcess p;
    Kind(const QString& fall, const QProcessEnvironment& env) {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + fall});
        p.waitForStarted();
    }
    ~Kind() {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    }
    // Waits for a line of the child's output that starts with `anfang`; its rest.
    std::optional<QByteArray> zeile(const QByteArray& anfang) {
        std::optional<QByteArray> gefunden;
        bis([&] {
            m_aus += p.readAllStandardOutput();
            for (const QByteArray& z : m_aus.split('\n'))
                if (z.startsWith(anfang)) gefunden = z.mid(anfang.size());
            return gefunden.has_value() || p.state() == QProcess::NotRunning;
        });
        return gefunden;
    }
    QByteArray ausgabe() {
        m_aus += p.readAllStandardOutput();
        return m_aus;
    }
    bool ende() {
        bis([&] { return p.state() == QProcess::NotRunning; });
        return p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    QByteArray m_aus;
};

QProcessEnvironment kindUmgebung(const QString& pfad) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RIVUR_KIND_PFAD"), pfad);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

}  // namespace

// Whatever holds the place of the private folder (a file, a link, a folder of another user) gets
// nothing: no hand-over, no listening, one sentence naming it; nothing behind a link is touched.
// A free place is made 0700 and works.
TEST(EinzelInstanz, FremdesAmOrtBekommtNichts) {
    struct Fall {
        const char* name;
        std::function<void(const Umgebung&, const QByteArray&)> pflanzen;
        bool nurRoot = false;
    };
    const std::vector<Fall> faelle{
        {"Datei",
         [](const Umgebung&, const QByteArray& ort) { QFile(QString::fromLocal8Bit(ort)).open(QIODevice::WriteOnly); }},
        {"Verweis auf einen Ordner",
         [](const Umgebung& u, const QByteArray& ort) {
             ASSERT_TRUE(QDir().mkpath(u.tmp() + QStringLiteral("/ziel")));
             ::chmod(QFile::encodeName(u.tmp() + QStringLiteral("/ziel")).constData(), 0700);
             ASSERT_EQ(::symlink(QFile::encodeName(u.tmp() + QStringLiteral("/ziel")).constData(), ort.constData()), 0);
         }},
        {"Ordner eines anderen",
         [](const Umgebung&, const QByteArray& ort) {
             ASSERT_EQ(::mkdir(ort.constData(), 0777), 0);
             ASSERT_EQ(::chown(ort.constData(), fremderNutzer, fremderNutzer), 0);
         },
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.nurRoot && ::geteuid() != 0) continue;
        Umgebung u;
        // Both places held: the one in the state folder (only the user or root can) and the last
        // resort in the shared temporary folder.
        ASSERT_TRUE(QDir().mkpath(u.tmp() + QStringLiteral("/zustand")));
        f.pflanzen(u, u.eigenerOrdner());
        f.pflanzen(u, u.gemeinsamerOrdner());
        EinzelInstanz zweite(QStringLiteral("rivur-zovadadove"));
        EXPECT_EQ(zweiterStart(zweite, {QStringLiteral("rivur://passwort-setzen?token=geheim")}),
                  EinzelInstanz::Weitergabe::belegt);
        bool belegt = false;
        EXPECT_FALSE(zweite.fragen(QStringLiteral("rivur-kurzbefehl:heute"), 200, &belegt).has_value());
        EXPECT_TRUE(belegt);
        EinzelInstanz erste(QStringLiteral("rivur-zovadadove"));
        EXPECT_FALSE(erste.lauschen([](const QString&) {}));
        EXPECT_TRUE(erste.belegtText().contains(QString::fromLocal8Bit(u.gemeinsamerOrdner())));
        EXPECT_TRUE(erste.imGemeinsamenOrdner());
        // The window says it, and so does a second start that found the place held.
        EXPECT_EQ(hinweisImFenster(erste, false, false), erste.belegtText());
        EXPECT_EQ(hinweisImFenster(zweite, true, false), zweite.belegtText());
        EXPECT_TRUE(erste.belegtText().endsWith(QStringLiteral("öffnet deshalb ein eigenes Fenster.")));
        EXPECT_TRUE(erste.belegtText(false).endsWith(QStringLiteral("führt den Befehl deshalb selbst aus.")));
        // Nothing was made behind the link.
        EXPECT_TRUE(QDir(u.tmp() + QStringLiteral("/ziel")).isEmpty());
    }
    // Control: a free place is made for this user alone and serves.
    Umgebung u;
    EinzelInstanz erste(QStringLiteral("rivur-zovadadove"));
    QStringList erhalten;
    ASSERT_TRUE(erste.lauschen([&](const QString& a) { erhalten << a; }));
    struct stat st {};
    ASSERT_EQ(::lstat(u.eigenerOrdner().constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(EinzelInstanz::pfadFuer(QStringLiteral("rivur-zovadadove")),
              QString::fromLocal8Bit(u.eigenerOrdner()) + QStringLiteral("/rivur-zovadadove"));
    EXPECT_FALSE(erste.imGemeinsamenOrdner());
    EXPECT_EQ(hinweisImFenster(erste, false, true), std::nullopt);
    EXPECT_EQ(zweiterStart(EinzelInstanz(QStringLiteral("rivur-zovadadove")), {QStringLiteral("rivur://objekte")}),
              EinzelInstanz::Weitergabe::genommen);
    EXPECT_EQ(erhalten, QStringList{QStringLiteral("rivur://objekte")});
}

// Without a runtime folder the place lies in the user's state folder: whatever another user left
// at the shared temporary folder's place (a file, a link, a stale socket, a folder of theirs)
// does not stop listening. Only without a state folder of the user's own is the shared place
// taken, and then the instance says so.
TEST(EinzelInstanz, GemeinsamerOrtNurZuletzt) {
    const std::vector<std::pair<const char*, std::function<void(const QByteArray&)>>> faelle{
        {"nichts", [](const QByteArray&) {}},
        {"Datei eines anderen",
         [](const QByteArray& ort) {
             QFile(QString::fromLocal8Bit(ort)).open(QIODevice::WriteOnly);
             ::chown(ort.constData(), fremderNutzer, fremderNutzer);
         }},
        {"Verweis", [](const QByteArray& ort) { ASSERT_EQ(::symlink("/etc", ort.constData()), 0); }},
        {"Socket ohne Lauscher",
         [](const QByteArray& ort) {
             const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             std::memcpy(a.sun_path, ort.constData(), std::size_t(ort.size()));
             ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
             ::close(s);
             ::chown(ort.constData(), fremderNutzer, fremderNutzer);
         }},
        {"Ordner eines anderen",
         [](const QByteArray& ort) {
             ASSERT_EQ(::mkdir(ort.constData(), 0777), 0);
             ::chown(ort.constData(), fremderNutzer, fremderNutzer);
         }},
    };
    for (const auto& [name, pflanzen] : faelle) {
        SCOPED_TRACE(name);
        Umgebung u;
        pflanzen(u.gemeinsamerOrdner());
        EinzelInstanz erste(QStringLiteral("rivur-zovadadove"));
        QStringList erhalten;
        ASSERT_TRUE(erste.lauschen([&](const QString& a) { erhalten << a; }));
        EXPECT_FALSE(erste.imGemeinsamenOrdner());
        EXPECT_EQ(hinweisImFenster(erste, false, true), std::nullopt);
        EXPECT_EQ(EinzelInstanz::pfadFuer(QStringLiteral("rivur-zovadadove")),
                  QString::fromLocal8Bit(u.eigenerOrdner()) + QStringLiteral("/rivur-zovadadove"));
        struct stat st {};
        ASSERT_EQ(::lstat(u.eigenerOrdner().constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(zweiterStart(EinzelInstanz(QStringLiteral("rivur-zovadadove")), {QStringLiteral("rivur://objekte")}),
                  EinzelInstanz::Weitergabe::genommen);
        EXPECT_EQ(erhalten, QStringList{QStringLiteral("rivur://objekte")});
    }
    // No state folder of the user's own (one path part is a file): the shared place, said so.
    Umgebung u;
    ASSERT_TRUE(QFile(u.tmp() + QStringLiteral("/zustand")).open(QIODevice::WriteOnly));
    EinzelInstanz erste(QStringLiteral("rivur-zovadadove"));
    ASSERT_TRUE(erste.lauschen([](const QString&) {}));
    EXPECT_TRUE(erste.imGemeinsamenOrdner());
    EXPECT_EQ(EinzelInstanz::pfadFuer(QStringLiteral("rivur-zovadadove")),
              QString::fromLocal8Bit(u.gemeinsamerOrdner()) + QStringLiteral("/rivur-zovadadove"));
    // The window says once that links may open a second window.
    EXPECT_EQ(hinweisImFenster(erste, false, true), EinzelInstanz::gemeinsamText);
}

// Inside the private folder a socket of ours is the only thing connected to or replaced: a file or
// a folder at the socket's name is reported and left alone.
TEST(EinzelInstanz, FremdesAmSocketPfad) {
    Umgebung u;
    const QString pfad = EinzelInstanz::pfadFuer(QStringLiteral("rivur-zovadadove"));
    ASSERT_FALSE(pfad.isEmpty());
    for (const bool ordner : {false, true}) {
        SCOPED_TRACE(ordner);
        if (ordner)
            ASSERT_TRUE(QDir().mkdir(pfad));
        else
            ASSERT_TRUE(QFile(pfad).open(QIODevice::WriteOnly));
        EXPECT_EQ(zweiterStart(EinzelInstanz(QStringLiteral("rivur-zovadadove")), {QStringLiteral("x")}),
                  EinzelInstanz::Weitergabe::belegt);
        EXPECT_FALSE(EinzelInstanz(QStringLiteral("rivur-zovadadove")).lauschen([](const QString&) {}));
        EXPECT_TRUE(QFileInfo::exists(pfad));
        QDir().rmdir(pfad);
        QFile::remove(pfad);
    }
}

// Two starts at once: the second finds the first listening and neither takes the path from it nor
// removes it when it ends; a socket nobody listens on any more (left by a crash) is replaced; an
// instance that ends leaves a socket another start bound there meanwhile.
TEST(EinzelInstanz, ZweiStartsZugleich) {
    Umgebung u;
    const QString name = QStringLiteral("rivur-zovadadove");
    const QByteArray pfad = QFile::encodeName(EinzelInstanz::pfadFuer(name));
    QStringList erhalten;
    {
        std::optional<EinzelInstanz> erste;
        erste.emplace(name);
        ASSERT_TRUE(erste->lauschen([&](const QString& a) { erhalten << a; }));
        {
            EinzelInstanz zweite(name);
            EXPECT_FALSE(zweite.lauschen([](const QString&) {}));
        }
        EXPECT_EQ(zweiterStart(EinzelInstanz(name), {QStringLiteral("rivur://objekte")}),
                  EinzelInstanz::Weitergabe::genommen);
        EXPECT_EQ(erhalten, QStringList{QStringLiteral("rivur://objekte")});
        // Another start bound its own socket at the path meanwhile: this one's end leaves it.
        ASSERT_EQ(::unlink(pfad.constData()), 0);
        EinzelInstanz dritte(name);
        ASSERT_TRUE(dritte.lauschen([](const QString&) {}));
        struct stat vorher {};
        ASSERT_EQ(::lstat(pfad.constData(), &vorher), 0);
        erste.reset();
        struct stat nachher {};
        ASSERT_EQ(::lstat(pfad.constData(), &nachher), 0);
        EXPECT_EQ(nachher.st_ino, vorher.st_ino);
    }
    // A socket left behind: bound and listened on, then closed without removing its file.
    const int alt = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, pfad.constData(), std::size_t(pfad.size()));
    ASSERT_EQ(::bind(alt, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(alt, 1), 0);
    ::close(alt);
    ASSERT_TRUE(QFileInfo::exists(QFile::decodeName(pfad)));
    EinzelInstanz neu(name);
    EXPECT_TRUE(neu.lauschen([](const QString&) {}));
}

// XDG_RUNTIME_DIR is taken when it is this user's alone; one with rights for others or a link is
// passed over for the folder of our own.
TEST(EinzelInstanz, Laufzeitordner) {
    QTemporaryDir laufzeit(testOrdner() + QStringLiteral("/laufzeit-XXXXXX"));
    const QByteArray ort = QFile::encodeName(laufzeit.path());
    ASSERT_EQ(::chmod(ort.constData(), 0700), 0);
    {
        Umgebung u(ort);
        EXPECT_EQ(EinzelInstanz::pfadFuer(QStringLiteral("n")), laufzeit.path() + QStringLiteral("/n"));
    }
    ASSERT_EQ(::chmod(ort.constData(), 0755), 0);
    {
        Umgebung u(ort);
        EXPECT_EQ(EinzelInstanz::pfadFuer(QStringLiteral("n")),
                  QString::fromLocal8Bit(u.eigenerOrdner()) + QStringLiteral("/n"));
    }
    ASSERT_EQ(::chmod(ort.constData(), 0700), 0);
    const QByteArray verweis = ort + "-verweis";
    ASSERT_EQ(::symlink(ort.constData(), verweis.constData()), 0);
    {
        Umgebung u(verweis);
        EXPECT_EQ(EinzelInstanz::pfadFuer(QStringLiteral("n")),
                  QString::fromLocal8Bit(u.eigenerOrdner()) + QStringLiteral("/n"));
    }
    ::unlink(verweis.constData());
}

// A process of another user listening at the path (it bound there with root's rights and then
// became nobody) is handed nothing and asked nothing, though it answers "genommen" to all; a
// process of another user that reaches our listener is not served. Needs root to change users.
TEST(EinzelInstanz, AndererNutzerBekommtNichts) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
    Umgebung u;
    const QString pfad = EinzelInstanz::pfadFuer(QStringLiteral("rivur-zovadadove"));
    ASSERT_FALSE(pfad.isEmpty());
    {
        Kind besetzer(QStringLiteral("EinzelInstanzKind.DISABLED_Besetzer"), kindUmgebung(pfad));
        ASSERT_TRUE(besetzer.zeile("lauscht").has_value()) << besetzer.ausgabe().constData();
        EinzelInstanz zweite(QStringLiteral("rivur-zovadadove"));
        EXPECT_EQ(zweiterStart(zweite, {QStringLiteral("rivur://passwort-setzen?token=geheim")}),
                  EinzelInstanz::Weitergabe::belegt);
        bool belegt = false;
        EXPECT_FALSE(zweite.fragen(QStringLiteral("rivur-kurzbefehl:fotos"), 1000, &belegt).has_value());
        EXPECT_TRUE(belegt);
        EXPECT_FALSE(besetzer.ausgabe().contains("geheim"));
        EXPECT_FALSE(besetzer.ausgabe().contains("kurzbefehl"));
        EXPECT_TRUE(besetzer.zeile("verbunden").has_value());  // it was reached, and told nothing
    }
    QFile::remove(pfad);
    {
        EinzelInstanz erste(QStringLiteral("rivur-zovadadove"));
        QStringList erhalten;
        ASSERT_TRUE(erste.lauschen([&](const QString& a) { erhalten << a; }));
        Kind fremder(QStringLiteral("EinzelInstanzKind.DISABLED_FremderStart"), kindUmgebung(pfad));
        const auto antwort = fremder.zeile("antwort:");
        ASSERT_TRUE(antwort.has_value()) << fremder.ausgabe().constData();
        EXPECT_EQ(*antwort, QByteArray());
        EXPECT_TRUE(erhalten.isEmpty());
        // Control: this user's start is served.
        EXPECT_EQ(zweiterStart(EinzelInstanz(QStringLiteral("rivur-zovadadove")), {QStringLiteral("rivur://neu")}),
                  EinzelInstanz::Weitergabe::genommen);
        EXPECT_EQ(erhalten, QStringList{QStringLiteral("rivur://neu")});
    }
}

// A hand-over without its end line, of too many lines or too many bytes, is dropped whole without
// an answer and leaves no connection; one within the bounds is taken.
TEST(EinzelInstanz, UebergabeBegrenzt) {
    Umgebung u;
    EinzelInstanz erste(QStringLiteral("rivur-zovadadove"));
    QStringList erhalten;
    ASSERT_TRUE(erste.lauschen([&](const QString& a) { erhalten << a; }));
    const QByteArray pfad = QFile::encodeName(EinzelInstanz::pfadFuer(QStringLiteral("rivur-zovadadove")));
    struct Fall {
        const char* name;
        qsizetype zeilen;
        qsizetype laenge;
    };
    for (const Fall& f : {Fall{"zu viele Zeilen", EinzelInstanz::zeilenHoechstens * 100, 1},
                          Fall{"zu viele Bytes", 4 * EinzelInstanz::uebergabeGrenze / 1000, 1000}}) {
        SCOPED_TRACE(f.name);
        const int fd = roh(pfad);
        ASSERT_GE(fd, 0);
        // Written from a thread of its own until the running instance closes: a blocking write.
        std::atomic<bool> fertig = false, abgewiesen = false;
        std::thread schreiber([&] {
            const QByteArray zeile = QByteArray(f.laenge, 'a') + '\n';
            for (qsizetype i = 0; i < f.zeilen && !abgewiesen; ++i)
                abgewiesen = ::send(fd, zeile.constData(), std::size_t(zeile.size()), MSG_NOSIGNAL) <= 0;
            fertig = true;
        });
        const bool beendet = bis([&] { return fertig.load(); });
        ::shutdown(fd, SHUT_RDWR);
        schreiber.join();
        ::close(fd);
        EXPECT_TRUE(beendet);
        // Dropped before the writer was done.
        EXPECT_TRUE(abgewiesen);
        EXPECT_TRUE(bis([&] { return erste.verbindungen() == 0; }));
    }
    EXPECT_TRUE(erhalten.isEmpty());
    // Control: a hand-over of as many lines as allowed is taken.
    QStringList viele;
    for (int i = 0; i < EinzelInstanz::zeilenHoechstens - 1; ++i) viele << QString::number(i);
    EXPECT_EQ(zweiterStart(EinzelInstanz(QStringLiteral("rivur-zovadadove")), viele),
              EinzelInstanz::Weitergabe::genommen);
    EXPECT_EQ(erhalten, viele);
}

// Peers that connect and never write, more than are served at once, are dropped after the
// deadline, and a real start meanwhile is served once a place is free.
TEST(EinzelInstanz, StummeGegenueberFallenWeg) {
    Umgebung u;
    EinzelInstanz erste(QStringLiteral("rivur-zovadadove"));
    // Long enough that a loaded machine still sees all places taken before the first ones lapse.
    erste.setzeFrist(2000);
    QStringList erhalten;
    ASSERT_TRUE(erste.lauschen([&](const QString& a) { erhalten << a; }));
    const QByteArray pfad = QFile::encodeName(EinzelInstanz::pfadFuer(QStringLiteral("rivur-zovadadove")));
    std::vector<int> stumme;
    for (int i = 0; i < EinzelInstanz::verbindungenHoechstens + 8; ++i) {
        stumme.push_back(roh(pfad));
        ASSERT_GE(stumme.back(), 0);
    }
    ASSERT_TRUE(bis([&] { return erste.verbindungen() == EinzelInstanz::verbindungenHoechstens; }));
    // All places taken, a start is still taken: the connection quiet longest gives way.
    EXPECT_TRUE(erste.nimmtAn());
    EXPECT_EQ(zweiterStart(EinzelInstanz(QStringLiteral("rivur-zovadadove")), {QStringLiteral("rivur://termine")}),
              EinzelInstanz::Weitergabe::genommen);
    EXPECT_EQ(erhalten, QStringList{QStringLiteral("rivur://termine")});
    for (const int fd : stumme) {
        EXPECT_TRUE(geschlossen(fd));
        ::close(fd);
    }
    EXPECT_TRUE(bis([&] { return erste.verbindungen() == 0 && erste.nimmtAn(); }));
}

// Peers that ask a question the instance takes and then never read its answer, more than are
// served at once: the real start is still taken at once, and every such connection ends by its
// deadline. Control: a question answered and read comes back whole.
TEST(EinzelInstanz, FragenOhneLeserSperrenNichts) {
    Umgebung u;
    EinzelInstanz erste(QStringLiteral("rivur-zovadadove"));
    erste.setzeFrist(60000);  // no deadline of the hand-over decides here
    erste.setzeFrageFrist(300);
    QStringList erhalten;
    std::vector<std::function<void(const QByteArray&)>> offen;  // questions taken, never answered
    ASSERT_TRUE(erste.lauschen([&](const QString& a) { erhalten << a; },
                               [&](const QString& zeile, std::function<void(const QByteArray&)> antwort) {
                                   if (zeile == u"?still") {
                                       offen.push_back(std::move(antwort));
                                       return true;
                                   }
                                   if (zeile == u"?hallo") {
                                       antwort("hallo zurück");
                                       return true;
                                   }
                                   return false;
                               }));
    const QByteArray pfad = QFile::encodeName(EinzelInstanz::pfadFuer(QStringLiteral("rivur-zovadadove")));
    std::vector<int> fragende;
    for (int i = 0; i < EinzelInstanz::verbindungenHoechstens + 4; ++i) {
        const int fd = roh(pfad);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::send(fd, "?still\n", 7, MSG_NOSIGNAL), 7);
        fragende.push_back(fd);
    }
    ASSERT_TRUE(bis([&] { return offen.size() >= size_t(EinzelInstanz::verbindungenHoechstens); }));
    EXPECT_LE(erste.verbindungen(), EinzelInstanz::verbindungenHoechstens);
    EXPECT_EQ(zweiterStart(EinzelInstanz(QStringLiteral("rivur-zovadadove")), {QStringLiteral("rivur://termine")}),
              EinzelInstanz::Weitergabe::genommen);
    EXPECT_EQ(erhalten, QStringList{QStringLiteral("rivur://termine")});
    for (const int fd : fragende) {
        EXPECT_TRUE(geschlossen(fd));
        ::close(fd);
    }
    EXPECT_TRUE(bis([&] { return erste.verbindungen() == 0; }));
    // An answer made after its connection ended goes nowhere.
    for (const auto& antwort : offen) antwort("zu spät");

    std::optional<QByteArray> antwort;
    std::thread frager(
        [&] { antwort = EinzelInstanz(QStringLiteral("rivur-zovadadove")).fragen(QStringLiteral("?hallo"), 5000); });
    bis([&] { return antwort.has_value(); });
    frager.join();
    EXPECT_EQ(antwort, QByteArray("hallo zurück"));
}

// Once the process has no descriptor left the listener rests instead of being woken again and
// again by the waiting connection; with descriptors back the waiting start is served.
TEST(EinzelInstanz, OhneDeskriptorenKeinKreiseln) {
    // The sanitizer's runtime needs descriptors of its own once none are left.
    if (mitAdresspruefer) GTEST_SKIP() << "ohne freie Deskriptoren arbeitet der AddressSanitizer nicht";
    Umgebung u;
    const QString pfad = EinzelInstanz::pfadFuer(QStringLiteral("rivur-zovadadove"));
    ASSERT_FALSE(pfad.isEmpty());
    Kind laufend(QStringLiteral("EinzelInstanzKind.DISABLED_OhneDeskriptoren"), kindUmgebung(pfad));
    ASSERT_TRUE(laufend.zeile("lauscht").has_value()) << laufend.ausgabe().constData();
    const auto ergebnis =
        zweiterStart(EinzelInstanz(QStringLiteral("rivur-zovadadove")), {QStringLiteral("rivur://neu")});
    EXPECT_EQ(ergebnis, EinzelInstanz::Weitergabe::genommen);
    const auto ruhte = laufend.zeile("ruhte:");
    ASSERT_TRUE(ruhte.has_value()) << laufend.ausgabe().constData();
    EXPECT_EQ(*ruhte, "1");
    const auto rechenzeit = laufend.zeile("rechenzeit:");
    ASSERT_TRUE(rechenzeit.has_value());
    // Spinning, the listener took all the time the child had; resting, almost none of it.
    EXPECT_LT(rechenzeit->toInt(), 250);
    EXPECT_TRUE(laufend.zeile("erhalten:rivur://neu").has_value());
    EXPECT_TRUE(laufend.ende()) << laufend.ausgabe().constData();
}

// The children of the cases above.

// Binds at the path as root, then listens as nobody and answers "genommen" to everything.
TEST(EinzelInstanzKind, DISABLED_Besetzer) {
    const QByteArray pfad = qgetenv("RIVUR_KIND_PFAD");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, pfad.constData(), std::size_t(pfad.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::setgid(fremderNutzer), 0);
    ASSERT_EQ(::setuid(fremderNutzer), 0);
    ASSERT_EQ(::listen(fd, 8), 0);
    std::printf("lauscht\n");
    std::fflush(stdout);
    for (;;) {
        const int v = ::accept(fd, nullptr, nullptr);
        if (v < 0) return;
        std::printf("verbunden\n");
        ::send(v, "!genommen\n", 10, MSG_NOSIGNAL);
        timeval zeit{2, 0};
        ::setsockopt(v, SOL_SOCKET, SO_RCVTIMEO, &zeit, sizeof zeit);
        char puffer[4096];
        for (ssize_t n; (n = ::recv(v, puffer, sizeof puffer, 0)) > 0;) std::fwrite(puffer, 1, std::size_t(n), stdout);
        std::printf("\n");
        std::fflush(stdout);
        ::close(v);
    }
}

// Reaches the listener as nobody (keeping the right to pass any folder) and hands a link over.
TEST(EinzelInstanzKind, DISABLED_FremderStart) {
    const QByteArray pfad = qgetenv("RIVUR_KIND_PFAD");
    ASSERT_EQ(::prctl(PR_SET_KEEPCAPS, 1), 0);
    ASSERT_EQ(::setgid(fremderNutzer), 0);
    ASSERT_EQ(::setuid(fremderNutzer), 0);
    __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct daten[2]{};
    daten[0].effective = daten[0].permitted = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;
    ASSERT_EQ(::syscall(SYS_capset, &kopf, daten), 0);
    ASSERT_NE(::geteuid(), 0u);
    const int fd = roh(pfad);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const QByteArray daten2 = EinzelInstanz::zeile(QStringLiteral("rivur://fremd")) + "\n!ende\n";
    ::send(fd, daten2.constData(), std::size_t(daten2.size()), MSG_NOSIGNAL);
    timeval zeit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &zeit, sizeof zeit);
    QByteArray antwort;
    char puffer[64];
    for (ssize_t n; (n = ::recv(fd, puffer, sizeof puffer, 0)) > 0;) antwort.append(puffer, n);
    std::printf("antwort:%s\n", antwort.trimmed().constData());
    std::fflush(stdout);
}

// Listens with no descriptor to spare while a start waits, then with descriptors again.
TEST(EinzelInstanzKind, DISABLED_OhneDeskriptoren) {
    EinzelInstanz laufend(QString::fromLocal8Bit(qgetenv("RIVUR_KIND_PFAD")));
    QStringList erhalten;
    ASSERT_TRUE(laufend.lauschen([&](const QString& a) { erhalten << a; }));
    rlimit vorher{};
    ::getrlimit(RLIMIT_NOFILE, &vorher);
    // As many descriptors as are open now: the next accept finds none.
    int offen = 0;
    for (int fd = 0; fd < 4096; ++fd)
        if (::fcntl(fd, F_GETFD) != -1) offen = fd + 1;
    rlimit knapp = vorher;
    knapp.rlim_cur = rlim_t(offen);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &knapp), 0);
    // The gaps below filled too.
    std::vector<int> fueller;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fueller.push_back(fd);
    ASSERT_EQ(errno, EMFILE);
    std::printf("lauscht\n");
    std::fflush(stdout);
    // The waiting start arrives; the listener finds no descriptor for it.
    bool ruhte = false;
    const auto cpu = [] {
        rusage r{};
        ::getrusage(RUSAGE_SELF, &r);
        return qint64(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000;
    };
    ASSERT_TRUE(bisVerarbeitet([&] {
        ruhte = ruhte || !laufend.nimmtAn();
        return ruhte;
    }));
    const qint64 anfang = cpu();
    // A second of the event loop, sleeping while nothing is due.
    QEventLoop schleife;
    QTimer::singleShot(1000, &schleife, &QEventLoop::quit);
    schleife.exec();
    std::printf("ruhte:%d\nrechenzeit:%lld\n", int(ruhte), static_cast<long long>(cpu() - anfang));
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &vorher), 0);
    for (const int fd : fueller) ::close(fd);
    ASSERT_TRUE(bis([&] { return !erhalten.isEmpty(); }));
    std::printf("erhalten:%s\n", qPrintable(erhalten.join(u',')));
    std::fflush(stdout);
}
