// The first sample listing's drawn floor plans: listed on the listing, addressed as files, and
// judged for their condition over the image addresses.

#include "DemoHilfe.h"

#include "daten/FotoQuelle.h"
#include "demo/DemoBilder.h"

#include <QBuffer>
#include <QImage>

namespace {

QByteArray png(QColor farbe) {
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

}  // namespace

TEST(DemoGrundrisse, ErstesObjektZeigtDieDreiGezeichnetenPlaene) {
    DemoUmgebung u;
    const Objekt o = u.laden(0);
    ASSERT_TRUE(o.bildUebersicht);
    const QStringList plaene{"demo-plan-dg.jpg", "demo-plan-galerie.jpg", "demo-plan-keller.jpg"};
    EXPECT_EQ(o.bildUebersicht->grundrisse, plaene);
    EXPECT_EQ(o.bildUebersicht->unterschriften.value_or(QMap<QString, QString>{}).value("demo-plan-dg.jpg"),
              QStringLiteral("Dachgeschoss"));

    DemoBilder bilder;
    for (const QString& plan : plaene) {
        SCOPED_TRACE(plan.toStdString());
        const auto a = bilder.adressen(plan);
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->original.isLocalFile());
        const QImage bild(a->original.toLocalFile());
        EXPECT_FALSE(bild.isNull());
        // Drawn once: a second ask names the same file.
        EXPECT_EQ(bilder.adressen(plan), a);
    }
    EXPECT_FALSE(bilder.adressen("demo-plan-dach.jpg"));
    EXPECT_FALSE(bilder.adressen("demo-plan-dg.png"));
}

TEST(DemoGrundrisse, ZustandUeberDieBildadresse) {
    DemoBilder bilder;
    const Katalog k = Katalog::standard();
    int geholt = 0;
    QByteArray antwort = png(QColor(240, 230, 200));
    const FotoQuelle::Holen holen = [&](QUrl adresse, Abbruch) -> QCoro::Task<QByteArray> {
        ++geholt;
        EXPECT_EQ(adresse, QUrl("https://bilder.example.org/plan-gelb.png"));
        co_return antwort;
    };

    // A drawn sample plan is a local file: read, not fetched, white paper.
    const auto weiss = warteAuf(FotoQuelle::grundrissZustandLaden("demo-plan-keller.jpg", bilder, holen, k, {}));
    ASSERT_TRUE(weiss);
    EXPECT_FALSE(weiss->aufarbeiten);
    EXPECT_EQ(geholt, 0);

    // A web address is fetched once; the kept judgement answers the second ask.
    const QString gelb = "https://bilder.example.org/plan-gelb.png";
    const auto z = warteAuf(FotoQuelle::grundrissZustandLaden(gelb, bilder, holen, k, {}));
    ASSERT_TRUE(z);
    EXPECT_TRUE(z->aufarbeiten);
    EXPECT_EQ(z->gruende, QStringList{"vergilbt"});
    EXPECT_EQ(warteAuf(FotoQuelle::grundrissZustandLaden(gelb, bilder, holen, k, {})), z);
    EXPECT_EQ(geholt, 1);

    // Bytes that are no image judge nothing; an entry without address is refused.
    antwort = "kein Bild";
    EXPECT_FALSE(warteAuf(FotoQuelle::grundrissZustandLaden(
        "https://bilder.example.org/kaputt.png", bilder,
        [&](QUrl, Abbruch) -> QCoro::Task<QByteArray> { co_return antwort; }, k, {})));
    EXPECT_EQ(fehlerVon([&] { warteAuf(FotoQuelle::grundrissZustandLaden("plan.jpg", bilder, holen, k, {})); }).art(),
              RivurFehler::Art::keinZugriff);
}
