#pragma once
// What a page made when it is first shown was given before it was made, kept in order and given to
// it once made. A call that sets all the page shows drops every call before it; one that sets
// what a kind of calls set drops the calls of that kind before it.
#include <functional>
#include <utility>
#include <vector>

class DeferredPageCalls
{
public:
    using Call = std::function<void()>;

    // kind: what the call sets, as a bit; supersedes: the kinds it sets over again (~0 for all).
    void Add(unsigned kind, unsigned supersedes, Call call);
    // Runs every kept call in order and forgets them.
    void Replay();

private:
    std::vector<std::pair<unsigned, Call>> m_calls;
};
