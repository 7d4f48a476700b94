#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

// Takes a rebuilt block off the page: hidden at once, nameless so that lookups by name find its
// successor, deleted once the event that rebuilt it has been handled.
inline void ausmustern(QWidget* w) {
    if (!w) return;
    w->hide();
    w->setObjectName(QString());
    for (QObject* kind : w->findChildren<QObject*>()) kind->setObjectName(QString());
    w->deleteLater();
}

// Takes a sheet down: the pointer is cleared first (its closing may call back), the dialog
// hidden and deleted once the current event has been handled.
inline void blattAbbauen(QPointer<QDialog>& blatt) {
    QDialog* alt = blatt;
    blatt = nullptr;
    if (!alt) return;
    alt->hide();
    alt->deleteLater();
}
