#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Once the window has been painted the first time: the start-up trace's step "erstes Bild", and
// `danach`.
class ErstesBild : public QObject {
public:
    ErstesBild(QWidget& fenster, std::function<void()> danach);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    std::function<void()> m_danach;
};
