#pragma once

#include <QScrollArea>

#include <functional>

// The listing page's scroll area "detailRolle", frameless, scrolling only up and down. A focused control that a card hides, rebuilds or disables
// hands its focus on, and a plain scroll area would then scroll to the next control, wherever
// it lies: such a hand-over keeps the page where it is. Tab still scrolls to the control it
// reaches. Its width decides the page's layout; it changes also while the area is not the page
// shown (a stacked page keeps its old size until it comes up), so each new width is reported.
class DetailRolle final : public QScrollArea {
public:
    DetailRolle(std::function<void()> breiteGeaendert, QWidget* eltern);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool focusNextPrevChild(bool vor) override;

private:
    std::function<void()> m_breiteGeaendert;
};
