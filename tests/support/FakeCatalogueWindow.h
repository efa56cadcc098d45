#pragma once
// Stands in for the core, the main window and the category view: records every call, and calls the
// managers back where the real view does (removing a pane or a tile, clearing the selection).
// Installed as the catalogue's host for its lifetime (until a real host, the core, replaces it).
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"

#include <wx/string.h>

#include <vector>

class FakeCatalogueWindow : public CatalogueHost, public MainWindowServices, public CategoryViewServices
{
public:
    FakeCatalogueWindow() { m_old = CatalogueHost::Set(this); }
    ~FakeCatalogueWindow() override { CatalogueHost::Set(m_old); }

    std::vector<wxString> calls;
    int propertiesRefreshes = 0;
    int propertiesResult = 0;

    // CatalogueHost
    MainWindowServices *GetMainWindow() override { return this; }
    int SetPropertiesTabInfo() override
    {
        ++propertiesRefreshes;
        return propertiesResult;
    }

    // MainWindowServices
    CategoryViewServices *GetCategoriesCollection() override { return this; }
    bool GetDefaultDetailsInfoForCategory(CategoryRecord &record) override
    {
        record.catimage.full = "default.png";
        return true;
    }
    int OnLoadProduct(int c, int p, const ProductRecord &, int flag, int position, const std::vector<int> &) override
    {
        Record(wxString::Format("OnLoadProduct %d %d %d %d", c, p, flag, position));
        return 0;
    }
    bool SetSKUProduct(int c, int p, const wxString &sku) override
    {
        Record(wxString::Format("SetSKUProduct %d %d ", c, p) + sku);
        return true;
    }
    bool AddDefaultCategory() override
    {
        Record("AddDefaultCategory");
        return true;
    }
    void SetUpInterface() override {}
    void SetUpArrows() override {}
    bool SetProductProperties(const ProductRecord &record, bool multiple, bool noProduct) override
    {
        Record(wxString::Format("SetProductProperties %s %d %d", record.title, int(multiple), int(noProduct)));
        return true;
    }
    void SetSEOMetaKeywordText(const wxString &text) override { Record("SetSEOMetaKeywordText " + text); }
    void SetSEOMetaDescriptionText(const wxString &text) override { Record("SetSEOMetaDescriptionText " + text); }

    // CategoryViewServices
    bool MoveCategory(int id, int newParent, int oldParent) override
    {
        Record(wxString::Format("MoveCategory %d %d %d", id, newParent, oldParent));
        return true;
    }
    bool CollapseCategory(int id, bool expanded) override
    {
        Record(wxString::Format("CollapseCategory %d %d", id, int(expanded)));
        return true;
    }
    bool DelCategory(int id) override
    {
        Record(wxString::Format("DelCategory %d", id));
        return CCategoriesManager::GetInstance()->DelCategory(id, false) == 0;
    }
    bool OnLoadCategory(const CategoryRecord &, int id, int count) override
    {
        Record(wxString::Format("OnLoadCategory %d %d", id, count));
        return true;
    }
    bool ActivateProduct(int p, int c) override
    {
        Record(wxString::Format("ActivateProduct %d %d", p, c));
        return true;
    }
    bool UnActivateAllProducts() override
    {
        Record("UnActivateAllProducts");
        CProductManager *pm = CProductManager::GetInstance();
        std::map<int, std::vector<int>> selection;
        pm->GetSelectedProducts(selection);
        for (const auto &cat : selection)
            if (!cat.second.empty())
                pm->ClearSelectedProducts(cat.first);
        return true;
    }
    int DelProduct(int c, int p) override
    {
        int position = 0;
        std::vector<int> following;
        return CProductManager::GetInstance()->DelProduct(c, p, position, following);
    }

private:
    void Record(const wxString &call) { calls.push_back(call); }
    CatalogueHost *m_old = nullptr;
};
