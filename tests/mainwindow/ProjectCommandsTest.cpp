// The project commands through the window: saving a store that has no file yet, the Recent Shops
// list, the save prompt, closing with unsaved work and opening a corrupt project.
#include "CommandsFixture.h"

#include "foundation/FolderLock.h"
#include "support/CaseName.h"
#include "support/ScriptedPrompt.h"
#include "widgets/WareloomSplash.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>
#include <wx/testing.h>

#include <unistd.h>

#include <functional>

namespace {
// The save chooser of a store never saved: what it offers, and the file the user picks.
class SaveChooser : public wxExpectModalBase<wxFileDialog, SaveChooser>
{
public:
    SaveChooser(const wxString &message, const wxString &name, const wxString &path)
        : m_message(message), m_name(name), m_path(path)
    {
    }

protected:
    int OnInvoked(wxFileDialog *dlg) const override
    {
        EXPECT_EQ(dlg->GetMessage(), m_message);
        EXPECT_EQ(dlg->GetFilename(), m_name);
        EXPECT_TRUE(dlg->HasFlag(wxFD_OVERWRITE_PROMPT));
        dlg->SetPath(m_path);
        return wxID_OK;
    }

private:
    wxString m_message, m_name, m_path;
};

void Touch(const wxString &path)
{
    wxFFile(path, "w").Write("x");
}
}

using ProjectCommands = CommandsWindow;

TEST_F(ProjectCommands, SavingANeverSavedStoreAsksForAFileNamedAfterItAndListsIt)
{
    ChangeShop([](ShopSettingsRecord &s) { s.name = "Gifts"; });
    AddProducts(2);
    dialogs.Unregister();
    const wxString path = dir.File("Gifts.wlm");
    wxTEST_DIALOG(Command(14), SaveChooser("Save File As", "Gifts.wlm", path));
    dialogs.Register();

    EXPECT_TRUE(wxFileExists(path));
    EXPECT_EQ(window().GetTitle(), "Vantorell Wareloom Pro - Gifts");
    EXPECT_FALSE(ProjectManager::GetInstance()->IsProjectModified());
    ASSERT_FALSE(window().GetRecentPaths().empty());
    EXPECT_EQ(window().GetRecentPaths()[0], path);
    wxMenuItem *first = window().GetRecentShopsMenu()->FindItemByPosition(0);
    EXPECT_EQ(first->GetId(), 23);
    EXPECT_EQ(first->GetItemLabelText(), path);
    wxString folder;
    ConfigWLM::GetInstance()->GetFolderForProjects(folder);
    EXPECT_EQ(folder, dir.Path());
}

TEST_F(ProjectCommands, CancellingTheChooserOfANeverSavedStoreSavesNothing)
{
    dialogs.answers = {{wxID_CANCEL, wxString()}};
    EXPECT_FALSE(window().SaveShop());
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(dialogs.choosers[0].second, "New_Shop.wlm");
    EXPECT_TRUE(ProjectManager::GetInstance()->GetProjectFilePath().empty());
}

TEST_F(ProjectCommands, RecentShopsListExistingFilesNewestFirstAtMostFive)
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    std::vector<wxString> paths;
    for (int i = 0; i < 7; ++i) {
        paths.push_back(dir.File(wxString::Format("Shop%d.wlm", i)));
        Touch(paths.back());
        config->AddRecentProject(paths.back());
    }
    // Gone since, and opened again: the first moves to the front.
    wxRemoveFile(paths[5]);
    config->AddRecentProject(paths[0]);
    config->AddRecentProject(dir.Path());
    window().FillRecentShopsMenu();

    const std::vector<wxString> expected = {paths[0], paths[6], paths[4], paths[3], paths[2]};
    EXPECT_EQ(window().GetRecentPaths(), expected);
    wxMenu *menu = window().GetRecentShopsMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(menu->FindItemByPosition(i)->GetId(), 23 + int(i));
        EXPECT_EQ(menu->FindItemByPosition(i)->GetItemLabelText(), expected[i]);
    }
}

TEST_F(ProjectCommands, ARecentShopOpensAndOneThatCannotBeReadLeavesANewStore)
{
    ChangeShop([](ShopSettingsRecord &s) { s.name = "Kept"; });
    const wxString kept = SaveAs("Kept.wlm");
    const wxString broken = dir.File("Broken.wlm");
    Touch(broken);
    ConfigWLM::GetInstance()->AddRecentProject(kept);
    ConfigWLM::GetInstance()->AddRecentProject(broken);
    ProjectManager::GetInstance()->NewProject(true);
    window().FillRecentShopsMenu();

    Command(23);
    EXPECT_EQ(ProjectManager::GetInstance()->GetProjectFilePath(), wxString());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The reason follows: which of the project's files could not be read, and why.
    EXPECT_TRUE(dialogs.shown[0].message.StartsWith("Failed while trying to load\n\nThe file \"" + dir.Path()))
        << dialogs.shown[0].message;
    EXPECT_TRUE(dialogs.shown[0].message.Contains("\" cannot be read: ")) << dialogs.shown[0].message;

    ASSERT_EQ(window().GetRecentPaths()[1], kept);
    Command(24);
    EXPECT_EQ(Shop().name, "Kept");
    EXPECT_EQ(window().GetRecentPaths()[0], kept);
}

// A damaged project opened through File > Open: a new store, and the message names the file,
// what is wrong with it and the folder where its auto-saved copy lies.
struct DamagedCase
{
    const char *name;
    // Damages the saved store's products file and answers why it cannot be read.
    std::function<std::string(const wxString &products)> damage;
};

class OpenDamaged : public CommandsWindow, public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(OpenDamaged, GivesANewStoreAndNamesTheFileTheReasonAndTheAutoSavedCopy)
{
    ChangeShop([](ShopSettingsRecord &s) { s.name = "Gifts"; });
    AddProducts(2);
    const wxString project = SaveAs("Gifts.wlm");
    const wxString products = dir.File("Gifts_files/products.xml");
    const std::string reason = GetParam().damage(products);
    dialogs.answers = {{wxID_OK, project}, {wxID_OK, wxString()}};
    Command(13);
    ASSERT_EQ(dialogs.shown.size(), 2u) << dialogs.Described();
    EXPECT_EQ(dialogs.choosers[0].first, "Choose a File to Open");
    EXPECT_EQ(dialogs.shown[1].caption, "Error");
    // The box wraps its text: compared without the line breaks it put in.
    wxString message = dialogs.shown[1].message;
    message.Replace("\n", " ");
    wxString expected = "Your project files have been corrupted and cannot be opened.  The file \"" + products +
                        "\" cannot be read: " + wxString::FromUTF8(reason) +
                        ".  No autosaved version of your shop was found in \"" + dir.Path() + "\".";
    expected.Replace("\n", " ");
    EXPECT_EQ(message, expected);
    EXPECT_EQ(Shop().name, "New Shop");
    EXPECT_TRUE(ProjectManager::GetInstance()->GetProjectFilePath().empty());
}

void EditFile(const wxString &path, const std::string &from, const std::string &to)
{
    std::string bytes = TempDir::Read(path);
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
    wxFFile(path, "wb").Write(bytes.data(), bytes.size());
}

// The text of the nth element of a name (from 0).
std::string NthText(const std::string &bytes, const std::string &name, int nth)
{
    size_t at = 0;
    for (int i = 0; i <= nth; ++i)
        at = bytes.find("<" + name + ">", at) + name.size() + 2;
    return bytes.substr(at, bytes.find("</" + name + ">", at) - at);
}

const DamagedCase kDamaged[] = {
    {"empty products file",
     [](const wxString &p) {
         wxFFile(p, "wb");
         return std::string("it is not well-formed XML (no element found, line 1)");
     }},
    {"two products with one id",
     [](const wxString &p) {
         const std::string bytes = TempDir::Read(p);
         const std::string first = NthText(bytes, "id", 0), second = NthText(bytes, "id", 1);
         EditFile(p, "<id>" + second + "</id>", "<id>" + first + "</id>");
         return "its product \"" + NthText(bytes, "title", 1) + "\" has the id " + first +
                ", which an earlier product already has";
     }},
    {"products file of 64 GiB",
     [](const wxString &p) {
         EXPECT_EQ(::truncate(p.fn_str(), off_t(64) << 30), 0);
         return std::string("it is larger than 1024 MiB, more than this program reads from such a file");
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, OpenDamaged, ::testing::ValuesIn(kDamaged), NameFromField<&DamagedCase::name>());

// Another program saving the project holds its folder: Save says so, and the store stays unsaved.
TEST_F(ProjectCommands, ASaveThatFailsSaysWhy)
{
    const wxString path = SaveAs("Busy.wlm");
    AddProducts(1);
    {
        const FolderLock other(dir.File("Busy_files"));
        EXPECT_FALSE(window().SaveShop());
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Failed while trying to save\n\nThe project cannot be saved to \"" + path +
                                            "\": another program is saving this project at the moment; save again "
                                            "once it has finished.");
    EXPECT_TRUE(ProjectManager::GetInstance()->IsProjectModified());
}

// The save prompt: whether it is switched on, whether there is unsaved work, the answer (with the
// box ticked or not) and whether the save then succeeds.
struct PromptCase
{
    const char *name;
    bool show;
    bool modified;
    int answer;
    bool tick;
    bool saveSucceeds;
    int expected;
    bool promptAsked;
    bool showAfter;
};

const PromptCase kPrompts[] = {
    {"switched off", false, true, wxYES, false, true, wxNO, false, false},
    {"nothing unsaved", true, false, wxYES, false, true, wxNO, false, true},
    {"no", true, true, wxNO, false, true, wxNO, true, true},
    {"no, never again", true, true, wxNO, true, true, wxNO, true, false},
    {"cancel", true, true, wxCANCEL, false, true, wxCANCEL, true, true},
    {"yes and saved", true, true, wxYES, false, true, wxYES, true, true},
    {"yes but not saved", true, true, wxYES, false, false, wxCANCEL, true, true},
};

class SavePrompt : public CommandsWindow, public ::testing::WithParamInterface<PromptCase>
{
};

TEST_P(SavePrompt, AnswersAndStoresWhetherToAskAgain)
{
    const PromptCase &c = GetParam();
    // A store with a file saves without a chooser; one without has its chooser cancelled.
    if (c.saveSucceeds)
        SaveAs("Prompt.wlm");
    if (c.modified)
        AddProducts(1);
    ConfigWLM::GetInstance()->SetShowSaveProject(c.show);
    dialogs.answers = {{c.answer, wxString(), c.tick}, {wxID_CANCEL, wxString()}};

    EXPECT_EQ(window().AskSaveProject(), c.expected);
    EXPECT_EQ(!dialogs.shown.empty(), c.promptAsked);
    if (c.promptAsked) {
        EXPECT_EQ(dialogs.shown[0].message, "Do you want to save the current project?");
    }
    EXPECT_EQ(ConfigWLM::GetInstance()->GetShowSaveProject(), c.showAfter);
    EXPECT_EQ(ProjectManager::GetInstance()->IsProjectModified(), c.modified && c.expected != wxYES);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavePrompt, ::testing::ValuesIn(kPrompts), NameFromField<&PromptCase::name>());

TEST_F(ProjectCommands, ClosingWithUnsavedWorkStaysOpenOnCancelOrAFailedSaveAndClosesOnNo)
{
    AddProducts(1);
    const auto close = [] {
        wxCloseEvent event(wxEVT_CLOSE_WINDOW, window().GetId());
        event.SetEventObject(&window());
        event.SetCanVeto(true);
        window().ProcessWindowEvent(event);
        return event.GetVeto();
    };
    dialogs.answers = {{wxCANCEL, wxString()}};
    EXPECT_TRUE(close());
    // Yes, then the chooser of the store never saved is cancelled.
    dialogs.answers = {{wxYES, wxString()}, {wxID_CANCEL, wxString()}};
    EXPECT_TRUE(close());
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(&window()));

    dialogs.answers = {{wxNO, wxString()}};
    EXPECT_FALSE(close());
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(&window()));
    // The suite's window stays for the cases that follow.
    wxPendingDelete.DeleteObject(&window());
    window().Show();
}

TEST_F(ProjectCommands, NewAsksFirstAndKeepsTheStoreOnCancel)
{
    ChangeShop([](ShopSettingsRecord &s) { s.name = "Mine"; });
    AddProducts(1);
    dialogs.answers = {{wxCANCEL, wxString()}};
    Command(12);
    EXPECT_EQ(Shop().name, "Mine");
    ConfigWLM::GetInstance()->SetShowSaveProject(false);
    Command(12);
    EXPECT_EQ(Shop().name, "New Shop");
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// A store just opened holds no unsaved work: New and Publish ask nothing about saving it.
TEST_F(ProjectCommands, NewStraightAfterOpeningAStoreAsksNothing)
{
    ChangeShop([](ShopSettingsRecord &s) { s.name = "Kept"; });
    AddProducts(3);
    const wxString kept = SaveAs("Kept.wlm");
    ProjectManager::GetInstance()->NewProject(true);
    ConfigWLM::GetInstance()->AddRecentProject(kept);
    ConfigWLM::GetInstance()->SetShowSaveProject(true);
    window().FillRecentShopsMenu();
    ASSERT_EQ(window().GetRecentPaths()[0], kept);
    Command(23);
    ASSERT_EQ(Shop().name, "Kept");
    wxTheApp->Yield(true); // what the opening leaves to the event loop
    EXPECT_FALSE(ProjectManager::GetInstance()->IsProjectModified());
    Command(12);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Described();
    EXPECT_EQ(Shop().name, "New Shop");
}

namespace {
enum class Remembered { Nothing, GoneFolder, Folder };
struct StartCase
{
    const char *name;
    int command; // 13 Open, 30 Save As
    Remembered remembered;
};

const StartCase kStarts[] = {
    {"OpenWithNothingRemembered", 13, Remembered::Nothing},
    {"OpenAfterTheFolderWentAway", 13, Remembered::GoneFolder},
    {"OpenInTheLastFolder", 13, Remembered::Folder},
    {"SaveAsWithNothingRemembered", 30, Remembered::Nothing},
    {"SaveAsAfterTheFolderWentAway", 30, Remembered::GoneFolder},
    {"SaveAsInTheLastFolder", 30, Remembered::Folder},
};

class ChooserStart : public CommandsWindow, public ::testing::WithParamInterface<StartCase>
{
};
}

// The shop choosers open where the user keeps shops: the last folder used, else Documents, never
// the folder the program was started in.
TEST_P(ChooserStart, OpensInTheLastFolderOrDocuments)
{
    const StartCase &c = GetParam();
    const wxString gone = dir.File("gone");
    const wxString remembered[] = {wxString(), gone, dir.Path()};
    ConfigWLM::GetInstance()->SetFolderForProjects(remembered[int(c.remembered)]);
    std::vector<wxString> folders;
    dialogs.inspect = [&](wxDialog *dialog) {
        if (auto *files = dynamic_cast<wxFileDialog *>(dialog))
            folders.push_back(files->wxFileDialogBase::GetDirectory());
    };
    Command(c.command);
    ASSERT_EQ(folders.size(), 1u) << dialogs.Described();
    EXPECT_EQ(folders[0], c.remembered == Remembered::Folder ? dir.Path() : wxStandardPaths::Get().GetDocumentsDir());
}

INSTANTIATE_TEST_SUITE_P(Folders, ChooserStart, ::testing::ValuesIn(kStarts), NameFromField<&StartCase::name>());

namespace {
// Save over a project file that another program saved since this window opened it: the answer to
// the question, and whether the file then holds this window's store.
struct ChangedOnDiskCase
{
    std::string name;
    int answer;
    bool savedOver;
    bool offersSaveAs;
};

std::ostream &operator<<(std::ostream &out, const ChangedOnDiskCase &c)
{
    return out << c.name;
}

const ChangedOnDiskCase kChangedOnDisk[] = {
    {"yes saves over it", wxYES, true, false},
    {"no offers save as", wxNO, false, true},
    {"cancel saves nothing", wxCANCEL, false, false},
};
} // namespace

class ChangedOnDisk : public ProjectCommands, public ::testing::WithParamInterface<ChangedOnDiskCase>
{
};

TEST_P(ChangedOnDisk, SaveAsksBeforeReplacingAnotherProgramsProject)
{
    ChangeShop([](ShopSettingsRecord &s) { s.name = "Shared"; });
    const wxString path = SaveAs("Shared.wlm");
    // The other program's save: a new file renamed over this one.
    const std::string theirs = "<root>the other program's store</root>";
    ASSERT_TRUE(wxFFile(path + ".theirs", "w").Write(theirs));
    ASSERT_EQ(::rename((path + ".theirs").fn_str(), path.fn_str()), 0);
    AddProducts(1);

    dialogs.answers = {{GetParam().answer, wxString()}, {wxID_CANCEL, wxString()}};
    Command(14);
    ASSERT_GE(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Warning");
    wxString message = dialogs.shown[0].message;
    message.Replace("\n", " ");
    EXPECT_TRUE(message.StartsWith("The shop \"Shared\" was changed on disk by another program since you opened it "
                                   "(\"" + path + "\")."))
        << message;
    EXPECT_EQ(dialogs.shown.size() == 2 && dialogs.shown[1].caption == "Save File As", GetParam().offersSaveAs)
        << dialogs.Described();
    EXPECT_EQ(TempDir::Read(path) != theirs, GetParam().savedOver);
    EXPECT_EQ(ProjectManager::GetInstance()->IsProjectModified(), !GetParam().savedOver);
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedOnDisk, ::testing::ValuesIn(kChangedOnDisk),
                         NameFromField<&ChangedOnDiskCase::name>());

// A project this window saved last asks nothing on the next save.
TEST_F(ProjectCommands, SaveAsksNothingOverItsOwnLastSave)
{
    SaveAs("Own.wlm");
    AddProducts(1);
    Command(14);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Described();
    EXPECT_FALSE(ProjectManager::GetInstance()->IsProjectModified());
}

namespace {
// Notes, at each question, whether the splash still shows and the main window does.
class SplashWatchingPrompt : public ScriptedPrompt
{
public:
    SplashWatchingPrompt(std::deque<Answer> answers, CInterfaz *window)
        : ScriptedPrompt(std::move(answers)), m_window(window)
    {
    }
    Answer Ask(const wxString &caption, const wxString &message, Buttons buttons) override
    {
        splashShown = m_window->GetSplash() && m_window->GetSplash()->IsShown();
        mainShown = m_window->IsShown();
        return ScriptedPrompt::Ask(caption, message, buttons);
    }
    bool splashShown = true;
    bool mainShown = false;

private:
    CInterfaz *m_window;
};
} // namespace

// A project that could not be opened at start-up is told once the splash is gone, over the main
// window, not while the splash still covers it.
TEST_F(ProjectCommands, TheStartUpWarningShowsOverTheMainWindowOnceTheSplashIsGone)
{
    ConfigWLM::GetInstance()->SetShowDailyTips(false);
    const wxString shop = dir.Write("Broken.wlm", "not a project");
    wxArrayString commandLine;
    commandLine.push_back("Wareloom");
    commandLine.push_back(shop);
    SplashWatchingPrompt prompt({UserPrompt::Ok}, &window());
    ASSERT_TRUE(window().ShowSplashScreen());
    ASSERT_EQ(ProjectManager::GetInstance()->LoadOrNewManagement(commandLine), 0);
    EXPECT_TRUE(prompt.asked.empty()) << "nothing over the splash";
    ASSERT_TRUE(window().GetSplash()->IsShown());
    window().CloseSplashNow();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_TRUE(prompt.asked[0].StartsWith("The project \"" + shop + "\" could not be opened:")) << prompt.asked[0];
    EXPECT_FALSE(prompt.splashShown);
    EXPECT_TRUE(prompt.mainShown);
}
