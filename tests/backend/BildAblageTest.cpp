/*
 * Exercises BildAblage, the image cache on disk, with real files in a fresh random directory and a
 * clock that the tests move by hand. Images go in through schreiben and are checked through lesen
 * and vorhanden, or by listing the directory itself. Because file ages and eviction order come
 * from the test clock, results do not depend on how fast the machine is. Clean-up runs beside the
 * writer, so the eviction tests call aufraeumenAbwarten before they count files.
 */
#include "support/Test.h"

#include "backend/offline/BildAblage.h"
#include "backend/offline/OfflineAblage.h"
#include "support/TestUhr.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Members are initialised in the order they are declared, so ordner and uhr must stay above
// ablage, whose constructor uses both.
struct Umgebung {
    QString ordner = testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    TestUhr uhr;
    BildAblage ablage{ordner, 300, uhr};
    int dateien() const { return static_cast<int>(QDir(ordner).entryList(QDir::Files).size()); }
};

QUrl bild(int i) { return QUrl(QStringLiteral("https://cdn.example.de/fotos/%1.jpg").arg(i)); }

}  // namespace

// The name is the SHA-256 of host and decoded path. Scheme, port, query and fragment do not count,
// so an image whose signed address gets a new token is still found under the old file.
TEST(BildAblage, NamenNachHostUndPfad) {
    const QString a = BildAblage::bildDateiName(QUrl(QStringLiteral("https://x.example.de/o/sign/a%20b.jpg?token=1")));
    EXPECT_EQ(a,
              BildAblage::bildDateiName(QUrl(QStringLiteral("http://x.example.de:8080/o/sign/a%20b.jpg?token=2#f"))));
    EXPECT_NE(a, BildAblage::bildDateiName(QUrl(QStringLiteral("https://y.example.de/o/sign/a%20b.jpg?token=1"))));
    // 32 hash bytes give 64 hex digits, so slashes and other characters of the address never reach
    // the file system.
    EXPECT_EQ(a.size(), 64);
    // SHA-256 of "x.example.de/o/sign/a b.jpg".
    EXPECT_EQ(a, QString::fromLatin1(
                     QCryptographicHash::hash("x.example.de/o/sign/a b.jpg", QCryptographicHash::Sha256).toHex()));
}

TEST(BildAblage, GroesseAlterUndRechte) {
    Umgebung u;
    // The size limit is inclusive: groessteDatei + 1 bytes are dropped, exactly groessteDatei
    // bytes are kept.
    u.ablage.schreiben(QByteArray(BildAblage::groessteDatei + 1, 'x'), bild(1));
    EXPECT_FALSE(u.ablage.vorhanden(bild(1)));
    u.ablage.schreiben(QByteArray(BildAblage::groessteDatei, 'x'), bild(2));
    EXPECT_TRUE(u.ablage.vorhanden(bild(2)));
    // QFile::permissions also reports separate owner bits. The mask 0x0777 removes them and leaves
    // user, group and other, so equality here means mode 0600.
    EXPECT_EQ(QFile::permissions(u.ordner + u'/' + BildAblage::bildDateiName(bild(2))) & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_FALSE(QFile::permissions(u.ordner) &
                 (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup));

    // An age of 3599 s is still fresh for a maximum of 3600, and at exactly 3600 s the image has
    // expired. Without a maximum, lesen ignores the age.
    u.ablage.schreiben("jpeg", bild(3));
    u.uhr.vorstellen(3599s);
    EXPECT_EQ(u.ablage.lesen(bild(3), 3600), QByteArray("jpeg"));
    u.uhr.vorstellen(1s);
    EXPECT_FALSE(u.ablage.lesen(bild(3), 3600));  // expired, but kept
    EXPECT_EQ(u.ablage.lesen(bild(3)), QByteArray("jpeg"));
    EXPECT_FALSE(u.ablage.lesen(bild(9)));

    // leeren removes the directory as well, so the next schreiben has to create it again.
    u.ablage.leeren();
    EXPECT_FALSE(QDir(u.ordner).exists());
    u.ablage.schreiben("neu", bild(3));
    EXPECT_EQ(u.ablage.lesen(bild(3)), QByteArray("neu"));
}

TEST(BildAblage, AufraeumenNach60SchreibvorgaengenDasAeltesteZuerst) {
    QString ordner = testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    TestUhr uhr;
    BildAblage ablage(ordner, 1, uhr);         // 1 MiB
    const QByteArray stueck(100 * 1024, 'b');  // 100 KiB: ten fit
    // One second between writes gives each file its own time, without which the eviction order
    // would be undefined.
    for (int i = 0; i < 59; ++i) {
        ablage.schreiben(stueck, bild(i));
        uhr.vorstellen(1s);
    }
    ablage.aufraeumenAbwarten();
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 59);  // the 59th write cleans nothing
    // Using image 0 moves it to the end of the eviction order.
    ASSERT_TRUE(ablage.lesen(bild(0)));
    // This second keeps the use of image 0 and the write of image 59 apart.
    uhr.vorstellen(1s);
    ablage.schreiben(stueck, bild(59));
    ablage.aufraeumenAbwarten();
    const QStringList rest = QDir(ordner).entryList(QDir::Files);
    // Ten files of 100 KiB are 1000 KiB and fit into 1024 KiB, an eleventh would not. The
    // survivors are 0, just read, and 51 to 59, the newest.
    EXPECT_EQ(rest.size(), 10);
    EXPECT_TRUE(ablage.vorhanden(bild(0)));
    EXPECT_TRUE(ablage.vorhanden(bild(59)));
    EXPECT_FALSE(ablage.vorhanden(bild(1)));
    EXPECT_TRUE(ablage.vorhanden(bild(51)));
    // The counter starts again: the next 59 writes trigger nothing.
    for (int i = 100; i < 159; ++i) ablage.schreiben("x", bild(i));
    ablage.aufraeumenAbwarten();
    // Ten survivors plus 59 new files make 69.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 69);
}

// With blocks of 4 KiB, 600 files occupy about 2400 KiB, well over the limit, while a sum of their
// lengths would stay at 6000 bytes and evict nothing.
TEST(BildAblage, GrenzeZaehltBelegteBloecke) {
    QString ordner = testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    TestUhr uhr;
    BildAblage ablage(ordner, 1, uhr);  // 1 MiB
    // 600 files of 10 bytes: 6 KB of content, but each takes at least one block on disk.
    for (int i = 0; i < 600; ++i) {
        ablage.schreiben("0123456789", bild(i));
        uhr.vorstellen(1s);
    }
    ablage.aufraeumenAbwarten();
    qint64 belegt = 0;
    const QStringList rest = QDir(ordner).entryList(QDir::Files);
    for (const QString& name : rest) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(ordner + u'/' + name).constData(), &st), 0);
        // st_blocks counts units of 512 bytes whatever the block size of the file system.
        belegt += static_cast<qint64>(st.st_blocks) * 512;
    }
    EXPECT_LT(rest.size(), 600);
    EXPECT_LE(belegt, ablage.grenze());
    EXPECT_TRUE(ablage.vorhanden(bild(599)));  // the newest stay
    EXPECT_FALSE(ablage.vorhanden(bild(0)));
}

TEST(BildAblage, ZukunftIstVeraltetLinksUndGeneration) {
    Umgebung u;
    u.ablage.schreiben("jpeg", bild(1));
    const QString datei = u.ordner + u'/' + BildAblage::bildDateiName(bild(1));
    // A download dated in the future is stale, never fresh forever; offline it still serves.
    ASSERT_TRUE(AblageDatei::zeitSetzen(datei, u.uhr.jetzt().addDays(1), std::nullopt));
    EXPECT_FALSE(u.ablage.lesen(bild(1), 3600));
    EXPECT_EQ(u.ablage.lesen(bild(1)), QByteArray("jpeg"));

    // A planted link is neither read nor counted as a stored image.
    const QString fremd = testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QFile f(fremd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("geheim");
    f.close();
    ASSERT_TRUE(QFile::link(fremd, u.ordner + u'/' + BildAblage::bildDateiName(bild(2))));
    EXPECT_FALSE(u.ablage.lesen(bild(2)));
    EXPECT_FALSE(u.ablage.vorhanden(bild(2)));
    // Writing replaces the link; its target keeps its bytes.
    u.ablage.schreiben("eigen", bild(2));
    EXPECT_EQ(u.ablage.lesen(bild(2)), QByteArray("eigen"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "geheim");

    // A download that began before a sign-out emptied the cache stores nothing.
    const qint64 vorher = u.ablage.generation();
    u.ablage.leeren();
    EXPECT_GT(u.ablage.generation(), vorher);
    u.ablage.schreiben("alt", bild(3), vorher);
    // The outdated write must not even bring back the directory that leeren removed.
    EXPECT_FALSE(QFileInfo::exists(u.ordner));
    u.ablage.schreiben("neu", bild(3), u.ablage.generation());
    EXPECT_EQ(u.ablage.lesen(bild(3)), QByteArray("neu"));
}

// Times a clean-up of 20,000 files run directly, then the write that triggers the same work. The
// write must take less than half as long, which it can't if it waits for the clean-up.
TEST(BildAblage, AufraeumenLaeuftNebenDemSchreiben) {
    QString ordner = testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    TestUhr uhr;
    BildAblage ablage(ordner, 1, uhr);
    const auto dauer = [](auto f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::steady_clock::now() - start;
    };
    const auto fuellen = [&] {
        for (int i = 0; i < 20000; ++i) {
            // Written past schreiben, so the write counter does not move. The names are padded to
            // 64 digits, the length of real cache names: 7 becomes 63 zeros and a 7.
            QFile d(ordner + QStringLiteral("/%1").arg(i, 64, 10, QLatin1Char('0')));
            d.open(QIODevice::WriteOnly);
            d.write("x");
        }
    };
    ablage.schreiben("x", bild(0));
    fuellen();
    const auto selbst = dauer([&] { ablage.aufraeumen(); });  // 20,000 files, most evicted
    fuellen();
    // One write came before the loop and 58 happen in it, which makes 59. The direct call to
    // aufraeumen must therefore leave the counter alone, or the timed write would trigger nothing.
    for (int i = 1; i < BildAblage::aufraeumenNach - 1; ++i) ablage.schreiben("x", bild(i));
    const auto schreiben = dauer([&] { ablage.schreiben("x", bild(999)); });  // the 60th write
    ablage.aufraeumenAbwarten();
    EXPECT_LT(schreiben * 2, selbst);
    EXPECT_LT(QDir(ordner).entryList(QDir::Files).size(), 1000);
}
