#pragma once
// Publishing a generated store to a server by comparing file lists.
// It is made empty and not initialised by its accessor; the core initialises it at start-up.
#include "foundation/TipicalSingleton.h"

class WLMNetManager : public CTipicalSingleton<WLMNetManager>
{
public:
    bool IsInitialized() const { return m_bInitialized; }

private:
    friend class CTipicalSingleton<WLMNetManager>;
    WLMNetManager() = default;

    bool m_bInitialized = false;
};
