#include "support/Test.h"
#include "support/TestUhr.h"

#include "backend/BildLader.h"
#include "backend/offline/BildAblage.h"
#include "teile/ObjektBild.h"
#include "daten/BildDaten.h"
#include "kern/Versprechen.h"
#include "modell/BildKachelModell.h"

#include <QImage>
#include <QMap>
#include <QTest>

namespace {
// Image entries with fixed addresses; private entries answer when the test says so.
class TestBilder final : public BildDaten {
public:
    QMap<QString, BildAdressen> oeffentlich;
    QMap<QString, Versprechen<std::optional<BildAdressen>>> privat;
    QStringList gefragt;

    std::optional<BildAdressen> adressen(const QString& eintrag) const override {
        if (auto it = oeffentlich.find(eintrag); it != oeffentlich.end()) return *it;
        return std::nullopt;
    }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch abbruch) override {
        gefragt << eintrag;
        co_return co_await privat[eintrag].warten(abbruch);
    }
};

QUrl datei(const QString& name, QColor farbe) {
    const QString pfad = testOrdner() + QStringLiteral("/objektbild-") + name + QStringLiteral(".png");
    QImage bild(200, 100, QImage::Format_RGB32);
    bild.fill(farbe);
    bild.save(pfad);
    return QUrl::fromLocalFile(pfad);
}
QUrl fehlt(const QString& name) {
    return QUrl::fromLocalFile(testOrdner() + QStringLiteral("/fehlt-") + name + QStringLiteral(".png"));
}

struct Umgebung {
    TestUhr uhr;
    BildAblage ablage{testOrdner() + QStringLiteral("/objektbild-ablage")};
    BildLader lader{{&ablage, [] { return false; }, nullptr}};
    TestBilder bilder;
    BildKachelModell kacheln{bilder, lader};
    const QUrl rot = datei(QStringLiteral("rot"), Qt::red);
    const QUrl blau = datei(QStringLiteral("blau"), Qt::blue);
    Umgebung() {
        bilder.oeffentlich[QStringLiteral("rot")] = {rot, rot};
        bilder.oeffentlich[QStringLiteral("blau")] = {blau, blau};
        bilder.oeffentlich[QStringLiteral("ohneVorschau")] = {rot, fehlt(QStringLiteral("vorschau"))};
        bilder.oeffentlich[QStringLiteral("kaputt")] = {fehlt(QStringLiteral("a")), fehlt(QStringLiteral("b"))};
    }
    std::unique_ptr<ObjektBild> bild(std::optional<QString> eintrag, ObjektBild::Art art = {},
                                     QSize groesse = {56, 56}) {
        auto b = std::make_unique<ObjektBild>(kacheln, std::move(eintrag), art, uhr);
        b->resize(groesse);
        b->show();
        return b;
    }
};

bool geladenMit(const ObjektBild& b, QColor farbe) {
    const auto bild = b.bild();
    return bild && bild->pixelColor(bild->width() / 2, bild->height() / 2) == farbe;
}
}  // namespace

// What shows without an image: the symbol for no entry, a failed full image and a failed
// full image after its preview failed; only the background for a private entry.
TEST(ObjektBild, SymbolOderHintergrund) {
    Umgebung u;
    struct Fall {
        std::optional<QString> eintrag;
        ObjektBild::Art art;
        bool symbol;
    };
    const QList<Fall> faelle{
        {std::nullopt, {}, true},
        {std::nullopt, {.einpassen = true}, true},
        {QStringLiteral("unbekannt"), {}, true},
        {QStringLiteral("kaputt"), {}, true},
        {QStringLiteral("kaputt"), {.gross = true}, true},
        {QStringLiteral("objekt-privat:a/b.jpg"), {}, false},
    };
    for (const Fall& f : faelle) {
        auto b = u.bild(f.eintrag, f.art);
        QTest::qWait(50);
        QTRY_COMPARE_WITH_TIMEOUT(b->zeigtSymbol(), f.symbol, 5000);
        EXPECT_FALSE(b->bild()) << f.eintrag.value_or(QStringLiteral("-")).toStdString();
    }
}

// A missing preview falls back to the full image once; with `gross` no preview is asked for.
TEST(ObjektBild, VorschauFaelltAufOriginalZurueck) {
    Umgebung u;
    auto b = u.bild(QStringLiteral("ohneVorschau"));
    QTRY_VERIFY_WITH_TIMEOUT(geladenMit(*b, Qt::red), 5000);
    EXPECT_TRUE(b->vorschauGescheitert());
    EXPECT_EQ(b->url(), u.rot);
    EXPECT_FALSE(b->zeigtSymbol());

    auto gross = u.bild(QStringLiteral("kaputt"), {.gross = true});
    QTRY_VERIFY_WITH_TIMEOUT(gross->gescheitert(), 5000);
    EXPECT_FALSE(gross->vorschauGescheitert());
    EXPECT_EQ(gross->url(), fehlt(QStringLiteral("a")));
}

// A private entry shows its signed address once it arrives; an answer for an entry the view
// no longer shows is dropped.
TEST(ObjektBild, PrivateEintraegeNurFuerDenAktuellen) {
    Umgebung u;
    const QString a = QStringLiteral("objekt-privat:a.jpg"), b = QStringLiteral("objekt-privat:b.jpg");
    auto bild = u.bild(a);
    QTRY_COMPARE_WITH_TIMEOUT(u.bilder.gefragt, QStringList{a}, 5000);
    bild->setzeEintrag(b);
    QTRY_COMPARE_WITH_TIMEOUT(u.bilder.gefragt, (QStringList{a, b}), 5000);
    u.bilder.privat[a].erfuellen(BildAdressen{u.rot, u.rot});
    QTest::qWait(50);
    EXPECT_FALSE(bild->url());
    EXPECT_FALSE(bild->bild());
    EXPECT_FALSE(bild->zeigtSymbol());
    u.bilder.privat[b].erfuellen(BildAdressen{u.blau, u.blau});
    QTRY_VERIFY_WITH_TIMEOUT(geladenMit(*bild, Qt::blue), 5000);

    // No address to be had: the background stays, without the symbol.
    const QString c = QStringLiteral("objekt-privat:c.jpg");
    bild->setzeEintrag(c);
    QTRY_VERIFY_WITH_TIMEOUT(u.bilder.gefragt.contains(c), 5000);
    u.bilder.privat[c].erfuellen(std::nullopt);
    QTest::qWait(50);
    EXPECT_FALSE(bild->bild());
    EXPECT_FALSE(bild->zeigtSymbol());
}

// A view without a size loads nothing until it gets one; the first image fades in, and one
// that is already in the loader's memory when the view comes back shows at once.
TEST(ObjektBild, GroesseEinblendenUndRueckkehr) {
    Umgebung u;
    auto b = u.bild(QStringLiteral("rot"), {}, QSize(0, 0));
    QTest::qWait(100);
    EXPECT_FALSE(b->bild());
    EXPECT_FALSE(u.lader.ausSpeicher(u.rot, 56, 56));
    b->resize(56, 56);
    QTRY_VERIFY_WITH_TIMEOUT(b->bild().has_value(), 5000);
    EXPECT_TRUE(b->blendetEin());
    EXPECT_LT(b->deckkraft(), 0.5);
    u.uhr.vorstellen(std::chrono::milliseconds(120));
    EXPECT_GT(b->deckkraft(), 0.5);
    u.uhr.vorstellen(std::chrono::milliseconds(200));
    EXPECT_FALSE(b->blendetEin());
    EXPECT_DOUBLE_EQ(b->deckkraft(), 1.0);

    b->hide();
    b->show();
    EXPECT_TRUE(geladenMit(*b, Qt::red));  // from the loader's memory, before any load
    QTest::qWait(100);
    EXPECT_FALSE(b->blendetEin());
}

// With `haelt` the last image bridges the wait for the next address and stays when the entry
// goes; without it the frame shows only its background meanwhile.
TEST(ObjektBild, HaeltDasLetzteBild) {
    Umgebung u;
    for (bool haelt : {true, false}) {
        auto b = u.bild(QStringLiteral("rot"), {.haelt = haelt});
        QTRY_VERIFY_WITH_TIMEOUT(geladenMit(*b, Qt::red), 5000);
        u.uhr.vorstellen(std::chrono::milliseconds(300));
        b->setzeEintrag(QStringLiteral("objekt-privat:wartet.jpg"));
        EXPECT_EQ(geladenMit(*b, Qt::red), haelt);
        if (!haelt) continue;
        b->setzeEintrag(QStringLiteral("blau"));
        QTRY_VERIFY_WITH_TIMEOUT(geladenMit(*b, Qt::blue), 5000);
        EXPECT_FALSE(b->blendetEin());  // a switch does not fade
        b->setzeEintrag(std::nullopt);
        EXPECT_TRUE(geladenMit(*b, Qt::blue));
        EXPECT_FALSE(b->zeigtSymbol());
    }
}

// The trash draws its thumbnails nearly grey.
TEST(ObjektBild, Saettigung) {
    Umgebung u;
    auto b = u.bild(QStringLiteral("rot"));
    QTRY_VERIFY_WITH_TIMEOUT(b->bild().has_value(), 5000);
    u.uhr.vorstellen(std::chrono::milliseconds(300));
    const QColor voll = b->grab().toImage().pixelColor(28, 28);
    b->setzeSaettigung(0.2);
    const QColor blass = b->grab().toImage().pixelColor(28, 28);
    // Each channel moves to a fifth of its distance from the grey of the same luminance.
    EXPECT_EQ(voll, QColor(Qt::red));
    EXPECT_NEAR(blass.red() - blass.green(), 0.2 * 255, 3);
    EXPECT_EQ(blass.green(), blass.blue());
}
