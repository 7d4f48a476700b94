#include "support/Test.h"

#include "TestPfade.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// The crawler in a process of its own: the tour program with --abtasten and `umgebung` added.
// Parts that run side by side write into files (`ausgabe`.out and .err): a pipe nobody reads
// while the test waits for another part fills up and stops its writer.
std::unique_ptr<QProcess> abtasten(const QList<std::pair<QString, QString>>& umgebung, const QString& ausgabe = {}) {
    auto prozess = std::make_unique<QProcess>();
    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, wert] : umgebung) u.insert(name, wert);
    prozess->setProcessEnvironment(u);
    if (!ausgabe.isEmpty()) {
        prozess->setStandardOutputFile(ausgabe + QStringLiteral(".out"));
        prozess->setStandardErrorFile(ausgabe + QStringLiteral(".err"));
    }
    prozess->start(QStringLiteral(RIVUR_RUNDGANG), {QStringLiteral("--abtasten")});
    return prozess;
}

// What the crawler did last (each press is a line), and what it said on error output.
std::string letztes(const QString& aus, const QString& fehler) {
    const QStringList zeilen = aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return (zeilen.mid(std::max<qsizetype>(0, zeilen.size() - 30)).join(QLatin1Char('\n')) + QStringLiteral("\n") +
            fehler.right(4000))
        .toStdString();
}

bool normalBeendet(const QProcess& p) { return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0; }

// The crawler's closing line: "abtasten: 77 Schritte in … s: 365 Knöpfe, 25 Menüs mit 117
// Einträgen, …", as numbers by the word after each.
QHash<QString, int> bilanz(const QString& aus) {
    QHash<QString, int> zahlen;
    const qsizetype anfang = aus.lastIndexOf(QStringLiteral("abtasten: "));
    static const QRegularExpression zahl(QStringLiteral("(\\d+)(?:-mal)? (\\w+)"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    for (const auto& t : zahl.globalMatch(aus.mid(anfang).section(QLatin1Char('\n'), 0, 0)))
        zahlen[t.captured(2)] += t.captured(1).toInt();
    return zahlen;
}

}  // namespace

// Every step of the tour in both appearances (CI's sanitizer run takes one), in parts side by
// side: each part ends normally (no crash, no sanitizer report, every step's state reached, again
// after each press that left it), the parts together crawl every step, and they pressed,
// opened, chose and typed.
TEST(Abtasten, JederSchrittOhneAbsturz) {
    QProcess liste;
    liste.setProcessEnvironment([] {
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        u.insert(QStringLiteral("RIVUR_RUNDGANG_ERSCHEINUNG"), QStringLiteral("hell"));
        return u;
    }());
    liste.start(QStringLiteral(RIVUR_RUNDGANG), {QStringLiteral("--liste")});
    ASSERT_TRUE(liste.waitForFinished(30000));
    // Two pictures per step in one appearance.
    const qsizetype schritte = QString::fromUtf8(liste.readAllStandardOutput()).count(QLatin1Char('\n')) / 2;
    ASSERT_GT(schritte, 100);

    // RIVUR_ABTASTEN_TEILE=n parts per appearance (4), RIVUR_ABTASTEN_ERSCHEINUNGEN=hell,dunkel.
    const int teilZahl = qEnvironmentVariableIntValue("RIVUR_ABTASTEN_TEILE") > 0
                             ? qEnvironmentVariableIntValue("RIVUR_ABTASTEN_TEILE")
                             : 4;
    QStringList erscheinungen = qEnvironmentVariable("RIVUR_ABTASTEN_ERSCHEINUNGEN", QStringLiteral("hell,dunkel"))
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
    erscheinungen.removeIf([](const QString& e) { return e != u"hell" && e != u"dunkel"; });
    ASSERT_FALSE(erscheinungen.isEmpty());
    struct Lauf {
        QString erscheinung;
        QString ausgabe;
        std::unique_ptr<QProcess> prozess;
    };
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    std::vector<Lauf> laeufe;
    for (const QString& e : erscheinungen)
        for (int t = 1; t <= teilZahl; ++t) {
            const QString ausgabe = ordner.filePath(QStringLiteral("%1-%2").arg(e).arg(t));
            laeufe.push_back(
                {e, ausgabe,
                 abtasten({{QStringLiteral("RIVUR_RUNDGANG_ERSCHEINUNG"), e},
                           {QStringLiteral("RIVUR_RUNDGANG_TEIL"), QStringLiteral("%1/%2").arg(t).arg(teilZahl)}},
                          ausgabe)});
        }
    const auto lesen = [](const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QHash<QString, QHash<QString, int>> summe;
    for (Lauf& lauf : laeufe) {
        // The test's own time limit (CMake) ends it first; this only keeps a hung part from
        // hiding what the others found.
        lauf.prozess->waitForFinished(-1);
        const QString aus = lesen(lauf.ausgabe + QStringLiteral(".out"));
        const QString fehler = lesen(lauf.ausgabe + QStringLiteral(".err"));
        EXPECT_TRUE(normalBeendet(*lauf.prozess))
            << lauf.erscheinung.toStdString() << ", Ende " << lauf.prozess->exitCode() << ":\n"
            << letztes(aus, fehler);
        const QHash<QString, int> b = bilanz(aus);
        for (auto it = b.cbegin(); it != b.cend(); ++it) summe[lauf.erscheinung][it.key()] += it.value();
    }
    for (const QString& e : erscheinungen) {
        SCOPED_TRACE(e.toStdString());
        const QHash<QString, int>& z = summe[e];
        EXPECT_EQ(z.value(QStringLiteral("Schritte")), schritte);
        EXPECT_GT(z.value(QStringLiteral("Knöpfe")), schritte);
        for (const char* wort : {"Menüs", "Einträgen", "Auswahllisten", "Pillenwahlen", "Zeilen", "Felder", "Blätter",
                                 "Popups", "Fenster", "Adressen"})
            EXPECT_GT(z.value(QString::fromUtf8(wort)), 0) << wort;
    }
}

// The crawler's own test, on a screen with a planted fault each: it opens a menu and a sheet a
// third time, chooses the entry of a menu a button makes, and types into a field; the fault ends
// the process there. Without a fault it ends normally.
TEST(Abtasten, FindetGepflanzteFehler) {
    for (const char* fehler : {"menue", "blatt", "eintrag", "feld", "keiner"}) {
        SCOPED_TRACE(fehler);
        auto p = abtasten({{QStringLiteral("RIVUR_RUNDGANG_ERSCHEINUNG"), QStringLiteral("hell")},
                           {QStringLiteral("RIVUR_ABTASTEN_PROBE"), QString::fromLatin1(fehler)}});
        ASSERT_TRUE(p->waitForFinished(120000));
        const QString aus = QString::fromUtf8(p->readAllStandardOutput());
        const QString fehlerText = QString::fromUtf8(p->readAllStandardError());
        const bool gepflanzt = qstrcmp(fehler, "keiner") != 0;
        EXPECT_EQ(normalBeendet(*p), !gepflanzt) << letztes(aus, fehlerText);
        EXPECT_EQ(fehlerText.contains(QStringLiteral("gepflanzter Fehler „%1“").arg(QString::fromLatin1(fehler))),
                  gepflanzt);
    }
}
