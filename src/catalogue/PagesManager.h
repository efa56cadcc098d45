#pragma once
// The store's static pages and their menu order.
// It is made empty and not initialised by its accessor; the core initialises it at start-up.
#include "foundation/TipicalSingleton.h"

class CPagesManager : public CTipicalSingleton<CPagesManager>
{
public:
    bool IsInitialized() const { return m_bInitialized; }

private:
    friend class CTipicalSingleton<CPagesManager>;
    CPagesManager() = default;

    bool m_bInitialized = false;
};
