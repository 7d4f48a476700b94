/*
 * Checks the wrapping layout in two ways: the size it computes for a width, and the places its
 * items get once that width is applied. No window is shown; Fluss sets the layout's geometry
 * directly.
 */
#include "support/Test.h"

#include "design/Umbruch.h"

#include <QWidget>

namespace {
// A container with children of fixed sizes laid out by an Umbruch.
struct Fluss {
    QWidget feld;
    Umbruch* umbruch;
    QList<QWidget*> kinder;
    // Without `zeilen` the gap between rows equals the one between items. `feld` is the parent of
    // the layout and the children, so the raw pointers live as long as it does.
    Fluss(std::initializer_list<QSize> groessen, qreal abstand, std::optional<qreal> zeilen = std::nullopt) {
        umbruch = new Umbruch(abstand, zeilen, &feld);
        for (QSize g : groessen) {
            auto* k = new QWidget(&feld);
            k->setFixedSize(g);
            umbruch->addWidget(k);
            kinder << k;
        }
    }
    void breite(int b) { umbruch->setGeometry(QRect(0, 0, b, umbruch->heightForWidth(b))); }
};
}  // namespace

TEST(Umbruch, DreiGleicheBreitenUmbrechenBei300UndPassenBei316) {
    Fluss f({{100, 30}, {100, 30}, {100, 30}}, 8);
    // Three items need 3 * 100 + 2 * 8 = 316; at 300 the third wraps.
    EXPECT_EQ(f.umbruch->groesseFuer(300.0), QSizeF(300, 30 + 8 + 30));
    EXPECT_EQ(f.umbruch->groesseFuer(316.0), QSizeF(316, 30));
    EXPECT_EQ(f.umbruch->groesseFuer(std::nullopt), QSizeF(316, 30));  // no width: one row, no trailing gap
    EXPECT_EQ(f.umbruch->sizeHint(), QSize(316, 30));

    f.breite(300);
    EXPECT_EQ(f.kinder[0]->geometry(), QRect(0, 0, 100, 30));
    EXPECT_EQ(f.kinder[1]->geometry(), QRect(108, 0, 100, 30));
    EXPECT_EQ(f.kinder[2]->geometry(), QRect(0, 38, 100, 30));
    f.breite(316);
    EXPECT_EQ(f.kinder[2]->geometry(), QRect(216, 0, 100, 30));
}

TEST(Umbruch, ZeilenAbstandUndHoehenMitte) {
    // Rows touch with a row gap of 0; a lower item is centred on its row's tallest.
    Fluss f({{100, 40}, {100, 20}, {100, 30}}, 8, 0);
    EXPECT_EQ(f.umbruch->groesseFuer(250.0), QSizeF(250, 40 + 30));
    f.breite(250);
    // Centred in a row 40 high: (40 - 20) / 2 = 10.
    EXPECT_EQ(f.kinder[1]->geometry(), QRect(108, 10, 100, 20));
    EXPECT_EQ(f.kinder[2]->geometry(), QRect(0, 40, 100, 30));
}

TEST(Umbruch, ZuBreitSitztAllein) {
    Fluss f({{50, 20}, {400, 20}, {50, 20}}, 8);
    // The item of 400 exceeds the room but still gets a row, and the reported width stays 200.
    EXPECT_EQ(f.umbruch->groesseFuer(200.0), QSizeF(200, 20 * 3 + 8 * 2));
    f.breite(200);
    EXPECT_EQ(f.kinder[0]->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(f.kinder[1]->geometry().topLeft(), QPoint(0, 28));
    EXPECT_EQ(f.kinder[2]->geometry().topLeft(), QPoint(0, 56));

    Fluss leer({}, 8);
    // Without items the given width is kept and the height is 0.
    EXPECT_EQ(leer.umbruch->groesseFuer(120.0), QSizeF(120, 0));
    EXPECT_EQ(leer.umbruch->groesseFuer(std::nullopt), QSizeF(0, 0));
}
