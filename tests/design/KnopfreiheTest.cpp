/*
 * Takes one row with two widgets of fixed preferred width through wide and narrow sizes, and
 * compares its stacked flag with the geometry the widgets really get.
 */
#include "support/Test.h"

#include "design/Knopfreihe.h"

#include <QApplication>

namespace {
// Sets no minimum size, so a layout may squeeze it below its preferred width: the 120 case does
// that to the 150 wide widget.
class Fest : public QWidget {
public:
    Fest(int breite, QWidget* eltern) : QWidget(eltern), m_breite(breite) {}
    QSize sizeHint() const override { return {m_breite, 40}; }

private:
    int m_breite;
};
}  // namespace

// Side by side while the preferred widths and the gap fit, stacked below that, and back.
TEST(Knopfreihe, StapeltErstWennDieBreiteNichtReicht) {
    Knopfreihe reihe(8);
    auto* haupt = new Fest(150, &reihe);
    auto* neben = new Fest(90, &reihe);
    reihe.hinzufuegen(haupt, 1);
    reihe.hinzufuegen(neben);
    // 150 + 8 + 90 = 248 is the narrowest width for one line. The closing 400 follows a stacked
    // case, so it checks the way back.
    const struct {
        int breite;
        bool gestapelt;
    } faelle[] = {{300, false}, {248, false}, {247, true}, {120, true}, {400, false}};
    for (const auto& f : faelle) {
        reihe.resize(f.breite, 100);
        reihe.show();
        QApplication::processEvents();
        EXPECT_EQ(reihe.gestapelt(), f.gestapelt) << f.breite;
        if (f.gestapelt) {
            EXPECT_LT(haupt->geometry().bottom(), neben->geometry().top()) << f.breite;
            EXPECT_EQ(haupt->width(), f.breite);
        } else {
            EXPECT_EQ(haupt->geometry().top(), neben->geometry().top()) << f.breite;
            EXPECT_LE(neben->geometry().right(), f.breite - 1) << f.breite;
        }
    }
    // A hidden button takes no room.
    neben->hide();
    // Still counting the hidden widget would need 248 and stack at 200; the remaining 150 fits.
    reihe.resize(200, 100);
    QApplication::processEvents();
    EXPECT_FALSE(reihe.gestapelt());
}
