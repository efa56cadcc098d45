// "stocks.xml" and "reports.xml": the stock counts and the grid's field sets beside the catalogue.
#include "support/ProjectFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"
#include "support/CaseName.h"

#include <wx/datetime.h>
#include <wx/regex.h>

namespace {

// Category 1 holds products 4 and 7 (in that order) and a blank row; category 2 product 9.
class StocksFileTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_EQ(cm->AddCategory(1, "Cups", -1), WL_OK);
        ASSERT_EQ(cm->AddCategory(2, "Plates", -1), WL_OK);
        for (const auto &[category, id] : std::vector<std::pair<int, int>>{{1, 7}, {1, 4}, {2, 9}, {1, 8}}) {
            ProductRecord r;
            r.id = id;
            r.sku = wxString::Format("S%d", id);
            // Status 3 makes product 8 the blank row. Counts() leaves it out.
            r.status = id == 8 ? 3 : 1;
            ASSERT_EQ(pm->AddProduct(category, id, r), WL_OK);
        }
        // Products were added to category 1 as 7, 4, 8; this moves 4 to position 0, in front of 7.
        ASSERT_EQ(pm->ReArrangeProductsForUndo(1, 4, 0, first, changed), WL_OK);
        pm->SetUnitStock(1, 4, 12);
        // The category is passed as a variable holding -1, so the product is found by its id
        // alone.
        int category = -1, sync = 30;
        pm->SetSoldUnitStock(4, category, sync, true, true);
        // Product 7 gets -1 explicitly, while product 9 is left as added and reads 1/-1. The three
        // products so start with different pairs of counts.
        pm->SetUnitStock(1, 7, -1);
    }

    // Writes each product as id:stockunits/storeunits followed by a space, so the start state
    // reads "4:12/30 7:-1/-1 9:1/-1 ". The space after the last product belongs to the expected
    // strings too.
    std::string Counts()
    {
        std::string out;
        for (const auto &[category, id] : std::vector<std::pair<int, int>>{{1, 4}, {1, 7}, {2, 9}}) {
            ProductRecord r;
            pm->GetProduct(category, id, r);
            out += std::to_string(id) + ":" + std::to_string(r.stockunits) + "/" + std::to_string(r.storeunits) + " ";
        }
        return out;
    }

    int first = 0;
    std::vector<int> changed;
    // Both managers are fetched when the fixture is constructed, before SetUp runs, so the
    // pointers rely on ProjectTest::SetUp keeping the same instances.
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
};

TEST_F(StocksFileTest, DateOfSynchronisationHasTheMonthFromZeroAndNoSeconds)
{
    // The arguments are day, month, year, hour, minute, second and millisecond. The parts are
    // joined without padding: 2011, 2 for March, 5, 9, 7 and then 45, the milliseconds; the 3
    // seconds are dropped.
    EXPECT_EQ(ProjectManager::StockSyncDate(wxDateTime(5, wxDateTime::Mar, 2011, 9, 7, 3, 45)), "2011259745");
}

TEST_F(StocksFileTest, WritesTheGoldenFileAndReadsTheCountsBack)
{
    const wxString path = dir.File("stocks.xml");
    ASSERT_EQ(project->SaveStocks(path), WL_OK);
    wxString text = wxString::FromUTF8(TempDir::Read(path));
    // The date is that of the save and differs in each run, so it is masked before the comparison
    // with the golden file.
    wxRegEx("<datesync>[0-9]+</datesync>").ReplaceAll(&text, "<datesync>*</datesync>");
    EXPECT_EQ(text, wxString::FromUTF8(TempDir::Read(SourceFile("golden/stocks.xml")))) << text;
    EXPECT_TRUE(XmllintReads(path)) << "xmllint (libxml2-utils) is needed";

    const std::string saved = Counts();
    for (int id : {4, 7, 9}) {
        // Zero differs from all the saved counts (12/30, -1/-1 and 1/-1), so a count that the load
        // fails to restore shows up. Product 9 is the one in category 2.
        pm->SetUnitStock(id == 9 ? 2 : 1, id, 0);
        int category = -1, zero = 0;
        pm->SetSoldUnitStock(id, category, zero, true, true);
    }
    ASSERT_EQ(project->LoadStocks(path), WL_OK);
    EXPECT_EQ(Counts(), saved);
    ShopSettingsRecord settings;
    project->GetProject(settings);
    // Nine digits is the shortest date: four for the year and at least one each for month, day,
    // hour, minute and millisecond.
    EXPECT_TRUE(wxRegEx("^[0-9]{9,}$").Matches(settings.stockSyncDate)) << settings.stockSyncDate;
}

// One file text with the result LoadStocks has to return and the Counts() text that has to follow
// it. The field what names the test.
struct StocksCase
{
    std::string what;
    std::string file;
    int result;
    std::string counts;
};

class StocksFileReading : public StocksFileTest, public ::testing::WithParamInterface<StocksCase>
{
};

TEST_P(StocksFileReading, SetsTheCountsItCanFind)
{
    // Each case starts from the counts that SetUp made, as GoogleTest builds a new fixture for
    // each, so the expected text shows exactly what the file changed.
    EXPECT_EQ(project->LoadStocks(dir.Write("stocks.xml", GetParam().file)), GetParam().result);
    EXPECT_EQ(Counts(), GetParam().counts);
}

const char *const kUnchanged = "4:12/30 7:-1/-1 9:1/-1 ";

// In the counts, stocksunit lands before the slash and syncunit after it. With the wrong category
// 1 for product 9, the 5 is not stored but the 6 is, giving 9:1/6. An incomplete product does not
// undo the complete one before it: 9 becomes 5/6 while 4 stays 12/30. Most cases have no datesync
// and still load, so the date is optional.
const StocksCase kStocksCases[] = {
    {"both counts of a product",
     "<root><datesync>1</datesync><stocks><product><idcat>2</idcat><idprod>9</idprod><stocksunit>5</stocksunit>"
     "<syncunit>6</syncunit></product></stocks></root>",
     WL_OK, "4:12/30 7:-1/-1 9:5/6 "},
    {"only the date", "<root><datesync>2011259745</datesync></root>", WL_OK, kUnchanged},
    {"unknown product",
     "<root><stocks><product><idcat>1</idcat><idprod>99</idprod><stocksunit>5</stocksunit><syncunit>6</syncunit>"
     "</product></stocks></root>",
     WL_OK, kUnchanged},
    {"wrong category keeps the entered count but finds the product",
     "<root><stocks><product><idcat>1</idcat><idprod>9</idprod><stocksunit>5</stocksunit><syncunit>6</syncunit>"
     "</product></stocks></root>",
     WL_OK, "4:12/30 7:-1/-1 9:1/6 "},
    {"product lacking a count is skipped whole",
     "<root><stocks><product><idcat>2</idcat><idprod>9</idprod><stocksunit>5</stocksunit><syncunit>6</syncunit>"
     "</product><product><idcat>1</idcat><idprod>4</idprod><syncunit>2</syncunit></product></stocks></root>",
     WL_OK, "4:12/30 7:-1/-1 9:5/6 "},
    {"other elements skipped",
     "<root><note/><stocks><item/><product><idcat>2</idcat><idprod>9</idprod><stocksunit>5</stocksunit>"
     "<syncunit>6</syncunit><extra>1</extra></product></stocks></root>",
     WL_OK, "4:12/30 7:-1/-1 9:5/6 "},
    {"not XML", "<root>", WL_FAILED, kUnchanged},
    {"root of another name", "<stocks/>", WL_FAILED, kUnchanged},
    {"root without children", "<root/>", WL_FAILED, kUnchanged},
};

INSTANTIATE_TEST_SUITE_P(Stocks, StocksFileReading, ::testing::ValuesIn(kStocksCases),
                         NameFromField<&StocksCase::what>());

class ReportsFileTest : public ProjectTest
{
protected:
    // Writes a star and the favourite set's name, then each set as a space, its name, a colon and
    // its column numbers, each followed by a comma. Favourite A with columns 1 and 4 gives "*A
    // A:1,4,", and no favourite leaves the star bare.
    std::string Sets()
    {
        ShopSettingsRecord s;
        project->GetProject(s);
        std::string out = "*" + s.gridfieldset.ToStdString();
        for (const auto &[name, fields] : s.gridfieldsets) {
            out += " " + name.ToStdString() + ":";
            for (int field : fields)
                out += std::to_string(field) + ",";
        }
        return out;
    }
};

TEST_F(ReportsFileTest, WritesTheGoldenFileAndReadsTheSetsBack)
{
    ShopSettingsRecord s;
    project->GetProject(s);
    s.gridfieldset = "Mine";
    // Column 99 does not exist. Before the save Sets() gives "*Mine Mine:1,4,99,"; the 12
    // characters from "Mine:" on are swapped below for "Mine:1,4,", which is what the load has to
    // give.
    s.gridfieldsets["Mine"] = {1, 4, 99};
    project->SetProject(s);
    const wxString path = dir.File("reports.xml");
    ASSERT_EQ(project->SaveReports(path), WL_OK);
    EXPECT_EQ(TempDir::Read(path), TempDir::Read(SourceFile("golden/reports.xml"))) << TempDir::Read(path);
    EXPECT_TRUE(XmllintReads(path)) << "xmllint (libxml2-utils) is needed";

    // The field outside the columns is written empty and so not read back.
    const std::string expected = Sets().replace(Sets().find("Mine:1,4,99,"), 12, "Mine:1,4,");
    // Default settings wipe the sets first, so what Sets() shows after the load came from the
    // file.
    project->SetProject(ShopSettingsRecord());
    ASSERT_EQ(project->LoadReports(path), WL_OK);
    EXPECT_EQ(Sets(), expected);
}

struct ReportsCase
{
    std::string what;
    std::string file;
    int result;
    std::string sets;
};

class ReportsFileReading : public ReportsFileTest, public ::testing::WithParamInterface<ReportsCase>
{
protected:
    // Puts in a set "Old" with column 1 and no favourite, so a case can tell sets that were
    // replaced from sets that were kept.
    void SetUp() override
    {
        ReportsFileTest::SetUp();
        ShopSettingsRecord s;
        s.gridfieldsets = {{"Old", {1}}};
        project->SetProject(s);
    }
};

TEST_P(ReportsFileReading, ReplacesTheSetsWithThoseOfTheFile)
{
    EXPECT_EQ(project->LoadReports(dir.Write("reports.xml", GetParam().file)), GetParam().result);
    EXPECT_EQ(Sets(), GetParam().sets);
}

// The cases show sku as column 0, title as 1, shortdescription as 4 and upload as 12. An unknown
// name is kept as -1, while an empty field adds nothing. Of two reports with one name the later
// wins, so A ends with 1 and not 0. A reports element, even an empty one, drops "Old"; without it,
// or when the load fails, "Old" stays.
const ReportsCase kReportsCases[] = {
    {"sets by column name",
     "<root><favourite>A</favourite><reports><report><name>A</name><field>title</field><field>shortdescription</field>"
     "</report></reports></root>",
     WL_OK, "*A A:1,4,"},
    {"unknown and empty fields", "<root><reports><report><name>A</name><field>size</field><field/></report></reports></root>",
     WL_OK, "* A:-1,"},
    {"report without name", "<root><reports><report><field>sku</field></report></reports></root>", WL_OK, "* :0,"},
    {"two reports of one name",
     "<root><reports><report><name>A</name><field>sku</field></report><report><name>A</name><field>title</field>"
     "</report></reports></root>",
     WL_OK, "* A:1,"},
    {"any element is a report", "<root><reports><set><name>B</name><field>upload</field></set></reports></root>",
     WL_OK, "* B:12,"},
    {"empty reports", "<root><reports/></root>", WL_OK, "*"},
    {"favourite alone keeps the sets", "<root><favourite>Old</favourite></root>", WL_OK, "*Old Old:1,"},
    {"not XML", "<root>", WL_FAILED, "* Old:1,"},
    {"root of another name", "<reports/>", WL_FAILED, "* Old:1,"},
    {"root without children", "<root/>", WL_FAILED, "* Old:1,"},
};

INSTANTIATE_TEST_SUITE_P(Reports, ReportsFileReading, ::testing::ValuesIn(kReportsCases),
                         NameFromField<&ReportsCase::what>());

} // namespace
