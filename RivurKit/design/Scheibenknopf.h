#pragma once

#include "design/Knopf.h"

// The send and stop button of a conversation: its symbol in the background colour on a circle of
// 36 in the text colour, centred in a 44 × 44 area whose clickable shape is the circle, with the
// press style's feedback. Drawn at 0.35 as one layer while `blass` (there is nothing to send);
// its owner says when.
class Scheibenknopf : public RivurKnopf {
    Q_OBJECT
public:
    // `seite`: the symbol's side (16 for the arrow, 13 for the stop square).
    Scheibenknopf(const QString& symbol, qreal seite, Uhr& uhr, QWidget* eltern = nullptr);
    static constexpr qreal kreis = 36;
    static constexpr qreal blasseDeckkraft = 0.35;

    void setzeBlass(bool blass);
    bool blass() const { return m_blass; }

    QSize sizeHint() const override { return {44, 44}; }
    QSize minimumSizeHint() const override { return {44, 44}; }

protected:
    bool hitButton(const QPoint& ort) const override;
    void paintEvent(QPaintEvent* e) override;
    void beschriftungMalen(QPainter& maler, const QRectF& innen) override;

private:
    qreal m_seite;
    bool m_blass = false;
};
