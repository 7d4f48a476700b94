#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

// Repaints a widget about 60 times a second while `laeuft` says an animation is running.
class Takt : public QObject {
    Q_OBJECT
public:
    Takt(QWidget* widget, std::function<bool()> laeuft)
        : QObject(widget), m_widget(widget), m_laeuft(std::move(laeuft)) {
        m_timer.setInterval(16);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_widget->update();
            if (!m_laeuft()) m_timer.stop();
        });
    }
    // Call after starting an animation.
    void anstossen() {
        m_widget->update();
        if (!m_timer.isActive()) m_timer.start();
    }

private:
    QWidget* m_widget;
    std::function<bool()> m_laeuft;
    QTimer m_timer;
};
