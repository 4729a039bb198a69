// What the benchmarks share. A benchmark compares two figures of the same run, so that its limits hold on any machine.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

template <class Work>
double Seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of several results of `measure`.
template <class Measure>
double Median(Measure&& measure, int runs = 7)
{
    std::vector<double> figures(runs);
    std::ranges::generate(figures, measure);
    std::ranges::sort(figures);
    return figures[figures.size() / 2];
}

template <class Work>
double MedianSeconds(Work&& work, int runs = 7)
{
    return Median([&] { return Seconds(work); }, runs);
}

// Prints `name ratio limit` lines and remembers whether all limits held.
class Ratios
{
public:
    void Report(const char* name, double ratio, double limit)
    {
        std::printf("%s %.2f %.2f\n", name, ratio, limit);
        m_withinLimits = m_withinLimits && ratio <= limit;
    }

    int ExitCode() const { return m_withinLimits ? 0 : 1; }

private:
    bool m_withinLimits = true;
};
