/*
 * Builds one window per suite and gives each case a fresh store. Suite set-up opens the settings,
 * then starts the undo manager and the core, and only then makes the window; tear-down begins with
 * the window and works back to the settings and their folders. The static helpers write
 * categories, products and shop flags straight into the managers, past the window's fields, so a
 * case can arrange its data first and then drive the window.
 */
#pragma once
// The real main window over the real core and managers, made once for a test program's suite; each
// case starts from a new store with an empty catalogue and builds the products it needs.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/UndoRedoManager.h"
#include "mainwindow/CInterfaz.h"
#include "settings/ConfigWLM.h"
#include "support/CatalogueState.h"
#include "support/ConfigFolders.h"
#include "support/FieldEvents.h"
#include "views/CCategoriesCollection.h"

#include <gtest/gtest.h>

class PropertiesWindow : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        // Made before the settings open and deleted after their instance is gone, so the folders
        // outlast everything that is set up here.
        s_folders = new ConfigFolders;
        ConfigWLM::GetInstance()->OpenSettings();
        CUndoRedoManager::GetInstance()->Init();
        ASSERT_EQ(CCore::GetInstance()->Init(), WL_OK) << CCore::GetInstance()->GetLastError();
        s_window = new CInterfaz;
        ASSERT_TRUE(s_window->Create("Wareloom", wxSize(1050, 750))) << s_window->GetLastError();
        ASSERT_TRUE(s_window->InitPostShowInterface());
        s_window->Show();
        CCore::GetInstance()->SetInterfacePointer(s_window);
        CUndoRedoManager::GetInstance()->EnableRegisterActions(true);
    }
    static void TearDownTestSuite()
    {
        delete s_window;
        s_window = nullptr;
        delete CCore::GetInstance();
        delete CUndoRedoManager::GetInstance();
        ConfigWLM::DeleteInstance();
        delete s_folders;
        s_folders = nullptr;
    }
    void SetUp() override
    {
        // If the core fails to initialise, the fatal assertion leaves SetUpTestSuite before the
        // window exists, and this stops the case before window() dereferences null.
        ASSERT_NE(s_window, nullptr);
        ASSERT_EQ(ProjectManager::GetInstance()->NewProject(true), WL_OK);
        EmptyCatalogue();
        window().SetShiftQuery(nullptr);
    }
    // A new store shows its first category with a blank product; the cases build their own.
    static void EmptyCatalogue()
    {
        window().GetCategoriesList()->Clear();
        ASSERT_EQ(pm()->Clear(), WL_OK);
        ASSERT_EQ(cm()->Clear(), WL_OK);
        // Comes last, so that actions registered by the clearing above go too.
        CUndoRedoManager::GetInstance()->ClearActions();
    }

    static CInterfaz &window() { return *s_window; }
    static const PropertiesControls &fields() { return s_window->Properties(); }
    static CProductManager *pm() { return CProductManager::GetInstance(); }
    static CCategoriesManager *cm() { return CCategoriesManager::GetInstance(); }

    static int NewCategory(const wxString &label)
    {
        int id = -1;
        cm()->GetNextFreeId(id);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(cm()->AddCategory(id, label, -1), WL_OK);
        return id;
    }
    // Takes the record by value, so the SKU and edit texts filled in here do not reach the
    // caller's copy. Prices are whole hundredths: 12.50 is 1250.
    static int NewProduct(int category, ProductRecord r)
    {
        int id = -1;
        pm()->GetNextFreeId(id);
        if (r.sku.empty())
            pm()->GetNextFreeSKU(r.sku);
        r.status = 1;
        r.mainheaderisset = true;
        // As typed and left: the texts are those of the last undo step.
        r.edittitle = r.title;
        r.editshortdescription = r.shortdescription;
        r.editretailprice = r.retailprice;
        r.editmainheaderisset = r.mainheaderisset;
        r.editsecondaryheaderisset = r.secondaryheaderisset;
        r.editpriceisset = r.priceisset;
        r.editanyfieldnotdefault = r.anyfieldnotdefault;
        EXPECT_EQ(pm()->AddProduct(category, id, r), WL_OK);
        return id;
    }
    static ProductRecord Product(int category, int id)
    {
        ProductRecord r;
        pm()->GetProduct(category, id, r);
        return r;
    }
    // The shop's show-prices and inventory flags.
    static void SetShop(bool showPrices, bool stocks)
    {
        // Read, changed and written back whole, so the other shop settings keep their values.
        ShopSettingsRecord shop;
        ProjectManager::GetInstance()->GetProject(shop);
        shop.showprice = showPrices;
        shop.usestocks = stocks;
        ProjectManager::GetInstance()->SetProject(shop);
    }

    // Inline statics are one object for the whole program, so suites running in turn share these
    // pointers.
    static inline ConfigFolders *s_folders = nullptr;
    static inline CInterfaz *s_window = nullptr;
};
