// Draws the six sample pictures of demo mode (resources/kit/demo/demo-N.jpg): a sky gradient,
// hills and a simple house, different per picture. Build and run by hand:
//   g++ -std=c++20 -fPIC scripts/demobilder.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/demobilder
//   QT_QPA_PLATFORM=offscreen /tmp/demobilder resources/kit/demo
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The first argument is the target folder, otherwise the current one. It has to exist already,
    // because QImage::save creates no directories.
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    struct Motiv {
        QColor himmelOben, himmelUnten, huegel, wand, dach;
        // Both values are fractions of the picture's width, not pixels: 0.30 and 0.34 put the
        // house at x = 288 with a width of 326.4.
        double hausX, hausBreite;
        int stockwerke;
    };
    const Motiv motive[] = {
        {QColor(70, 130, 200), QColor(200, 225, 245), QColor(90, 140, 80), QColor(240, 232, 215), QColor(150, 60, 45),
         0.30, 0.34, 3},
        {QColor(40, 90, 170), QColor(180, 210, 240), QColor(70, 120, 60), QColor(250, 245, 235), QColor(90, 90, 100),
         0.45, 0.40, 2},
        {QColor(230, 140, 90), QColor(250, 215, 170), QColor(110, 120, 70), QColor(225, 210, 185), QColor(120, 50, 40),
         0.20, 0.30, 2},
        {QColor(110, 150, 190), QColor(220, 230, 240), QColor(120, 130, 120), QColor(200, 205, 210), QColor(60, 70, 80),
         0.35, 0.45, 4},
        {QColor(90, 170, 220), QColor(215, 240, 250), QColor(100, 160, 70), QColor(245, 225, 190), QColor(170, 80, 50),
         0.55, 0.28, 1},
        {QColor(60, 70, 130), QColor(210, 170, 160), QColor(60, 90, 70), QColor(235, 220, 200), QColor(110, 45, 40),
         0.25, 0.50, 3},
    };
    const int breite = 960, hoehe = 640;
    // Counts from 1 and serves three purposes: it names the file, shifts the mountain line and
    // chooses the number of window columns.
    int nummer = 1;
    for (const Motiv& m : motive) {
        QImage bild(breite, hoehe, QImage::Format_RGB32);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient himmel(0, 0, 0, hoehe);
        himmel.setColorAt(0, m.himmelOben);
        himmel.setColorAt(1, m.himmelUnten);
        p.fillRect(bild.rect(), himmel);
        // Mountains far away, hills in front.
        QPainterPath berge;
        berge.moveTo(0, hoehe * 0.55);
        // Nine points, 120 pixels apart, with heights from a fixed formula instead of random
        // numbers, so every run draws the same ridge. Picture 1 starts with 13 % 5 = 3, which
        // gives 0.39 of the height (y = 249.6), then 50 % 5 = 0, which gives 0.30 (y = 192).
        for (int i = 0; i <= 8; ++i)
            berge.lineTo(breite * i / 8.0, hoehe * (0.30 + 0.12 * ((i * 37 + nummer * 13) % 5) / 4.0));
        // Down to both lower corners, so that the fill reaches the bottom edge; the hills drawn
        // next cover the lower part.
        berge.lineTo(breite, hoehe);
        berge.lineTo(0, hoehe);
        p.fillPath(berge, m.huegel.lighter(150));
        QPainterPath huegel;
        huegel.moveTo(0, hoehe * 0.70);
        huegel.cubicTo(breite * 0.3, hoehe * 0.60, breite * 0.7, hoehe * 0.78, breite, hoehe * 0.66);
        huegel.lineTo(breite, hoehe);
        huegel.lineTo(0, hoehe);
        p.fillPath(huegel, m.huegel);
        // The house: walls, roof, windows, door.
        const double x = breite * m.hausX, w = breite * m.hausBreite;
        // The house is built upwards from a fixed ground line: a floor is 70.4 pixels and the
        // ground is at 499.2, so three floors put the top of the wall at 288 and four at 217.6.
        const double stock = hoehe * 0.11, boden = hoehe * 0.78, oben = boden - stock * m.stockwerke;
        p.fillRect(QRectF(x, oben, w, boden - oben), m.wand);
        QPainterPath dach;
        dach.moveTo(x - w * 0.06, oben);
        dach.lineTo(x + w / 2, oben - stock * 1.1);
        dach.lineTo(x + w * 1.06, oben);
        dach.closeSubpath();
        p.fillPath(dach, m.dach);
        // Odd pictures get four columns, even ones three.
        const int spalten = 3 + nummer % 2;
        for (int s = 0; s < m.stockwerke; ++s)
            for (int c = 0; c < spalten; ++c) {
                // Columns share 0.8 of the wall's width. With four of them the windows start every
                // 0.2 w and are 0.12 w wide, so the last one ends at 0.82 w.
                const QRectF fenster(x + w * (0.10 + 0.8 * c / spalten), oben + stock * (s + 0.25), w * 0.12,
                                     stock * 0.45);
                p.fillRect(fenster, QColor(70, 100, 130));
                // A lighter pane in the upper left quarter, inset by three pixels, reads as a
                // reflection.
                p.fillRect(fenster.adjusted(3, 3, -fenster.width() / 2 - 1, -fenster.height() / 2 - 1),
                           QColor(140, 180, 210));
            }
        // Drawn after the windows because it overlaps one on the ground floor and has to cover it.
        p.fillRect(QRectF(x + w * 0.44, boden - stock * 0.8, w * 0.12, stock * 0.8), m.dach.darker(140));
        // Painting has to be finished before the image is written out.
        p.end();
        bild.save(ziel + QStringLiteral("/demo-%1.jpg").arg(nummer), "JPG", 82);
        ++nummer;
    }
    return 0;
}
