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

    // Both appearances at once, each in a process and a folder of its own.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QStringList erscheinungen{QStringLiteral("hell"), QStringLiteral("dunkel")};
    std::vector<std::unique_ptr<QProcess>> laeufe;
    for (const QString& e : erscheinungen) {
        auto lauf = std::make_unique<QProcess>();
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("RIVUR_RUNDGANG_ERSCHEINUNG"), e);
        lauf->setProcessEnvironment(umgebung);
        lauf->start(QStringLiteral(RIVUR_RUNDGANG), {ordner.filePath(e)});
        laeufe.push_back(std::move(lauf));
    }
    QHash<QString, QString> html;
    for (size_t i = 0; i < laeufe.size(); ++i) {
        ASSERT_TRUE(laeufe[i]->waitForFinished(900000));
        EXPECT_EQ(laeufe[i]->exitCode(), 0) << laeufe[i]->readAllStandardError().toStdString();
        QFile index(QDir(ordner.filePath(erscheinungen[i])).filePath(QStringLiteral("index.html")));
        ASSERT_TRUE(index.open(QIODevice::ReadOnly));
        html.insert(erscheinungen[i], QString::fromUtf8(index.readAll()));
    }

    static const QRegularExpression form(QStringLiteral("^([a-z0-9-]+)_(\\d+)x(\\d+)_(hell|dunkel)\\.png$"));
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        const auto teile = form.match(name);
        ASSERT_TRUE(teile.hasMatch());
        const QString art = teile.captured(4);
        const QImage bild(QDir(ordner.filePath(art)).filePath(name));
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.size(), QSize(teile.captured(2).toInt(), teile.captured(3).toInt()));
        EXPECT_FALSE(einfarbig(bild));
        EXPECT_TRUE(html.value(art).contains(QStringLiteral("src=\"") + name + QLatin1Char('"')));
        // The full-size viewer stands on its fixed dark backdrop in both appearances.
        const bool immerDunkel = teile.captured(1).startsWith(QStringLiteral("grossansicht"));
        if (art == QStringLiteral("dunkel") && !immerDunkel) {
            QString hell = name;
            hell.replace(QStringLiteral("_dunkel.png"), QStringLiteral("_hell.png"));
            const QImage gegenstueck(QDir(ordner.filePath(QStringLiteral("hell"))).filePath(hell));
            ASSERT_FALSE(gegenstueck.isNull());
            EXPECT_LT(helligkeit(bild) + 20, helligkeit(gegenstueck));
        }
    }
}
