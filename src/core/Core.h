#pragma once
// The hub between the managers and the main window: it creates, initialises and deletes the
// managers, holds the main window, and fills the properties tab from the selection. It is the
// catalogue's host, so the catalogue reaches the window through it without linking the core.
#include "catalogue/CatalogueHost.h"

#include <wx/string.h>

class CCategoriesManager;
class CProductManager;

class CCore : public CatalogueHost
{
public:
    // The core, created on first use (not initialised) and installed as the catalogue's host.
    static CCore *GetInstance();
    ~CCore() override;

    // Creates the managers through their accessors and initialises them, the categories first.
    int Init();
    // Deletes the managers, the categories first; only when initialised.
    void Done();

    int SetInterfacePointer(MainWindowServices *window);
    // The main window while initialised, else nullptr.
    MainWindowServices *GetInterfacePointer() const;
    wxString GetLastError() const { return m_sLastError; }

    int SetPropertiesTabInfo() override;
    MainWindowServices *GetMainWindow() override { return GetInterfacePointer(); }

private:
    CCore() = default;

    bool m_bInitialized = false;
    wxString m_sLastError;
    MainWindowServices *m_pInterface = nullptr;
    CCategoriesManager *m_pCategoriesManager = nullptr;
    CProductManager *m_pProductManager = nullptr;
};
