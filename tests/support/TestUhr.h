#pragma once

#include "kern/Uhr.h"

#include <QDateTime>
#include <QTimeZone>

#include <coroutine>
#include <list>
#include <memory>

// A clock that moves only when the test says so. Waits end when `vorstellen` passes their
// time; they resume in the order of their end times.
class TestUhr final : public Uhr {
public:
    explicit TestUhr(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()))
        : m_jetzt(std::move(start)) {}

    QDateTime jetzt() const override { return m_jetzt; }
    QCoro::Task<void> warten(std::chrono::milliseconds dauer, Abbruch abbruch) override;

    void vorstellen(std::chrono::milliseconds dauer);
    void setzen(const QDateTime& jetzt) { m_jetzt = jetzt; }
    int wartende() const { return static_cast<int>(m_warter.size()); }

private:
    struct Warter {
        QDateTime faellig;
        std::coroutine_handle<> handle;
        bool abgebrochen = false;
    };
    QDateTime m_jetzt;
    std::list<std::shared_ptr<Warter>> m_warter;
    // Queued wake-ups of cancelled waits check it: the clock may be gone by then.
    std::shared_ptr<TestUhr*> m_selbst = std::make_shared<TestUhr*>(this);
};
