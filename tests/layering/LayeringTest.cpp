/*
 * Checks LayeringViolations twice over: on the real source folder, which must give no findings,
 * and on small trees built for the purpose. Each table row becomes a tree holding a single file,
 * and the row's finding is compared with the list that comes back. The first test guards the
 * sources, while the rows guard the checker itself, covering includes it must report and includes
 * it must let pass.
 */
#include "IncludeRules.h"

#include "support/CaseName.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {
TEST(Layering, SourcesKeepTheirLayers)
{
    // An empty result means that the tree keeps the rules, so the loop below then adds no failure.
    const std::vector<std::string> violations = LayeringViolations(SourcePath("src").utf8_string());
    // One failure per violation, so a single run lists all the offending includes with their
    // places.
    for (const std::string &violation : violations)
        ADD_FAILURE() << violation;
}

// One file in an otherwise empty source tree, and what the check must say of it (nothing when the
// file keeps the rules).
struct LayeringCase
{
    const char *what;
    // Path below the source root; its first folder selects the layer whose rules apply.
    const char *file;
    const char *text;
    // A part of the one expected message, so a row may leave out the path and line; no characters
    // means no finding.
    const char *finding;
};

class LayeringOfOneFile : public ::testing::TestWithParam<LayeringCase> {};

TEST_P(LayeringOfOneFile, IsFoundOrPasses)
{
    const LayeringCase &c = GetParam();
    // The tree lies below folders named like the excepted ones: only paths inside it count.
    TempDir dir;
    dir.Write(wxString("tools/ui/src/") + c.file, c.text);
    const std::vector<std::string> violations = LayeringViolations(dir.File("tools/ui/src").utf8_string());
    if (*c.finding)
        EXPECT_THAT(violations, ElementsAre(HasSubstr(c.finding)));
    else
        EXPECT_THAT(violations, IsEmpty());
}

// Some rows pin less obvious rules. The core reaches foundation only through a chain, core to
// catalogue to settings to foundation. A ui folder counts as windows even inside its own
// subsystem, so settings/Store.cpp may not include settings/ui. A header named without a folder is
// skipped as a neighbour of the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayeringOfOneFile,
    ::testing::Values(
        LayeringCase{"message box in the foundation", "foundation/Box.cpp",
                     "#include <wx/string.h>\n#include <wx/msgdlg.h>\n",
                     "foundation/Box.cpp:2: engine code includes the window header <wx/msgdlg.h>"},
        LayeringCase{"bitmap in the catalogue", "catalogue/Picture.h", "#  include <wx/bitmap.h>\n",
                     "<wx/bitmap.h>"},
        LayeringCase{"sizer in the transfer engine", "transfer/Job.cpp", "#include <wx/sizer.h>\n", "<wx/sizer.h>"},
        LayeringCase{"foundation including the core", "foundation/Up.h", "#include \"core/Core.h\"\n",
                     "foundation/Up.h:1: foundation may not include \"core/Core.h\""},
        LayeringCase{"transfer including the catalogue", "transfer/Job.cpp",
                     "#include \"settings/ServerRecord.h\"\n#include \"catalogue/ProductManager.h\"\n",
                     "transfer/Job.cpp:2: transfer may not include \"catalogue/ProductManager.h\""},
        LayeringCase{"settings including its own windows", "settings/Store.cpp",
                     "#include \"settings/ui/UsernamePasswordDlg.h\"\n", "may not include"},
        LayeringCase{"engine including a window subsystem", "site/Preview.cpp", "#include \"mainwindow/Main.h\"\n",
                     "may not include"},
        LayeringCase{"folder missing from the table", "newpart/Thing.cpp", "#include \"foundation/TraceLog.h\"\n",
                     "the folder newpart is not in the layering table"},
        LayeringCase{"core including all below it", "core/Core.cpp",
                     "#include \"catalogue/ProductManager.h\"\n#include \"settings/ConfigWLM.h\"\n"
                     "#include \"foundation/TraceLog.h\"\n#include <wx/image.h>\n#include <wx/event.h>\n",
                     ""},
        LayeringCase{"publishing through the transfer engine", "publish/Publisher.cpp",
                     "#include \"site/WebManager.h\"\n#include \"transfer/FtpWorkerEngine.h\"\n", ""},
        LayeringCase{"dialog in a ui folder", "settings/ui/Dialog.cpp",
                     "#include <wx/dialog.h>\n#include \"settings/SharedSettsDB.h\"\n", ""},
        LayeringCase{"console tool in a tools folder", "transfer/tools/tool.cpp",
                     "#include <wx/app.h>\n#include \"transfer/FtpWorkerEngine.h\"\n", ""},
        LayeringCase{"window subsystem using engine and windows", "mainwindow/Main.cpp",
                     "#include <wx/frame.h>\n#include \"settings/ui/UsernamePasswordDlg.h\"\n"
                     "#include \"widgets/Button.h\"\n#include \"publish/WLMNetManager.h\"\n",
                     ""},
        LayeringCase{"file beside this one", "foundation/Money.cpp", "#include \"Money.h\"\n", ""}),
    NameFromField<&LayeringCase::what>());
}
