#include "tests/host_fixture/selector_answers.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/host_fixture/running_host.h"

SelectorAnswers::SelectorAnswers()
{
    const ComPtr<IRunTimeControl> control = LoadedRunTimeControl();
    if (!control)
        throw std::runtime_error("The run time is not loaded, so there is no Selector to answer.");
    control->Settings()->selectorAnswers = this;
}

SelectorAnswers::~SelectorAnswers()
{
    EXPECT_EQ(m_queue.size(), 0u) << "answers that the Selector never asked for";
    if (const ComPtr<IRunTimeControl> control = LoadedRunTimeControl())
        control->Settings()->selectorAnswers = nullptr;
}

SelectorAnswers& SelectorAnswers::Choose(std::string dimension, Texts values)
{
    m_queue.push_back({std::move(dimension), std::move(values)});
    return *this;
}

BOOL SelectorAnswers::Next(const SelectorRequest& request, SelectorAnswer* answer)
{
    m_runs.push_back({request.dimension, request.mode});
    if (m_queue.empty())
        return FALSE;
    m_given = std::move(m_queue.front());
    m_queue.pop_front();

    m_givenValues.clear();
    for (const std::string& value : m_given.values)
        m_givenValues.push_back(value.c_str());
    *answer = {m_given.dimension.c_str(), m_givenValues.data(), m_givenValues.size()};
    return TRUE;
}
