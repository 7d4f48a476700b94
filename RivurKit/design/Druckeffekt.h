#pragma once

#include "design/Bewegung.h"

#include <QGraphicsEffect>
#include <QPointer>

class Takt;
class Uhr;

// Press feedback of the press style for any widget that acts as a button (rows, cards,
// chips): while the left mouse button is held on it, the widget and its children are drawn
// at 0.97 around the centre, or at 0.7 opacity under reduce motion, on the press spring.
// A widget may also be raised (a drop zone with files over it): drawn at its raised scale on
// the gentle curve, and not grown at all under reduce motion.
class Druckeffekt : public QGraphicsEffect {
    Q_OBJECT
public:
    // Puts the effect on `ziel` (which takes ownership) and follows its presses.
    static Druckeffekt* anbringen(QWidget* ziel, Uhr& uhr);
    ~Druckeffekt() override;

    void setzeGedrueckt(bool gedrueckt);
    // The scale of the raised state (above 1); the widget may then draw that far past its edges.
    void setzeAngehobenSkala(double skala);
    void setzeAngehoben(bool angehoben);
    double skala() const;
    double deckkraft() const;

protected:
    void draw(QPainter* maler) override;
    QRectF boundingRectFor(const QRectF& rechteck) const override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    Druckeffekt(QWidget* ziel, Uhr& uhr);
    QWidget* m_ziel;
    Uhr* m_uhr;
    AnimWert m_druck{0};
    AnimWert m_anheben{0};
    double m_angehobenSkala = 1.0;
    bool m_gedrueckt = false;
    bool m_angehoben = false;
    QPointer<Takt> m_takt;
};
