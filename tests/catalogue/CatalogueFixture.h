#pragma once
// A fresh undo history and fresh, initialised catalogue managers behind a recording window.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/UndoRedoManager.h"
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

    // Everything the model holds that a user could see or that a later step relies on: the tree
    // and its order, each category's record (its expanded state too), selection and highlight, each
    // product's record, order, selection and SKU entry.
    std::string State()
    {
        wxString out;
        for (int id : Order())
            out << id << ",";
        std::map<int, CategoryRecord> all;
        cm->GetAllCategories(all);
        for (const auto &entry : all) {
            const CategoryRecord &c = entry.second;
            out << "\nC" << entry.first << " " << c.parentid << " " << c.collapse << " " << c.labelisset << " "
                << c.name << "|" << c.categoryselected << c.categoryhighlighted << c.categoryupload
                << c.categoryuploadlast << c.categoryuploadforced << "|" << c.metakeywords << "|" << c.metadescription
                << "|" << c.catimage.full << c.catimage.isset;
            for (int p : Products(entry.first)) {
                ProductRecord r;
                pm->GetProduct(entry.first, p, r);
                int sc = -1, sp = -1;
                pm->GetIdsSKU(r.sku, sc, sp);
                out << "\n P" << p << " " << r.sku << "@" << sc << "/" << sp << " " << r.status << r.prevstatus << " "
                    << r.title << "|" << r.shortdescription << "|" << r.metakeywords << "|" << r.retailprice << " "
                    << r.discount << r.applypercent << " " << r.yourprice << " " << r.flags << " " << r.tax << " "
                    << r.shipping << " " << r.handling << r.defaultshipping << " " << r.anyfieldnotdefault
                    << r.mainheaderisset << r.secondaryheaderisset << r.priceisset << " " << r.stockunits;
                for (const ImageRecord &image : r.images)
                    out << " [" << image.full << image.isset << "]";
            }
            std::vector<int> selected;
            pm->GetSelectedProducts(entry.first, selected);
            out << "\n selected";
            for (int p : selected)
                out << " " << p;
        }
        std::map<int, int> selected;
        cm->GetCategoriesSelected(selected);
        out << "\nselected categories " << selected.size();
        int highlight = -1;
        cm->GetHighLightCategory(highlight);
        out << "\nhighlight " << highlight;
        return out.ToStdString();
    }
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
