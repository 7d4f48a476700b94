#include "support/Test.h"

#include "kern/Rahmenbuendel.h"

#include <QDir>
#include <QFile>

#include <thread>

namespace {
void datei(const QString& pfad) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
}  // namespace

// The first candidate holding the kit's resources is used; a place without them is passed
// over; a resource in the root wins over one of the same name further down, a shallower one over a
// deeper one, and among folders of one level the first by name.
TEST(Rahmenbuendel, Finden) {
    const QString basis = testOrdner() + QStringLiteral("/buendel");
    const QString leer = basis + QStringLiteral("/leer"), neben = basis + QStringLiteral("/neben");
    datei(leer + QStringLiteral("/anderes.txt"));
    datei(neben + QStringLiteral("/katalog.json"));
    datei(neben + QStringLiteral("/a/katalog.json"));
    datei(neben + QStringLiteral("/schriften/DMSerifDisplay-Regular.ttf"));
    for (const char* pfad : {"/b/beide.txt", "/a/beide.txt", "/a/tief/flach.txt", "/b/flach.txt", "/z/y/x/w.txt"})
        datei(neben + QLatin1String(pfad));

    EXPECT_FALSE(Rahmenbuendel::finden({leer, basis + QStringLiteral("/fehlt"), QString()}));
    const auto buendel = Rahmenbuendel::finden({QString(), leer, neben});
    ASSERT_TRUE(buendel);
    EXPECT_EQ(buendel->wurzel(), neben);
    EXPECT_EQ(buendel->pfad(QStringLiteral("katalog"), QStringLiteral("json")),
              neben + QStringLiteral("/katalog.json"));
    EXPECT_EQ(buendel->pfad(QStringLiteral("DMSerifDisplay-Regular"), QStringLiteral("ttf")),
              neben + QStringLiteral("/schriften/DMSerifDisplay-Regular.ttf"));
    EXPECT_FALSE(buendel->pfad(QStringLiteral("DMSerifDisplay-Regular"), QStringLiteral("otf")));
    EXPECT_EQ(buendel->pfad(QStringLiteral("beide"), QStringLiteral("txt")), neben + QStringLiteral("/a/beide.txt"));
    EXPECT_EQ(buendel->pfad(QStringLiteral("flach"), QStringLiteral("txt")), neben + QStringLiteral("/b/flach.txt"));
    EXPECT_EQ(buendel->pfad(QStringLiteral("w"), QStringLiteral("txt")), neben + QStringLiteral("/z/y/x/w.txt"));
}

// The compiled-in resources: two threads get the same handle, and the face is found in it.
TEST(Rahmenbuendel, GeteiltEinmal) {
    const Rahmenbuendel* a = nullptr;
    const Rahmenbuendel* b = nullptr;
    std::thread eins([&] { a = &Rahmenbuendel::geteilt(); });
    std::thread zwei([&] { b = &Rahmenbuendel::geteilt(); });
    eins.join();
    zwei.join();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->pfad(QStringLiteral("DMSerifDisplay-Regular"), QStringLiteral("ttf")),
              QStringLiteral(":/schriften/DMSerifDisplay-Regular.ttf"));
}
