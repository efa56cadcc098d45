/*
 * Holds calls for a page not made yet and runs them later in the order they were added.
 */
#include "mainwindow/DeferredPageCalls.h"

#include <algorithm>

void DeferredPageCalls::Add(unsigned kind, unsigned supersedes, Call call)
{
    m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(),
                                 [supersedes](const auto &kept) { return (kept.first & supersedes) != 0; }),
                  m_calls.end());
    m_calls.emplace_back(kind, std::move(call));
}

void DeferredPageCalls::Replay()
{
    // Moved out first, so that a call adding another during the replay does not disturb this loop.
    std::vector<std::pair<unsigned, Call>> calls = std::move(m_calls);
    m_calls.clear();
    for (const auto &[kind, call] : calls)
        call();
}
