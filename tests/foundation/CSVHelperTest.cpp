/*
 * Checks CCSVHelper on files written to a temporary folder: splitting into records and fields,
 * clearing and counting enclosures, and detecting terminators. One table of ReadCase drives two
 * parameterised tests, one reading fields as text and one reading a record's bytes with the
 * offsets of its separators, so both ways must give the same Records. Expected fields are byte
 * strings that keep their quotes. The reading tests set terminators after Init, because Init puts
 * them back to CRLF and semicolon.
 */
#include "foundation/CSVHelper.h"
#include "foundation/MessageText.h"

#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Records = std::vector<std::vector<std::string>>;

// Every record of a file, fields raw (enclosures in place), each character back to its byte.
Records ReadAll(const wxString &path, int terminator, char separator)
{
    CCSVHelper csv;
    EXPECT_TRUE(csv.Init(path)) << csv.GetLastError();
    EXPECT_TRUE(csv.SetLineTerminator(terminator));
    EXPECT_TRUE(csv.SetFieldTerminator(separator));
    Records records;
    while (csv.MoreRows()) {
        std::vector<wxString> fields;
        EXPECT_TRUE(csv.GetNextRegisterFields(fields)) << csv.GetLastError();
        records.emplace_back();
        // ISO 8859-1 gives characters 0 to 255 the byte of the same number, so 0xff comes back as
        // itself, where UTF-8 would make two bytes of it.
        for (const wxString &field : fields)
            records.back().push_back(std::string(field.mb_str(wxConvISO8859_1)));
    }
    std::vector<wxString> none;
    EXPECT_FALSE(csv.GetNextRegisterFields(none));
    return records;
}

// Terminator 1 ends records at CRLF and 2 at LF. The test is named after what, so that text has to
// differ between cases.
struct ReadCase
{
    const char *what;
    std::string content;
    int terminator;
    char separator;
    Records expected;
};

class CSVRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CSVRead, GivesRecordsFieldByField)
{
    TempDir dir;
    const ReadCase &c = GetParam();
    EXPECT_EQ(ReadAll(dir.Write("in.csv", c.content), c.terminator, c.separator), c.expected);
}

// One enclosed field with semicolon, pipe and comma, doubled quotes, an empty CRLF line and a lone
// LF before the closing quote. A reader that lost track of the enclosure would break it into more
// fields or records.
const std::string longDescription = "\"<p>First paragraph; with \"\"quotes\"\"</p>\r\n\r\n<p>Second|,</p>\n\"";

// A separator at the end of a line opens one more empty field, so sku|title| gives three. In CRLF
// mode a lone LF is content while a lone CR vanishes: a\rb;c\r\nd\r gives ab and c, then d, whose
// record needs no line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSVRead,
    ::testing::Values(
        ReadCase{"comma LF", "sku,title\nA1,Chair\nA2,Table\n", 2, ',',
                 {{"sku", "title"}, {"A1", "Chair"}, {"A2", "Table"}}},
        ReadCase{"semicolon CRLF, no final line end", "sku;title\r\nA1;Chair", 1, ';',
                 {{"sku", "title"}, {"A1", "Chair"}}},
        ReadCase{"pipe CRLF", "sku|title|\r\nA1||x\r\n", 1, '|', {{"sku", "title", ""}, {"A1", "", "x"}}},
        ReadCase{"LF file read as CRLF is one record", "a;b\nc;d\n", 1, ';', {{"a", "b\nc", "d\n"}}},
        ReadCase{"CR without LF is dropped in CRLF mode", "a\rb;c\r\nd\r", 1, ';', {{"ab", "c"}, {"d"}}},
        ReadCase{"CR is ordinary in LF mode", "a\r\nb\n", 2, ';', {{"a\r"}, {"b"}}},
        ReadCase{"separator and doubled quote inside enclosure", "\"x;y\";\"say \"\"hi\"\"\";z\r\n", 1, ';',
                 {{"\"x;y\"", "\"say \"\"hi\"\"\"", "z"}}},
        ReadCase{"empty lines are skipped, not the end", "h\n\na\n\n\nb\n\n", 2, ';', {{"h"}, {"a"}, {"b"}}},
        ReadCase{"empty CRLF lines are skipped", "h\r\n\r\na\r\n\r\n", 1, ';', {{"h"}, {"a"}}},
        ReadCase{"line breaks inside an enclosure are content (CRLF)", "sku;longdescription\r\nA1;" + longDescription + "\r\nA2;x\r\n",
                 1, ';', {{"sku", "longdescription"}, {"A1", longDescription}, {"A2", "x"}}},
        ReadCase{"line breaks inside an enclosure are content (LF)", "a,\"1\n\n2\"\nb,c\n", 2, ',',
                 {{"a", "\"1\n\n2\""}, {"b", "c"}}},
        ReadCase{"bytes stay bytes", "caf\xc3\xa9,\xff\n", 2, ',', {{"caf\xc3\xa9", "\xff"}}}),
    NameFromField<&ReadCase::what>());

// The same records kept as bytes: each field made from them is the field read as text.
TEST_P(CSVRead, BytesGiveTheSameFields)
{
    TempDir dir;
    const ReadCase &c = GetParam();
    CCSVHelper csv;
    ASSERT_TRUE(csv.Init(dir.Write("in.csv", c.content))) << csv.GetLastError();
    csv.SetLineTerminator(c.terminator);
    csv.SetFieldTerminator(c.separator);
    Records records;
    std::string bytes = "left over";
    std::vector<size_t> separators{7};
    while (csv.MoreRows()) {
        ASSERT_TRUE(csv.GetNextRegisterBytes(bytes, separators)) << csv.GetLastError();
        records.emplace_back();
        size_t begin = 0;
        // N offsets make N + 1 fields, the last one running to the end of the bytes. For
        // sku|title| the offsets are 3 and 9, giving 0 to 3, 4 to 9 and the empty 10 to 10. An
        // empty record adds no field and so fails the final comparison.
        for (size_t i = 0; !bytes.empty() && i <= separators.size(); ++i) {
            const size_t end = i < separators.size() ? separators[i] : bytes.size();
            ASSERT_LE(begin, end);
            wxString field = "left over";
            csv.FieldText(bytes.data() + begin, end - begin, field);
            records.back().push_back(std::string(field.mb_str(wxConvISO8859_1)));
            begin = end + 1;
        }
    }
    EXPECT_EQ(records, c.expected);
}

TEST(CSVRead, RecordsAcrossTheReadBuffer)
{
    TempDir dir;
    std::string content;
    // The third field cycles through 0 to 36 characters, so record lengths vary and the end of a
    // read buffer can fall inside quotes or between CR and LF. The file comes to about 750 KB.
    for (int i = 0; i < 20000; ++i)
        content += "\"sku" + std::to_string(i) + "\";\"a\r\nb\";" + std::string(i % 37, 'x') + "\r\n";
    const Records records = ReadAll(dir.Write("big.csv", content), 1, ';');
    ASSERT_EQ(records.size(), 20000u);
    for (size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(records[i], (std::vector<std::string>{"\"sku" + std::to_string(i) + "\"", "\"a\r\nb\"", std::string(i % 37, 'x')}));
}

// Decoded from UTF-8, a field is split at the separators as its bytes are, and ASCII and other
// fields come as their characters; one that is not UTF-8 comes empty. Init reads bytes again.
TEST(CSVRead, Utf8Fields)
{
    TempDir dir;
    CCSVHelper csv;
    const wxString path = dir.Write("in.csv", "caf\xc3\xa9;\"\xe2\x82\xac;1\";plain;\xff;\n");
    ASSERT_TRUE(csv.Init(path));
    csv.SetLineTerminator(CCSVHelper::Lf);
    csv.SetUtf8(true);
    std::vector<wxString> fields;
    ASSERT_TRUE(csv.GetNextRegisterFields(fields));
    // Four separators outside quotes make five fields; the semicolon after the euro sign is
    // enclosed. The fourth is empty because 0xff is not UTF-8, the fifth because the line ends
    // right after its separator.
    EXPECT_EQ(fields, (std::vector<wxString>{wxString::FromUTF8("caf\xc3\xa9"),
                                             wxString::FromUTF8("\"\xe2\x82\xac;1\""), "plain", "", ""}));
    const std::string enclosed = "\"caf\xc3\xa9 \"\"x\"\"\"";
    wxString cleared;
    EXPECT_TRUE(csv.ClearedFieldText(enclosed.data(), enclosed.size(), cleared));
    EXPECT_EQ(cleared, wxString::FromUTF8("caf\xc3\xa9 \"x\""));
    ASSERT_TRUE(csv.Init(path));
    csv.SetLineTerminator(CCSVHelper::Lf);
    ASSERT_TRUE(csv.GetNextRegisterFields(fields));
    EXPECT_EQ(fields[0], wxString("caf\xc3\xa9", wxConvISO8859_1));
}

TEST(CSVHelper, InitRejects)
{
    TempDir dir;
    const struct
    {
        wxString path;
        const char *error;
    } cases[] = {
        {"", "Bad filename."},
        {dir.File("missing.csv"), "File does not exist."},
        {dir.Write("empty.csv", ""), "File is not valid because it is empty or starts with a line terminator."},
        {dir.Write("crlf.csv", "\r\nsku\r\n"), "File is not valid because it is empty or starts with a line terminator."},
        {dir.Write("cr.csv", "\r"), "File is not valid because it is empty or starts with a line terminator."},
    };
    for (const auto &c : cases) {
        CCSVHelper csv;
        EXPECT_FALSE(csv.Init(c.path)) << c.path;
        EXPECT_EQ(csv.GetLastError(), c.error);
        // A failed Init leaves the object uninitialised: the setter fails as well and replaces the
        // message with its own.
        EXPECT_FALSE(csv.SetLineTerminator(CCSVHelper::Lf));
        EXPECT_EQ(csv.GetLastError(), "The Object is not initialized.");
    }
}

TEST(CSVHelper, InitAgainStartsOver)
{
    TempDir dir;
    CCSVHelper csv;
    ASSERT_TRUE(csv.Init(dir.Write("a.csv", "a|b\n")));
    csv.SetLineTerminator(CCSVHelper::Lf);
    csv.SetFieldTerminator('|');
    // Had the pipe survived, c;d would be one field; had LF survived, the second field would end
    // in a CR.
    ASSERT_TRUE(csv.Init(dir.Write("b.csv", "c;d\r\n")));
    std::vector<wxString> fields;
    ASSERT_TRUE(csv.GetNextRegisterFields(fields));
    EXPECT_EQ(fields, (std::vector<wxString>{"c", "d"}));
    EXPECT_FALSE(csv.MoreRows());
}

TEST(CSVHelper, ClearField)
{
    TempDir dir;
    CCSVHelper csv;
    wxString field = "\"x\"";
    EXPECT_FALSE(csv.ClearField(field));
    ASSERT_TRUE(csv.Init(dir.Write("a.csv", "a\n")));

    // The outer pair goes and each doubled quote inside becomes one: four quotes lose the outer
    // two, and the remaining two make a single quote. Doubled quotes are halved without an
    // enclosure too, and spaces inside one stay.
    const struct
    {
        wxString in, out;
    } cleared[] = {
        {"", ""}, {"\"\"", ""}, {"\"x\"\"y\"", "x\"y"}, {"plain", "plain"}, {"a\"\"b", "a\"b"},
        {"\"a;b \"", "a;b "}, {"\"\"\"\"", "\""},
    };
    for (const auto &c : cleared) {
        wxString f = c.in;
        EXPECT_TRUE(csv.ClearField(f)) << c.in;
        EXPECT_EQ(f, c.out) << c.in;
        // The same from the field's bytes, whatever the text held before.
        const std::string bytes(c.in.mb_str(wxConvISO8859_1));
        wxString made = "left over";
        EXPECT_TRUE(csv.ClearedFieldText(bytes.data(), bytes.size(), made)) << c.in;
        EXPECT_EQ(made, c.out) << c.in;
    }

    const wxString longField = "\"" + wxString('y', 149);
    const struct
    {
        wxString in, error;
    } broken[] = {
        {"\"abc", "The field \"\"abc\" starts with an enclosure character but does not end with the same character."},
        {"\"", "The field \"\"\" starts with an enclosure character but does not end with the same character."},
        {"abc\"", "The field \"abc\"\" ends with an enclosure character but does not start with the same character."},
        {longField, "The field \"" + longField.Left(kShownInMessages) + "...\" starts with an enclosure character but does not end with the same character."},
    };
    for (const auto &c : broken) {
        wxString f = c.in;
        EXPECT_FALSE(csv.ClearField(f));
        // On failure ClearField leaves its argument as it was, while ClearedFieldText still fills
        // its result with the field as it stands, quote included.
        EXPECT_EQ(f, c.in);
        EXPECT_EQ(csv.GetLastError(), c.error);
        const std::string bytes(c.in.mb_str(wxConvISO8859_1));
        wxString made;
        EXPECT_FALSE(csv.ClearedFieldText(bytes.data(), bytes.size(), made));
        EXPECT_EQ(made, c.in);
        EXPECT_EQ(csv.GetLastError(), c.error);
    }
}

TEST(CSVHelper, CountsEnclosures)
{
    TempDir dir;
    CCSVHelper csv;
    int count = -1;
    EXPECT_FALSE(csv.GetAmountEnclosure({"\""}, count));
    ASSERT_TRUE(csv.Init(dir.Write("a.csv", "a\n")));
    // Quote characters are counted, not enclosed fields: two, none and one make 3.
    ASSERT_TRUE(csv.GetAmountEnclosure({"\"a\"", "b", "\"c"}, count));
    EXPECT_EQ(count, 3);
}

struct DetectCase
{
    std::string firstLines;
    int kind;
    char separator;
};

TEST(CSVHelper, AutoDetectsFromTheFirstLine)
{
    TempDir dir;
    // The most frequent separator of the first line wins; the second lines would tip the choice if
    // they were counted. At two each the comma goes before the semicolon, at one each the
    // semicolon before the pipe, and with no separator the answer is a comma. Separators and line
    // breaks inside quotes do not count, so the fifth case is comma and CRLF.
    const DetectCase cases[] = {
        {"a,b;c;d,e\r\nx;x;x;x\r\n", 1, ','},
        {"a;b;c\nx,x,x,x\n", 2, ';'},
        {"a|b|c,d\n", 2, '|'},
        {"a|b;c\n", 2, ';'},
        {"\"x;y;z\nw\",a\r\n", 1, ','},
        {"sku\n", 2, ','},
        {"\"a\"\n", 2, ','},
    };
    for (const DetectCase &c : cases) {
        CCSVHelper csv;
        int kind = -1;
        char separator = 0;
        EXPECT_TRUE(csv.AutoDetectLineFieldTerminator(dir.Write("d.csv", c.firstLines), kind, separator));
        EXPECT_EQ(kind, c.kind) << c.firstLines;
        EXPECT_EQ(separator, c.separator) << c.firstLines;
    }
}

TEST(CSVHelper, AutoDetectFailures)
{
    TempDir dir;
    CCSVHelper csv;
    int kind = -1;
    char separator = 0;
    // A file without a line end is a partial success: the call gives true and a separator, yet
    // kind is 0 and the error text is set. Callers have to look at kind as well as the return
    // value.
    EXPECT_TRUE(csv.AutoDetectLineFieldTerminator(dir.Write("one.csv", "a;b"), kind, separator));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(separator, ';');
    EXPECT_EQ(csv.GetLastError(), "Line terminator could not be auto-detected.");

    EXPECT_FALSE(csv.AutoDetectLineFieldTerminator(dir.Write("empty.csv", ""), kind, separator));
    EXPECT_EQ(csv.GetLastError(), "File is Empty.");
    EXPECT_FALSE(csv.AutoDetectLineFieldTerminator(dir.File("none.csv"), kind, separator));
    EXPECT_EQ(csv.GetLastError(), "File does not exist.");
}
}
