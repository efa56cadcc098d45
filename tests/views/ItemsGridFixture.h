/*
 * Fills a started core with a small shop and offers a products table that reads it through the
 * managers. SetUp adds categories before their products, then clears the undo history and the
 * recorded calls, so a test counts just its own steps. The table starts without rows: LoadTable
 * has to run before rows are used. Helpers read either the stored record behind a row or the
 * number of undo steps.
 */
#pragma once
// A started core with a shop of 3 categories (two top-level, the second with a subcategory) and 6
// products, two per category, and a products table over them.
#include "support/CatalogueState.h"
#include "support/ProjectFixture.h"
#include "views/ItemsGridTable.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"

class ItemsGridTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        shirts = NewCategory("Shirts", -1);
        shoes = NewCategory("Shoes", -1);
        boots = NewCategory("Boots", shoes);
        for (int c : {shirts, shoes, boots})
            for (int i = 0; i < 2; ++i)
                products.push_back(NewProduct(c, wxString::Format("P%zu", products.size())));
        ShopSettingsRecord shop = Settings();
        shop.weightunit = 0;
        ASSERT_EQ(project->SetProject(shop), 0);
        // Building the shop must not count as undoable work, so the history is emptied before
        // registration is switched on.
        undo->ClearActions();
        undo->EnableRegisterActions(true);
        window.calls.clear();
    }

    int NewCategory(const wxString &label, int parent)
    {
        int id = -1;
        cm->GetNextFreeId(id);
        EXPECT_EQ(cm->AddCategory(id, label, parent), 0);
        return id;
    }
    int NewProduct(int category, const wxString &title)
    {
        ProductRecord r;
        pm->GetNextFreeId(r.id);
        pm->GetNextFreeSKU(r.sku);
        r.title = title;
        r.mainheaderisset = true;
        r.status = 1;
        r.weightunits = 0;
        r.weight = FixedDecimal(0, 3);
        EXPECT_EQ(pm->AddProduct(category, r.id, r), 0);
        return r.id;
    }
    // The stored product of a table row.
    ProductRecord Row(int row)
    {
        // Goes from the row to its ids and then to the manager, so it shows what was stored and
        // not what the table displays.
        int c = -1, p = -1;
        ProductRecord r;
        EXPECT_TRUE(table.GetRowIds(row, c, p));
        pm->GetProduct(c, p, r);
        return r;
    }
    int UndoSteps()
    {
        std::vector<wxString> undoTexts, redoTexts;
        int u = -1, r = 0;
        undo->GetActionsDescriptions(u, undoTexts, r, redoTexts, false);
        return u;
    }
    static wxGridCellCoordsArray Cells(std::initializer_list<std::pair<int, int>> cells)
    {
        wxGridCellCoordsArray out;
        for (const auto &cell : cells)
            out.Add(wxGridCellCoords(cell.first, cell.second));
        return out;
    }

    int shirts = -1, shoes = -1, boots = -1;
    std::vector<int> products;
    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
    ItemsGridTable table;

    // A failed ASSERT leaves this helper but not the calling test.
    void LoadTable() { ASSERT_TRUE(table.LoadRows()); }
};
