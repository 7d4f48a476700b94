#include "support/Test.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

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

    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString ziel = ordner.filePath(QStringLiteral("bilder"));
    QProcess lauf;
    lauf.start(QStringLiteral(RIVUR_RUNDGANG), {ziel});
    ASSERT_TRUE(lauf.waitForFinished(300000));
    EXPECT_EQ(lauf.exitCode(), 0) << lauf.readAllStandardError().toStdString();

    QFile index(QDir(ziel).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(index.readAll());

    static const QRegularExpression form(QStringLiteral("^([a-z0-9-]+)_(\\d+)x(\\d+)_(hell|dunkel)\\.png$"));
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        const auto teile = form.match(name);
        ASSERT_TRUE(teile.hasMatch());
        const QImage bild(QDir(ziel).filePath(name));
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.size(), QSize(teile.captured(2).toInt(), teile.captured(3).toInt()));
        EXPECT_FALSE(einfarbig(bild));
        EXPECT_TRUE(html.contains(QStringLiteral("src=\"") + name + QLatin1Char('"')));
        // The full-size viewer stands on its fixed dark backdrop in both appearances.
        const bool immerDunkel = teile.captured(1).startsWith(QStringLiteral("grossansicht"));
        if (teile.captured(4) == QStringLiteral("dunkel") && !immerDunkel) {
            QString hell = name;
            hell.replace(QStringLiteral("_dunkel.png"), QStringLiteral("_hell.png"));
            const QImage gegenstueck(QDir(ziel).filePath(hell));
            ASSERT_FALSE(gegenstueck.isNull());
            EXPECT_LT(helligkeit(bild) + 20, helligkeit(gegenstueck));
        }
    }
}
