#pragma once
// The catalogue managers' way to the windows: the host (the core, in the program) holds the main
// window and refills the properties tab from the selection. The catalogue sees only this
// interface, so it links nothing above itself.
class MainWindowServices;
class CategoryViewServices;

class CatalogueHost
{
public:
    virtual ~CatalogueHost() = default;

    // The main window while the host is initialised and has one; otherwise nullptr.
    virtual MainWindowServices *GetMainWindow() = 0;
    // Fills the main window's properties tab from the current selection; negative on failure.
    virtual int SetPropertiesTabInfo() = 0;

    // The installed host (not owned); nullptr when none is. Set answers the one it replaces.
    static CatalogueHost *Get();
    static CatalogueHost *Set(CatalogueHost *host);

    // Shortcuts for the managers: nullptr, or 0, when there is no host or no window.
    static MainWindowServices *MainWindow();
    static CategoryViewServices *CategoryView();
    static int RefreshPropertiesTab();
};
