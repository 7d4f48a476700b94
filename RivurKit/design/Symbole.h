#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QString>

// Registry from the symbol names the screens use to the SVG files shipped under
// ":/symbole/". Symbols are drawn tinted in one colour. An unknown name draws a magenta
// box in debug builds (and warns once) and a question-mark circle in release builds.
struct Symbole {
    static bool bekannt(const QString& name);
    // Resource path of the SVG file, empty for an unknown name.
    static QString datei(const QString& name);
    static QStringList namen();

    static void malen(QPainter& maler, const QRectF& rechteck, const QString& name, const QColor& farbe);
    static QImage bild(const QString& name, QSize groesse, const QColor& farbe, qreal pixelVerhaeltnis = 1.0);
    static QIcon icon(const QString& name, const QColor& farbe);
};
