// What the benchmarks share. A benchmark compares two figures of the same run, so that its limits hold on any machine.
// Each timing is repeated until it lasts long enough to measure, and the best of several counts: other work on the
// machine only ever makes a timing longer, so the shortest is the one it disturbed least.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>

// Long enough that neither the clock's resolution nor a timer tick counts, short enough that many timings pass
// undisturbed on a busy machine.
inline constexpr double LEAST_SAMPLE_SECONDS = 0.02;
inline constexpr int SAMPLES = 21;
// Short work is sampled for longer than its samples take: a quiet moment of the machine is then sure to come.
inline constexpr double LEAST_SAMPLING_SECONDS = 3;

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Work>
double Seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return SecondsSince(start);
}

// How many runs of `measure`, which answers the seconds that one run took, make a sample long enough to measure.
template <class Measure>
int RunsPerSample(Measure&& measure)
{
    int runs = 0;
    for (double seconds = 0; seconds < LEAST_SAMPLE_SECONDS; ++runs)
        seconds += measure();
    return runs;
}

template <class Measure>
double SecondsPerRun(Measure& measure, int runs)
{
    double seconds = 0;
    for (int run = 0; run < runs; ++run)
        seconds += measure();
    return seconds / runs;
}

// The best, per run, of several samples of each `measure`, which answers the seconds of one run's measured part. The
// samples of the measures are taken in turn, so that those of a ratio see the same load on the machine.
template <class... Measures>
std::array<double, sizeof...(Measures)> BestSecondsPerRunInTurn(Measures&&... measures)
{
    const std::array runs{RunsPerSample(measures)...};
    std::array<double, sizeof...(Measures)> best;
    best.fill(std::numeric_limits<double>::infinity());
    const auto start = std::chrono::steady_clock::now();
    for (int sample = 0; sample < SAMPLES || SecondsSince(start) < LEAST_SAMPLING_SECONDS; ++sample)
    {
        size_t index = 0;
        ((best[index] = std::min(best[index], SecondsPerRun(measures, runs[index])), ++index), ...);
    }
    return best;
}

template <class Measure>
double BestSecondsPerRun(Measure&& measure)
{
    return BestSecondsPerRunInTurn(measure)[0];
}

// Prints `name ratio limit` lines and remembers whether all limits held.
class Ratios
{
public:
    void Report(const char* name, double ratio, double limit)
    {
        std::printf("%s %.2f %.2f\n", name, ratio, limit);
        std::fflush(stdout);
        m_withinLimits = m_withinLimits && ratio <= limit;
    }

    int ExitCode() const { return m_withinLimits ? 0 : 1; }

private:
    bool m_withinLimits = true;
};
