#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>

// The contrast ratio of two opaque colours by relative luminance (1 to 21; 4.5 is what body text
// needs).
inline double kontrast(const QColor& a, const QColor& b) {
    const auto kanal = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto leuchte = [&](const QColor& c) {
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    const double la = leuchte(a), lb = leuchte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast any pixel of `bild` inside `bereich` has against `grund`: the text drawn
// on a surface of that colour.
inline double staerksterKontrast(const QImage& bild, const QRect& bereich, const QColor& grund) {
    double best = 1;
    const QRect r = bereich.intersected(bild.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) best = std::max(best, kontrast(bild.pixelColor(x, y), grund));
    return best;
}

#include "design/Darstellung.h"
#include "design/Stil.h"
#include "kern/Einstellungen.h"

#include <QAbstractItemView>
#include <QUuid>

#include <memory>

// A view drawn in the application's style under an appearance of its own (light or dark), as the
// application shows it: `kontrastAufAuswahl` gives the strongest contrast that the text in the
// cells of row `zeile` has against the selection as it is drawn, with that row selected.
struct AuswahlBild {
    explicit AuswahlBild(const QString& ordner)
        : einstellungen(ordner + QStringLiteral("/auswahl-") + QUuid::createUuid().toString(QUuid::Id128) +
                        QStringLiteral(".json")),
          darstellung(einstellungen) {
        Darstellung::setzeAktuell(&darstellung);
    }
    ~AuswahlBild() { Darstellung::setzeAktuell(nullptr); }

    double kontrastAufAuswahl(QAbstractItemView& sicht, int zeile, const QList<int>& spalten, bool dunkel) {
        darstellung.setzeVorgabe(dunkel ? Schema::dunkel : Schema::hell);
        sicht.setStyle(&stil);
        sicht.setPalette(darstellung.palette());
        sicht.selectionModel()->clearSelection();
        sicht.selectionModel()->select(sicht.model()->index(zeile, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QWidget* flaeche = sicht.viewport();
        QImage bild(flaeche->size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(darstellung.palette().color(QPalette::Window));
        flaeche->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        double schwaechster = 21;
        for (int s : spalten) {
            const QRect zelle = sicht.visualRect(sicht.model()->index(zeile, s));
            // The selection as drawn: the cell's corner, which no text reaches.
            const QColor auswahl = bild.pixelColor(zelle.topLeft() + QPoint(1, 1));
            schwaechster = std::min(schwaechster, staerksterKontrast(bild, zelle.adjusted(2, 2, -2, -2), auswahl));
        }
        return schwaechster;
    }

    Einstellungen einstellungen;
    Darstellung darstellung;
    RivurStil stil;
};
