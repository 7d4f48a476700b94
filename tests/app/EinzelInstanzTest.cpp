// The single-instance hand-over between two starts of the same user: the link handed over, the
// socket's rights, arguments of any number and kind, and a large answer given later.

#include "support/Test.h"
#include "support/ZweiterStart.h"

#include "start/EinzelInstanz.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QStandardPaths>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>

// A second start hands its link to the running one over the local socket.
TEST(EinzelInstanz, ZweiterStartErreichtDenErsten) {
    const QString name = QStringLiteral("rivur-test-%1").arg(QCoreApplication::applicationPid());
    EinzelInstanz erste(name);
    EXPECT_FALSE(erste.weiterreichen({QStringLiteral("x")}, 200));  // nobody listens yet
    QStringList erhalten;
    ASSERT_TRUE(erste.lauschen([&](const QString& a) { erhalten << a; }));
    EinzelInstanz zweite(name);
    EXPECT_EQ(zweiterStart(zweite, {QStringLiteral("rivur://objekte"), QStringLiteral("rivur://neu")}),
              EinzelInstanz::Weitergabe::genommen);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return erhalten == (QStringList{QStringLiteral("rivur://objekte"), QStringLiteral("rivur://neu")});
    }));
}

// The socket file is this user's alone from the moment it exists; one left by a crashed instance
// (nobody answers on it) is replaced, a file of another kind under the name is left alone.
TEST(EinzelInstanz, SocketNurFuerDenNutzer) {
    const QString name = QStringLiteral("rivur-test-rechte-%1").arg(QCoreApplication::applicationPid());
    const QByteArray pfad = QFile::encodeName(EinzelInstanz::pfadFuer(name));
    ASSERT_FALSE(pfad.isEmpty());
    ::unlink(pfad.constData());
    {
        // What a crash leaves: a bound socket file without a listener.
        const int alt = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::memcpy(adresse.sun_path, pfad.constData(), std::size_t(pfad.size()));
        ASSERT_EQ(::bind(alt, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)), 0);
        ::close(alt);
    }
    {
        EinzelInstanz erste(name);
        QStringList erhalten;
        ASSERT_TRUE(erste.lauschen([&](const QString& a) { erhalten << a; }));
        struct stat st {};
        ASSERT_EQ(::lstat(pfad.constData(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        EXPECT_EQ(st.st_mode & 077, 0u);
        EinzelInstanz zweite(name);
        EXPECT_EQ(zweiterStart(zweite, {QStringLiteral("rivur://termine")}), EinzelInstanz::Weitergabe::genommen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return erhalten == QStringList{QStringLiteral("rivur://termine")}; }));
    }
    ::unlink(pfad.constData());
    QFile fremd(QString::fromLocal8Bit(pfad));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.close();
    EinzelInstanz dritte(name);
    EXPECT_FALSE(dritte.lauschen([](const QString&) {}));
    EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit(pfad)));
    QFile::remove(QString::fromLocal8Bit(pfad));
}

// Any number of arguments with any characters arrive exactly as sent, none mistaken for a
// question; a line above the limit is skipped, the rest taken; a listener that never confirms
// is reported.
TEST(EinzelInstanz, VieleUndSeltsameArgumente) {
    const QString name = QStringLiteral("rivur-test-viele-%1").arg(QCoreApplication::applicationPid());
    EinzelInstanz erste(name);
    QStringList erhalten, fragen;
    ASSERT_TRUE(erste.lauschen([&](const QString& a) { erhalten << a; },
                               [&](const QString& zeile, std::function<void(const QByteArray&)>) {
                                   if (!zeile.startsWith(QStringLiteral("rivur-kurzbefehl:"))) return false;
                                   fragen << zeile;
                                   return true;
                               }));
    QStringList argumente;
    for (int i = 0; i < 2000; ++i)
        argumente << QStringLiteral("/home/anna/Exposés/Objekt %1/Grundriss Erdgeschoss.pdf").arg(i);
    argumente << QStringLiteral("/tmp/Expose\nneu.pdf") << QStringLiteral("  Rand  ") << QStringLiteral("a\r\nb")
              << QStringLiteral("%41 bleibt") << QStringLiteral("rivur-kurzbefehl:heute") << QStringLiteral("!ende")
              << QStringLiteral("Tab\tund 😀");
    QStringList gesendet = argumente;
    gesendet.insert(1000, QString(EinzelInstanz::zeilenGrenze, u'ä'));  // encoded far above the limit
    EinzelInstanz zweite(name);
    EXPECT_EQ(zweiterStart(zweite, gesendet), EinzelInstanz::Weitergabe::genommen);
    EXPECT_EQ(erhalten, argumente);
    EXPECT_TRUE(fragen.isEmpty());

    // Someone listens but never confirms: not taken, within the wait given.
    QLocalServer stumm;
    const QString stummName = name + QStringLiteral("-stumm");
    QLocalServer::removeServer(EinzelInstanz::pfadFuer(stummName));
    ASSERT_TRUE(stumm.listen(EinzelInstanz::pfadFuer(stummName)));
    EXPECT_EQ(zweiterStart(EinzelInstanz(stummName), {QStringLiteral("/tmp/a.pdf")}, 300),
              EinzelInstanz::Weitergabe::nichtGenommen);
    EXPECT_EQ(zweiterStart(EinzelInstanz(name + QStringLiteral("-keine")), {QStringLiteral("x")}, 300),
              EinzelInstanz::Weitergabe::keineInstanz);
}

// A question's answer given later arrives whole however large, until it passes the limit; a
// question cut off before the answer leaves the running instance answering into nothing.
TEST(EinzelInstanz, GrosseAntwortSpaeter) {
    const QString name = QStringLiteral("rivur-test-antwort-%1").arg(QCoreApplication::applicationPid());
    EinzelInstanz erste(name);
    std::function<void(const QByteArray&)> offen;
    ASSERT_TRUE(erste.lauschen([](const QString&) {},
                               [&](const QString&, std::function<void(const QByteArray&)> antwort) {
                                   offen = std::move(antwort);
                                   return true;
                               }));
    for (const qsizetype groesse : {qsizetype(900 * 1024), qsizetype(1024 * 1024 + 1)}) {
        SCOPED_TRACE(groesse);
        QByteArray bytes(groesse, 'x');
        for (qsizetype i = 0; i < groesse; i += 997) bytes[i] = char('a' + i % 26);
        auto ergebnis = std::async(std::launch::async, [&] { return EinzelInstanz(name).fragen(QStringLiteral("f")); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(offen); }, testFrist));
        std::exchange(offen, {})(bytes);
        bis([&] { return ergebnis.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, testFrist);
        const auto antwort = ergebnis.get();
        if (groesse <= 1024 * 1024)
            EXPECT_EQ(antwort, std::optional<QByteArray>(bytes));
        else
            EXPECT_FALSE(antwort.has_value());
    }
    {
        auto ergebnis =
            std::async(std::launch::async, [&] { return EinzelInstanz(name).fragen(QStringLiteral("f"), 50); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(offen); }, testFrist));
        bis([&] { return ergebnis.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, testFrist);
        EXPECT_FALSE(ergebnis.get().has_value());
    }
    QTest::qWait(20);
    std::exchange(offen, {})(QByteArray(4 * 1024 * 1024, 'y'));
    // Still listening.
    EXPECT_EQ(zweiterStart(EinzelInstanz(name), {QStringLiteral("rivur://objekte")}),
              EinzelInstanz::Weitergabe::genommen);
}

// A test keeps everything in its own folder: the hand-over's socket and every folder the
// application writes to lie below the program's temporary folder, never in the user's home
// (run as root without XDG_STATE_HOME, the socket's folder once landed in /root/.local/state).
TEST(EinzelInstanz, TestOrdnerStattDesHeims) {
    const QString unten = testOrdner() + u'/';
    EXPECT_TRUE(EinzelInstanz::pfadFuer(QStringLiteral("rivur-test-ort")).startsWith(unten))
        << EinzelInstanz::pfadFuer(QStringLiteral("rivur-test-ort")).toStdString();
    for (const auto ort :
         {QStandardPaths::GenericConfigLocation, QStandardPaths::AppConfigLocation, QStandardPaths::GenericDataLocation,
          QStandardPaths::AppDataLocation, QStandardPaths::GenericCacheLocation, QStandardPaths::CacheLocation,
          QStandardPaths::RuntimeLocation}) {
        const QString pfad = QStandardPaths::writableLocation(ort);
        EXPECT_TRUE(pfad.startsWith(unten)) << int(ort) << ": " << pfad.toStdString();
    }
}
