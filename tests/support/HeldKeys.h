#pragma once
// Keys the views read as held down (ViewSeams::IsKeyDown) while it lives; no others.
#include "views/ViewSeams.h"

#include <set>

class HeldKeys
{
public:
    explicit HeldKeys(std::set<int> keys) : m_keys(std::move(keys))
    {
        m_old = ViewSeams::SetKeyStateReader([this](wxKeyCode key) { return m_keys.count(key) > 0; });
    }
    ~HeldKeys() { ViewSeams::SetKeyStateReader(m_old); }
    HeldKeys(const HeldKeys &) = delete;
    HeldKeys &operator=(const HeldKeys &) = delete;

private:
    std::set<int> m_keys;
    ViewSeams::KeyStateReader m_old;
};
