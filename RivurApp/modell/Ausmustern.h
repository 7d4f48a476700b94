#pragma once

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
