/*
 * Places children row by row at running x and y positions and measures the area they cover.
 */
#include "teile/Wortfluss.h"

#include <algorithm>

QList<Wortfluss::Eintrag> Wortfluss::anordnung(const QList<QSizeF>& ideal, const Messen& messen,
                                               std::optional<qreal> verfuegbar, qreal abstand) {
    QList<Eintrag> eintraege;
    eintraege.reserve(ideal.size());
    qreal x = 0, y = 0, zeilenHoehe = 0;
    for (int i = 0; i < ideal.size(); ++i) {
        QSizeF g = ideal[i];
        if (verfuegbar && *verfuegbar < g.width()) g = messen(i, *verfuegbar);
        // With 100 available and a gap of 4, widths 60 and 40 do not share a row: 64 + 40 is 104.
        // The test on x keeps a row's first child in place, however wide.
        if (x > 0 && verfuegbar && x + g.width() > *verfuegbar) {
            x = 0;
            y += zeilenHoehe;
            zeilenHoehe = 0;
        }
        eintraege.append({i, x, y, g.width(), g.height()});
        x += g.width() + abstand;
        // The tallest child sets where the next row starts.
        zeilenHoehe = std::max(zeilenHoehe, g.height());
    }
    return eintraege;
}

QSizeF Wortfluss::groesse(const QList<Eintrag>& eintraege, std::optional<qreal> vorgeschlagen) {
    qreal hoehe = 0, rechts = 0;
    for (const Eintrag& e : eintraege) {
        hoehe = std::max(hoehe, e.y + e.hoehe);
        rechts = std::max(rechts, e.x + e.breite);
    }
    return {vorgeschlagen.value_or(rechts), hoehe};
}
