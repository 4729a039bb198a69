// Answers for the run time's Selector, in the place of its dialog. While this object lives each run takes the next
// answer, and fails when there is none left. The run time must be in the process already, whoever loaded it.
//
//     SelectorAnswers answers;
//     answers.Choose("GEOG", {"BOSTON", "DENVER"}).Cancel();
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "standins/vnwatch/vnwatch.h"
#include "support/scope.h"

class SelectorAnswers : ISelectorAnswers, Pinned
{
public:
    using Texts = std::vector<std::string>;

    // What a run was started with.
    struct Run
    {
        std::string dimension;
        long mode = 0;

        bool operator==(const Run&) const = default;
    };

    SelectorAnswers();

    // Fails the test when an answer was never asked for.
    ~SelectorAnswers();

    // Values go by name, and are selected in the order given. An empty dimension is the one that the run starts on.
    SelectorAnswers& Choose(std::string dimension, Texts values);
    SelectorAnswers& Cancel() { return Choose("", {}); }

    const std::vector<Run>& Runs() const { return m_runs; }

private:
    struct Answer
    {
        std::string dimension;
        Texts values;
    };

    BOOL Next(const SelectorRequest& request, SelectorAnswer* answer) override;

    std::deque<Answer> m_queue;
    Answer m_given;
    std::vector<const char*> m_givenValues;
    std::vector<Run> m_runs;
};
