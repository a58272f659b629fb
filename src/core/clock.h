#pragma once

#include <QDateTime>
#include <QElapsedTimer>

// The time as the flows see it. The program uses the system clock; a test steps its own.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    // Milliseconds on a clock that never jumps with the wall clock, for count-downs; only
    // differences mean anything.
    virtual qint64 steadyMs() const
    {
        static const QElapsedTimer started = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return started.elapsed();
    }
};

// A clock that stands still until a test moves it.
class ManualClock : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(8, 0))) : m_now(std::move(start)) {}
    QDateTime now() const override { return m_now; }
    qint64 steadyMs() const override { return m_steady; }
    void advance(qint64 ms)
    {
        m_now = m_now.addMSecs(ms);
        m_steady += ms;
    }

private:
    QDateTime m_now;
    qint64 m_steady = 0;
};
