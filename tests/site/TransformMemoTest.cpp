// An output noted as made from its inputs is held only while every one of them, and the output
// itself, is as it was: any single change makes the transformation run again.
#include "site/TransformMemo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <sys/stat.h>

#include <functional>

namespace {

// Members are initialised in the order they are declared, so folder must stay first: the others
// write their files into it.
struct Inputs
{
    TempDir folder;
    wxString stylesheet = folder.Write("reader.xslt", "<reader/>");
    wxString imported = folder.Write("generator.xslt", "<generator/>");
    wxString source = folder.Write("group.xhtml", "<group/>");
    wxString output = folder.Write("group.inc.php", "made");
    // The cases below change entries 0 and 1 by index, so both must stay and keep their order.
    std::vector<StringPair> parameters = {{"pageID", "12"}, {"pro", "0"}};

    // Worked out anew on each call, so a change applied after Note reaches the next Holds. The
    // imported stylesheet is not passed: the memo has to notice it without being told.
    std::string Digest() const { return TransformMemo::Inputs(stylesheet, source, parameters); }
};

// Gives the file another modification time, as an edit would, whatever the file system's clock.
void Touch(const wxString &path)
{
    struct stat info;
    ASSERT_EQ(::stat(path.fn_str(), &info), 0);
    // The access time is kept and the modification time moves back five whole seconds, which shows
    // even where times are stored coarsely.
    const timespec times[2] = {info.st_atim, {info.st_mtim.tv_sec - 5, info.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.fn_str(), times, 0), 0);
}

struct Change
{
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char *name;
    std::function<void(Inputs &)> apply;
};

class TransformMemoChanges : public ::testing::TestWithParam<Change>
{
};

} // namespace

TEST(TransformMemo, HoldsAnOutputWhileNothingChanged)
{
    Inputs inputs;
    TransformMemo memo;
    EXPECT_FALSE(memo.Holds(inputs.output, inputs.Digest())) << "nothing noted yet";
    memo.Note(inputs.output, inputs.Digest());
    EXPECT_TRUE(memo.Holds(inputs.output, inputs.Digest()));
    // The digest is the same, so only the output's path can make the answer differ.
    EXPECT_FALSE(memo.Holds(inputs.folder.File("other.inc.php"), inputs.Digest())) << "another output";
}

TEST_P(TransformMemoChanges, MakesTheOutputAgain)
{
    Inputs inputs;
    TransformMemo memo;
    memo.Note(inputs.output, inputs.Digest());
    // Without this check, a memo that never holds anything would pass every case.
    ASSERT_TRUE(memo.Holds(inputs.output, inputs.Digest()));
    GetParam().apply(inputs);
    EXPECT_FALSE(memo.Holds(inputs.output, inputs.Digest()));
}

// "pageID1" with "2" joins to the same "pageID12" as "pageID" with "12", so the digest must tell
// where a name ends. AnotherSource keeps the content "<group/>" and changes only the path.
INSTANTIATE_TEST_SUITE_P(
    Each, TransformMemoChanges,
    ::testing::Values(
        Change{"TheStylesheet", [](Inputs &i) { i.folder.Write("reader.xslt", "<reader v='2'/>"); }},
        Change{"AStylesheetItImports", [](Inputs &i) { i.folder.Write("generator.xslt", "<generator v='2'/>"); }},
        Change{"AStylesheetAddedBesideIt", [](Inputs &i) { i.folder.Write("common.xsl", "<common/>"); }},
        Change{"TheSource", [](Inputs &i) { i.folder.Write("group.xhtml", "<group v='2'/>"); }},
        Change{"AnotherSource", [](Inputs &i) { i.source = i.folder.Write("detail.xhtml", "<group/>"); }},
        Change{"AParameterValue", [](Inputs &i) { i.parameters[0].second = "13"; }},
        Change{"AParameterName", [](Inputs &i) { i.parameters[1].first = "hosted"; }},
        Change{"TheSameBytesSplitOtherwise",
               [](Inputs &i) { i.parameters = {{"pageID1", "2"}, {"pro", "0"}}; }},
        Change{"AParameterAdded", [](Inputs &i) { i.parameters.push_back({"steps", ""}); }},
        Change{"TheOutputEditedAtTheSameSize",
               [](Inputs &i) {
                   // "edit" has four bytes like "made", so the size gives nothing away; Touch then
                   // makes sure that the time differs, even if both writes fall within one clock
                   // tick.
                   i.folder.Write("group.inc.php", "edit");
                   Touch(i.output);
               }},
        Change{"TheOutputRemoved", [](Inputs &i) { ASSERT_TRUE(wxRemoveFile(i.output)); }},
        Change{"TheStylesheetUnreadable", [](Inputs &i) { ASSERT_TRUE(wxRemoveFile(i.stylesheet)); }}),
    [](const ::testing::TestParamInfo<Change> &info) { return std::string(info.param.name); });
