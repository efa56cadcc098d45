#pragma once
// The site generator: the store's XML, its pages through the stylesheets, preview and export.
// It is made empty and not initialised by its accessor; the core initialises it at start-up.
#include "foundation/TipicalSingleton.h"

class WebManager : public CTipicalSingleton<WebManager>
{
public:
    bool IsInitialized() const { return m_bInitialized; }

private:
    friend class CTipicalSingleton<WebManager>;
    WebManager() = default;

    bool m_bInitialized = false;
};
