#pragma once

#include "design/Bewegung.h"

#include <QGraphicsEffect>
#include <QPointer>

class Takt;
class Uhr;

// Press feedback of the press style for any widget that acts as a button (rows, cards,
// chips): while the left mouse button is held on it, the widget and its children are drawn
// at 0.97 around the centre, or at 0.7 opacity under reduce motion, on the press spring.
class Druckeffekt : public QGraphicsEffect {
    Q_OBJECT
public:
    // Puts the effect on `ziel` (which takes ownership) and follows its presses.
    static Druckeffekt* anbringen(QWidget* ziel, Uhr* uhr = nullptr);
    ~Druckeffekt() override;

    void setzeGedrueckt(bool gedrueckt);
    double skala() const;
    double deckkraft() const;

protected:
    void draw(QPainter* maler) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    Druckeffekt(QWidget* ziel, Uhr* uhr);
    QWidget* m_ziel;
    Uhr* m_uhr;
    AnimWert m_druck{0};
    bool m_gedrueckt = false;
    QPointer<Takt> m_takt;
};
