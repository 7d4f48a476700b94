#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QString>

#include <stop_token>

// Registry from the symbol names the screens use to the SVG files shipped under
// ":/symbole/" (the lucide set, and pictograms drawn from its shapes where it has none).
// Symbols are drawn tinted in one colour; a filled variant (".fill") fills the outline's
// shapes and cuts its inner marks out of them. Every name the code uses is checked against
// this table by a test; an unknown name draws a magenta box in debug builds (and warns once)
// and a question-mark circle in release builds.
struct Symbole {
    static bool bekannt(const QString& name);
    // Resource path of the SVG file, empty for an unknown name.
    static QString datei(const QString& name);
    // The file whose shapes are cut out of a filled symbol; empty when nothing is cut out.
    static QString aussparung(const QString& name);
    // Whether the symbol's shapes are drawn filled.
    static bool gefuellt(const QString& name);
    static QStringList namen();

    static void malen(QPainter& maler, const QRectF& rechteck, const QString& name, const QColor& farbe);
    static QImage bild(const QString& name, QSize groesse, const QColor& farbe, qreal pixelVerhaeltnis = 1.0);
    static QIcon icon(const QString& name, const QColor& farbe);

    // A symbol's picture as `malen` and the icons draw it: name, size in logical pixels, colour and
    // pixel ratio.
    struct Wunsch {
        QString name;
        QSize groesse;
        QRgba64 farbe;
        qreal verhaeltnis = 1.0;
        bool operator==(const Wunsch&) const = default;
    };
    // While noting (from when it was switched on), every picture `malen` and the icons ask for is
    // noted once, in the order asked.
    static void merken(bool an);
    static QList<Wunsch> gemerkt();
    // Draws the pictures into the store `malen` and the icons draw from, on any thread; stops
    // between two pictures when asked to.
    static void vorzeichnen(const QList<Wunsch>& wuensche, std::stop_token halt = {});
};
