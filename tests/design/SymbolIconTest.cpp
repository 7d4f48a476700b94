#include "DesignTest.h"

#include "design/Symbole.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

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
