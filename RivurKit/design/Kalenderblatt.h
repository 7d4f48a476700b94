#pragma once

#include <QCalendarWidget>
#include <QDate>

class QDateTimeEdit;

// The calendar a date field opens, as the kit draws it: a rounded card with a hairline edge
// (the open popup cut to its shape, so that no square corner shows where the display does not
// composite), German, weeks from Monday, without week numbers, the month bar on the card's
// surface with the kit's chevrons, the weekday names in the caption grey on the card (no band),
// every day in the text colour (weekends too), days of the neighbouring months muted, the chosen
// day on a disc in the tint, today's date in the tint with a ring. It follows a change of the
// appearance. Open, it stands inside the field's window: below the field, or above it where the
// window has no room below.
class Kalenderblatt : public QCalendarWidget {
    Q_OBJECT
public:
    explicit Kalenderblatt(QWidget* eltern = nullptr);

    // Gives `feld` a calendar of its own of this kind.
    static void einrichten(QDateTimeEdit& feld);

    static constexpr qreal radius = 12;
    // The day marked as today; the system's date unless set (a fixed clock).
    QDate heute() const { return m_heute.isValid() ? m_heute : QDate::currentDate(); }
    void setzeHeute(QDate heute);

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintCell(QPainter* maler, const QRect& rechteck, QDate datum) const override;

private:
    void anwenden();
    void formSetzen();
    // The open popup inside the window its field stands in.
    void ortSetzen();
    // Whether the popup that holds it is translucent (drawn without a mask).
    bool durchsichtig() const;
    bool m_wendetAn = false;
    QDate m_heute;
};
