#include "DesignTest.h"

#include "design/KnopfSymbol.h"
#include "design/Symbole.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <thread>
#include <vector>

namespace {

// The icon as it was built before: every offered size drawn at once into Qt's own engine.
QIcon alleGemalt(const QString& name, const QColor& farbe) {
    QIcon icon;
    for (int s : {16, 20, 24, 32, 48}) icon.addPixmap(QPixmap::fromImage(Symbole::bild(name, QSize(s, s), farbe)));
    return icon;
}

}  // namespace

class SymbolIconTest : public DesignTest {};

// The icon that draws its sizes when first asked gives each size, mode and pixel ratio the pixels
// of the icon that holds them all: the pick of the size, the scaling and the generated modes.
TEST_F(SymbolIconTest, GibtDieBilderDesVollenIcons) {
    const QColor farbe(0xB0, 0x8D, 0x57);
    const QIcon faul = Symbole::icon(QStringLiteral("sparkles"), farbe);
    const QIcon voll = alleGemalt(QStringLiteral("sparkles"), farbe);
    const QSize groessen[] = {{8, 8},   {16, 16}, {17, 17}, {20, 20}, {22, 22}, {24, 24},
                              {30, 30}, {32, 32}, {40, 40}, {48, 48}, {64, 64}, {24, 16}};
    for (const QSize& g : groessen)
        for (qreal dpr : {1.0, 2.0})
            for (QIcon::Mode modus : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                SCOPED_TRACE(QStringLiteral("%1x%2 @%3 Modus %4")
                                 .arg(g.width())
                                 .arg(g.height())
                                 .arg(dpr)
                                 .arg(modus)
                                 .toStdString());
                const QPixmap a = faul.pixmap(g, dpr, modus);
                const QPixmap b = voll.pixmap(g, dpr, modus);
                EXPECT_EQ(a.size(), b.size());
                EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio());
                EXPECT_EQ(faul.actualSize(g, modus), voll.actualSize(g, modus));
                EXPECT_TRUE(a.toImage() == b.toImage());
            }
    EXPECT_EQ(faul.availableSizes(), voll.availableSizes());
    EXPECT_FALSE(faul.isNull());

    // Painted into a rectangle, as a button does.
    for (const QRect& r : {QRect(2, 2, 20, 20), QRect(0, 0, 36, 30)}) {
        QImage x(40, 40, QImage::Format_ARGB32_Premultiplied), y = x;
        x.fill(Qt::transparent);
        y.fill(Qt::transparent);
        {
            QPainter p(&x);
            faul.paint(&p, r, Qt::AlignCenter, QIcon::Disabled);
        }
        {
            QPainter p(&y);
            voll.paint(&p, r, Qt::AlignCenter, QIcon::Disabled);
        }
        EXPECT_TRUE(x == y);
    }
}

namespace {
QImage gemalt(const QString& name, const QSize& groesse, const QColor& farbe, qreal dpr) {
    QImage bild(QSize(40, 40) * dpr, QImage::Format_ARGB32_Premultiplied);
    bild.setDevicePixelRatio(dpr);
    bild.fill(Qt::white);
    QPainter p(&bild);
    Symbole::malen(p, QRectF(QPointF(3, 5), QSizeF(groesse)), name, farbe);
    return bild;
}
}  // namespace

// While noting, each picture asked for by painting or an icon is noted once, in the order asked,
// with its size, colour and pixel ratio; noting switched on again starts a new list.
TEST_F(SymbolIconTest, MerktSichJedesBildEinmal) {
    const QColor gold(0xB0, 0x8D, 0x57), halb(10, 20, 30, 128);
    Symbole::merken(true);
    gemalt(QStringLiteral("house"), {16, 16}, gold, 1.0);
    gemalt(QStringLiteral("bell"), {20, 20}, halb, 2.0);
    gemalt(QStringLiteral("house"), {16, 16}, gold, 1.0);
    Symbole::icon(QStringLiteral("tray"), gold).pixmap(QSize(24, 24));
    Symbole::merken(false);
    gemalt(QStringLiteral("calendar"), {16, 16}, gold, 1.0);
    const QList<Symbole::Wunsch> erwartet{
        {QStringLiteral("house"), {16, 16}, gold.rgba64(), 1.0},
        {QStringLiteral("bell"), {20, 20}, halb.rgba64(), 2.0},
        {QStringLiteral("tray"), {24, 24}, gold.rgba64(), 1.0},
    };
    EXPECT_EQ(Symbole::gemerkt(), erwartet);
    Symbole::merken(true);
    EXPECT_TRUE(Symbole::gemerkt().isEmpty());
    Symbole::merken(false);
}

// Pictures drawn ahead on another thread paint as the ones painting draws itself, for a tint with
// 16-bit channels, a translucent one and a pixel ratio of two.
TEST_F(SymbolIconTest, VorgezeichnetMaltWieSelbstGezeichnet) {
    QColor fein;
    fein.setRgbF(0.3137f, 0.5123f, 0.7771f, 0.9f);
    const QList<Symbole::Wunsch> wuensche{
        {QStringLiteral("sparkles"), {18, 18}, fein.rgba64(), 1.0},
        {QStringLiteral("eye.slash"), {14, 14}, QColor(200, 10, 10, 77).rgba64(), 2.0},
    };
    std::vector<QImage> selbst;
    for (const Symbole::Wunsch& w : wuensche) {
        QImage bild(QSize(40, 40) * w.verhaeltnis, QImage::Format_ARGB32_Premultiplied);
        bild.setDevicePixelRatio(w.verhaeltnis);
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.drawImage(QRectF(QPointF(3, 5), QSizeF(w.groesse)),
                    Symbole::bild(w.name, w.groesse, QColor::fromRgba64(w.farbe), w.verhaeltnis));
        selbst.push_back(bild);
    }
    std::thread([&] { Symbole::vorzeichnen(wuensche); }).join();
    for (int i = 0; i < wuensche.size(); ++i)
        EXPECT_EQ(gemalt(wuensche[i].name, wuensche[i].groesse, QColor::fromRgba64(wuensche[i].farbe),
                         wuensche[i].verhaeltnis),
                  selbst[std::size_t(i)])
            << wuensche[i].name.toStdString();
}

// A button's symbol set through the kit follows the appearance and the last symbol asked for,
// with one follower however often it is set.
TEST_F(SymbolIconTest, KnopfSymbolFolgtDerDarstellung) {
    QToolButton knopf;
    auto bildVon = [&knopf] { return knopf.icon().pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32); };
    auto gleich = [&](const QString& name, const Farbe& farbe) {
        return bildVon() == Symbole::bild(name, QSize(16, 16), farbe.jetzt()).convertToFormat(QImage::Format_ARGB32);
    };
    knopfSymbol(&knopf, QStringLiteral("chevron.left"), RivurFarbe::gold);
    EXPECT_TRUE(gleich(QStringLiteral("chevron.left"), RivurFarbe::gold));
    dunkel();
    QCoreApplication::processEvents();
    EXPECT_TRUE(gleich(QStringLiteral("chevron.left"), RivurFarbe::gold));
    EXPECT_NE(RivurFarbe::gold.fuer(true), RivurFarbe::gold.fuer(false));
    knopfSymbol(&knopf, QStringLiteral("checkmark"), RivurFarbe::fehler);
    EXPECT_TRUE(gleich(QStringLiteral("checkmark"), RivurFarbe::fehler));
    dunkel(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(gleich(QStringLiteral("checkmark"), RivurFarbe::fehler));
    EXPECT_FALSE(gleich(QStringLiteral("chevron.left"), RivurFarbe::fehler));
    EXPECT_EQ(knopf.findChildren<QObject*>(QStringLiteral("knopfSymbol"), Qt::FindDirectChildrenOnly).size(), 1);
    // A palette of its own draws it again too.
    knopf.setIcon({});
    knopf.setPalette(QPalette(Qt::red));
    EXPECT_TRUE(gleich(QStringLiteral("checkmark"), RivurFarbe::fehler));
}
