#pragma once
// The hub between the managers and the main window: it creates, initialises and deletes the
// managers, holds the main window, and fills the properties tab and the detail view from the
// selection. It is the catalogue's host, so the catalogue reaches the window through it without
// linking the core. Managers of the libraries above the core come in through their slots.
#include "catalogue/CatalogueHost.h"
#include "core/CoreSlot.h"

#include <wx/string.h>

class CCategoriesManager;
class CProductManager;
class CPagesManager;
class CLanguageManager;
class CXSLTTransform;
class ProjectManager;

class CCore : public CatalogueHost
{
public:
    // The core, created on first use (not initialised) and installed as the catalogue's host.
    static CCore *GetInstance();
    ~CCore() override;

    // Registers the manager of a library above the core (not owned; it stays registered through
    // Done and a later Init). A kind without a slot is left out of start-up and shut-down.
    void SetSlot(CoreSlot::Kind kind, CoreSlot *slot);
    void SetThemeSlot(ThemeSlot *slot);

    // Creates every manager and initialises them in start-up order, stopping at the first
    // failure: -14999 with GetLastError naming it; the managers before it stay initialised.
    int Init();
    // Deletes the managers in shut-down order; only when initialised. The window is kept.
    void Done();
    bool IsInitialized() const { return m_bInitialized; }

    int SetInterfacePointer(MainWindowServices *window);
    // A window that is being destroyed lets go of the core: the core's pointer is cleared when it
    // holds that window, so that nothing reaches a freed window. Nothing happens without a core.
    static void ReleaseInterfacePointer(const MainWindowServices *window);
    // The main window while initialised, else nullptr.
    MainWindowServices *GetInterfacePointer() const;
    wxString GetLastError() const { return m_sLastError; }

    int SetPropertiesTabInfo() override;
    // Shows the single selected product, else the single selected or the highlighted category, in
    // the detail view; -14999 when there is none of them.
    int SetDetails();
    MainWindowServices *GetMainWindow() override { return GetInterfacePointer(); }

    // Asks the theme slot; false without one.
    bool IsStyleValid(const wxString &style, const wxString &baseFolder, const wxString &subFolder);

    // Guards the windows set while a warning box is up or tiles are being placed, so that the
    // focus and size events these cause raise no second warning or layout. Cleared by Init.
    bool m_bWarningOpen = false;
    bool m_bPlacingProducts = false;
    bool m_bLabelWarningOpen = false;

private:
    CCore() = default;
    int Fail(const wxString &error);
    void DeleteSlot(CoreSlot::Kind kind);

    bool m_bInitialized = false;
    wxString m_sLastError;
    MainWindowServices *m_pInterface = nullptr;
    CCategoriesManager *m_pCategoriesManager = nullptr;
    CProductManager *m_pProductManager = nullptr;
    ProjectManager *m_pProjectManager = nullptr;
    CXSLTTransform *m_pXsltTransform = nullptr;
    CLanguageManager *m_pLanguageManager = nullptr;
    CPagesManager *m_pPagesManager = nullptr;
    // The registered slots, and which of them this core created.
    CoreSlot *m_slots[CoreSlot::KindCount] = {};
    bool m_slotFilled[CoreSlot::KindCount] = {};
    ThemeSlot *m_themes = nullptr;
};
