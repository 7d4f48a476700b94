// The popups on a real X server: Xvfb alone (no compositing manager: what is transparent shows
// black there) and Xvfb with picom. The program PopupsImEchtenX shows them there and checks the
// screen's pixels; without Xvfb (or picom, for that half) the test has nothing to run on. And a
// sheet opened by a double-click sent through the server (BlattImEchtenX), without and with a
// window manager (openbox).

#include "support/Test.h"

#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace {

// A process ended when the test ends, however it ends.
struct Prozess {
    QProcess p;
    ~Prozess() {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
};

}  // namespace

namespace {

// Starts Xvfb on a free display and gives the environment of a program shown there.
std::optional<QProcessEnvironment> xStarten(Prozess& x, const QString& xvfb) {
    x.p.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("900x700x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!x.p.waitForStarted(20000)) return std::nullopt;
    QByteArray nummer;
    while (!nummer.contains('\n') && x.p.waitForReadyRead(30000)) nummer += x.p.readAllStandardOutput();
    nummer = nummer.trimmed();
    if (nummer.isEmpty()) return std::nullopt;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(nummer));
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return umgebung;
}

}  // namespace

TEST(EchtesX, BlattVomDoppelklickHatDieTastatur) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb fehlt";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool fehlt (scripts/pakete.txt)";
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    for (const bool mit : {false, true}) {
        SCOPED_TRACE(mit ? "mit Fensterverwaltung" : "ohne Fensterverwaltung");
        if (mit && openbox.isEmpty()) {
            ADD_FAILURE() << "openbox fehlt (scripts/pakete.txt)";
            continue;
        }
        Prozess x;
        const auto umgebung = xStarten(x, xvfb);
        ASSERT_TRUE(umgebung) << x.p.readAllStandardError().toStdString();
        Prozess wm;
        if (mit) {
            wm.p.setProcessEnvironment(*umgebung);
            wm.p.start(openbox, {});
            ASSERT_TRUE(wm.p.waitForStarted(20000));
        }
        Prozess kind;
        kind.p.setProcessEnvironment(*umgebung);
        kind.p.setProcessChannelMode(QProcess::MergedChannels);
        kind.p.start(QStringLiteral(RIVUR_BLATT_X), {});
        ASSERT_TRUE(kind.p.waitForStarted(20000));
        ASSERT_TRUE(kind.p.waitForFinished(240000));
        const QByteArray ausgabe = kind.p.readAll();
        EXPECT_EQ(kind.p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kind.p.exitCode(), 0) << ausgabe.toStdString();
    }
}

TEST(EchtesX, PopupsOhneSchwarzeEckenUndBaender) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb fehlt";
    const QString picom = QStandardPaths::findExecutable(QStringLiteral("picom"));
    for (const bool mit : {false, true}) {
        SCOPED_TRACE(mit ? "mit Compositor" : "ohne Compositor");
        if (mit && picom.isEmpty()) {
            ADD_FAILURE() << "picom fehlt (scripts/pakete.txt)";
            continue;
        }
        Prozess x;
        // Xvfb picks a free display and writes its number.
        x.p.start(xvfb,
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("900x700x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(x.p.waitForStarted(20000));
        QByteArray nummer;
        while (!nummer.contains('\n') && x.p.waitForReadyRead(30000)) nummer += x.p.readAllStandardOutput();
        nummer = nummer.trimmed();
        ASSERT_FALSE(nummer.isEmpty()) << x.p.readAllStandardError().toStdString();
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(nummer));
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        Prozess c;
        if (mit) {
            c.p.setProcessEnvironment(umgebung);
            c.p.start(picom, {QStringLiteral("--config"), QStringLiteral("/dev/null"), QStringLiteral("--backend"),
                              QStringLiteral("xrender")});
            ASSERT_TRUE(c.p.waitForStarted(20000));
        }
        Prozess kind;
        kind.p.setProcessEnvironment(umgebung);
        kind.p.setProcessChannelMode(QProcess::MergedChannels);
        kind.p.start(QStringLiteral(RIVUR_POPUPS_X), {mit ? QStringLiteral("mit") : QStringLiteral("ohne")});
        ASSERT_TRUE(kind.p.waitForStarted(20000));
        ASSERT_TRUE(kind.p.waitForFinished(240000));
        const QByteArray ausgabe = kind.p.readAll();
        EXPECT_EQ(kind.p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kind.p.exitCode(), 0) << ausgabe.toStdString();
    }
}
