#pragma once

#include "design/Bewegung.h"

#include <QGraphicsEffect>
#include <QPointer>

class Takt;
class Uhr;

// The shake that rejects input, for any widget (a field, a code row, a whole form): each
// change of the counter shifts the widget and its children sideways along the shake track and
// plays the error feedback; under reduce motion only the feedback plays. The caller keeps a
// counter and raises it on every failure it wants to signal.
class Ruetteleffekt : public QGraphicsEffect {
    Q_OBJECT
public:
    // Puts the effect on `ziel` (which takes ownership).
    static Ruetteleffekt* anbringen(QWidget* ziel, Uhr& uhr);
    ~Ruetteleffekt() override;

    void setzeAusloeser(int ausloeser);
    int ausloeser() const { return m_ruetteln.ausloeser(); }
    // Horizontal offset in pixels at the clock's time.
    double versatz() const;

protected:
    QRectF boundingRectFor(const QRectF& rechteck) const override;
    void draw(QPainter* maler) override;

private:
    Ruetteleffekt(QWidget* ziel, Uhr& uhr);
    Uhr* m_uhr;
    Ruetteln m_ruetteln;
    QPointer<Takt> m_takt;
};
