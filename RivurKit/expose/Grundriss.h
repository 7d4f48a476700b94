#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <utility>

// A floor plan measured on site, in metres (x to the right, y downwards), drawn into a raster
// image of a floor-plan sheet: room areas, walls, windows and doors cut into them, door leaves
// with their swing, room names with areas, a one-metre bar and a footer with the total.
struct Grundriss {
    struct Strecke {
        QPointF a, b;
        double laenge() const;
        friend bool operator==(const Strecke&, const Strecke&) = default;
    };
    struct Raum {
        QList<QPointF> ecken;
        std::optional<QString> name;
        // Shoelace area; 0 with fewer than 3 corners.
        double flaeche() const;
        // The mean of the corners (the label's anchor).
        QPointF mitte() const;
        // Even-odd rule; false with fewer than 3 corners.
        bool enthaelt(QPointF p) const;
        friend bool operator==(const Raum&, const Raum&) = default;
    };

    QList<Strecke> waende;
    QList<Strecke> tueren;
    QList<Strecke> fenster;
    QList<Raum> raeume;

    double gesamtflaeche() const;
    bool istLeer() const { return waende.isEmpty(); }
    QRectF umriss() const;
    // "ca. 93,5 m²".
    static QString flaechenText(double flaeche);
    // (hinge, free end): the order stays when a room lies 0.3 m to the side of the door's normal.
    static std::pair<QPointF, QPointF> tuerAnschlag(const QList<Raum>& raeume, QPointF a, QPointF b);

    // At most `breite` pixels wide and 120 pixels per metre; nothing without walls or for a size
    // that is not positive. Without a GUI application (no font database) texts are left out.
    std::optional<QImage> zeichnen(double breite) const;
    std::optional<QByteArray> jpeg(double breite) const;

    static const QHash<QString, Grundriss>& demoPlaene();
    static Grundriss beispiel();

    friend bool operator==(const Grundriss&, const Grundriss&) = default;
};
