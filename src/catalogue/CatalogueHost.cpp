/*
 * Keeps one process-wide host pointer and sends the managers' requests through it, testing each
 * link on the way so that a missing host or window ends in nullptr or 0.
 */
#include "catalogue/CatalogueHost.h"

#include "catalogue/MainWindowServices.h"

namespace {
CatalogueHost *g_host = nullptr;
}

CatalogueHost *CatalogueHost::Get()
{
    return g_host;
}

CatalogueHost *CatalogueHost::Set(CatalogueHost *host)
{
    CatalogueHost *old = g_host;
    g_host = host;
    return old;
}

MainWindowServices *CatalogueHost::MainWindow()
{
    return g_host ? g_host->GetMainWindow() : nullptr;
}

CategoryViewServices *CatalogueHost::CategoryView()
{
    MainWindowServices *window = MainWindow();
    return window ? window->GetCategoriesCollection() : nullptr;
}

int CatalogueHost::RefreshPropertiesTab()
{
    return g_host ? g_host->SetPropertiesTabInfo() : 0;
}
