#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

// Stands where a sheet request puts a page: takes no room and opens `blatt` once, when it first
// comes on screen, so that the sheet sits over the window it belongs to.
class BlattHalter : public QWidget {
public:
    BlattHalter(const QString& name, QWidget* eltern) : QWidget(eltern) {
        setObjectName(name);
        setFixedSize(0, 0);
    }
    QPointer<QDialog> blatt;

protected:
    void showEvent(QShowEvent* ereignis) override {
        QWidget::showEvent(ereignis);
        if (blatt && !blatt->isVisible() && !m_geoeffnet) {
            m_geoeffnet = true;
            blatt->open();
        }
    }

private:
    bool m_geoeffnet = false;
};
