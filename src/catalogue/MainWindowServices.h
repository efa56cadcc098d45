#pragma once
// What the catalogue managers and the core ask of the main window. The main window implements it;
// tests fake it. Operations answer true (or 0) on success and false when a part they need (the
// list view, the detail panel) is missing.
#include <vector>

#include <wx/string.h>

struct CategoryRecord;
struct ProductRecord;
class CategoryViewServices;

class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;

    // The category list view, or nullptr when it does not exist.
    virtual CategoryViewServices *GetCategoriesCollection() = 0;

    // Fills the defaults of a new category that come from the window (the default picture).
    virtual bool GetDefaultDetailsInfoForCategory(CategoryRecord &record) = 0;

    // Adds a product tile; position -1 appends, otherwise followingIds are the shown products
    // from the inserted one on.
    virtual int OnLoadProduct(int categoryId, int productId, const ProductRecord &record, int flag, int position,
                              const std::vector<int> &followingIds) = 0;
    virtual bool SetSKUProduct(int categoryId, int productId, const wxString &sku) = 0;
    // Adds a blank top-level category under the next default name through the category list view.
    virtual bool AddDefaultCategory() = 0;
    // Refreshes the whole window from the managers, and the product navigation arrows.
    virtual void SetUpInterface() = 0;
    virtual void SetUpArrows() = 0;

    // The properties tab: a product's properties, or an empty form for several products or none.
    virtual bool SetProductProperties(const ProductRecord &record, bool multipleSelection, bool noProduct) = 0;
    virtual void SetSEOMetaKeywordText(const wxString &text) = 0;
    virtual void SetSEOMetaDescriptionText(const wxString &text) = 0;
};
