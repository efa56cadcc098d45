/*
 * Carries out each start-up and shut-down step on the real process-wide objects, so that
 * WareloomApp decides only the order and what a failure means. Most steps fetch a singleton, make
 * one call and copy its last error into the caller's string. The order matters: prompts and
 * environment precede the log's start, slots are set before the core is initialised, and the
 * weight digits are saved before the settings object is deleted.
 */
#include "app/StartupParts.h"

#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/TraceLog.h"
#include "foundation/UndoRedoManager.h"
#include "foundation/UserPrompt.h"
#include "foundation/VersionNumber.h"
#include "mainwindow/CInterfaz.h"
#include "publish/WLMNetManagerSlot.h"
#include "publish/WLMNimbrelSlot.h"
#include "registry/RegistryFile.h"
#include "settings/ConfigWLM.h"
#include "settings/ui/DialogCredentialsPrompt.h"
#include "site/StyleManagerSlot.h"
#include "site/WebManagerSlot.h"
#include "spell/SpellCheckerSlot.h"
#include "themes/StyleManager.h"
#include "widgets/DialogUserPrompt.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <memory>
#include <new>

namespace {
const char kAppName[] = "Vantorell Wareloom Pro";

// The program's prompts, installed while the log runs: the log's own start may ask (a Shift start
// asks whether to write a log file).
DialogUserPrompt g_userPrompt;
DialogCredentialsPrompt g_credentialsPrompt;

// Takes ownership of the handler: wxImage keeps it, or it is deleted here when one of the same
// name is registered. That lets both registration steps list the same formats.
void AddHandler(wxImageHandler *handler)
{
    if (wxImage::FindHandler(handler->GetName()))
        delete handler;
    else
        wxImage::AddHandler(handler);
}
}

void StartupParts::RegisterImageHandlers()
{
    AddHandler(new wxXPMHandler);
    AddHandler(new wxPNGHandler);
    AddHandler(new wxJPEGHandler);
    AddHandler(new wxGIFHandler);
    AddHandler(new wxTIFFHandler);
}

void StartupParts::EnableFatalExceptions()
{
    // Makes a crash reach WareloomApp::OnFatalException, which writes the crash report.
    wxHandleFatalExceptions(true);
}

void StartupParts::StartLog()
{
    UserPrompt::Set(&g_userPrompt);
    CredentialsPrompt::Set(&g_credentialsPrompt);
    TraceLog::Environment environment;
    environment.modifiers = [](bool &shift, bool &alt, bool &control) {
        shift = wxGetKeyState(WXK_SHIFT);
        alt = wxGetKeyState(WXK_ALT);
        control = wxGetKeyState(WXK_CONTROL);
    };
    environment.screenMode = [](int &width, int &height, int &depth) {
        const wxRect screen = wxDisplay(0u).GetGeometry();
        width = screen.width;
        height = screen.height;
        depth = wxDisplayDepth();
    };
    // The environment must be in place before Start, which may look at the Shift key through it.
    TraceLog::SetEnvironment(environment);
    TraceLog::Get()->Start(kAppName, wxEmptyString, false, false);
    TraceLog::Get()->SetVerbose();
}

// Returns false, with the error filled, only when the configuration object itself does not open.
// Warnings and unreadable files are traced and shown, and start-up goes on.
bool StartupParts::OpenSettings(wxString &error)
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    if (!config->OpenSettings()) {
        error = config->GetLastError();
        return false;
    }
    if (!config->GetSettingsFileWarning().empty()) {
        WL_TRACE_WRITE(TS_WARNING, config->GetSettingsFileWarning());
        UserPrompt::Get().Ask(_("Warning"), config->GetSettingsFileWarning(), UserPrompt::OkOnly);
    }
    // A settings file that cannot be read is left as it is: the program starts on its defaults
    // and says which file is wrong.
    RegistryFile registry;
    const bool registryRead = registry.Load();
    // An empty string stands for a file that was read without trouble, so the user gets one box
    // for each file that failed and none when both loaded.
    for (const wxString &unreadable :
         {registryRead ? wxString() : registry.GetLoadError(), config->GetWeightDigitsLoadError()}) {
        if (unreadable.empty())
            continue;
        WL_TRACE_WRITE(TS_WARNING, unreadable);
        UserPrompt::Get().Ask(_("Warning"),
                              unreadable + "\n\n"
                                  + _("The program starts with its default settings and leaves the file as it is."),
                              UserPrompt::OkOnly);
    }
    // Storing the version now would write to the file the user was just told is left as it is.
    if (!registryRead)
        return true;
    // No setup program records the installed version on this platform: the theme package
    // installer checks packages against what the program writes here.
    if (!StoreRegistryValue(MakerKey(WareloomThemesSubKey), "Version", GetVersionText(true)))
        WL_TRACE_WRITE(TS_WARNING, "Could not record the version in " + RegistryFile::DefaultPath());
    return true;
}

// After RegisterImageHandlers, seven of these twelve handlers are new: AddHandler deletes the
// second PNG, JPEG, GIF, TIFF and XPM.
void StartupParts::NameApplication()
{
    wxTheApp->SetAppName(kAppName);
    for (wxImageHandler *handler : std::initializer_list<wxImageHandler *>{
             new wxPNGHandler, new wxJPEGHandler, new wxGIFHandler, new wxPCXHandler, new wxPNMHandler,
             new wxTIFFHandler, new wxTGAHandler, new wxIFFHandler, new wxXPMHandler, new wxICOHandler,
             new wxCURHandler, new wxANIHandler})
        AddHandler(handler);
}

// The core receives the addresses of these slots, so they are static: they outlive this call and
// are still there when DeleteCore runs. They must be set before InitCore.
CCore *StartupParts::CreateCore()
{
    // The managers of the libraries above the core, which the core makes, starts and deletes.
    static StyleManagerSlot themes;
    static WebManagerSlot web;
    static SpellCheckerSlot spell;
    // The publishing manager's transfer engine also carries the update check.
    static WLMNetManagerSlot net;
    // The hosting-service publisher runs on that engine too.
    static WLMNimbrelSlot nimbrel;
    CCore *core = CCore::GetInstance();
    core->SetThemeSlot(&themes);
    core->SetSlot(CoreSlot::Web, &web);
    core->SetSlot(CoreSlot::Spell, &spell);
    core->SetSlot(CoreSlot::Net, &net);
    core->SetSlot(CoreSlot::Nimbrel, &nimbrel);
    return core;
}

// The error is copied whatever the result, so a filled string alone does not mean failure; the
// caller tests for a negative result. The other steps returning int work the same way.
int StartupParts::InitCore(CCore *core, wxString &error)
{
    const int result = core->Init();
    error = core->GetLastError();
    return result;
}

// When memory runs out this gives null, which OnInit reports as a failed step, instead of throwing
// out of start-up.
StartupWindow *StartupParts::CreateWindow()
{
    return new (std::nothrow) CInterfaz;
}

int StartupParts::SetInterfacePointer(CCore *core, StartupWindow *window, wxString &error)
{
    const int result = core->SetInterfacePointer(window->Services());
    error = core->GetLastError();
    return result;
}

int StartupParts::LoadStartupProject(wxString &error)
{
    ProjectManager *projects = ProjectManager::GetInstance();
    const int result = projects->LoadOrNewManagement(wxTheApp->argv.GetArguments());
    error = projects->GetLastError();
    return result;
}

int StartupParts::InitThemes(wxString &error)
{
    StyleManager *themes = StyleManager::GetInstance();
    const int result = themes->Init();
    error = themes->GetLastError();
    return result;
}

// Runs as the last step of OnInit, once the project is loaded and the themes are up.
void StartupParts::EnableUndoRegistration()
{
    CUndoRedoManager::GetInstance()->EnableRegisterActions(true);
}

// The entry names OnInit as its function, because Fail calls this for a step of OnInit, while file
// and line point here.
void StartupParts::TraceError(const wxString &message)
{
    TraceLog::Get()->Write(TraceLog::CurrentThreadId(), __FILE__, "WareloomApp::OnInit", __LINE__, TS_ERROR, message);
}

void StartupParts::ShowError(const wxString &message)
{
    // There is no parent window, since a step can fail before the main window exists.
    wxMessageBox(message, "Error", wxOK | wxICON_ERROR | wxSTAY_ON_TOP, nullptr);
}

void StartupParts::DeleteCore(CCore *core)
{
    delete core;
}

// Needed only when start-up fails; on a normal exit the toolkit has already destroyed the window
// and OnExit just drops its pointer.
void StartupParts::DeleteWindow(StartupWindow *window)
{
    delete window;
}

// Undoes StartLog in reverse: the prompts stay installed until the log is stopped and destroyed,
// and only then are their pointers cleared.
void StartupParts::StopLog()
{
    TraceLog::Get()->Stop();
    TraceLog::Destroy();
    UserPrompt::Set(nullptr);
    CredentialsPrompt::Set(nullptr);
}

// Must run before DeleteSettings, as the digits are held by the settings object.
void StartupParts::SaveWeightUnitDigits()
{
    ConfigWLM::GetInstance()->SaveWeightUnitDigits();
}

void StartupParts::DeleteSettings()
{
    ConfigWLM::DeleteInstance();
}

void StartupParts::DeleteUndoRedo()
{
    CUndoRedoManager::DeleteInstance();
}

void StartupParts::ToolkitExit()
{
    // The qualified name calls the toolkit's own version directly. A plain OnExit call would go to
    // WareloomApp::OnExit, which calls this step, and so recurse without end.
    wxTheApp->wxApp::OnExit();
}
