#pragma once

#include "design/Farbe.h"

#include <QWidget>

class QPainter;

// A plain rounded surface in one colour (bubbles, the greeting, the proposal card and its rows),
// optionally outlined in `linie`; it follows appearance changes at paint time.
class ChatTafel : public QWidget {
    Q_OBJECT
public:
    ChatTafel(const Farbe& farbe, qreal radius, bool umrandet = false, QWidget* eltern = nullptr);
    // The middle it covers with its plain colour, in its own coordinates: nothing under it shows
    // there. Empty while its colour is translucent or it is too small for a middle.
    QRect deckend() const;

    // The same surface filling `flaeche` of `w`, painted with `maler` (which paints `w`), for a
    // widget that draws its surface itself (a bubble); and the middle it covers there.
    static void malen(QPainter& maler, const QWidget& w, const QRect& flaeche, const Farbe& farbe, qreal radius,
                      bool umrandet);
    static QRect deckendIn(const QRect& flaeche, const Farbe& farbe, qreal radius);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Farbe m_farbe;
    qreal m_radius;
    bool m_umrandet;
};
