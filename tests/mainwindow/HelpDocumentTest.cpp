// The manual and the online help from the Help menu: the PDF beside the program goes to xdg-open,
// else to the viewer command the registry holds (split into arguments, no shell), else the box
// that offers the help article.
#include "MainWindowFixture.h"
#include "ShownDialogs.h"
#include "foundation/DataArchive.h"
#include "registry/RegistryFile.h"
#include "support/CaseName.h"
#include "support/RecordingLauncher.h"
#include "widgets/WarningBoldedDialog.h"

#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/stattext.h>

namespace {
using Started = std::vector<std::vector<wxString>>;

// Starts everything but xdg-open unless the desktop has a viewer.
class DesktopLauncher : public RecordingLauncher
{
public:
    // Records the attempt before deciding, so a refused xdg-open is in the list too. Returning
    // false tells the program that nothing started, which sends it on to its next way of opening
    // the manual.
    bool Start(const std::vector<wxString> &argv) override
    {
        started.push_back(argv);
        return desktopViewer || argv[0] != "xdg-open";
    }
    bool desktopViewer = false;
};

wxString Manual()
{
    return GetProgramFolder() + "WLMPRO_Help.pdf";
}

// Works on its own copy of the registry, so the command reaches the program only through the saved
// file. An ASSERT that fails here leaves this helper but not the test that called it.
void SetViewerCommand(const wxString &command)
{
    RegistryFile registry;
    ASSERT_TRUE(registry.Load());
    ASSERT_TRUE(registry.CreateKey("HKEY_CLASSES_ROOT\\acrobat\\shell\\open\\command"));
    ASSERT_TRUE(registry.SetValue("HKEY_CLASSES_ROOT\\acrobat\\shell\\open\\command", "@", command));
    ASSERT_TRUE(registry.Save());
}

// The handlers run before this returns, so a test can look at the launcher straight away. Id 41
// asks for the manual and 43 for the online help.
void Command(CInterfaz &window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    window.GetEventHandler()->ProcessEvent(event);
}

struct ViewerCase
{
    const char *name;
    const char *command;
    std::vector<wxString> argv; // "%P" stands for the manual's path
};

// The lone /u switch is dropped, while a program path that merely begins with /u, such as
// /usr/bin/acroread, is kept whole. Quotes hold blanks together. %1 is replaced wherever it stands
// inside an argument, and without it no path is added. A semicolon has no meaning of its own:
// "%1;rm" stays one argument.
const ViewerCase kViewers[] = {
    {"QuotedProgramWithBlanks", "\"/opt/pdf viewer/view\" /u \"%1\"", {"/opt/pdf viewer/view", "%P"}},
    {"ProgramUnderUsr", "/usr/bin/acroread /u %1", {"/usr/bin/acroread", "%P"}},
    {"PathInsideAnArgument", "view --file=%1 --new", {"view", "--file=%P", "--new"}},
    {"NoPlaceholderGivesNoPath", "view --new", {"view", "--new"}},
    {"ShellTextStaysText", "view %1;rm -rf ~", {"view", "%P;rm", "-rf", "~"}},
};
}

class HelpDocument : public SharedMainWindow<ViewerCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_created);
        // The window is shared by the tests, and the registry file would carry the viewer command
        // of the previous one over.
        RemoveIfThere(RegistryFile::DefaultPath());
    }
};

TEST_P(HelpDocument, WithoutADesktopViewerTheRegistryCommandStarts)
{
    SetViewerCommand(GetParam().command);
    DesktopLauncher launcher;
    ShownDialogs shown;
    Command(*s_window, 41);
    std::vector<wxString> expected;
    // The argument is taken by value because Replace changes it and the parameter is const.
    for (wxString arg : GetParam().argv) {
        arg.Replace("%P", Manual());
        expected.push_back(arg);
    }
    // Both attempts are listed in order: xdg-open is refused, then the registry's command starts.
    // No box appears, since the second one succeeded.
    EXPECT_EQ(launcher.started, (Started{{"xdg-open", Manual()}, expected}));
    EXPECT_EQ(shown.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, HelpDocument, ::testing::ValuesIn(kViewers), NameFromField<&ViewerCase::name>());

// A suite of its own for tests without a parameter. GetParam must not be called in them.
class HelpCommands : public HelpDocument
{
};

// Shift+F1: the built-in online address is a stand-in that leads nowhere, so the shipped manual opens.
TEST_F(HelpCommands, TheDesktopViewerComesFirstAndOnlineHelpOpensTheShippedManual)
{
    wxFFile pdf(Manual(), "rb");
    // One byte more than is read, all zero, so the four bytes form a terminated string for the
    // comparison.
    char head[5] = {};
    ASSERT_TRUE(pdf.IsOpened()) << "the build makes " << Manual();
    ASSERT_EQ(pdf.Read(head, 4), 4u);
    EXPECT_STREQ(head, "%PDF");

    // A usable command is in place, yet it must not appear in the list: once xdg-open succeeds,
    // the registry is not turned to.
    SetViewerCommand("view %1");
    DesktopLauncher launcher;
    launcher.desktopViewer = true;
    Command(*s_window, 41);
    Command(*s_window, 43);
    EXPECT_EQ(launcher.started, (Started{{"xdg-open", Manual()}, {"xdg-open", Manual()}}));
}

// The parameter is the person's answer: true accepts the help article, false declines it.
class NoPdfViewer : public SharedMainWindow<bool>
{
};

TEST_P(NoPdfViewer, TheBoxOffersTheHelpArticle)
{
    ASSERT_TRUE(s_created);
    RemoveIfThere(RegistryFile::DefaultPath());
    const bool yes = GetParam();
    DesktopLauncher launcher;
    ShownDialogs shown([&](wxDialog *dialog) {
        // The cast to a reference throws if another kind of dialog comes up. The id returned by
        // this function is the button that closes the box.
        auto &box = dynamic_cast<WarningBoldedDialog &>(*dialog);
        EXPECT_EQ(box.GetTitle(), "Vantorell Wareloom Pro");
        EXPECT_TRUE(box.body->GetLabel().StartsWith("Whoops!")) << box.body->GetLabel();
        EXPECT_FALSE(box.headline->IsShown());
        // The labels are the reverse of what the member names suggest: cancelButton carries "Yes"
        // and okButton "No", so accepting means returning the id of cancelButton.
        EXPECT_EQ(box.cancelButton->GetLabel(), "Yes");
        EXPECT_EQ(box.okButton->GetLabel(), "No");
        EXPECT_TRUE(box.cancelButton->IsShown() && box.okButton->IsShown());
        EXPECT_FALSE(box.getHelpButton->IsShown() || box.editButton->IsShown());
        return yes ? box.cancelButton->GetId() : box.okButton->GetId();
    });
    Command(*s_window, 41);
    EXPECT_EQ(shown.count, 1);
    // The first attempt is made whatever the answer. Accepting adds a second one for the article,
    // which this launcher refuses as well, and the count of 1 shows that no further box follows.
    Started expected{{"xdg-open", Manual()}};
    if (yes)
        expected.push_back({"xdg-open", "https://help.example.com/wareloom/opening-the-help-file.html"});
    EXPECT_EQ(launcher.started, expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, NoPdfViewer, ::testing::Bool(), [](const auto &info) {
    return info.param ? "Yes" : "No";
});
