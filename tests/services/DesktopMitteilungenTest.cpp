/*
 * Drives the desktop notification display, the check for a notification server and the launcher
 * counter over a real D-Bus daemon started for each setup. A setup holds three connections to it:
 * one plays the server, one is given to the code under test, one is a stranger. The fake server
 * lives in the same process as its client, so calls and answers move only while the event loop
 * runs, and the tests wait for a visible result before they check it.
 */
#include "kern/Aufgaben.h"
#include "services/DesktopMitteilungen.h"
#include "support/Test.h"
#include "support/Warten.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace {

// A private session bus of this test, gone with the object.
struct EigenerBus {
    QProcess prozess;
    QString adresse;
    // A missing program, or a daemon that prints nothing within five seconds, leaves `adresse`
    // empty; that is how a failed start shows. Aufbau then makes no connections, and the tests
    // stop at their first assertion.
    EigenerBus() {
        const QString programm = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (programm.isEmpty()) return;
        prozess.start(programm, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                 QStringLiteral("--print-address=1")});
        if (!prozess.waitForReadyRead(5000)) return;
        adresse = QString::fromUtf8(prozess.readLine()).trimmed();
    }
    ~EigenerBus() {
        // The wait lets the killed daemon end before QProcess is destroyed. If none was started,
        // both calls do nothing.
        prozess.kill();
        prozess.waitForFinished(2000);
    }
};

// A notification server as the desktop runs one: hands out ids from 7 on and records calls.
class FalscherServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notify {
        QString app, symbol, titel, text;
        uint ersetzt = 0;
        QStringList aktionen;
        QVariantMap hinweise;
        int dauer = 0;
    };
    QList<Notify> notify;
    QList<uint> geschlossen;
    uint naechste = 7;

public Q_SLOTS:
    // QtDBus finds the slot by its name and argument types, so both must stay as the D-Bus method
    // has them.
    uint Notify(const QString& app, uint ersetzt, const QString& symbol, const QString& titel, const QString& text,
                const QStringList& aktionen, const QVariantMap& hinweise, int dauer) {
        // The struct lists its four strings first, so `ersetzt` moves from second place in the
        // call to fifth here.
        notify.append({app, symbol, titel, text, ersetzt, aktionen, hinweise, dauer});
        return naechste++;
    }
    void CloseNotification(uint id) { geschlossen.append(id); }
};

// Members are destroyed in reverse order, so `bus`, declared first, kills the daemon only after
// the connections and the server object are gone.
struct Aufbau {
    EigenerBus bus;
    FalscherServer server;
    std::optional<QDBusConnection> dienstSeite;
    std::optional<QDBusConnection> nutzerSeite;
    std::optional<QDBusConnection> fremdSeite;

    explicit Aufbau(bool mitServer = true) {
        if (bus.adresse.isEmpty()) return;
        // Qt keeps connections in a process-wide table by name and returns the existing one for a
        // name already taken. The object's address keeps setups that live at the same time apart.
        const QString s = QString::number(reinterpret_cast<quintptr>(this));
        dienstSeite = QDBusConnection::connectToBus(bus.adresse, QStringLiteral("server-") + s);
        nutzerSeite = QDBusConnection::connectToBus(bus.adresse, QStringLiteral("nutzer-") + s);
        fremdSeite = QDBusConnection::connectToBus(bus.adresse, QStringLiteral("fremd-") + s);
        if (mitServer) {
            // The object goes onto the connection before the service name is claimed, so a client
            // that sees the name also finds the object.
            dienstSeite->registerObject(DBusMitteilungsAnzeige::pfad, &server, QDBusConnection::ExportAllSlots);
            dienstSeite->registerService(DBusMitteilungsAnzeige::dienst);
        }
    }
    ~Aufbau() {
        // Takes the names out of Qt's table again. In the loops below the next setup may lie at
        // the same address, and would otherwise get the old connection to a dead daemon.
        for (auto* v : {&dienstSeite, &nutzerSeite, &fremdSeite})
            if (*v) QDBusConnection::disconnectFromBus((*v)->name());
    }
    // Path, interface and signal name are the same whichever connection sends; what tells the
    // server from the stranger is the sender's bus name.
    void senden(QDBusConnection& von, const QString& name, const QVariantList& argumente) {
        QDBusMessage signal =
            QDBusMessage::createSignal(DBusMitteilungsAnzeige::pfad, DBusMitteilungsAnzeige::schnittstelle, name);
        signal.setArguments(argumente);
        von.send(signal);
    }
};

QVariantMap info(const QString& id) {
    return {{QStringLiteral("rivur"), QVariantMap{{QStringLiteral("mitteilung"), id}}}};
}

}  // namespace

TEST(DBusMitteilungsAnzeige, ZeigtOhneTextUndNimmtKlicksNurVomServer) {
    Aufbau a;
    ASSERT_TRUE(a.nutzerSeite && a.nutzerSeite->isConnected()) << "dbus-daemon is needed (scripts/pakete.txt)";
    DBusMitteilungsAnzeige anzeige(QStringLiteral("rivur"), *a.nutzerSeite);
    int antworten = 0;
    QObject::connect(&anzeige, &DBusMitteilungsAnzeige::beantwortet, [&] { ++antworten; });
    QList<std::pair<QVariantMap, QString>> klicks;
    QObject::connect(&anzeige, &MitteilungsAnzeige::angeklickt, [&](const QVariantMap& n, const QString& t) {
        klicks.append({n, t});
    });

    // The server hands these two the ids 7 and 8. The client learns an id only from the answer,
    // hence the wait for both before ids are used.
    anzeige.zeigen(QStringLiteral("<b>Neue Anfrage</b>"), true, info(QStringLiteral("a")));
    anzeige.zeigen(QStringLiteral("Termin morgen"), false, info(QStringLiteral("b")));
    ASSERT_TRUE(bisVerarbeitet([&] { return antworten == 2; }));
    ASSERT_EQ(a.server.notify.size(), 2);
    const auto& n = a.server.notify[0];
    EXPECT_EQ(n.titel, QStringLiteral("<b>Neue Anfrage</b>"));
    EXPECT_EQ(n.text, QString()) << "the message never goes into a desktop notification";
    EXPECT_EQ(n.ersetzt, 0u);
    // Actions are a flat list of key and label in turn, so two entries are one action.
    ASSERT_EQ(n.aktionen.size(), 2);
    EXPECT_EQ(n.aktionen[0], QStringLiteral("default"));
    EXPECT_EQ(n.hinweise.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("rivur"));
    EXPECT_EQ(n.hinweise.value(QStringLiteral("urgency")).toInt(), 2);
    EXPECT_EQ(a.server.notify[1].hinweise.value(QStringLiteral("urgency")).toInt(), 1);
    // With desktop-entry and urgency both present, a size of 2 shows that nothing of the `info`
    // map went out as a hint.
    EXPECT_EQ(n.hinweise.size(), 2);
    EXPECT_THAT(anzeige.gezeigt(), ::testing::UnorderedElementsAre(7u, 8u));

    // Another client sends the same signals: ignored. So are an unknown id and another action.
    a.senden(*a.fremdSeite, QStringLiteral("ActionInvoked"), {7u, QStringLiteral("default")});
    a.senden(*a.dienstSeite, QStringLiteral("ActionInvoked"), {99u, QStringLiteral("default")});
    a.senden(*a.dienstSeite, QStringLiteral("ActionInvoked"), {7u, QStringLiteral("andere")});
    // The server's click with its activation token is taken.
    a.senden(*a.dienstSeite, QStringLiteral("ActivationToken"), {8u, QStringLiteral("tok-8")});
    // The token for id 8 has to arrive before its click. Both leave on one connection, which keeps
    // their order.
    a.senden(*a.dienstSeite, QStringLiteral("ActionInvoked"), {8u, QStringLiteral("default")});
    ASSERT_TRUE(bisVerarbeitet([&] { return !klicks.isEmpty(); }));
    // The stranger's signal travels on another connection and may come later than the server's
    // click, so a wrongly accepted one gets time to show up in the count.
    QTest::qWait(50);
    ASSERT_EQ(klicks.size(), 1);
    EXPECT_EQ(klicks[0].first, info(QStringLiteral("b")));
    EXPECT_EQ(klicks[0].second, QStringLiteral("tok-8"));

    // A close by another client is ignored; the server's forgets the id.
    a.senden(*a.fremdSeite, QStringLiteral("NotificationClosed"), {7u, 2u});
    a.senden(*a.dienstSeite, QStringLiteral("NotificationClosed"), {8u, 2u});
    ASSERT_TRUE(bisVerarbeitet([&] { return anzeige.gezeigt().size() == 1; }));
    EXPECT_EQ(anzeige.gezeigt(), QList<uint>{7u});
    a.senden(*a.dienstSeite, QStringLiteral("ActionInvoked"), {8u, QStringLiteral("default")});
    QTest::qWait(50);
    EXPECT_EQ(klicks.size(), 1) << "a closed notification no longer routes";

    // Sign-out: what is still shown closes; a call on its way when closing closes on arrival.
    anzeige.zeigen(QStringLiteral("Unterwegs"), false, info(QStringLiteral("c")));
    // Called before the event loop has run, so the third notification's id, 9, isn't known yet. Id
    // 7 is closed as shown, 9 once its answer arrives, and 8 not at all because it was already
    // forgotten.
    anzeige.alleSchliessen();
    ASSERT_TRUE(bisVerarbeitet([&] { return a.server.geschlossen.size() == 2; }));
    EXPECT_THAT(a.server.geschlossen, ::testing::UnorderedElementsAre(7u, 9u));
    EXPECT_TRUE(anzeige.gezeigt().isEmpty());
}

// Each notification's answer says whether the desktop showed it: refused without a server on the
// bus and without a bus at all.
TEST(DBusMitteilungsAnzeige, MeldetObGezeigt) {
    for (bool mitServer : {true, false}) {
        SCOPED_TRACE(mitServer);
        Aufbau a(mitServer);
        ASSERT_TRUE(a.nutzerSeite && a.nutzerSeite->isConnected());
        DBusMitteilungsAnzeige anzeige(QStringLiteral("rivur"), *a.nutzerSeite);
        QList<bool> antworten;
        QObject::connect(&anzeige, &MitteilungsAnzeige::zeigenBeantwortet, [&](bool g) { antworten.append(g); });
        anzeige.zeigen(QStringLiteral("Neue Anfrage"), false, info(QStringLiteral("a")));
        ASSERT_TRUE(bisVerarbeitet([&] { return !antworten.isEmpty(); }));
        EXPECT_EQ(antworten, QList<bool>{mitServer});
    }
    const QString name = QStringLiteral("keinbusAnzeige");
    DBusMitteilungsAnzeige ohneBus(
        QStringLiteral("rivur"),
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/rivur-bus"), name));
    QList<bool> antworten;
    QObject::connect(&ohneBus, &MitteilungsAnzeige::zeigenBeantwortet, [&](bool g) { antworten.append(g); });
    ohneBus.zeigen(QStringLiteral("Neue Anfrage"), false, info(QStringLiteral("a")));
    // Checked without a wait: with no bus the refusal comes during `zeigen` itself, so the handler
    // has to be connected before that call.
    EXPECT_EQ(antworten, QList<bool>{false});
    QDBusConnection::disconnectFromBus(name);
}

TEST(DBusMitteilungsServer, ErlaubtNurMitServerAufDemBus) {
    for (bool mitServer : {true, false}) {
        Aufbau a(mitServer);
        ASSERT_TRUE(a.nutzerSeite && a.nutzerSeite->isConnected());
        DBusMitteilungsServer server(*a.nutzerSeite);
        EXPECT_EQ(warteAuf(server.vorhanden()), mitServer);
    }
    DBusMitteilungsServer ohneBus(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/rivur-bus"), QStringLiteral("keinbus")));
    EXPECT_FALSE(warteAuf(ohneBus.vorhanden()));
    QDBusConnection::disconnectFromBus(QStringLiteral("keinbus"));
}

// Listens for the launcher entry signal.
class Startleiste : public QObject {
    Q_OBJECT
public:
    QList<std::pair<QString, QVariantMap>> updates;
public Q_SLOTS:
    void update(const QString& adresse, const QVariantMap& werte) { updates.append({adresse, werte}); }
};

TEST(DBusStartzaehler, SendetZahlUndSichtbarkeit) {
    Aufbau a(false);
    ASSERT_TRUE(a.nutzerSeite && a.nutzerSeite->isConnected());
    Startleiste leiste;
    // The empty service and path match any sender and object; only interface and signal name
    // select. The bus doesn't keep signals for later listeners, so this comes before the first
    // `setzen`.
    ASSERT_TRUE(a.fremdSeite->connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                      QStringLiteral("Update"), &leiste, SLOT(update(QString, QVariantMap))));
    DBusStartzaehler zaehler(QStringLiteral("rivur"), *a.nutzerSeite);
    zaehler.setzen(4);
    zaehler.setzen(0);
    // Both signals leave on one connection and arrive in order, so entry 0 belongs to the 4 and
    // entry 1 to the 0, which still sends a count but turns its visibility off.
    ASSERT_TRUE(bisVerarbeitet([&] { return leiste.updates.size() == 2; }));
    EXPECT_EQ(leiste.updates[0].first, QStringLiteral("application://rivur.desktop"));
    EXPECT_EQ(leiste.updates[0].second.value(QStringLiteral("count")).toLongLong(), 4);
    EXPECT_TRUE(leiste.updates[0].second.value(QStringLiteral("count-visible")).toBool());
    EXPECT_EQ(leiste.updates[1].second.value(QStringLiteral("count")).toLongLong(), 0);
    EXPECT_FALSE(leiste.updates[1].second.value(QStringLiteral("count-visible")).toBool());
}

#include "DesktopMitteilungenTest.moc"
