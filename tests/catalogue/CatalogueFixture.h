#pragma once
// A fresh undo history and fresh, initialised catalogue managers behind a recording window.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"
#include "support/CatalogueState.h"
#include "support/ConfigFolders.h"
#include "support/FakeCatalogueWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>

class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        undo->Init();
        undo->EnableRegisterActions(true);
        cm->Init();
        pm->Init();
    }
    void TearDown() override
    {
        delete cm;
        delete pm;
        delete undo;
    }

    std::list<int> Order()
    {
        std::list<int> order;
        cm->GetCategoriesOrder(order);
        return order;
    }
    std::list<int> Products(int category)
    {
        std::map<int, std::list<int>> order;
        pm->GetProductsOrder(order);
        return order[category];
    }
    int NewCategory(const wxString &label, int parent = -1)
    {
        int id = -1;
        cm->GetNextFreeId(id);
        EXPECT_EQ(cm->AddCategory(id, label, parent), WL_OK);
        return id;
    }
    // A typed product with a default SKU, as the list view adds one; status 1 unless given.
    int NewProduct(int category, const wxString &title, int status = 1)
    {
        int id = -1;
        ProductRecord r;
        pm->GetNextFreeId(id);
        pm->GetNextFreeSKU(r.sku);
        r.title = title;
        r.mainheaderisset = true;
        r.status = status;
        EXPECT_EQ(pm->AddProduct(category, id, r), WL_OK);
        return id;
    }
    std::vector<wxString> Last(size_t count)
    {
        return {window.calls.end() - std::min(count, window.calls.size()), window.calls.end()};
    }
    std::vector<wxString> UndoTexts()
    {
        std::vector<wxString> undoTexts, redoTexts;
        int u = -1, r = 0;
        undo->GetActionsDescriptions(u, undoTexts, r, redoTexts, false);
        return undoTexts;
    }
    std::vector<wxString> RedoTexts()
    {
        std::vector<wxString> undoTexts, redoTexts;
        int u = 0, r = -1;
        undo->GetActionsDescriptions(u, undoTexts, r, redoTexts, false);
        return redoTexts;
    }

    std::string State() { return CatalogueState(); }
    // Runs a step and checks that one Undo gives back exactly the state before it and one Redo
    // exactly the state after it.
    void ExpectUndoRedo(const std::function<void()> &step)
    {
        const std::string before = State();
        step();
        const std::string after = State();
        EXPECT_NE(before, after);
        ASSERT_EQ(undo->Undo(), WL_OK);
        EXPECT_EQ(State(), before);
        ASSERT_EQ(undo->Redo(), WL_OK);
        EXPECT_EQ(State(), after);
    }

    FakeCatalogueWindow window;
    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
};

// The same with the program's settings opened in per-user folders of the test's own.
class CatalogueSettingsTest : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
    }
    void TearDown() override
    {
        ConfigWLM::DeleteInstance();
        CatalogueTest::TearDown();
    }

    ConfigFolders folders;
};
