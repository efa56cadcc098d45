#pragma once
// The bench of the list window's items: a 1000-pixel frame holding the list canvas on the flat
// test skin, real catalogue managers and undo history behind the recording main window, and the
// program's settings in folders of the test's own.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"
#include "support/FakeCatalogueWindow.h"
#include "support/FlatSkin.h"
#include "support/RunUntil.h"
#include "views/CCollapsable.h"
#include "views/CProduct.h"
#include "views/CategoryListCanvas.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

// The core installs itself as the catalogue's host when first used; it must come before the
// recording window, which then stands in for it.
struct CoreBeforeHost
{
    CoreBeforeHost() { CCore::GetInstance(); }
    ~CoreBeforeHost() { delete CCore::GetInstance(); }
};

class ListWindowTest : protected CoreBeforeHost, public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(skin.IsReady());
        ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
        undo->Init();
        undo->EnableRegisterActions(true);
        cm->Init();
        pm->Init();
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(1000, 700));
        canvas = new CategoryListCanvas(frame);
        auto *sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(canvas, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        RunUntil([] { return false; }, 100);
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        RunUntil([] { return false; }, 50);
        delete cm;
        delete pm;
        delete undo;
        ConfigWLM::DeleteInstance();
    }

    int NewCategory(const wxString &label, int parent = -1)
    {
        int id = -1;
        cm->GetNextFreeId(id);
        EXPECT_EQ(cm->AddCategory(id, label, parent), WL_OK);
        return id;
    }
    // A blank product of the category, as the pane adds one.
    int NewProduct(int category)
    {
        ProductRecord blank;
        pm->GetNextFreeId(blank.id);
        pm->GetNextFreeSKU(blank.sku);
        EXPECT_EQ(pm->AddProduct(category, blank.id, blank), WL_OK);
        return blank.id;
    }
    // A pane on the canvas (a main one) or inside its parent's pane.
    CCollapsable *AddPane(int category, const wxString &label, int parent = -1, int innerHeight = 218)
    {
        auto pane = std::make_unique<CCollapsable>();
        EXPECT_TRUE(pane->Create(canvas, category, parent, label, this, nullptr, OnHeaderClick, OnDrop, nullptr,
                                 nullptr, this, innerHeight));
        if (parent == -1)
            return canvas->AddPane(std::move(pane));
        return canvas->FindPane(parent)->AddSubCategoryPane(std::move(pane));
    }
    // A tile in the pane's next cell, which the owner makes active when clicked.
    CProduct *AddTile(CCollapsable *pane, int product)
    {
        const int cell = int(pane->GetTiles().size());
        auto tile = std::make_unique<CProduct>();
        tile->Create(canvas, wxString::Format("SKU%d", product), product, pane->GetCategoryId(),
                     wxPoint(cell * 139, 0), *wxWHITE, this, nullptr, OnTileClick);
        return pane->AddTile(std::move(tile));
    }
    static void OnHeaderClick(void *test, int category)
    {
        static_cast<ListWindowTest *>(test)->headerClicks.push_back(category);
    }
    static void OnTileClick(void *test, int product, int)
    {
        auto *self = static_cast<ListWindowTest *>(test);
        self->tileClicks.push_back(product);
        if (!self->activateOnClick)
            return;
        for (const auto &pane : self->canvas->GetPanes())
            if (CProduct *tile = pane->FindTile(product))
                tile->Activate(true);
    }
    static void OnDrop(void *test, int from, int product, int to, int x, int y)
    {
        static_cast<ListWindowTest *>(test)->drops.push_back(
            wxString::Format("%d %d %d %d %d", from, product, to, x, y));
    }
    // Sends a mouse event to the canvas at a point of its unscrolled area.
    void Mouse(wxEventType type, const wxPoint &logical, bool leftDown = false)
    {
        wxMouseEvent event(type);
        const wxPoint at = canvas->CalcScrolledPosition(logical);
        event.SetPosition(at);
        event.SetLeftDown(leftDown);
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    size_t UndoSteps()
    {
        std::vector<wxString> undoTexts, redoTexts;
        int u = -1, r = 0;
        undo->GetActionsDescriptions(u, undoTexts, r, redoTexts, false);
        return undoTexts.size();
    }
    void Pump(long millis = 50) { RunUntil([] { return false; }, millis); }

    ConfigFolders folders;
    FlatSkin skin;
    FakeCatalogueWindow window;
    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
    wxFrame *frame = nullptr;
    CategoryListCanvas *canvas = nullptr;
    std::vector<int> headerClicks;
    std::vector<int> tileClicks;
    // Whether the owner answers a tile's click by making it active, as the category pane does.
    bool activateOnClick = true;
    std::vector<wxString> drops;
};
