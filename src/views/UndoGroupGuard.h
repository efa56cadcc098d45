#pragma once
// One undo group around a gesture, closed on every way out of it: the end runs when the guard
// goes, whatever path the gesture took.
#include <functional>
#include <utility>

class UndoGroupGuard
{
public:
    UndoGroupGuard(const std::function<void()> &begin, std::function<void()> end) : m_end(std::move(end))
    {
        begin();
    }
    ~UndoGroupGuard() { m_end(); }
    UndoGroupGuard(const UndoGroupGuard &) = delete;
    UndoGroupGuard &operator=(const UndoGroupGuard &) = delete;

private:
    std::function<void()> m_end;
};
