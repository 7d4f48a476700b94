#pragma once

#include <QCalendarWidget>

class QDateTimeEdit;

// The calendar a date field opens: German, weeks from Monday, without week numbers, in the kit's
// colours (the month bar on the card's surface, the chosen day in gold, weekends like any other
// day, a line around it) and with the kit's chevrons; it follows a change of the appearance.
class Kalenderblatt : public QCalendarWidget {
    Q_OBJECT
public:
    explicit Kalenderblatt(QWidget* parent = nullptr);

    // Gives `feld` a calendar of its own of this kind.
    static void einrichten(QDateTimeEdit& feld);

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void anwenden();
    bool m_wendetAn = false;
};
