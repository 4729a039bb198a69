// What the benchmarks share. A benchmark compares two figures of the same run, so that its limits hold on any machine.
// Each timing is repeated until it lasts long enough to measure, and the two sides of a ratio are sampled in turn,
// each sample of one side as long as one of the other. Other work on the machine slows a sample down by as much as it
// slows the one just before or after it, so the ratio of the two is what it disturbs least; the median of many such
// ratios counts. The best of each side alone does not do: a short sample is likelier than a long one to fall whole in
// a quiet moment, and the few quiet moments of a busy machine come and go by chance.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <limits>
#include <vector>

// Long enough that neither the clock's resolution nor a timer tick counts, short enough that many samples pass
// undisturbed on a busy machine.
inline constexpr double LEAST_SAMPLE_SECONDS = 0.02;
inline constexpr int SAMPLES = 21;
// Short work is sampled for longer than its samples take, so that the median sees many moments of the machine.
inline constexpr double LEAST_SAMPLING_SECONDS = 4;
// The runs that find out how long one run takes; the first of them only warms up (the heap grows, code and data come
// into the caches), so that every sample finds things as later ones do.
inline constexpr int TRIAL_RUNS = 3;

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

// The fastest of a few runs of `measure`, which answers the seconds that one run took, after one that warms up.
template <class Measure>
double FastestRunSeconds(Measure& measure)
{
    measure();
    double fastest = std::numeric_limits<double>::infinity();
    for (int run = 0; run < TRIAL_RUNS; ++run)
        fastest = std::min(fastest, measure());
    return fastest;
}

// How many runs of `measure` make a sample long enough to measure.
template <class Measure>
int RunsPerSample(Measure&& measure)
{
    return std::max(1, static_cast<int>(std::ceil(LEAST_SAMPLE_SECONDS / FastestRunSeconds(measure))));
}

template <class Measure>
double SecondsPerRun(Measure& measure, int runs)
{
    double seconds = 0;
    for (int run = 0; run < runs; ++run)
        seconds += measure();
    return seconds / runs;
}

inline double Median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    return *middle;
}

// The time per run of `measure` against that of `other`, each of which answers the seconds of one run's measured
// part: the median of at least `leastSamples` ratios of samples taken in turn, the samples of both about as long as the
// longer run, over at least `leastSamplingSeconds`.
template <class Measure, class Other>
double RatioPerRunInTurn(Measure&& measure, Other&& other, double leastSamplingSeconds = LEAST_SAMPLING_SECONDS,
                         int leastSamples = SAMPLES)
{
    const double measureRun = FastestRunSeconds(measure);
    const double otherRun = FastestRunSeconds(other);
    const double least = std::max({LEAST_SAMPLE_SECONDS, measureRun, otherRun});
    const int measureRuns = std::max(1, static_cast<int>(std::lround(least / measureRun)));
    const int otherRuns = std::max(1, static_cast<int>(std::lround(least / otherRun)));
    std::vector<double> ratios;
    const auto start = std::chrono::steady_clock::now();
    while (std::ssize(ratios) < leastSamples || SecondsSince(start) < leastSamplingSeconds)
    {
        const double seconds = SecondsPerRun(measure, measureRuns);
        ratios.push_back(seconds / SecondsPerRun(other, otherRuns));
    }
    return Median(std::move(ratios));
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
