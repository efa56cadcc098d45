// The CSV product export: its header, its lines and that only a complete file replaces one.
#include "CsvFixture.h"

#include <wx/tokenzr.h>

namespace {

std::vector<wxString> Lines(const std::string &bytes)
{
    std::vector<wxString> lines;
    wxStringTokenizer tokens(wxString::FromUTF8(bytes), "\n", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens())
        lines.push_back(tokens.GetNextToken());
    return lines;
}

TEST_F(CsvTest, ExportWritesTheHeaderAndOneLinePerProduct)
{
    const int chairs = Category("Chairs");
    const int small = Category("Small", chairs);
    Category("Void");
    Product(chairs, "A1", "Say \"hi\"");
    Product(chairs, "P1", "", 3);
    Product(small, "S1", "Stool");

    const std::vector<wxString> lines = Lines(Export("|"));
    ASSERT_EQ(lines.size(), 5u); // the header, three products and the end of the last line
    EXPECT_EQ(lines[0], "sku|title|shortdescription|longdescription|weight|weightunits|showweight|metakeywords|"
                        "metadescription|featured|upload|options1|options2|options3|options4|options5|forceoptions|"
                        "category|parentcategory|retailprice|discount|applypercent|tax|shipping|handling|"
                        "defaultshipping|typequantity|defaultquantity|minrangequantity|maxrangequantity|stockunits|"
                        "storeunits|showstock|image0|image1|image2|image3|image4");
    EXPECT_TRUE(lines[1].StartsWith("\"A1\"|\"Say \"\"hi\"\"\"|")) << lines[1];
    EXPECT_NE(lines[1].Find("|\"Chairs\"|\"\"|"), wxNOT_FOUND) << lines[1];
    EXPECT_TRUE(lines[2].StartsWith("\"P1\"|\"Title\"|\"Short Description\"|")) << lines[2];
    EXPECT_NE(lines[3].Find("|\"Small\"|\"Chairs\"|"), wxNOT_FOUND) << lines[3];
    EXPECT_EQ(lines[4], "");
}

// A spreadsheet takes a cell's leading apostrophe as the mark of text and drops it: a text of its
// own that begins with one comes back through a spreadsheet whole, its category too.
TEST_F(CsvTest, ATextBeginningWithAnApostropheSurvivesASpreadsheetRoundTrip)
{
    const int category = Category("'Tis a cat");
    Product(category, "T-1", "'Tis");
    std::string bytes = Export();
    // What a spreadsheet writes back: every cell without its leading apostrophe.
    for (size_t at = bytes.find("\"'"); at != std::string::npos; at = bytes.find("\"'", at + 1))
        bytes.erase(at + 1, 1);
    dir.Write("out.csv", bytes);
    ProductRecord r = Find("T-1");
    r.title = "changed";
    int c = -1, p = -1;
    ASSERT_EQ(pm->GetIdsSKU("T-1", c, p), 0);
    ASSERT_EQ(pm->ModifyProduct(c, p, r), 0);

    ASSERT_EQ(project->ImportFromCSV(dir.File("out.csv"), ';', 2), 0) << Errors().front().second;
    int count = 0;
    cm->GetNumCategories(count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Find("T-1").title, "'Tis");
}

// A text that a spreadsheet would run as a formula is written after an apostrophe, as the
// spreadsheets mark plain text; the import takes off exactly what the export put on.
TEST_F(CsvTest, FormulaLikeTextsAreMarkedAsTextAndReadBackAsTheyWere)
{
    const int category = Category("=Tools");
    const std::vector<std::pair<wxString, wxString>> titles = {
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"+1", "'+1"},
        {"-x", "'-x"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"'=marked already", "''=marked already"},
        {"''", "'''"},
        {"'Tis", "''Tis"},
        {"a=b", "a=b"},
    };
    for (size_t i = 0; i < titles.size(); ++i)
        Product(category, wxString::Format("-%zu", i), titles[i].first);
    ShopSettingsRecord settings = Settings();
    settings.gridfieldsets["Texts"] = {0, 1, 2};
    project->SetProject(settings);

    const std::vector<wxString> lines = Lines(Export(";", "\n", "Texts"));
    ASSERT_EQ(lines.size(), titles.size() + 2);
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(lines[i + 1], wxString::Format("\"'-%zu\";\"%s\";\"'=Tools\"", i, titles[i].second));

    // Read back over changed titles: every title, SKU and category comes back as it was.
    for (size_t i = 0; i < titles.size(); ++i) {
        int c = -1, p = -1;
        ASSERT_EQ(pm->GetIdsSKU(wxString::Format("-%zu", i), c, p), 0);
        ProductRecord r;
        pm->GetProduct(c, p, r);
        r.title = "changed";
        ASSERT_EQ(pm->ModifyProduct(c, p, r), 0);
    }
    ASSERT_EQ(project->ImportFromCSV(dir.File("out.csv"), ';', 2), 0) << Errors().front().second;
    int count = 0;
    cm->GetNumCategories(count);
    EXPECT_EQ(count, 1);
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(Find(wxString::Format("-%zu", i)).title, titles[i].first);
}

TEST_F(CsvTest, ExportGivesACodeOutsideTheColumnsAnEmptyField)
{
    Product(Category("Chairs"), "A1", "Oak");
    ShopSettingsRecord settings = Settings();
    settings.gridfieldsets["Odd"] = {0, 38, -1};
    project->SetProject(settings);
    EXPECT_EQ(Export(",", "\r\n", "Odd"), "sku,,\r\n\"A1\",\"\",\"\"\r\n");
}

TEST_F(CsvTest, FailedExportLeavesTheOldFile)
{
    const int chairs = Category("Chairs");
    Product(chairs, "A1", "Oak");
    EXPECT_EQ(project->ExportToCSV(dir.File("no/such/folder.csv"), ";", "\n", ""), -14999);
    EXPECT_EQ(Errors().back().first, "Failed during creation");

    const wxString path = dir.Write("out.csv", "old");
    Product(chairs, "B2", wxString("Bad ") + wxUniChar(0x110000));
    const wxAssertHandler_t asserts = wxSetAssertHandler(nullptr); // the converter asserts before it fails
    EXPECT_EQ(project->ExportToCSV(path, ";", "\n", ""), -14999);
    wxSetAssertHandler(asserts);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].first, "Couldn't convert the data of the shop to a proper codification.");
    EXPECT_TRUE(Errors()[0].second.StartsWith("Please check your product \"B2\" as the field \"title\""));
    EXPECT_EQ(TempDir::Read(path), "old");
}

} // namespace
