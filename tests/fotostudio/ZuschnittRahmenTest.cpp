/*
 * Checks the crop frame's arithmetic, first as plain functions on fractions of the stage and then
 * as a drag on the object. A drag reports each new crop through aendern and leaves storing it to
 * the receiver.
 */
#include "support/Test.h"

#include "fotostudio/ZuschnittRahmen.h"

namespace {
void gleich(const FotoRezept::Zuschnitt& a, const FotoRezept::Zuschnitt& e) {
    EXPECT_NEAR(a.x, e.x, 1e-12);
    EXPECT_NEAR(a.y, e.y, 1e-12);
    EXPECT_NEAR(a.w, e.w, 1e-12);
    EXPECT_NEAR(a.h, e.h, 1e-12);
}
}  // namespace

TEST(ZuschnittRahmen, EckregelJeGriff) {
    struct Fall {
        // Handles run clockwise from the top left: 0 and 3 lie on the left, 0 and 1 at the top.
        int griff;
        FotoRezept::Zuschnitt anfang;
        double dx, dy;
        FotoRezept::Zuschnitt ergebnis;
    };
    const Fall faelle[] = {
        {0, {0.2, 0.2, 0.5, 0.5}, -0.5, -0.5, {0, 0, 0.7, 0.7}},
        {0, {0.2, 0.2, 0.5, 0.5}, 0.6, 0.6, {0.62, 0.62, 0.08, 0.08}},
        {2, {0.1, 0.1, 0.5, 0.5}, 1, 1, {0.1, 0.1, 0.9, 0.9}},
        {1, {0.1, 0.3, 0.5, 0.4}, -0.6, 0.2, {0.1, 0.5, 0.08, 0.2}},
        {3, {0.3, 0.3, 0.4, 0.4}, -0.1, 0.1, {0.2, 0.3, 0.5, 0.5}},
        {1, {0.3, 0.3, 0.4, 0.4}, 0, 0, {0.3, 0.3, 0.4, 0.4}},
        // Narrower than the minimum near a border: the minimum wins, the edge leaves the stage.
        {2, {0.95, 0.95, 0.03, 0.03}, 0, 0, {0.95, 0.95, 0.08, 0.08}},
        {0, {0, 0, 0.05, 0.05}, 0, 0, {-0.03, -0.03, 0.08, 0.08}},
    };
    // The opposite corner stays put. In the second case the right edge is at 0.7, so x stops at
    // 0.7 − 0.08 = 0.62, the minimum width.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.griff);
        gleich(ZuschnittRahmen::eckeZiehen(f.griff, f.anfang, f.dx, f.dy), f.ergebnis);
    }
    EXPECT_TRUE(ZuschnittRahmen::links(0) && ZuschnittRahmen::links(3) && !ZuschnittRahmen::links(1));
    EXPECT_TRUE(ZuschnittRahmen::oben(1) && !ZuschnittRahmen::oben(2));
    EXPECT_EQ(ZuschnittRahmen::griffPunkt(2, {0.1, 0.2, 0.5, 0.25}), QPointF(0.6, 0.45));
    // Moving keeps the size: x would be 0.8 but stops at 1 − 0.4 = 0.6, and y stops at 0.
    gleich(ZuschnittRahmen::verschieben({0.5, 0.5, 0.4, 0.3}, 0.3, -0.9), {0.6, 0, 0.4, 0.3});
}

TEST(ZuschnittRahmen, ZiehenRechnetVomAnfang) {
    QList<std::pair<FotoRezept::Zuschnitt, bool>> gemeldet;
    ZuschnittRahmen r;
    r.flaeche = QRectF(10, 20, 200, 100);
    r.zuschnitt = {0.2, 0.2, 0.5, 0.5};
    r.aendern = [&](const FotoRezept::Zuschnitt& z, bool ende) { gemeldet.append({z, ende}); };
    // Pixels become fractions of the area, −20 / 200 and −10 / 100, so both edges move by −0.1.
    r.ziehen(0, QPointF(-20, -10));
    EXPECT_TRUE(r.zieht);
    r.zuschnitt = gemeldet.last().first;  // the sheet hands the new crop back
    r.ziehen(0, QPointF(-40, -20));       // measured from the start, not from the last report
    // Letting go reports once more, marked as the end, and clears the remembered start.
    r.loslassen(0, QPointF(-40, -20));
    ASSERT_EQ(gemeldet.size(), 3);
    gleich(gemeldet[0].first, {0.1, 0.1, 0.6, 0.6});
    gleich(gemeldet[1].first, {0, 0, 0.7, 0.7});
    EXPECT_FALSE(gemeldet[1].second);
    EXPECT_TRUE(gemeldet[2].second);
    EXPECT_FALSE(r.zieht);
    EXPECT_FALSE(r.anfang);
    // A frame without width reports nothing.
    r.flaeche = QRectF();
    // A width of 0 leaves nothing to divide the pixels by, so the count stays at three.
    r.ziehen(std::nullopt, QPointF(5, 5));
    EXPECT_EQ(gemeldet.size(), 3);
}
