#pragma once

#include "design/Bewegung.h"

#include <QGraphicsEffect>
#include <QPointer>

class Takt;
class Uhr;

// Staggered fade-and-rise appearance for any widget of a list: when `sichtbar` turns true
// the widget fades in while rising 8 pixels and growing from 98 %, after the stagger delay of
// its position; under reduce motion it only fades. Starts invisible.
class Erscheineffekt : public QGraphicsEffect {
    Q_OBJECT
public:
    // Puts the effect on `ziel` (which takes ownership).
    static Erscheineffekt* anbringen(QWidget* ziel, int index, Uhr& uhr);
    ~Erscheineffekt() override;

    void setzeSichtbar(bool sichtbar);
    Erscheinen::Bild bild() const { return m_erscheinen.bild(*m_uhr); }

protected:
    QRectF boundingRectFor(const QRectF& rechteck) const override;
    void draw(QPainter* maler) override;

private:
    Erscheineffekt(QWidget* ziel, int index, Uhr& uhr);
    Uhr* m_uhr;
    Erscheinen m_erscheinen;
    QPointer<Takt> m_takt;
};
