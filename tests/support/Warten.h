#pragma once

#include "support/Frist.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <functional>

// Processes events (deferred deletions included) until the condition holds or `ms` pass; false
// on the time-out. (QTRY_* would return quietly from a GoogleTest body, so the waits assert on
// this instead.)
inline bool bis(const std::function<bool()>& bedingung, int ms = testFrist) {
    QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired()) return false;
        QTest::qWait(2);
    }
    return true;
}

// The same without deferred deletions: objects the code deletes later stay until the test lets
// them go.
inline bool bisVerarbeitet(const std::function<bool()>& bedingung, int ms = testFrist) {
    QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}
