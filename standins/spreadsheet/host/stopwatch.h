// Sums up the time spent on one side of a boundary that calls cross in both directions.
#pragma once

#include <chrono>

#include "support/scope.h"

namespace spreadsheet
{
class Stopwatch
{
public:
    // Runs or halts the watch for the length of a scope.
    class [[nodiscard]] Scope : Pinned
    {
    public:
        Scope(Stopwatch& watch, bool running) : m_watch(watch), m_wasRunning(watch.m_running) { watch.Run(running); }
        ~Scope() { m_watch.Run(m_wasRunning); }

    private:
        Stopwatch& m_watch;
        bool m_wasRunning;
    };

    // Until then the clock is never read.
    void Restart() { *this = Stopwatch(true); }

    double Seconds() const { return std::chrono::duration<double>(m_total).count(); }

    explicit Stopwatch(bool enabled = false) : m_enabled(enabled) {}

private:
    using Clock = std::chrono::steady_clock;

    void Run(bool running)
    {
        if (!m_enabled || running == m_running)
            return;
        const Clock::time_point now = Clock::now();
        if (m_running)
            m_total += now - m_since;
        m_since = now;
        m_running = running;
    }

    bool m_enabled;
    bool m_running = false;
    Clock::time_point m_since;
    Clock::duration m_total{};
};
} // namespace spreadsheet
