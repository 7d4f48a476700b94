#include "support/FeindlicheDateien.h"
#include "support/Test.h"
#include "support/Warten.h"

#include "kern/FremdeDatei.h"

#include <QElapsedTimer>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

using Art = FremdeDatei::Gelesen::Art;

namespace {

QString neuerOrdner() {
    return testOrdner() + QStringLiteral("/fremd-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace

// Every hostile file is refused at once with its sentence, whether links are followed or not;
// the sound file beside them, and one with a line break in its name, are read whole.
TEST(FremdeDatei, FeindlicheDateienUndIhreKontrolle) {
    const QString ordner = neuerOrdner();
    const auto faelle = feindlicheDateien(ordner);
    const QList<std::pair<const char*, Art>> erwartet{{"Rohr", Art::keineDatei},
                                                      {"/dev/zero", Art::keineDatei},
                                                      {"10 GB", Art::zuGross},
                                                      {"Ordner", Art::keineDatei}};
    const qint64 grenze = 20 * FremdeDatei::mb;
    for (const auto verweis : {FremdeDatei::Verweis::folgen, FremdeDatei::Verweis::nichtFolgen}) {
        for (qsizetype i = 0; i < faelle.size(); ++i) {
            SCOPED_TRACE(faelle[i].fall);
            QElapsedTimer zeit;
            zeit.start();
            const FremdeDatei::Gelesen g = FremdeDatei::lesen(faelle[i].pfad, grenze, verweis);
            EXPECT_LT(zeit.elapsed(), 5000);
            EXPECT_FALSE(g.ok());
            EXPECT_TRUE(g.daten.isEmpty());
            EXPECT_EQ(g.art, erwartet[i].second);
        }
    }
    EXPECT_EQ(FremdeDatei::lesen(faelle[2].pfad, grenze).fehler,
              QStringLiteral("„riesig.jpg“ ist zu groß (mehr als 20 MB)."));
    EXPECT_EQ(FremdeDatei::lesen(faelle[0].pfad, grenze).fehler, QStringLiteral("„rohr.jpg“ ist keine Datei."));
    EXPECT_EQ(FremdeDatei::lesen(ordner + QStringLiteral("/fehlt.jpg"), grenze).art, Art::fehlt);

    for (const QString& name : {QStringLiteral("gut.jpg"), QStringLiteral("Expose\nneu.pdf")}) {
        const QString gut = guteDatei(ordner, name, "JFIF-Daten");
        const FremdeDatei::Gelesen g = FremdeDatei::lesen(gut, grenze);
        ASSERT_TRUE(g.ok()) << g.fehler.toStdString();
        EXPECT_EQ(g.daten, QByteArray("JFIF-Daten"));
    }
    // The limit itself: exactly that many bytes pass, one more does not.
    const QString genau = guteDatei(ordner, QStringLiteral("genau.bin"), QByteArray(1000, 'x'));
    EXPECT_TRUE(FremdeDatei::lesen(genau, 1000).ok());
    EXPECT_EQ(FremdeDatei::lesen(genau, 999).art, Art::zuGross);
}

// At a path of our own a link is refused, even to a sound file; where the user chose the path
// it leads to the file. Inside an open folder a link is never followed.
TEST(FremdeDatei, VerweisAnEigenemPfad) {
    const QString ordner = neuerOrdner();
    const QString ziel = guteDatei(ordner, QStringLiteral("anderer Kalender.ics"), "BEGIN:VCALENDAR");
    const QString verweis = ordner + QStringLiteral("/Rivur Zovadadove.ics");
    ASSERT_EQ(::symlink(QFile::encodeName(ziel).constData(), QFile::encodeName(verweis).constData()), 0);
    EXPECT_EQ(FremdeDatei::lesen(verweis, FremdeDatei::mb, FremdeDatei::Verweis::nichtFolgen).art, Art::keineDatei);
    EXPECT_TRUE(FremdeDatei::lesen(verweis, FremdeDatei::mb, FremdeDatei::Verweis::folgen).ok());

    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(FremdeDatei::lesenIn(fd, QStringLiteral("Rivur Zovadadove.ics"), FremdeDatei::mb).art, Art::keineDatei);
    EXPECT_EQ(FremdeDatei::lesenIn(fd, QStringLiteral("anderer Kalender.ics"), FremdeDatei::mb).daten,
              QByteArray("BEGIN:VCALENDAR"));
    EXPECT_EQ(FremdeDatei::lesenIn(fd, QStringLiteral("../x"), FremdeDatei::mb).art, Art::keineDatei);
    ::close(fd);
}

// Off the main thread: a pipe found there never holds up the event loop.
TEST(FremdeDatei, AbseitsGelesen) {
    const auto faelle = feindlicheDateien(neuerOrdner());
    QFuture<FremdeDatei::Gelesen> f = FremdeDatei::abseits(faelle[0].pfad, FremdeDatei::mb);
    ASSERT_TRUE(bis([&] { return f.isFinished(); }));
    EXPECT_EQ(f.result().art, Art::keineDatei);
}

// Opened for a streaming reader: the same checks and answers as a whole read, a descriptor and
// the size at the open otherwise, closed when the opened file goes.
TEST(FremdeDatei, OffenPrueftWieLesen) {
    const QString ordner = neuerOrdner();
    const qint64 grenze = 20 * FremdeDatei::mb;
    for (const auto& fall : feindlicheDateien(ordner)) {
        SCOPED_TRACE(fall.fall);
        const FremdeDatei::Geoeffnet g = FremdeDatei::offen(fall.pfad, grenze, FremdeDatei::Verweis::nichtFolgen);
        EXPECT_FALSE(g.ok());
        const FremdeDatei::Gelesen l = FremdeDatei::lesen(fall.pfad, grenze, FremdeDatei::Verweis::nichtFolgen);
        EXPECT_EQ(g.fehler.art, l.art);
        EXPECT_EQ(g.fehler.fehler, l.fehler);
    }
    const QString gut = guteDatei(ordner, QStringLiteral("teil.jpg"), QByteArray(1000, 'x'));
    const QString verweis = ordner + QStringLiteral("/verweis.jpg");
    ASSERT_EQ(::symlink(QFile::encodeName(gut).constData(), QFile::encodeName(verweis).constData()), 0);
    EXPECT_EQ(FremdeDatei::offen(verweis, grenze, FremdeDatei::Verweis::nichtFolgen).fehler.art, Art::keineDatei);
    EXPECT_EQ(FremdeDatei::offen(gut, 999).fehler.art, Art::zuGross);

    int fd = -1;
    {
        FremdeDatei::Geoeffnet g = FremdeDatei::offen(gut, 1000);
        ASSERT_TRUE(g.ok());
        EXPECT_EQ(g.datei.groesse(), 1000);
        FremdeDatei::Offen uebernommen = std::move(g.datei);
        EXPECT_FALSE(g.datei.ok());
        fd = uebernommen.fd();
        char puffer[2000];
        EXPECT_EQ(::read(fd, puffer, sizeof puffer), 1000);
        EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    }
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "closed with the opened file";
}
