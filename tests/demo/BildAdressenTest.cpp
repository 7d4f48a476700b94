// The demo's image addresses of stored files: a private folder per user, files written without
// following links, plain names, and a file rewritten when its bytes change.

#include "DemoHilfe.h"

#include "demo/DemoBilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives a test its own random base folder with a DemoBilder on it, so files of different tests do
// not meet. The member order matters: basis is initialised before privat and bilder, which are
// built from it.
struct BildOrdner {
    QString basis = testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString privat = basis + QStringLiteral("/rivur-%1/demo-bilder").arg(static_cast<qulonglong>(::getuid()));
    DemoBilder bilder{basis};
    // Creates only the base. The two levels below are left to DemoBilder, so that the modes it
    // gives them can be checked.
    BildOrdner() { QDir().mkpath(basis); }

    // The store of files is shared by the whole process and outlasts this fixture, hence the
    // random names from eindeutig.
    static void ablegen(const QString& pfad, const QByteArray& bytes) {
        DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& a) { a.insert(pfad, bytes); });
    }
    // A file that cannot be opened reads as empty, so a test has to expect non-empty contents to
    // notice it.
    static QByteArray inhalt(const QString& datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // lstat looks at the name itself and does not follow a link. A failed call gives 0, which
    // matches none of the expected modes.
    static unsigned modus(const QString& pfad) {
        struct stat st {};
        return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }
};

QString eindeutig(const char* name) {
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QString::fromLatin1(name);
}

}  // namespace

TEST(DemoBildAdressen, DateiImPrivatenOrdnerUndNeuBeiAnderenBytes) {
    BildOrdner o;
    const QString pfad = QStringLiteral("fotos/") + eindeutig("/a.jpg");
    o.ablegen(pfad, "erste Bytes");
    const auto a = o.bilder.adressen(pfad);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->original, a->vorschau);
    const QString datei = a->original.toLocalFile();
    // The stored path becomes one file name: fotos/ID/a.jpg is written as fotos_ID_a.jpg.
    EXPECT_EQ(datei, o.privat + u'/' + QString(pfad).replace(u'/', u'_'));
    EXPECT_EQ(o.inhalt(datei), "erste Bytes");
    EXPECT_EQ(o.modus(o.privat), 0700u);
    EXPECT_EQ(o.modus(QFileInfo(o.privat).path()), 0700u);
    EXPECT_EQ(o.modus(datei), 0600u);

    // A later image under the same path is shown, at the same address.
    o.ablegen(pfad, "zweite, laengere Bytes");
    // Storing new bytes does not touch the file; asking for the address again is what rewrites it.
    EXPECT_EQ(o.bilder.adressen(pfad), a);
    EXPECT_EQ(o.inhalt(datei), "zweite, laengere Bytes");
    // A check by size alone would see 22 bytes both times and keep the old content.
    o.ablegen(pfad, "ZWEITE, LAENGERE BYTES");  // the same length, other bytes
    o.bilder.adressen(pfad);
    EXPECT_EQ(o.inhalt(datei), "ZWEITE, LAENGERE BYTES");

    EXPECT_FALSE(o.bilder.adressen(eindeutig(".jpg")));  // unknown anywhere
}

TEST(DemoBildAdressen, GepflanzterLinkWirdNichtVerfolgt) {
    BildOrdner o;
    const QString pfad = eindeutig(".jpg");
    o.ablegen(pfad, "unsere Bytes");
    // Creates the private folder first, so that the link can be planted in it under the exact name
    // the image will get.
    ASSERT_TRUE(o.bilder.ordner());
    const QString fremd = o.basis + QStringLiteral("/fremd.jpg");
    {
        QFile f(fremd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("fremde Bytes");
    }
    const QString ziel = o.privat + u'/' + pfad;
    ASSERT_TRUE(QFile::link(fremd, ziel));

    const auto a = o.bilder.adressen(pfad);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->original.toLocalFile(), ziel);
    EXPECT_FALSE(QFileInfo(ziel).isSymLink());
    EXPECT_EQ(o.inhalt(ziel), "unsere Bytes");
    EXPECT_EQ(o.inhalt(fremd), "fremde Bytes");  // the link's target is untouched
}

TEST(DemoBildAdressen, OrdnerNurWennErUnsGehoertUndPrivatIst) {
    {
        // A folder made too wide is narrowed.
        BildOrdner o;
        ASSERT_TRUE(QDir().mkpath(o.privat));
        ASSERT_EQ(::chmod(QFile::encodeName(o.privat).constData(), 0755), 0);
        const QString pfad = eindeutig(".jpg");
        o.ablegen(pfad, "x");
        ASSERT_TRUE(o.bilder.adressen(pfad));
        EXPECT_EQ(o.modus(o.privat), 0700u);
    }
    {
        // The folder's name is a link to elsewhere: nothing is written there, nothing served.
        BildOrdner o;
        const QString anderswo = o.basis + QStringLiteral("/anderswo");
        ASSERT_TRUE(QDir().mkpath(anderswo));
        // Only the parent is created; the last name must stay free for the link.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(o.privat).path()));
        ASSERT_TRUE(QFile::link(anderswo, o.privat));
        const QString pfad = eindeutig(".jpg");
        o.ablegen(pfad, "x");
        EXPECT_FALSE(o.bilder.adressen(pfad));
        // A refused address alone would not show that nothing was written through the link.
        EXPECT_TRUE(QDir(anderswo).isEmpty());
    }
}

TEST(DemoBildAdressen, NamenSindEinSchlichterTeil) {
    struct Fall {
        QString pfad;
        std::optional<QString> name;
    };
    // Forward and backward slashes become underscores. Dots stay, so a result of just one or two
    // dots, like an empty one, gives no name.
    const QList<Fall> faelle{
        {QStringLiteral("a/b/c.jpg"), QStringLiteral("a_b_c.jpg")},
        {QStringLiteral("../x.jpg"), QStringLiteral(".._x.jpg")},
        {QStringLiteral("a\\..\\b.jpg"), QStringLiteral("a_.._b.jpg")},
        {QStringLiteral("/"), QStringLiteral("_")},
        {QStringLiteral(".."), std::nullopt},
        {QStringLiteral("."), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(DemoBilder::dateiName(f.pfad), f.name) << f.pfad.toStdString();

    // A stored path ".." becomes no folder name and no file above the private folder.
    BildOrdner o;
    o.ablegen(QStringLiteral(".."), "oben");
    o.ablegen(QStringLiteral("."), "hier");
    EXPECT_FALSE(o.bilder.adressen(QStringLiteral("..")));
    EXPECT_FALSE(o.bilder.adressen(QStringLiteral(".")));
    const QString hinauf = QStringLiteral("../") + eindeutig(".jpg");
    o.ablegen(hinauf, "hinauf");
    const auto a = o.bilder.adressen(hinauf);
    ASSERT_TRUE(a);
    EXPECT_EQ(QFileInfo(a->original.toLocalFile()).path(), o.privat);
    // These two names are fixed, not random, so they are taken out of the shared store again for
    // later tests.
    DemoBestand::dateiAblage().mit([](QHash<QString, QByteArray>& d) {
        d.remove(QStringLiteral(".."));
        d.remove(QStringLiteral("."));
    });
}
