#include "app/WareloomApp.h"

#include "app/CrashReport.h"
#include "app/StartupParts.h"
#include "foundation/ProgramLauncher.h"
#include "foundation/ResultCodes.h"
#include "mainwindow/StartupWindow.h"

#include <wx/utils.h>

#include <cstdio>

namespace {
// Set, the program writes "started" on its standard output once start-up is over.
const char kStartedMark[] = "WL_STARTED_MARK";
const char kSupport[] = "\n\n\nPlease contact Vantorell support for assistance.";
}

WareloomApp::WareloomApp() : m_parts(std::make_unique<StartupParts>())
{
    // Scroll bars that fade in and out repaint the whole scrolled window on every frame of the
    // fade: a large store's products grid then paints for seconds after each move of the pointer
    // over it. Scroll bars that stay put cost one paint.
    ProgramLauncher::SetOwnVariable("GTK_OVERLAY_SCROLLING", "0");
    // No window draws with OpenGL: without this the toolkit loads and probes the GL driver while it
    // opens the display, a good part of a new store's start-up.
    ProgramLauncher::SetOwnVariable("GDK_GL", "disable");
}

WareloomApp::WareloomApp(std::unique_ptr<StartupParts> parts) : m_parts(std::move(parts)) {}

WareloomApp::~WareloomApp() = default;

bool WareloomApp::OnInit()
{
    StartupParts &parts = *m_parts;
    parts.RegisterImageHandlers();
    parts.EnableFatalExceptions();
    parts.StartLog();
    wxString error;
    if (!parts.OpenSettings(error))
        return Fail("Could not initialize an instance of the configuration object.\n" + error + kSupport);
    parts.NameApplication();
    m_pCore = parts.CreateCore();
    if (!m_pCore)
        return Fail(wxGetTranslation("Could not create an instance of the core application.\n\n\nPlease contact "
                                     "Vantorell support for assistance."));
    if (parts.InitCore(m_pCore, error) < 0)
        return Fail("Could not initialize an instance of the core application.\n" + error + kSupport);
    m_pMainWindow = parts.CreateWindow();
    if (!m_pMainWindow)
        return Fail(wxString("Cannot create the application interface.") + kSupport);
    if (!m_pMainWindow->Create(wxGetTranslation("Wareloom"), wxSize(1050, 750)))
        return Fail("Could not initialize an instance of the interface application.\n" +
                    m_pMainWindow->GetLastError() + kSupport);
    if (!m_pMainWindow->ShowWindow())
        return Fail(wxString("Cannot display the interface.") + kSupport);
    m_pMainWindow->RepaintNow();
    if (parts.SetInterfacePointer(m_pCore, m_pMainWindow, error) < 0)
        return Fail("Cannot set the interface pointer in the core.\n" + error + kSupport);
    m_pMainWindow->ShowSplashScreen();
    m_pMainWindow->SetSplashProgress(wxGetTranslation("Loading the shop"));
    if (parts.LoadStartupProject(error) < 0)
        return Fail("Cannot create or load a new project.\n" + error + kSupport);
    m_pMainWindow->RepaintNow();
    if (!m_pMainWindow->InitPostShowInterface())
        return Fail("Could not initialize the post interface initializations.\n" + m_pMainWindow->GetLastError() +
                    kSupport);
    if (parts.InitThemes(error) < 0)
        return Fail("Could not initialize Style Manager.\n" + error + kSupport);
    if (!m_pMainWindow->InitCheckForUpdates())
        return Fail("Could not initialize check for updates dialog initializations.\n" +
                    m_pMainWindow->GetLastError() + kSupport);
    // Bound only now, as a message box of the steps above runs idle events of its own; but before
    // the splash goes, as that may open the daily tips' modal dialog at once.
    if (wxGetEnv(kStartedMark, nullptr))
        Bind(wxEVT_IDLE, &WareloomApp::OnFirstIdle, this);
    CloseSplash();
    parts.EnableUndoRegistration();
    return true;
}

// The first idle moment after start-up: every step has run and the window shows. Start-up timers
// wait for this line.
void WareloomApp::OnFirstIdle(wxIdleEvent &event)
{
    Unbind(wxEVT_IDLE, &WareloomApp::OnFirstIdle, this);
    std::fputs("started\n", stdout);
    std::fflush(stdout);
    event.Skip();
}

void WareloomApp::CloseSplash()
{
    if (m_pMainWindow)
        m_pMainWindow->CloseSplash();
}

// Reports the failed step and takes down what exists, the window at once; the toolkit's own exit
// step does not run, and neither will OnExit.
bool WareloomApp::Fail(const wxString &message)
{
    StartupParts &parts = *m_parts;
    parts.TraceError(message);
    if (m_pMainWindow)
        m_pMainWindow->CloseSplashNow();
    parts.ShowError(message);
    if (m_pCore) {
        parts.DeleteCore(m_pCore);
        m_pCore = nullptr;
    }
    if (m_pMainWindow) {
        parts.DeleteWindow(m_pMainWindow);
        m_pMainWindow = nullptr;
    }
    parts.StopLog();
    parts.SaveWeightUnitDigits();
    parts.DeleteSettings();
    parts.DeleteUndoRedo();
    return false;
}

void WareloomApp::OnFatalException()
{
    if (m_pMainWindow)
        m_pMainWindow->HideSplash();
    GenerateCrashReport();
}

// The toolkit destroyed the main window when it was closed; the window is not touched here.
int WareloomApp::OnExit()
{
    StartupParts &parts = *m_parts;
    if (m_pCore) {
        parts.DeleteCore(m_pCore);
        m_pCore = nullptr;
    }
    m_pMainWindow = nullptr;
    parts.StopLog();
    parts.SaveWeightUnitDigits();
    parts.DeleteSettings();
    parts.DeleteUndoRedo();
    parts.ToolkitExit();
    return 0;
}
