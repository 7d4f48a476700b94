#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Once the window has been painted the first time: the start-up trace's step "erstes Bild", then
// `danach` and the step "nach dem ersten Bild" (what the next start finds is written by then).
class ErstesBild : public QObject {
public:
    ErstesBild(QWidget& fenster, std::function<void()> danach);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    std::function<void()> m_danach;
};
