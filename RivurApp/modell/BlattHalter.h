#pragma once

#include "modell/ModellBesitz.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

// Stands where a sheet request puts a page: takes no room and opens `blatt` once, when it first
// comes on screen, so that the sheet sits over the window it belongs to. It owns the sheet's
// view models (`modelle`, made before the sheet) and deletes the sheet and its own other
// children first, then them.
class BlattHalter : public QWidget {
public:
    BlattHalter(const QString& name, QWidget* eltern) : QWidget(eltern) {
        setObjectName(name);
        setFixedSize(0, 0);
    }
    ~BlattHalter() override {
        // The sheet first, then whatever else stands on the holder, while the models still live.
        delete blatt.data();
        QList<QPointer<QObject>> kinder;
        for (QObject* kind : children()) kinder.append(kind);
        for (const QPointer<QObject>& kind : kinder) delete kind.data();
        modelle.freigeben();
    }
    BlattHalter(const BlattHalter&) = delete;
    BlattHalter& operator=(const BlattHalter&) = delete;

    ModellBesitz modelle;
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
