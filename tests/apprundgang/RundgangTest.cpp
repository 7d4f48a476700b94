#include "support/Test.h"

#include "TestPfade.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

bool einfarbig(const QImage& bild) {
    const QImage b = bild.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != b.pixel(0, 0)) return false;
    return true;
}

double helligkeit(const QImage& bild) {
    const QImage b = bild.convertToFormat(QImage::Format_RGB32);
    double summe = 0;
    for (int y = 0; y < b.height(); y += 4)
        for (int x = 0; x < b.width(); x += 4) summe += qGray(b.pixel(x, y));
    return summe / ((b.height() / 4 + 1) * (b.width() / 4 + 1));
}

}  // namespace

// The tour as a user runs it: every picture it names is written at the size its name gives,
// none is of one colour, the dark one of each pair is darker than the light one, and the index
// shows them all.
TEST(Rundgang, SchreibtJedesBildUndDenIndex) {
    QProcess liste;
    liste.start(QStringLiteral(RIVUR_RUNDGANG), {QStringLiteral("--liste")});
    ASSERT_TRUE(liste.waitForFinished(30000));
    ASSERT_EQ(liste.exitCode(), 0);
    const QStringList namen =
        QString::fromUtf8(liste.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(namen.size(), 40);
    EXPECT_EQ(QSet<QString>(namen.begin(), namen.end()).size(), namen.size());

    // Both appearances at once, each in parts of its own (a process and a folder each), so that
    // the tour takes a fraction of its time on a machine with cores to spare.
    constexpr int teilZahl = 3;
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QStringList erscheinungen{QStringLiteral("hell"), QStringLiteral("dunkel")};
    struct Lauf {
        QString erscheinung;
        QString ordner;
        std::unique_ptr<QProcess> prozess;
    };
    std::vector<Lauf> laeufe;
    for (const QString& e : erscheinungen)
        for (int t = 1; t <= teilZahl; ++t) {
            Lauf lauf{e, ordner.filePath(QStringLiteral("%1-%2").arg(e).arg(t)), std::make_unique<QProcess>()};
            QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
            umgebung.insert(QStringLiteral("RIVUR_RUNDGANG_ERSCHEINUNG"), e);
            umgebung.insert(QStringLiteral("RIVUR_RUNDGANG_TEIL"), QStringLiteral("%1/%2").arg(t).arg(teilZahl));
            lauf.prozess->setProcessEnvironment(umgebung);
            lauf.prozess->start(QStringLiteral(RIVUR_RUNDGANG), {lauf.ordner});
            laeufe.push_back(std::move(lauf));
        }
    // Where each picture was written, and the index of the part that names it.
    QHash<QString, QString> bildOrdner;
    QHash<QString, QString> html;
    for (Lauf& lauf : laeufe) {
        ASSERT_TRUE(lauf.prozess->waitForFinished(900000));
        EXPECT_EQ(lauf.prozess->exitCode(), 0) << lauf.prozess->readAllStandardError().toStdString();
        QFile index(QDir(lauf.ordner).filePath(QStringLiteral("index.html")));
        ASSERT_TRUE(index.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(index.readAll());
        for (const QString& datei : QDir(lauf.ordner).entryList({QStringLiteral("*.png")}, QDir::Files)) {
            EXPECT_FALSE(bildOrdner.contains(datei)) << datei.toStdString();
            bildOrdner.insert(datei, lauf.ordner);
            html.insert(datei, text);
        }
    }
    EXPECT_EQ(bildOrdner.size(), namen.size());

    static const QRegularExpression form(QStringLiteral("^([a-z0-9-]+)_(\\d+)x(\\d+)_(hell|dunkel)\\.png$"));
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        const auto teile = form.match(name);
        ASSERT_TRUE(teile.hasMatch());
        const QString art = teile.captured(4);
        const QImage bild(QDir(bildOrdner.value(name)).filePath(name));
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.size(), QSize(teile.captured(2).toInt(), teile.captured(3).toInt()));
        EXPECT_FALSE(einfarbig(bild));
        EXPECT_TRUE(html.value(name).contains(QStringLiteral("src=\"") + name + QLatin1Char('"')));
        // The full-size viewer stands on its fixed dark backdrop in both appearances.
        const bool immerDunkel = teile.captured(1).startsWith(QStringLiteral("grossansicht"));
        if (art == QStringLiteral("dunkel") && !immerDunkel) {
            QString hell = name;
            hell.replace(QStringLiteral("_dunkel.png"), QStringLiteral("_hell.png"));
            const QImage gegenstueck(QDir(bildOrdner.value(hell)).filePath(hell));
            ASSERT_FALSE(gegenstueck.isNull());
            EXPECT_LT(helligkeit(bild) + 20, helligkeit(gegenstueck));
        }
    }
}

// A menu the tour opens while its row still moves (the guide sliding open beside the contacts,
// their buttons taking their titles back) is pictured at its button where the row has settled,
// in both sizes: the tour refuses a menu whose panel stands away from its button's corner.
TEST(Rundgang, MenueStehtAnSeinemKnopf) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QProcess rundgang;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("RIVUR_RUNDGANG_NUR"), QStringLiteral("^kontakte-mit-guide-mehr$"));
    rundgang.setProcessEnvironment(umgebung);
    rundgang.start(QStringLiteral(RIVUR_RUNDGANG), {ordner.path()});
    ASSERT_TRUE(rundgang.waitForFinished(300000));
    const QString meldungen = QString::fromUtf8(rundgang.readAllStandardError());
    EXPECT_FALSE(meldungen.contains(QStringLiteral("steht nicht an seinem Knopf"))) << meldungen.toStdString();
    EXPECT_EQ(rundgang.exitCode(), 0) << meldungen.toStdString();
    EXPECT_EQ(QDir(ordner.path()).entryList({QStringLiteral("*.png")}).size(), 4);
}
