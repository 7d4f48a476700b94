#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <functional>

// Processes events until the condition holds or `ms` pass; false on the time-out. (QTRY_*
// would return quietly from a GoogleTest body, so the waits assert on this instead.)
inline bool bis(const std::function<bool()>& bedingung, int ms = 5000) {
    QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired()) return false;
        QTest::qWait(5);
    }
    return true;
}
