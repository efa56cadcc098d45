#pragma once
// The category list view on the list window of the list bench: real managers, whose replays and
// calls reach this list view, and a recording main window.
#include "ListWindowFixture.h"
#include "views/CCategoriesCollection.h"

#include <memory>

// The recording window, with the real list view as the managers' view; the tiles the managers'
// replays bring back reach the list view, as in the main window.
class ListViewHost : public FakeCatalogueWindow
{
public:
    CategoryViewServices *GetCategoriesCollection() override { return view; }
    int OnLoadProduct(int c, int p, const ProductRecord &record, int flag, int position,
                      const std::vector<int> &following) override
    {
        FakeCatalogueWindow::OnLoadProduct(c, p, record, flag, position, following);
        return view && view->OnLoadProduct(c, p, record, flag != 0, position, following) ? 0 : -1;
    }
    void CalculateProductsPositions(int c, int first, const std::vector<int> &ids) override
    {
        FakeCatalogueWindow::CalculateProductsPositions(c, first, ids);
        if (view)
            view->CalculateProductsPositions(c, first, ids);
    }
    bool MoveProduct(int from, int to, const ProductRecord &r, int position, const std::vector<int> &ids) override
    {
        FakeCatalogueWindow::MoveProduct(from, to, r, position, ids);
        return view && view->MoveProduct(from, to, r, position, ids);
    }
    CCategoriesCollection *view = nullptr;
};

class ListViewTest : public ListWindowTest
{
protected:
    void SetUp() override
    {
        ListWindowTest::SetUp();
        list = std::make_unique<CCategoriesCollection>();
        ASSERT_TRUE(list->Init(canvas));
        host.view = list.get();
    }
    void TearDown() override
    {
        host.view = nullptr;
        list.reset();
        ListWindowTest::TearDown();
    }

    // A category as a loaded project brings it: the model's, then its pane.
    int LoadCategory(const wxString &label, int parent = -1)
    {
        const int id = NewCategory(label, parent);
        CategoryRecord record;
        cm->GetCategory(id, record);
        EXPECT_TRUE(list->OnLoadCategory(record, id, -1));
        return id;
    }
    // A product with a title, as a loaded project brings it.
    int LoadProduct(int category, const wxString &title)
    {
        ProductRecord record;
        pm->GetNextFreeId(record.id);
        pm->GetNextFreeSKU(record.sku);
        record.title = record.edittitle = title;
        record.mainheaderisset = record.editmainheaderisset = true;
        record.status = record.prevstatus = CProduct::Populated;
        EXPECT_EQ(pm->AddProduct(category, record.id, record), WL_OK);
        EXPECT_TRUE(list->OnLoadProduct(category, record.id, record, true, -1, {}));
        return record.id;
    }
    CProduct *Tile(int category, int product)
    {
        CCategory *pane = list->FindCategory(category);
        return pane ? pane->FindTile(product) : nullptr;
    }
    wxPoint TilePosition(int category, int product)
    {
        CProduct *tile = Tile(category, product);
        return tile ? tile->GetPosition() : wxPoint(-1, -1);
    }
    bool TileShown(int category, int product)
    {
        CProduct *tile = Tile(category, product);
        return tile && tile->IsShown();
    }
    // The model's mark of a product that passes the current search.
    bool MarkedShown(int category, int product)
    {
        ProductRecord record;
        return pm->GetProduct(category, product, record) == WL_OK && record.visible;
    }
    std::vector<int> Selected()
    {
        std::map<int, std::vector<int>> selection;
        pm->GetSelectedProducts(selection);
        std::vector<int> ids;
        for (const auto &entry : selection)
            ids.insert(ids.end(), entry.second.begin(), entry.second.end());
        return ids;
    }
    int Highlighted()
    {
        int id = -1;
        cm->GetHighLightCategory(id);
        return id;
    }

public:
    // Open to the tables' cases, which act on the list as the user does.
    ListViewHost host;
    std::unique_ptr<CCategoriesCollection> list;
};
