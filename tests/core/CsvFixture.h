/*
 * Gives the CSV tests a store they can fill, import into, export from and look back at. Categories
 * and products go straight into the two singleton managers, while imports and exports run through
 * the inherited `project` on files in `dir`. SetUp must come first, so a derived fixture that
 * overrides it calls this one. The helpers report trouble with EXPECT: a failed step marks the
 * test, and the helper still returns.
 */
#pragma once
// A store behind the recording window for the CSV import and export: categories and products made
// directly in the managers, files written and read in the test's folder.
#include "support/ProjectFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/LanguageManager.h"
#include "foundation/StringPair.h"
#include "support/CatalogueState.h"

#include <string>
#include <vector>

class CsvTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Other tests change this on the shared instance, and cells such as "12.50" need the
        // point.
        CLanguageManager::GetInstance()->SetDecimalCharacter('.');
    }

    int Category(const wxString &label, int parent = -1)
    {
        int id = -1;
        cm->GetNextFreeId(id);
        EXPECT_EQ(cm->AddCategory(id, label, parent), 0);
        return id;
    }
    // A typed product; status 3 makes the category's placeholder.
    int Product(int category, const wxString &sku, const wxString &title, int status = 1)
    {
        ProductRecord r;
        r.sku = sku;
        r.title = title;
        r.mainheaderisset = r.secondaryheaderisset = status != 3;
        r.status = r.prevstatus = status;
        return Add(category, r);
    }
    int Add(int category, const ProductRecord &record)
    {
        int id = -1;
        pm->GetNextFreeId(id);
        EXPECT_EQ(pm->AddProduct(category, id, record), 0);
        return id;
    }
    ProductRecord Find(const wxString &sku, int *category = nullptr)
    {
        int c = -1, p = -1;
        ProductRecord r;
        EXPECT_EQ(pm->GetIdsSKU(sku, c, p), 0) << sku;
        pm->GetProduct(c, p, r);
        if (category)
            *category = c;
        return r;
    }

    // A line end of 2 goes with LF, 1 with CR LF. The file lands in the test's folder, so relative
    // image paths in its cells start there.
    int Import(const std::string &bytes, char separator = ';', int lineEnd = 2)
    {
        return project->ImportFromCSV(dir.Write("in.csv", bytes), separator, lineEnd);
    }
    // Tests call this repeatedly after one import, so reading must not empty the list.
    std::vector<StringPair> Errors()
    {
        std::vector<StringPair> errors;
        project->GetCSVError(errors);
        return errors;
    }
    std::string Export(const wxString &separator = ";", const wxString &lineEnd = "\n", const wxString &set = "")
    {
        EXPECT_EQ(project->ExportToCSV(dir.File("out.csv"), separator, lineEnd, set), 0);
        return TempDir::Read(dir.File("out.csv"));
    }
    std::vector<wxString> UndoTexts()
    {
        std::vector<wxString> undoTexts, redoTexts;
        int u = -1, r = 0;
        CUndoRedoManager::GetInstance()->GetActionsDescriptions(u, undoTexts, r, redoTexts, false);
        return undoTexts;
    }
    bool Registering()
    {
        bool on = false;
        CUndoRedoManager::GetInstance()->IsEnabledRegisterActions(on);
        return on;
    }

    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
};
