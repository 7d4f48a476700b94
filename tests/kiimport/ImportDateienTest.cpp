#include "support/FeindlicheDateien.h"
#include "support/Test.h"

#include "kern/Dateiname.h"
#include "kiimport/ImportDateien.h"

#include <QUuid>

using Art = FremdeDatei::Gelesen::Art;

// Files read together stay within the whole: one that would pass it is refused unread with the
// limit's sentence, a smaller one after it still fits, and one over its own limit says so.
TEST(ImportDateien, ZusammenBegrenzt) {
    const QString ordner =
        testOrdner() + QStringLiteral("/zusammen-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const qint64 mb = FremdeDatei::mb;
    QStringList pfade;
    for (int i = 0; i < 4; ++i)
        pfade << guteDatei(ordner, QStringLiteral("teil-%1.pdf").arg(i), QByteArray(3 * mb, char('a' + i)));
    const QString klein = guteDatei(ordner, QStringLiteral("klein.pdf"), QByteArray(1024, 'k'));
    const QString gross = guteDatei(ordner, QStringLiteral("gross.pdf"), QByteArray(5 * mb, 'g'));

    ImportDateien::Zusammen zusammen(10 * mb);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(zusammen.lesen(pfade[i], 4 * mb).ok()) << i;
    const FremdeDatei::Gelesen vierte = zusammen.lesen(pfade[3], 4 * mb);
    EXPECT_EQ(vierte.art, Art::zuGross);
    EXPECT_TRUE(vierte.daten.isEmpty());
    EXPECT_EQ(vierte.fehler, QStringLiteral("„teil-3.pdf“ ist zu groß (zusammen mehr als 10 MB)."));
    EXPECT_EQ(vierte.grund, ImportDateien::zusammenZuGrossGrund(10 * mb));
    EXPECT_TRUE(zusammen.lesen(klein, 4 * mb).ok());

    ImportDateien::Zusammen frisch(10 * mb);
    EXPECT_EQ(frisch.lesen(gross, 4 * mb).fehler, QStringLiteral("„gross.pdf“ ist zu groß (mehr als 4 MB)."));
    EXPECT_EQ(ImportDateien::zusammenZuGrossGrund(), QStringLiteral("zu groß (zusammen mehr als 500 MB)"));
}

// A handed-over file whose name is not UTF-8 is read, and travels under its name as a person
// reads it.
TEST(ImportDateien, NameNichtUtf8) {
    const QString ordner = testOrdner() + QStringLiteral("/utf-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(ordner);
    const QByteArray bytes = QFile::encodeName(ordner) + "/Grundri\xdf.pdf";
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "%PDF-1.7", 8), 8);
    ::close(fd);
    const QString pfad = Dateiname::ausBytes(bytes);
    EXPECT_TRUE(ImportDateien::istDatei(pfad));
    const ImportDateien::Gelesen g = ImportDateien::alleLesen({pfad});
    ASSERT_EQ(g.dateien.size(), 1);
    EXPECT_TRUE(g.abgelehnt.isEmpty());
    EXPECT_EQ(g.dateien[0].name, QStringLiteral("Grundri\uFFFD.pdf"));
    EXPECT_EQ(g.dateien[0].daten, QByteArray("%PDF-1.7"));
}
