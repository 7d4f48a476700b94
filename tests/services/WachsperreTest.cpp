#include "services/Wachsperre.h"
#include "support/Test.h"
#include "support/Warten.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// A private message bus of this test (dbus-daemon), gone with the object.
struct EigenerBus {
    QProcess prozess;
    QString adresse;
    EigenerBus() {
        // Without the program `adresse` stays empty; Aufbau then opens no connection and its two
        // optionals stay unset.
        const QString programm = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (programm.isEmpty()) return;
        // --nofork keeps the daemon as the direct child, so that kill() in the destructor reaches
        // it; the address comes on standard output, which is read below.
        prozess.start(programm, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                 QStringLiteral("--print-address=1")});
        if (!prozess.waitForReadyRead(5000)) return;
        adresse = QString::fromUtf8(prozess.readLine()).trimmed();
    }
    ~EigenerBus() {
        prozess.kill();
        prozess.waitForFinished(2000);
    }
};

// The login manager's inhibitor call as logind answers it: the write end of a pipe. The read
// end stays here, so the test sees when every copy of the lock has been closed.
class FalscherLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~FalscherLogind() override {
        for (int fd : lesen) ::close(fd);
    }
    QStringList aufrufe;
    QList<int> lesen;

    // True when the lock handed out as number `i` is closed on every side.
    bool geschlossen(int i) const {
        // A timeout of 0 makes this a mere look: while a write end is open and nothing was
        // written, poll gives 0 and the answer is false. Once the last write end is closed, poll
        // reports the hang-up and read returns 0, the end of file.
        pollfd p{lesen[i], POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        char c;
        return ::read(lesen[i], &c, 1) == 0;
    }

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString& was, const QString& wer, const QString& warum, const QString& art) {
        // Recorded before the pipe is made, so a call counts even if no lock can be handed out.
        aufrufe.append(QStringList{was, wer, warum, art}.join(u'|'));
        int rohr[2];
        // O_CLOEXEC keeps both ends out of programs started later; an inherited write end would
        // hold off the end of file.
        if (::pipe2(rohr, O_CLOEXEC) != 0) return {};
        lesen.append(rohr[0]);
        // With rohr[1] left open, geschlossen() could never turn true.
        QDBusUnixFileDescriptor schreiben(rohr[1]);  // a copy; ours goes now
        ::close(rohr[1]);
        return schreiben;
    }
};

struct Aufbau {
    // Declared first and so destroyed last: the daemon outlives the connections closed in ~Aufbau.
    EigenerBus bus;
    FalscherLogind logind;
    std::optional<QDBusConnection> dienstSeite;
    std::optional<QDBusConnection> nutzerSeite;

    explicit Aufbau(bool mitLogind = true) {
        if (bus.adresse.isEmpty()) return;
        // Qt hands back an existing connection when a name is used again, so the object's address
        // goes into the name, and the two prefixes keep both sides apart.
        dienstSeite = QDBusConnection::connectToBus(
            bus.adresse, QStringLiteral("logind-") + QString::number(reinterpret_cast<quintptr>(this)));
        nutzerSeite = QDBusConnection::connectToBus(
            bus.adresse, QStringLiteral("nutzer-") + QString::number(reinterpret_cast<quintptr>(this)));
        if (mitLogind) {
            // The object comes before the service name, so whoever finds the name also finds the
            // object behind it.
            dienstSeite->registerObject(LogindWachsperre::pfad, &logind, QDBusConnection::ExportAllSlots);
            dienstSeite->registerService(LogindWachsperre::dienst);
        }
    }
    ~Aufbau() {
        // Qt keeps named connections in a list of its own; destroying the QDBusConnection object
        // alone would not close them.
        if (dienstSeite) QDBusConnection::disconnectFromBus(dienstSeite->name());
        if (nutzerSeite) QDBusConnection::disconnectFromBus(nutzerSeite->name());
    }
};

}  // namespace

TEST(LogindWachsperre, HaeltDieSperreBisZurFreigabe) {
    Aufbau a;
    ASSERT_TRUE(a.nutzerSeite && a.nutzerSeite->isConnected()) << "dbus-daemon is needed (scripts/pakete.txt)";
    LogindWachsperre sperre(*a.nutzerSeite);
    int antworten = 0;
    // Counts over the whole test: 1 after the first lock, 2 after the request that was released
    // early.
    QObject::connect(&sperre, &LogindWachsperre::beantwortet, [&] { ++antworten; });

    sperre.nehmen(QStringLiteral("Fotos hochladen"));
    sperre.nehmen(QStringLiteral("Fotos hochladen"));  // asked once only
    ASSERT_TRUE(bisVerarbeitet([&] { return antworten == 1; }));
    EXPECT_TRUE(sperre.gehalten());
    ASSERT_EQ(a.logind.aufrufe.size(), 1);
    EXPECT_EQ(a.logind.aufrufe[0],
              QStringLiteral("sleep|%1|Fotos hochladen|block").arg(QCoreApplication::applicationName()));
    EXPECT_FALSE(a.logind.geschlossen(0)) << "the lock is open while held";
    sperre.nehmen(QStringLiteral("Fotos hochladen"));
    EXPECT_EQ(a.logind.aufrufe.size(), 1) << "a held lock is not asked for again";

    sperre.freigeben();
    EXPECT_FALSE(sperre.gehalten());
    EXPECT_TRUE(bisVerarbeitet([&] { return a.logind.geschlossen(0); })) << "releasing closes the lock";

    // Released before logind answered: the lock that arrives is closed at once.
    sperre.nehmen(QStringLiteral("Fotos hochladen"));
    sperre.freigeben();
    // The early release does not suppress the signal: `beantwortet` still comes for that request.
    ASSERT_TRUE(bisVerarbeitet([&] { return antworten == 2; }));
    EXPECT_FALSE(sperre.gehalten());
    ASSERT_EQ(a.logind.lesen.size(), 2);
    EXPECT_TRUE(bisVerarbeitet([&] { return a.logind.geschlossen(1); }));
}

TEST(LogindWachsperre, OhneLogindOderBusNichts) {
    {
        // The bus runs but nobody owns the service name, so the call ends in an error, which must
        // count as an answer and leave no lock held.
        Aufbau a(false);
        ASSERT_TRUE(a.nutzerSeite && a.nutzerSeite->isConnected());
        LogindWachsperre sperre(*a.nutzerSeite);
        bool beantwortet = false;
        QObject::connect(&sperre, &LogindWachsperre::beantwortet, [&] { beantwortet = true; });
        sperre.nehmen(QStringLiteral("Fotos hochladen"));
        ASSERT_TRUE(bisVerarbeitet([&] { return beantwortet; }));
        EXPECT_FALSE(sperre.gehalten());
        sperre.freigeben();
    }
    {
        // No bus at all.
        LogindWachsperre sperre(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/rivur-bus"),
                                                              QStringLiteral("keinbus")));
        // Nothing is waited for here: without a connection the lock must not be held right after
        // asking, and releasing it must do no harm.
        sperre.nehmen(QStringLiteral("Fotos hochladen"));
        EXPECT_FALSE(sperre.gehalten());
        sperre.freigeben();
        QDBusConnection::disconnectFromBus(QStringLiteral("keinbus"));
    }
}

#include "WachsperreTest.moc"
