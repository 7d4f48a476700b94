#pragma once

#include "design/Grund.h"

#include <QListView>
#include <QPainter>

// A list of painted rows on one card: the card colour in a rectangle with 16 pixel corners and
// its hairline outline beneath the rows (the units of a development).
class KartenListe final : public QListView {
public:
    explicit KartenListe(QWidget* eltern = nullptr) : QListView(eltern) {
        setFrameShape(QFrame::NoFrame);
        RivurGrund::durchscheinen(this);
        // The rows stay inside the outline.
        setViewportMargins(1, 1, 1, 1);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        {
            QPainter maler(viewport());
            Karte::malen(maler, QRectF(viewport()->rect()).adjusted(-1, -1, 1, 1), 16);
        }
        QListView::paintEvent(e);
    }
};
