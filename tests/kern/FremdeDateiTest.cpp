#include "support/FeindlicheDateien.h"
#include "support/Test.h"
#include "support/Warten.h"

#include "kern/Dateiname.h"
#include "kern/FremdeDatei.h"

#include <QDir>
#include <QFileInfo>

#include <QElapsedTimer>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <thread>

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

// A name that is not valid UTF-8 opens with its bytes and is shown with the replacement
// character; the same name missing says so with that character.
TEST(FremdeDatei, NameNichtUtf8) {
    const QString ordner = neuerOrdner();
    QDir().mkpath(ordner);
    const QByteArray bytes = QFile::encodeName(ordner) + "/Grundri\xdf.pdf";
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "%PDF", 4), 4);
    ::close(fd);
    const QString pfad = Dateiname::ausBytes(bytes);
    for (const auto verweis : {FremdeDatei::Verweis::folgen, FremdeDatei::Verweis::nichtFolgen}) {
        const FremdeDatei::Gelesen g = FremdeDatei::lesen(pfad, FremdeDatei::mb, verweis);
        ASSERT_TRUE(g.ok()) << g.fehler.toStdString();
        EXPECT_EQ(g.daten, QByteArray("%PDF"));
    }
    // Control: the lossy form of the same name is another file.
    EXPECT_EQ(FremdeDatei::lesen(QString::fromLocal8Bit(bytes), FremdeDatei::mb).art, Art::fehlt);
    ::unlink(bytes.constData());
    const FremdeDatei::Gelesen weg = FremdeDatei::lesen(pfad, FremdeDatei::mb);
    EXPECT_EQ(weg.art, Art::fehlt);
    EXPECT_EQ(weg.fehler, QStringLiteral("„Grundri\uFFFD.pdf“ ist nicht vorhanden."));
}

// At a path of our own no link is followed anywhere on the way, with openat2 and with the walk
// folder by folder; a link the user chose is.
TEST(FremdeDatei, VerweisAufDemWeg) {
    const QString ordner = neuerOrdner();
    const QString datei = guteDatei(ordner + QStringLiteral("/echt"), QStringLiteral("Rivur.ics"), "BEGIN:VCALENDAR");
    ASSERT_EQ(::symlink("echt", QFile::encodeName(ordner + QStringLiteral("/Kalender")).constData()), 0);
    const QString ueberVerweis = ordner + QStringLiteral("/Kalender/Rivur.ics");
    EXPECT_EQ(FremdeDatei::lesen(ueberVerweis, FremdeDatei::mb, FremdeDatei::Verweis::nichtFolgen).art,
              Art::keineDatei);
    EXPECT_EQ(FremdeDatei::lesenSchrittweise(ueberVerweis, FremdeDatei::mb).art, Art::keineDatei);
    EXPECT_TRUE(FremdeDatei::lesen(ueberVerweis, FremdeDatei::mb, FremdeDatei::Verweis::folgen).ok());
    // Controls: the same file on a path without a link, "." and ".." on the way, a missing file.
    for (const QString& pfad : {datei, ordner + QStringLiteral("/./echt/../echt/Rivur.ics")}) {
        SCOPED_TRACE(pfad.toStdString());
        EXPECT_EQ(FremdeDatei::lesen(pfad, FremdeDatei::mb, FremdeDatei::Verweis::nichtFolgen).daten,
                  QByteArray("BEGIN:VCALENDAR"));
        EXPECT_EQ(FremdeDatei::lesenSchrittweise(pfad, FremdeDatei::mb).daten, QByteArray("BEGIN:VCALENDAR"));
    }
    EXPECT_EQ(FremdeDatei::lesenSchrittweise(ordner + QStringLiteral("/echt/fehlt.ics"), FremdeDatei::mb).art,
              Art::fehlt);
    EXPECT_EQ(FremdeDatei::lesenSchrittweise(ordner + QStringLiteral("/fehlt/Rivur.ics"), FremdeDatei::mb).art,
              Art::fehlt);
}

// A file cut while it is read is never taken for the whole: what comes back is refused with its
// sentence, or (when the cut came after the end) all of it.
TEST(FremdeDatei, BeimLesenGekuerzt) {
    const QString ordner = neuerOrdner();
    const QString pfad = guteDatei(ordner, QStringLiteral("gross.bin"), QByteArray());
    const QByteArray bytes = QFile::encodeName(pfad);
    constexpr qint64 groesse = 256 * FremdeDatei::mb;
    int mitten = 0;
    for (int lauf = 0; lauf < 3; ++lauf) {
        ASSERT_EQ(::truncate(bytes.constData(), groesse), 0);
        std::atomic<bool> fertig = false;
        FremdeDatei::Gelesen g;
        std::thread leser([&] {
            g = FremdeDatei::lesen(pfad, 2 * groesse);
            fertig = true;
        });
        // Cut as soon as the reader holds the file open.
        const QString dateiFd = QStringLiteral("/proc/self/fd");
        bis(
            [&] {
                for (const QFileInfo& i : QDir(dateiFd).entryInfoList(QDir::System | QDir::Files))
                    if (i.symLinkTarget() == pfad) return true;
                return fertig.load();
            },
            testFrist);
        ASSERT_EQ(::truncate(bytes.constData(), 2 * FremdeDatei::mb), 0);
        if (!fertig) ++mitten;
        leser.join();
        if (g.ok()) {
            EXPECT_EQ(qint64(g.daten.size()), groesse);
        } else {
            EXPECT_EQ(g.art, Art::geaendert);
            EXPECT_EQ(g.fehler, QStringLiteral("„gross.bin“ hat sich beim Lesen geändert."));
        }
    }
    RecordProperty("mitten", mitten);
    // Control: the file as it now stands is read whole.
    EXPECT_EQ(FremdeDatei::lesen(pfad, groesse).daten.size(), 2 * FremdeDatei::mb);
}

// Files of the kernel report a size that is not their content (sysfs: 4096 for a few bytes;
// procfs: 0): they are read to their end and are not called changed; the limit still holds.
TEST(FremdeDatei, DateienDesKernsBisZumEnde) {
    struct Fall {
        const char* pfad;
        QByteArray anfang;  // what the content starts with; empty: anything
    };
    const Fall faelle[] = {
        {"/sys/devices/system/cpu/online", "0"},
        {"/proc/self/status", "Name:"},
        {"/proc/self/cmdline", {}},
    };
    int gelesen = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pfad);
        const QString pfad = QString::fromLatin1(f.pfad);
        QFile d(pfad);
        if (!d.open(QIODevice::ReadOnly)) continue;  // not mounted here
        const QByteArray inhalt = d.readAll();
        ASSERT_NE(QFileInfo(pfad).size(), inhalt.size());  // the fault's shape: the size says otherwise
        const FremdeDatei::Gelesen g = FremdeDatei::lesen(pfad, FremdeDatei::mb);
        ASSERT_TRUE(g.ok()) << g.fehler.toStdString();
        EXPECT_FALSE(g.daten.isEmpty());
        EXPECT_TRUE(g.daten.startsWith(f.anfang));
        ++gelesen;
        // Within the limit only: a limit below the content is too small.
        if (inhalt.size() > 1) {
            EXPECT_EQ(FremdeDatei::lesen(pfad, 1).art, Art::zuGross);
        }
    }
    EXPECT_GE(gelesen, 1);
    // Control: the same content in a regular file reads as it stands (one cut while read is
    // refused: BeimLesenGekuerzt).
    const QString ordner = neuerOrdner();
    const QString datei = guteDatei(ordner, QStringLiteral("kurz.txt"), QByteArray("0-14\n"));
    EXPECT_EQ(FremdeDatei::lesen(datei, FremdeDatei::mb).daten, QByteArray("0-14\n"));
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
