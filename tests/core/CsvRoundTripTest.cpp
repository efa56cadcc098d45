// A store exported, imported into an empty store and exported again gives the same file; other
// programs read our files and write files we read.
#include "CsvFixture.h"

#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"
#include "support/CaseName.h"

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

struct RoundTripCase
{
    char decimal;
    const char *separator;
    const char *lineEnd;
};

std::string RoundTripName(const ::testing::TestParamInfo<RoundTripCase> &info)
{
    const RoundTripCase &c = info.param;
    const std::map<std::string, std::string> names = {{".", "Point"}, {",", "Comma"}, {";", "Semicolon"},
                                                      {"|", "Pipe"},  {"\n", "Lf"},   {"\r\n", "CrLf"}};
    return "Decimal" + names.at(std::string(1, c.decimal)) + names.at(c.separator) + names.at(c.lineEnd);
}

// Runs the system's python3 on a script with its arguments; true when it exits with 0.
bool RunPython(const char *script, const std::vector<wxString> &args)
{
    std::vector<std::string> utf8 = {"/usr/bin/python3", "-c", script};
    for (const wxString &arg : args)
        utf8.push_back(arg.utf8_str().data());
    std::vector<char *> argv;
    for (std::string &arg : utf8)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child;
    int status = -1;
    return posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

// Reads a file with Python's csv module and writes its cells again: the header as it was, the
// rows either enclosed as we write them or with Python's own minimal quoting and CR LF.
const char *const kRewrite = R"(
import csv, sys
source, target, sep, end, mode = sys.argv[1:]
with open(source, newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f, delimiter=sep))
with open(target, 'w', newline='', encoding='utf-8') as f:
    if mode == 'ours':
        f.write(sep.join(rows[0]) + end)
        csv.writer(f, delimiter=sep, quoting=csv.QUOTE_ALL, lineterminator=end).writerows(rows[1:])
    else:
        csv.writer(f, delimiter=sep).writerows(rows)
)";

class CsvRoundTrip : public CsvTest, public ::testing::WithParamInterface<RoundTripCase>
{
protected:
    void SetUp() override
    {
        CsvTest::SetUp();
        CLanguageManager::GetInstance()->SetDecimalCharacter(GetParam().decimal);
    }
    void TearDown() override
    {
        CLanguageManager::GetInstance()->SetDecimalCharacter('.');
        CsvTest::TearDown();
    }

    // Two levels of categories with texts that need care in every column.
    void MakeStore()
    {
        wxImage(3, 2).SaveFile(dir.File("photo.png"), wxBITMAP_TYPE_PNG);
        const int furniture = Category(wxString::FromUTF8("Möbel & Co"));
        const int chairs = Category(wxString::FromUTF8("Stühle"), furniture);
        const int lamps = Category("Lamps");

        ProductRecord table;
        table.sku = "M-1";
        table.status = table.prevstatus = 1;
        table.title = wxString::FromUTF8("Tisch \"Ørsted\"; groß, | ok");
        table.mainheaderisset = table.secondaryheaderisset = true;
        table.shortdescription = "Short, \"quoted\"";
        table.longdescription = "<p>Line one</p>\r\n<p>Line two</p>\nend";
        table.metakeywords = "oak;table";
        table.metadescription = wxString::FromUTF8("Eßtisch");
        table.weight = FixedDecimal(1500, 3);
        table.weightunits = WeightUnitFromText("kg");
        table.showweight = true;
        table.flags = ProductRecord::kStarred;
        table.retailprice = 12550;
        table.discount = 1000;
        table.applypercent = true;
        table.tax = "VAT";
        table.shipping = 300;
        table.handling = 50;
        table.defaultshipping = false;
        table.options["Size"] = {{"S", 0}, {"L", 250}};
        table.options["Color"] = {{"Red", 0}, {"Blue", 125}};
        table.optionslots = {"Size", "", "Color", "", ""};
        table.forceoptions = true;
        table.typequantity = 1;
        table.defaultquantity = 2;
        table.minrangequantity = 1;
        table.maxrangequantity = 9;
        table.stockunits = 7;
        table.showstock = true;
        table.images[0].full = dir.File("photo.png");
        table.images[0].isset = true;
        table.images[3].full = dir.File("photo.png");
        table.images[3].isset = true;
        Add(furniture, table);

        ProductRecord chair;
        chair.sku = "S-2";
        chair.status = 1;
        chair.title = wxString::FromUTF8("Chair ÿ €");
        chair.shortdescription = "Seat";
        chair.mainheaderisset = chair.secondaryheaderisset = true;
        chair.weightunits = WeightUnitFromText("g");
        chair.weight = FixedDecimal(250, 0);
        chair.weight.SetDecimals(WeightUnitDigits(chair.weightunits));
        chair.discount = 100;
        chair.retailprice = 999;
        Add(chairs, chair);
        ProductRecord lamp;
        lamp.sku = "L-3";
        lamp.status = 1;
        lamp.title = "Lamp";
        lamp.shortdescription = "Light";
        lamp.mainheaderisset = lamp.secondaryheaderisset = true;
        Add(lamps, lamp);
    }

    // The file after an import of `source` into an empty store.
    std::string Reimport(const wxString &source, int lineEnd)
    {
        EXPECT_EQ(project->NewProject(true), 0);
        EXPECT_EQ(project->ImportFromCSV(source, GetParam().separator[0], lineEnd), 0);
        for (const StringPair &error : Errors())
            ADD_FAILURE() << error.first << " " << error.second;
        return Export(GetParam().separator, GetParam().lineEnd);
    }
};

TEST_P(CsvRoundTrip, ReadsBackUnchanged)
{
    const RoundTripCase &c = GetParam();
    MakeStore();
    const std::string first = Export(c.separator, c.lineEnd);
    const wxString exported = dir.Write("first.csv", first);
    const int lineEnd = std::string(c.lineEnd) == "\r\n" ? 1 : 2;
    EXPECT_EQ(Reimport(exported, lineEnd), first);

    // Python reads the same cells (written again as we write them, they give our file) and
    // writes, in its own dialect, a file that imports into the same store.
    ASSERT_TRUE(RunPython(kRewrite, {exported, dir.File("ours.csv"), c.separator, c.lineEnd, "ours"}));
    EXPECT_EQ(TempDir::Read(dir.File("ours.csv")), first);
    ASSERT_TRUE(RunPython(kRewrite, {exported, dir.File("python.csv"), c.separator, c.lineEnd, "minimal"}));
    EXPECT_EQ(Reimport(dir.File("python.csv"), 1), first);
}

std::vector<RoundTripCase> RoundTripCases()
{
    std::vector<RoundTripCase> cases;
    for (char decimal : {'.', ','})
        for (const char *separator : {",", ";", "|"})
            for (const char *lineEnd : {"\r\n", "\n"})
                cases.push_back({decimal, separator, lineEnd});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Dialects, CsvRoundTrip, ::testing::ValuesIn(RoundTripCases()), RoundTripName);

struct EncodingCase
{
    std::string name;
    std::string file;
    std::string title; // UTF-8
};

class CsvEncoding : public CsvTest, public ::testing::WithParamInterface<EncodingCase>
{
};

TEST_P(CsvEncoding, ReadsTheTitle)
{
    Category("Lamps");
    ASSERT_EQ(Import(GetParam().file), 0) << Errors().front().second;
    EXPECT_EQ(Find("B1").title, wxString::FromUTF8(GetParam().title));
}

const EncodingCase kEncodings[] = {
    {"utf-8", "sku;title;category\nB1;Z\xC3\xBCrich \xE2\x82\xAC;Lamps\n", "Z\xC3\xBCrich \xE2\x82\xAC"},
    {"utf-8 with byte-order mark", "\xEF\xBB\xBFsku;title;category\nB1;Z\xC3\xBCrich;Lamps\n", "Z\xC3\xBCrich"},
    {"enclosed header after a byte-order mark", "\xEF\xBB\xBF\"sku\";\"title\";\"category\"\nB1;Zug;Lamps\n", "Zug"},
    {"not utf-8: byte by byte", "sku;title;category\nB1;Z\xFCrich;Lamps\n", "Z\xC3\xBCrich"},
};

INSTANTIATE_TEST_SUITE_P(Files, CsvEncoding, ::testing::ValuesIn(kEncodings), NameFromField<&EncodingCase::name>());

} // namespace

// Values longer than the fields now take (made by an older version or an earlier import) are the
// store's own: its export reads back whole. A value longer than the limit and than anything the
// store holds is still refused.
TEST_F(CsvTest, TheStoresOwnLongValuesSurviveItsOwnRoundTrip)
{
    const wxString category(60, 'c'), title(80, 't'), sku(21, 's');
    const int id = Category(category);
    Product(id, sku, title);
    Export();
    ProductRecord r = Find(sku);
    r.shortdescription = "changed";
    int c = -1, p = -1;
    ASSERT_EQ(pm->GetIdsSKU(sku, c, p), 0);
    ASSERT_EQ(pm->ModifyProduct(c, p, r), 0);

    ASSERT_EQ(project->ImportFromCSV(dir.File("out.csv"), ';', 2), 0) << Errors().front().second;
    EXPECT_EQ(Find(sku).title, title);
    EXPECT_EQ(Find(sku).shortdescription, "");
    int count = 0;
    cm->GetNumCategories(count);
    EXPECT_EQ(count, 1);

    EXPECT_NE(Import("sku;category;title\nN1;" + category.utf8_string() + ";" + std::string(81, 't') + "\n"), 0);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].second.Find("The value has 81 characters"), wxNOT_FOUND) << Errors()[0].second;
}
