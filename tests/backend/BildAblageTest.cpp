#include "support/Test.h"

#include "backend/offline/BildAblage.h"
#include "support/TestUhr.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace std::chrono_literals;

namespace {

struct Umgebung {
    QString ordner = testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    TestUhr uhr;
    BildAblage ablage{ordner, 300, uhr};
    int dateien() const { return static_cast<int>(QDir(ordner).entryList(QDir::Files).size()); }
};

QUrl bild(int i) { return QUrl(QStringLiteral("https://cdn.example.de/fotos/%1.jpg").arg(i)); }

}  // namespace

TEST(BildAblage, NamenNachHostUndPfad) {
    const QString a = BildAblage::bildDateiName(QUrl(QStringLiteral("https://x.example.de/o/sign/a%20b.jpg?token=1")));
    EXPECT_EQ(a,
              BildAblage::bildDateiName(QUrl(QStringLiteral("http://x.example.de:8080/o/sign/a%20b.jpg?token=2#f"))));
    EXPECT_NE(a, BildAblage::bildDateiName(QUrl(QStringLiteral("https://y.example.de/o/sign/a%20b.jpg?token=1"))));
    EXPECT_EQ(a.size(), 64);
    // SHA-256 of "x.example.de/o/sign/a b.jpg".
    EXPECT_EQ(a, QString::fromLatin1(
                     QCryptographicHash::hash("x.example.de/o/sign/a b.jpg", QCryptographicHash::Sha256).toHex()));
}

TEST(BildAblage, GroesseAlterUndRechte) {
    Umgebung u;
    u.ablage.schreiben(QByteArray(BildAblage::groessteDatei + 1, 'x'), bild(1));
    EXPECT_FALSE(u.ablage.vorhanden(bild(1)));
    u.ablage.schreiben(QByteArray(BildAblage::groessteDatei, 'x'), bild(2));
    EXPECT_TRUE(u.ablage.vorhanden(bild(2)));
    EXPECT_EQ(QFile::permissions(u.ordner + u'/' + BildAblage::bildDateiName(bild(2))) & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_FALSE(QFile::permissions(u.ordner) &
                 (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup));

    u.ablage.schreiben("jpeg", bild(3));
    u.uhr.vorstellen(3599s);
    EXPECT_EQ(u.ablage.lesen(bild(3), 3600), QByteArray("jpeg"));
    u.uhr.vorstellen(1s);
    EXPECT_FALSE(u.ablage.lesen(bild(3), 3600));  // expired, but kept
    EXPECT_EQ(u.ablage.lesen(bild(3)), QByteArray("jpeg"));
    EXPECT_FALSE(u.ablage.lesen(bild(9)));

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
    for (int i = 0; i < 59; ++i) {
        ablage.schreiben(stueck, bild(i));
        uhr.vorstellen(1s);
    }
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 59);  // the 59th write cleans nothing
    // Using image 0 moves it to the end of the eviction order.
    ASSERT_TRUE(ablage.lesen(bild(0)));
    uhr.vorstellen(1s);
    ablage.schreiben(stueck, bild(59));
    const QStringList rest = QDir(ordner).entryList(QDir::Files);
    EXPECT_EQ(rest.size(), 10);
    EXPECT_TRUE(ablage.vorhanden(bild(0)));
    EXPECT_TRUE(ablage.vorhanden(bild(59)));
    EXPECT_FALSE(ablage.vorhanden(bild(1)));
    EXPECT_TRUE(ablage.vorhanden(bild(51)));
    // The counter starts again: the next 59 writes trigger nothing.
    for (int i = 100; i < 159; ++i) ablage.schreiben("x", bild(i));
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 69);
}
