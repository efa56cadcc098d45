#include "core/Core.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/UndoRedoManager.h"
#include "support/FakeCatalogueWindow.h"

#include <gtest/gtest.h>

namespace {

class CoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CUndoRedoManager::GetInstance()->Init();
        CUndoRedoManager::GetInstance()->EnableRegisterActions(true);
    }
    void TearDown() override
    {
        delete CCore::GetInstance();
        delete CUndoRedoManager::GetInstance();
    }
    std::vector<wxString> Last(size_t last)
    {
        return {window.calls.end() - std::min(last, window.calls.size()), window.calls.end()};
    }

    FakeCatalogueWindow window;
};

using Calls = std::vector<wxString>;

TEST_F(CoreTest, WindowIsKnownOnlyWhileInitialised)
{
    CCore *core = CCore::GetInstance();
    EXPECT_EQ(core->SetInterfacePointer(&window), WL_NOT_INITIALISED);
    EXPECT_EQ(core->GetLastError(), "The object is not initialized.");
    EXPECT_EQ(core->SetPropertiesTabInfo(), WL_NOT_INITIALISED);
    ASSERT_EQ(core->Init(), WL_OK);
    EXPECT_EQ(core->SetInterfacePointer(nullptr), WL_BAD_PARAMS);
    EXPECT_EQ(core->GetLastError(), "NULL pointer to the interface.");
    EXPECT_EQ(core->GetInterfacePointer(), nullptr);
    ASSERT_EQ(core->SetInterfacePointer(&window), WL_OK);
    EXPECT_EQ(CatalogueHost::MainWindow(), &window);
    core->Done();
    EXPECT_EQ(CatalogueHost::MainWindow(), nullptr);
}

TEST_F(CoreTest, SelectionFillsThePropertiesTab)
{
    CCore *core = CCore::GetInstance();
    ASSERT_EQ(core->Init(), WL_OK);
    ASSERT_EQ(core->SetInterfacePointer(&window), WL_OK);
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
    cm->AddCategory(0, "Cups", -1);
    ProductRecord r;
    r.title = "Mug";
    r.mainheaderisset = true;
    r.metakeywords = "mug";
    r.metadescription = "a mug";
    r.status = 1;
    for (int id = 0; id < 3; ++id) {
        r.sku = wxString::Format("S%d", id);
        pm->AddProduct(0, id, r);
    }

    ASSERT_EQ(pm->AddSelectedProduct(0, 0), WL_OK);
    EXPECT_EQ(Last(3), (Calls{"SetProductProperties Mug 0 0", "SetSEOMetaKeywordText mug",
                               "SetSEOMetaDescriptionText a mug"}));
    pm->AddSelectedProduct(0, 1);
    pm->AddSelectedProduct(0, 2);
    EXPECT_EQ(Last(1), (Calls{"SetProductProperties  1 0"}));

    // Nothing selected and no category selected or highlighted: the tab is emptied, and that fails.
    EXPECT_EQ(pm->ClearSelectedProducts(0), WL_FAILED);
    EXPECT_EQ(Last(1), (Calls{"SetProductProperties  0 1"}));
}

} // namespace
