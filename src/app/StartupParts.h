#pragma once
// The program's process-wide parts as start-up and shut-down bring them up and take them down, one
// call each. The program uses these; tests derive from them to record the order in one journal
// and to make a step fail.
#include <wx/string.h>

class CCore;
class StartupWindow;

class StartupParts
{
public:
    virtual ~StartupParts() = default;

    // Start-up, in its order.
    virtual void RegisterImageHandlers();
    virtual void EnableFatalExceptions();
    // The prompts that the log's start may already need, then the log itself, verbose.
    virtual void StartLog();
    virtual bool OpenSettings(wxString &error);
    virtual void NameApplication();
    virtual CCore *CreateCore();
    virtual int InitCore(CCore *core, wxString &error);
    virtual StartupWindow *CreateWindow();
    virtual int SetInterfacePointer(CCore *core, StartupWindow *window, wxString &error);
    virtual int LoadStartupProject(wxString &error);
    virtual int InitThemes(wxString &error);
    virtual void EnableUndoRegistration();

    // Shut-down; each does nothing when its part does not exist.
    virtual void TraceError(const wxString &message);
    virtual void ShowError(const wxString &message);
    virtual void DeleteCore(CCore *core);
    virtual void DeleteWindow(StartupWindow *window);
    virtual void StopLog();
    virtual void SaveWeightUnitDigits();
    virtual void DeleteSettings();
    virtual void DeleteUndoRedo();
    virtual void ToolkitExit();
};
