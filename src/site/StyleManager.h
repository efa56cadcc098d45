#pragma once
// The theme manager: the store's themes and their folders. Start-up initialises it after the
// start-up store is open. Until the themes are built it holds nothing and its start succeeds.
#include "foundation/TipicalSingleton.h"

#include <wx/string.h>

class StyleManager : public CTipicalSingleton<StyleManager>
{
public:
    int Init();
    bool IsInitialized() const { return m_bInitialized; }
    wxString GetLastError() const { return m_sLastError; }

private:
    friend class CTipicalSingleton<StyleManager>;
    StyleManager() = default;

    bool m_bInitialized = false;
    wxString m_sLastError;
};
