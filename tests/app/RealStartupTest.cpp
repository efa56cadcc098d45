// The program's own start-up in process, with a saved store named on the command line and the
// tracing log written to a file: the store opens with nothing to undo, and no secret of the store
// reaches the log.
#include "app/StartupParts.h"
#include "app/WareloomApp.h"
#include "core/ProjectManager.h"
#include "foundation/TraceLog.h"
#include "foundation/UndoRedoManager.h"
#include "mainwindow/CInterfaz.h"
#include "mainwindow/ShownDialogs.h"
#include "registry/RegistryFile.h"
#include "settings/ConfigWLM.h"
#include "settings/UserFolders.h"
#include "spell/SpellChecker.h"
#include "support/CaseName.h"
#include "support/ConfigFolders.h"
#include "support/RunUntil.h"
#include "support/ScriptedPrompt.h"
#include "support/StoreMaker.h"
#include "support/TempDir.h"
#include "support/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The program's parts, but the log goes to a file of the test, the store comes from the test's
// command line, an error fails the test, and the test program keeps its own crash handling and
// toolkit.
class ProgramParts : public StartupParts
{
public:
    ProgramParts(wxString logPath, wxString store) : m_logPath(std::move(logPath)), m_store(std::move(store)) {}

    void EnableFatalExceptions() override {}
    void StartLog() override
    {
        TraceLog::Get()->Start("Vantorell Wareloom Pro", m_logPath, false, true);
        TraceLog::Get()->SetVerbose();
    }
    int LoadStartupProject(wxString &error) override
    {
        ProjectManager *projects = ProjectManager::GetInstance();
        wxArrayString commandLine;
        commandLine.push_back("Wareloom");
        commandLine.push_back(m_store);
        const int result = projects->LoadOrNewManagement(commandLine);
        error = projects->GetLastError();
        return result;
    }
    void ShowError(const wxString &message) override { ADD_FAILURE() << message; }
    void ToolkitExit() override {}

private:
    wxString m_logPath;
    wxString m_store;
};

// The store "Gifts" saved in the folder, and the settings made as a first start leaves them.
void PrepareStart(const wxString &store)
{
    wxString error;
    ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
    ASSERT_TRUE(MakeStore(store, "Gifts", true, 3, error)) << error;
    // A port where nothing listens: the start-up's update check fails at once and shows nothing.
    ConfigWLM::GetInstance()->SetUpdateServiceUrl("http://127.0.0.1:9/api/software/update.xml");
    ConfigWLM::DeleteInstance();
}

// The program started on the store as its start-up does, until Stop(): the window is deleted as the
// toolkit deletes it on close, and the program ends.
class StartedProgram
{
public:
    StartedProgram(const wxString &log, const wxString &store)
        : m_own(wxAppConsole::GetInstance()),
          m_app(std::make_unique<WareloomApp>(std::make_unique<ProgramParts>(log, store)))
    {
        wxAppConsole::SetInstance(m_own);
    }
    ~StartedProgram() { Stop(); }
    // The main window, or null when the start failed.
    CInterfaz *Start()
    {
        m_started = m_app->OnInit();
        if (!m_started)
            return nullptr;
        m_window = dynamic_cast<CInterfaz *>(m_app->GetMainWindow());
        return m_window;
    }
    // The program's exit status (0 when it never started).
    int Stop()
    {
        if (!m_app)
            return 0;
        delete m_window;
        m_window = nullptr;
        const int status = m_started ? m_app->OnExit() : 0;
        m_app.reset();
        wxAppConsole::SetInstance(m_own);
        return status;
    }

private:
    wxAppConsole *m_own;
    std::unique_ptr<WareloomApp> m_app;
    CInterfaz *m_window = nullptr;
    bool m_started = false;
};
}

TEST(ProgramStartup, OpensTheNamedStoreWithNothingToUndoAndLogsNoSecret)
{
    ConfigFolders folders;
    TempDir dir;
    const wxString store = dir.File("Gifts.wlm");
    ASSERT_NO_FATAL_FAILURE(PrepareStart(store));

    const wxString log = dir.File("log.txt");
    StartedProgram program(log, store);
    CInterfaz *window = program.Start();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetTitle().ToStdString(), "Vantorell Wareloom Pro - Gifts");
    bool canUndo = true, canRedo = true, registering = false;
    CUndoRedoManager::GetInstance()->GetUndoRedoState(canUndo, canRedo);
    CUndoRedoManager::GetInstance()->IsEnabledRegisterActions(registering);
    EXPECT_FALSE(canUndo);
    EXPECT_FALSE(canRedo);
    EXPECT_TRUE(registering);
    // The core started the spell checker through the slot that the start-up registered.
    EXPECT_TRUE(SpellChecker::GetInstance()->IsInitialized());

    EXPECT_EQ(program.Stop(), 0);

    const std::string written = TempDir::Read(log);
    EXPECT_NE(written.find("Verbose output set to enabled"), std::string::npos);
    for (const wxString &secret : StoreSecrets())
        EXPECT_EQ(written.find(secret.ToStdString()), std::string::npos) << secret;
}

// A settings file that is a FIFO (which hung the start) or a folder (which crashed it): the
// program starts on its defaults, says which file is wrong, and leaves it as it is.
namespace {
struct UnreadableCase
{
    const char *what;
    wxString (*path)();
    bool fifo;
    // What the warning says after the reason.
    const char *ending = "The program starts with its default settings and leaves the file as it is.";
};

class UnreadableSettings : public ::testing::TestWithParam<UnreadableCase>
{
};
} // namespace

TEST_P(UnreadableSettings, StartsOnTheDefaultsNamingTheFile)
{
    ConfigFolders folders;
    TempDir dir;
    const wxString store = dir.File("Gifts.wlm");
    ASSERT_NO_FATAL_FAILURE(PrepareStart(store));
    const wxString file = GetParam().path();
    ::unlink(file.fn_str()); // the settings file that the preparation made
    if (GetParam().fifo)
        ASSERT_EQ(::mkfifo(file.fn_str(), 0600), 0);
    else
        ASSERT_TRUE(wxFileName::Mkdir(file, 0700));

    // The log's question first, answered as the quiet prompt answers it; then the file's.
    ScriptedPrompt prompt({UserPrompt::No, UserPrompt::Ok});
    StartedProgram program(dir.File("log.txt"), store);
    CInterfaz *window = program.Start();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetTitle().ToStdString(), "Vantorell Wareloom Pro - Gifts");
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[1], "The settings file \"" + file + "\" cannot be read: it is not a regular file.\n\n" +
                                   GetParam().ending);
    EXPECT_EQ(program.Stop(), 0);

    struct stat info;
    ASSERT_EQ(::lstat(file.fn_str(), &info), 0);
    EXPECT_TRUE(GetParam().fifo ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode));
}

namespace {
wxString RegistryPath()
{
    return RegistryFile::DefaultPath();
}

wxString WeightDigitsPath()
{
    return UserConfigFolder() + ConfigWLM::WeightFileName;
}

wxString SharedSettingsPath()
{
    return ConfigWLM::GetSettingsFilePath();
}

const char kSessionOnly[] = "The program starts with its default settings and leaves the file as it is; settings "
                            "changed now are not kept.";

const UnreadableCase kUnreadable[] = {
    {"SharedSettingsFifo", SharedSettingsPath, true, kSessionOnly},
    {"SharedSettingsFolder", SharedSettingsPath, false, kSessionOnly},
    {"RegistryFifo", RegistryPath, true},
    {"RegistryFolder", RegistryPath, false},
    {"WeightDigitsFifo", WeightDigitsPath, true},
    {"WeightDigitsFolder", WeightDigitsPath, false},
};
} // namespace
INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSettings, ::testing::ValuesIn(kUnreadable),
                         NameFromField<&UnreadableCase::what>());

namespace {
// What the process writes to its standard error while it lives: the toolkit's complaints land there.
class StandardErrorCapture
{
public:
    explicit StandardErrorCapture(const wxString &path)
    {
        fflush(stderr);
        m_saved = dup(2);
        const int file = open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 2);
        close(file);
    }
    ~StandardErrorCapture() { Stop(); }
    void Stop()
    {
        if (m_saved < 0)
            return;
        fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }

private:
    int m_saved = -1;
};

// GLib's criticals and warnings of every domain ("Gtk-CRITICAL **", "Gtk-WARNING **: Negative content
// width...", "GLib-GObject-CRITICAL **"...).
std::vector<std::string> ComplaintLines(const std::string &written)
{
    std::vector<std::string> lines;
    std::istringstream in(written);
    for (std::string line; std::getline(in, line);)
        if (line.find("-CRITICAL **") != std::string::npos || line.find("-WARNING **") != std::string::npos)
            lines.push_back(line);
    return lines;
}

// Runs the window's events a while, so that what a command or the window manager started is drawn.
void Settle()
{
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);
    RunUntil([] { return false; }, 300);
}

// Where the keys typed next go: a widget of the window that is on the screen, or none; and a key
// (Shift, which changes nothing) typed there.
void ExpectKeysToAShownWidget(wxWindow *window, const char *after)
{
    GtkWidget *focus = gtk_window_get_focus(GTK_WINDOW(window->GetHandle()));
    EXPECT_TRUE(!focus || gtk_widget_get_mapped(focus))
        << "after " << after << " the keys go to a " << G_OBJECT_TYPE_NAME(focus) << " that is not on the screen";
    wxUIActionSimulator keys;
    keys.KeyDown(WXK_SHIFT);
    keys.KeyUp(WXK_SHIFT);
    Settle();
}
}

// A start with a saved store, File > New Shop and File > Open, each followed by a key, give the toolkit
// no complaint, with or without a window manager (which tells the window its frame only once it is
// mapped): no size below what the menu bar and tool bar need, no key sent to a window never shown, no
// hidden window moved.
class ToolkitComplaints : public ::testing::TestWithParam<bool>
{
};

TEST_P(ToolkitComplaints, NoneAtAStartANewShopAndAnOpen)
{
    ConfigFolders folders;
    TempDir dir;
    const wxString store = dir.File("Gifts.wlm");
    ASSERT_NO_FATAL_FAILURE(PrepareStart(store));
    ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
    ConfigWLM::GetInstance()->SetShowDailyTips(false);
    ConfigWLM::DeleteInstance();
    std::unique_ptr<WindowManager> manager;
    if (GetParam()) {
        manager = std::make_unique<WindowManager>();
        ASSERT_TRUE(manager->Running());
    }

    const wxString console = dir.File("stderr.txt");
    ShownDialogs answers([&](wxDialog *dialog) {
        if (auto *chooser = dynamic_cast<wxFileDialog *>(dialog)) {
            chooser->SetPath(store);
            return int(wxID_OK);
        }
        return int(wxID_NO);
    });
    StandardErrorCapture capture(console);
    StartedProgram program(dir.File("log.txt"), store);
    CInterfaz *window = program.Start();
    ASSERT_TRUE(window);
    RunUntil([&] { return window->IsShownOnScreen(); }, 30000);
    Settle();
    ExpectKeysToAShownWidget(window, "the start");
    wxCommandEvent newShop(wxEVT_MENU, 12);
    window->GetEventHandler()->ProcessEvent(newShop);
    Settle();
    EXPECT_EQ(ProjectManager::GetInstance()->GetProjectFilePath(), wxString()) << "a new shop";
    ExpectKeysToAShownWidget(window, "File > New Shop");
    wxCommandEvent open(wxEVT_MENU, 13);
    window->GetEventHandler()->ProcessEvent(open);
    Settle();
    EXPECT_EQ(ProjectManager::GetInstance()->GetProjectFilePath(), store) << "the store opened";
    ExpectKeysToAShownWidget(window, "File > Open");

    EXPECT_EQ(program.Stop(), 0);
    capture.Stop();
    std::string complaints;
    for (const std::string &line : ComplaintLines(TempDir::Read(console)))
        complaints += line + "\n";
    EXPECT_EQ(complaints, "");
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ToolkitComplaints, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Openbox" : "None"; });
