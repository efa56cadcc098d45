// The CSV product import: what a good file changes, and that a broken one changes nothing.
#include "CsvFixture.h"

#include "foundation/Vocabulary.h"
#include "support/CaseName.h"

#include <wx/filename.h>

#include <sys/stat.h>

#include <functional>
#include <iterator>

namespace {

// Holds the store these imports start from: four categories with one product each, Small lying
// under Chairs. A1 has a price and a weight, S1 sits in the subcategory, and P1 and P2 are empty
// products (status 3) in Tables and Desks. The broken files below count on these SKUs, labels and
// places, so a change here can turn the error a row expects into another one.
class CsvImport : public CsvTest
{
protected:
    void SetUp() override
    {
        CsvTest::SetUp();
        chairs = Category("Chairs");
        small = Category("Small", chairs);
        tables = Category("Tables");
        desks = Category("Desks");
        ProductRecord oak;
        oak.sku = "A1";
        oak.title = "Oak chair";
        oak.mainheaderisset = true;
        oak.status = oak.prevstatus = 1;
        // Prices are held in hundredths, so this is 10.00. The weight is 1500 with three decimals,
        // 1.500 kg; the first test imports no weight column and checks that this value is still
        // there.
        oak.retailprice = 1000;
        oak.weight = FixedDecimal(1500, 3);
        oak.weightunits = WeightUnitFromText("kg");
        oakId = Add(chairs, oak);
        Product(small, "S1", "Stool");
        Product(tables, "P1", "", 3);
        Product(desks, "P2", "", 3);
    }

    int chairs = -1, small = -1, tables = -1, desks = -1, oakId = -1;
};

// Four rows take the different routes through an import: A1 exists and moves to a new category, B2
// and C3 are new in that category, and S1 is updated where it stands, since the file names its
// present category and parent.
TEST_F(CsvImport, AddsUpdatesAndMovesProducts)
{
    // The set-up has left steps in the history; without them, finding it empty after the import
    // would prove nothing.
    ASSERT_FALSE(UndoTexts().empty());
    ASSERT_EQ(Import("sku;title;category;parentcategory;retailprice;defaultshipping\n"
                     "A1;Oak chair II;Benches;Outdoor;12.50;no\n"
                     "B2;Garden bench;Benches;Outdoor;99;no\n"
                     "C3;;Benches;Outdoor;5;yes\n"
                     "S1;Stool II;Small;Chairs;7;no\n"),
              0)
        << Errors().front().second;

    // One new top-level parent and one category under it, for all three lines naming them.
    int outdoor = -1, benches = -1, parent = -1;
    ASSERT_EQ(cm->GetCategoryId("Outdoor", outdoor), 0);
    ASSERT_EQ(cm->GetCategoryId("Benches", benches), 0);
    cm->GetCategoryParent(benches, parent);
    EXPECT_EQ(parent, outdoor);
    cm->GetCategoryParent(outdoor, parent);
    EXPECT_EQ(parent, -1);
    int count = 0;
    cm->GetNumCategories(count);
    // The four categories of SetUp plus Outdoor and Benches. A second Benches made for B2 or C3
    // would push the count above 6.
    EXPECT_EQ(count, 6);

    // Moved, keeping its id and the columns the file lacks.
    int category = -1;
    ProductRecord a1 = Find("A1", &category);
    EXPECT_EQ(category, benches);
    EXPECT_EQ(a1.id, oakId);
    EXPECT_EQ(a1.title, "Oak chair II");
    // "12.50" in the cell becomes 1250 hundredths and replaces the 1000 from SetUp.
    EXPECT_EQ(a1.retailprice, 1250);
    EXPECT_EQ(a1.weight, FixedDecimal(1500, 3));
    EXPECT_EQ(a1.weightunits, WeightUnitFromText("kg"));

    const ProductRecord b2 = Find("B2", &category);
    EXPECT_EQ(category, benches);
    EXPECT_EQ(b2.title, "Garden bench");
    // A cell without decimals still means whole units: 99 is 99.00, held as 9900. The file gives
    // no discount, so yourprice equals the retail price.
    EXPECT_EQ(b2.yourprice, 9900);
    EXPECT_FALSE(b2.defaultshipping);
    EXPECT_EQ(b2.status, 1);
    EXPECT_TRUE(Find("C3").defaultshipping);
    // An empty title cell on a new product reads back as the text "Title", which is also what the
    // export writes for a product without a title.
    EXPECT_EQ(Find("C3").title, "Title");
    EXPECT_EQ(Find("S1", &category).title, "Stool II");
    EXPECT_EQ(category, small);
    // Two calls for four rows, as many as there are new products (B2 and C3); A1 and S1 were in
    // the store before.
    EXPECT_EQ(window.Calls("OnLoadProduct").size(), 2u);

    // Not undoable, nor the steps before it; registering is on again and the project is modified.
    EXPECT_TRUE(UndoTexts().empty());
    EXPECT_TRUE(Registering());
    EXPECT_TRUE(project->IsProjectModified());
}

// The cells vary in form on purpose: a yes in capitals, a one-letter no, a number after a space,
// option lists, a word for a quantity mode and a bare file name. Mind the numbering of the
// columns: options1 is slot 0 and options5 slot 4, but image2 is images[2].
TEST_F(CsvImport, CellsLandInTheirFields)
{
    dir.Write("photo.png", "");
    wxImage(4, 3).SaveFile(dir.File("photo.png"), wxBITMAP_TYPE_PNG);
    ASSERT_EQ(Import("sku;weight;weightunits;featured;upload;options1;options5;typequantity;maxrangequantity;"
                     "image2\n"
                     "A1;2;g;YES;f;Color:Red[0.00];Size:S[0.00]|L[2.50];range_quantity; 12;photo.png\n"),
              0)
        << Errors().front().second;
    const ProductRecord a1 = Find("A1");
    // A weight cell is a number in its unit.
    FixedDecimal weight = a1.weight;
    // Brings the copy to no decimals, so that the comparison with 2 holds whatever number of
    // decimals the import gave the weight.
    weight.SetDecimals(0);
    EXPECT_EQ(weight.GetValue(), 2);
    EXPECT_EQ(a1.weightunits, WeightUnitFromText("g"));
    // Compares the whole value instead of one bit: the "f" under upload must add nothing to the
    // flag that "YES" under featured sets.
    EXPECT_EQ(a1.flags, ProductRecord::kStarred);
    EXPECT_EQ(a1.optionslots[0], "Color");
    EXPECT_EQ(a1.optionslots[4], "Size");
    ASSERT_EQ(a1.options.count("Size"), 1u);
    // In "Size:S[0.00]|L[2.50]" the option's name stands before the colon, a bar parts its values
    // and brackets hold their prices. The last value is therefore L at 2.50, or 250.
    EXPECT_EQ(a1.options.at("Size").back().price, 250);
    EXPECT_EQ(a1.typequantity, QuantityModeFromText("range_quantity"));
    EXPECT_EQ(a1.maxrangequantity, 12);
    // A relative path is the CSV file's folder's.
    EXPECT_EQ(a1.images[2].full, dir.File("photo.png"));
    EXPECT_TRUE(a1.images[2].isset);
}

// One file the import must refuse, with the complete list of errors it must give, in order, each
// as a title and a reason. The last two fields are for refusals that the file alone cannot bring
// about.
struct BrokenCase
{
    std::string name;
    std::string file;
    std::vector<std::pair<std::string, std::string>> errors; // "%DIR%" stands for the test's folder
    // The total wanted, including the four from SetUp; a value of 4 or less adds none.
    int storeSize = 0;       // products to have in the store first
    bool refuseMove = false; // the window refuses to move a tile
};

class CsvBroken : public CsvImport, public ::testing::WithParamInterface<BrokenCase>
{
};

// Records the catalogue and the undo history, imports the row's file and compares both afterwards.
// Registering of actions is checked too: if a refused import left it off, later edits could not be
// undone.
TEST_P(CsvBroken, ChangesNothing)
{
    const BrokenCase &c = GetParam();
    dir.Write("notes.png", "not a picture");
    // Opening a FIFO for reading normally waits until someone opens it for writing, which nobody
    // does here. An import that tried to read this "image" would hang instead of failing.
    ASSERT_EQ(::mkfifo(dir.File("pipe.png").utf8_str(), 0600), 0);
    // SetUp has made four products already, so counting from 4 makes storeSize the total: 2999
    // adds F4 to F2998, which is 2995 fillers.
    for (int i = 4; i < c.storeSize; ++i)
        Product(desks, wxString::Format("F%d", i), "Filler");
    window.moveProductResult = !c.refuseMove;
    // Taken once the fillers are in the store, so that the import is the only thing that can make
    // the two readings differ.
    const std::string state = CatalogueState();
    const std::vector<wxString> undoTexts = UndoTexts();

    EXPECT_EQ(Import(c.file), -14999);
    std::vector<std::pair<std::string, std::string>> errors;
    for (const StringPair &error : Errors()) {
        wxString reason = error.second;
        // The folder's path is known only at run time, so it is turned into the mark that the
        // table uses.
        reason.Replace(dir.Path(), "%DIR%");
        errors.emplace_back(error.first.ToStdString(), reason.ToStdString());
    }
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(CatalogueState(), state);
    EXPECT_EQ(UndoTexts(), undoTexts);
    EXPECT_TRUE(Registering());
}

const char *const kHeaderError = "Error parsing file header.";
const BrokenCase kBroken[] = {
    {"unknown header name", "SKU;title\nA1;x\n", {{kHeaderError, "Reason: Field \"SKU\" not recognized."}}},
    {"no sku", "title\nx\n", {{kHeaderError, "Reason: SKU field is not present in the file header."}}},
    {"sku twice", "sku;title;sku\nA1;x;B2\n", {{kHeaderError, "Reason: Field \"sku\" appears more than once."}}},
    {"parent without category",
     "sku;parentcategory\nA1;Chairs\n",
     {{"There has been an error parsing the file header.",
       "The Parent Category field exists, but the Category field does not."}}},
    {"odd quotes",
     "sku;title;tax\nA1;\"abc;x",
     {{"Record 1 (line 2) is wrong:", "Record not valid.\nReason: It has 2 fields, the header 3. An odd number of "
                                      "enclosure characters has been detected."}}},
    {"wrong field count",
     "sku;title\nA1;x\nS1;y;z\n",
     {{"Record 2 (line 3) is wrong:", "Record not valid.\nReason: It has 3 fields, the header 2."}}},
    // A line break inside a cell: the record after it begins a line further down.
    {"wrong field count after a cell of two lines",
     "sku;title;longdescription\nA1;x;\"two\nlines\"\n\nS1;y;z;w\n",
     {{"Record 2 (line 5) is wrong:", "Record not valid.\nReason: It has 4 fields, the header 3."}}},
    {"bad boolean",
     "sku;featured\nA1;2\n",
     {{"Record 1 (line 2) is wrong:",
       "Column \"featured\", error in value \"2\".\nReason: Value \"2\" must be 0, 1, yes, no, true, false, f, t, y, "
       "n."}}},
    {"negative price",
     "sku;retailprice;discount\nA1;20.00;25.00\n",
     {{"Record 1 (line 2) is wrong:", "Logical problem: The price is negative."}}},
    {"percentage above the price",
     "sku;retailprice;discount;applypercent\nA1;20.00;150;yes\n",
     {{"Record 1 (line 2) is wrong:", "Logical problem: The price is negative."}}},
    {"sign inside a number",
     "sku;retailprice\nA1;1-2+\n",
     {{"Record 1 (line 2) is wrong:", "Column \"retailprice\", error in value \"1-2+\".\nReason: Value \"1-2+\" "
                                      "cannot be converted into a decimal numerical value."}}},
    {"number beyond 64 bits",
     "sku;shipping\nA1;1234567890123456789012345\n",
     {{"Record 1 (line 2) is wrong:",
       "Column \"shipping\", error in value \"1234567890123456789012345\".\nReason: Value "
       "\"1234567890123456789012345\" cannot be converted into a decimal numerical value."}}},
    // A value of a megabyte is shown cut, not whole, twice over.
    {"huge bad value",
     "sku;retailprice\nA1;" + std::string(1 << 20, '7') + "x\n",
     {{"Record 1 (line 2) is wrong:", "Column \"retailprice\", error in value \"" + std::string(60, '7') +
                                         "...\".\nReason: Value \"" + std::string(60, '7') +
                                         "...\" cannot be converted into a decimal numerical value."}}},
    // Typed in the window, a title stops at 50 characters; a longer one in a file is refused.
    {"title longer than its field",
     "sku;title\nA1;" + std::string(51, 't') + "\n",
     {{"Record 1 (line 2) is wrong:", "Column \"title\", error in value \"" + std::string(51, 't') +
                                         "\".\nReason: The value has 51 characters (Unicode code points, counted as the window's fields count them); this field takes at most 50."}}},
    {"sku longer than its field",
     "sku;title\nABCDEFGHIJKLM;x\n",
     {{"Record 1 (line 2) is wrong:", "Column \"sku\", error in value \"ABCDEFGHIJKLM\".\nReason: The value has 13 "
                                      "characters (Unicode code points, counted as the window's fields count them); this field takes at most 12."}}},
    {"category longer than its field",
     "sku;category\nA1;" + std::string(51, 'c') + "\n",
     {{"Record 1 (line 2) is wrong:", "Column \"category\", error in value \"" + std::string(51, 'c') +
                                         "\".\nReason: The value has 51 characters (Unicode code points, counted as the window's fields count them); this field takes at most 50."}}},
    // A NUL would cut the title short wherever it is passed on as a C string.
    {"NUL inside a cell",
     std::string("sku;title\nA1;before\0after\n", 26),
     {{"Record 1 (line 2) is wrong:", "Column \"title\", error in value \"before\\0after\".\nReason: The value holds "
                                      "a NUL character (shown as \\0), which no field can keep."}}},
    // Shown as it reads, without the enclosures around it.
    {"NUL inside an enclosed cell",
     std::string("sku;title\nA1;\"before\0after\"\n", 28),
     {{"Record 1 (line 2) is wrong:", "Column \"title\", error in value \"before\\0after\".\nReason: The value holds "
                                      "a NUL character (shown as \\0), which no field can keep."}}},
    {"empty sku",
     "sku;title\n;x\n",
     {{"Record 1 (line 2) is wrong:", "Column \"sku\", error in value \"\".\nReason: The SKU is empty."}}},
    {"two rows with one sku",
     "sku;title\nA1;x\nA1;y\n",
     {{"Problem with the field SKU:", "There are 2 rows with the SKU \"A1\".\n"}}},
    {"new sku without category",
     "sku;title\nZ9;x\n",
     {{"Record 1 (line 2) is wrong:", "Logical problem: Product has not been assigned a category."}}},
    {"too many products",
     "sku;category\nN1;Desks\nN2;Desks\n",
     {{"Problem with product limits:", "\nMaximum number of products reached."}},
     2999},
    {"subcategory moved",
     "sku;category;parentcategory\nA1;Small;Tables\n",
     {{"There has been a problem with the Parent Category:",
       "The .csv file has a row that is trying to move a subcategory (\"Small\") into the Parent Category field.\n"}}},
    {"subcategory as parent",
     "sku;category;parentcategory\nA1;Tiny;Small\n",
     {{"There has been a problem with the Parent Category:",
       "The .csv file has a row that is trying to move a subcategory (\"Small\") into the Parent Category field.\n"}}},
    {"placeholder moved",
     "sku;category\nP1;Desks\n",
     {{"Problem with the empty products:", "Row with the SKU \"P1\" will move an empty product to a category that "
                                           "currently contains an empty product.\n"}}},
    {"missing image",
     "sku;image0\nA1;missing.png\n",
     {{"Record 1 (line 2) is wrong:",
       "Column \"image0\", error in value \"missing.png\".\nReason: Image \"%DIR%/missing.png\" does not exist."}}},
    {"non-picture image",
     "sku;image1\nA1;notes.png\n",
     {{"Record 1 (line 2) is wrong:",
       "Column \"image1\", error in value \"notes.png\".\nReason: Image \"%DIR%/notes.png\" is not a valid image."}}},
    {"pipe as image",
     "sku;image4\nA1;pipe.png\n",
     {{"Record 1 (line 2) is wrong:",
       "Column \"image4\", error in value \"pipe.png\".\nReason: Image \"%DIR%/pipe.png\" is not a valid image."}}},
    {"catalogue refuses a move",
     "sku;title;category;parentcategory\nB5;New;Benches;Outdoor\nA1;x;Tables;\n",
     {{"Problem importing the products:",
       "The product with the SKU \"A1\" could not be stored; nothing was imported."}},
     0,
     true},
};

// The test names come from the `name` field, which has to differ from row to row: GoogleTest does
// not accept duplicates within a suite.
INSTANTIATE_TEST_SUITE_P(Files, CsvBroken, ::testing::ValuesIn(kBroken), NameFromField<&BrokenCase::name>());

// What stands at the chosen path is not a file the import can read: the message says what it is.
struct UnreadableCase
{
    std::string name;
    // Returns nothing, as ASSERT macros require of the function they stand in. A failed one leaves
    // just the lambda, and the test carries on.
    std::function<void(const TempDir &, const wxString &)> make; // makes what stands at the path
    std::string reason;
};

class CsvUnreadable : public CsvImport, public ::testing::WithParamInterface<UnreadableCase>
{
};

TEST_P(CsvUnreadable, IsRefusedSayingWhy)
{
    // The UTF-16 rows write to "in.csv" by name and ignore the path handed to them, so the name
    // here must stay equal to theirs.
    const wxString path = dir.File("in.csv");
    GetParam().make(dir, path);
    const std::string state = CatalogueState();
    // Called directly because Import() would first write a file of its own to this very path.
    EXPECT_EQ(project->ImportFromCSV(path, ';', 2), -14999);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].first, "Error trying to open \"" + path + "\".");
    EXPECT_EQ(Errors()[0].second, "Reason: " + GetParam().reason);
    EXPECT_EQ(CatalogueState(), state);
}

// The "missing" row makes nothing on purpose. The UTF-16 texts are a two-byte mark and six units
// of two bytes, 14 in all; the length is passed because every unit contains a zero byte, at which
// a plain literal would be cut.
const UnreadableCase kUnreadable[] = {
    {"missing", [](const TempDir &, const wxString &) {}, "File does not exist."},
    {"folder", [](const TempDir &, const wxString &p) { ASSERT_TRUE(wxFileName::Mkdir(p, 0700)); },
     "It is a folder, not a file."},
    {"FIFO", [](const TempDir &, const wxString &p) { ASSERT_EQ(::mkfifo(p.fn_str(), 0600), 0); },
     "It is not a regular file but a pipe or a device."},
    {"UTF-16 little-endian",
     [](const TempDir &d, const wxString &) { d.Write("in.csv", std::string("\xFF\xFEs\0k\0u\0\n\0A\0\n\0", 14)); },
     "Its text is in UTF-16, an encoding that cannot be read: save it as UTF-8 and try again."},
    {"UTF-16 big-endian",
     [](const TempDir &d, const wxString &) { d.Write("in.csv", std::string("\xFE\xFF\0s\0k\0u\0\n\0A\0\n", 14)); },
     "Its text is in UTF-16, an encoding that cannot be read: save it as UTF-8 and try again."},
};

INSTANTIATE_TEST_SUITE_P(Paths, CsvUnreadable, ::testing::ValuesIn(kUnreadable), NameFromField<&UnreadableCase::name>());

// Cancelled on the progress window while it reads, checks or applies the records: the catalogue
// and its history stay as they were, and the message says so.
class CsvCancelled : public CsvImport, public ::testing::WithParamInterface<int>
{
};

// The parameter is the number of the progress check at which the window answers with a cancel.
// Each run stops the same import one check later than the run before.
TEST_P(CsvCancelled, ChangesNothing)
{
    const std::string state = CatalogueState();
    const std::vector<wxString> undoTexts = UndoTexts();
    window.cancelOnCheck = GetParam();
    // Mixes the kinds of change that would have to be taken back: a rename with a move, a new
    // product that needs a new category, and a new product in an existing one.
    EXPECT_EQ(Import("sku;title;category\nA1;Renamed;Tables\nN1;New;Benches\nN2;Newer;Desks\n"), -14999);
    // Equality shows two things: the import got as far as the chosen check, and it asked no more
    // once it was cancelled.
    EXPECT_EQ(window.progressChecks, GetParam());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].first, "The import was cancelled.");
    EXPECT_EQ(Errors()[0].second, "Nothing was imported: the catalogue is as it was.");
    EXPECT_EQ(CatalogueState(), state);
    EXPECT_EQ(UndoTexts(), undoTexts);
    EXPECT_TRUE(Registering());
}

// The check of the progress window, once in each step of a small import: every check of the
// records as a whole that walks them (the parent categories' has no column here), and the
// window's set-up of the imported catalogue on both sides.
const char *const kCancelSteps[] = {"",
                                    "Reading",
                                    "Checking",
                                    "CheckingTheSkus",
                                    "CheckingTheEmptyProducts",
                                    "CheckingTheLimits",
                                    "Applying",
                                    "BeforeTheWindowsSetUp",
                                    "AfterTheWindowsSetUp"};

// The parameter is used as the index, which is why the table begins with an unused empty entry:
// check 1 is "Reading" and check 8 "AfterTheWindowsSetUp".
std::string StepName(const ::testing::TestParamInfo<int> &info)
{
    return kCancelSteps[info.param];
}

// Range leaves out its end, so nine entries give the parameters 1 to 8. A check added to the
// import needs its entry at the right place in the table, or the names shift and the last check is
// not run.
INSTANTIATE_TEST_SUITE_P(Steps, CsvCancelled, ::testing::Range(1, int(std::size(kCancelSteps))), StepName);

// Cancelled in the check of the parent categories, which walks the records when the file has
// that column.
TEST_F(CsvImport, CancelledWhileCheckingTheParentCategoriesChangesNothing)
{
    const std::string state = CatalogueState();
    // Without a parentcategory column the sixth check is "Applying"; here it is the walk over the
    // parents. The number depends on the order of the checks and has to follow any change in it.
    window.cancelOnCheck = 6;
    // The first row leaves the parent empty, which makes Lamps a top-level category, and the
    // second uses Lamps as a parent. The file has to be valid, or an error would end the import
    // before the sixth check.
    EXPECT_EQ(Import("sku;title;category;parentcategory\nN1;Lamp;Lamps;\nN2;Desk lamp;Desk lamps;Lamps\n"), -14999);
    EXPECT_EQ(window.progressChecks, 6);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].first, "The import was cancelled.");
    EXPECT_EQ(CatalogueState(), state);
}

} // namespace

// "é" written as e and a combining accent is two code points, and the window's fields count it
// so too: the refusal says which rule counted.
TEST_F(CsvTest, ALengthRefusalSaysWhatItCounted)
{
    // 26 letters with 26 accents make 52 code points but 78 bytes, and a reader sees 26
    // characters. Only a count of code points gives the 52 in the message; counted as seen, the
    // title would fit within 50.
    std::string accents;
    for (int i = 0; i < 26; ++i)
        accents += "e\xCC\x81";
    // This fixture adds no products, so A1 would be new here and has no category either. The
    // single error expected below shows that the length is reported alone.
    EXPECT_NE(Import("sku;title\nA1;" + accents + "\n"), 0);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Errors()[0].second.EndsWith("Reason: The value has 52 characters (Unicode code points, counted as "
                                            "the window's fields count them); this field takes at most 50."))
        << Errors()[0].second;
}
