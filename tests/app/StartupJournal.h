/*
 * Two fakes share one journal by reference, so calls on the parts and on the window they create
 * end up in a single ordered list that a test can compare as a whole. One step number, handed from
 * the parts to the window, picks the call that reports failure; 0 matches no step and lets
 * everything succeed. A call writes its line before it reports its result, so the failing step is
 * itself in the journal. The journal must outlive both objects, because the window writes to it
 * even from its destructor.
 */
#pragma once
// Start-up's parts and main window as fakes that write every call into one journal, and fail the
// step they are told to (numbered as start-up numbers its steps).
#include "app/StartupParts.h"
#include "core/Core.h"
#include "mainwindow/StartupWindow.h"

#include <string>
#include <vector>

using Journal = std::vector<std::string>;

class RecordingWindow : public StartupWindow
{
public:
    RecordingWindow(Journal &journal, int failStep) : m_journal(journal), m_failStep(failStep) {}
    // Makes the moment of deletion visible, so a test can check where it falls among the clean-up
    // calls.
    ~RecordingWindow() override { m_journal.push_back("~window"); }

    bool Create(const wxString &title, const wxSize &size) override
    {
        Add(wxString::Format("window Create %s %dx%d", title, size.x, size.y));
        return m_failStep != 9;
    }
    // Add comes first in the condition and returns true, so the line is written whatever the step
    // number and the comparison alone decides the result.
    bool ShowWindow() override { return Add("window ShowWindow") && m_failStep != 10; }
    void RepaintNow() override { Add("window RepaintNow"); }
    MainWindowServices *Services() override { return nullptr; }
    bool ShowSplashScreen() override { return Add("window ShowSplashScreen"); }
    bool SetSplashProgress(const wxString &text) override { return Add("window SetSplashProgress " + text); }
    void CloseSplash() override { Add("window CloseSplash"); }
    void CloseSplashNow() override { Add("window CloseSplashNow"); }
    void HideSplash() override { Add("window HideSplash"); }
    bool InitPostShowInterface() override { return Add("window InitPostShowInterface") && m_failStep != 16; }
    bool InitCheckForUpdates() override { return Add("window InitCheckForUpdates") && m_failStep != 18; }
    wxString GetLastError() const override { return "window error"; }

private:
    bool Add(const wxString &line)
    {
        m_journal.push_back(line.ToStdString());
        return true;
    }

    Journal &m_journal;
    int m_failStep;
};

class RecordingParts : public StartupParts
{
public:
    RecordingParts(Journal &journal, int failStep) : m_journal(journal), m_failStep(failStep) {}

    void RegisterImageHandlers() override { Add("RegisterImageHandlers"); }
    void EnableFatalExceptions() override { Add("EnableFatalExceptions"); }
    void StartLog() override { Add("StartLog"); }
    // Turns Step's 0 or -1 into the true or false that this call answers with.
    bool OpenSettings(wxString &error) override { return Step("OpenSettings", 4, error, "settings error") == 0; }
    void NameApplication() override { Add("NameApplication"); }
    CCore *CreateCore() override
    {
        Add("CreateCore");
        // The core is the real singleton, not a fake; DeleteCore below really deletes it.
        return m_failStep == 6 ? nullptr : CCore::GetInstance();
    }
    int InitCore(CCore *, wxString &error) override { return Step("InitCore", 7, error, "core error"); }
    StartupWindow *CreateWindow() override
    {
        Add("CreateWindow");
        // Ownership goes to the caller; this class keeps no pointer to the window.
        return m_failStep == 8 ? nullptr : new RecordingWindow(m_journal, m_failStep);
    }
    int SetInterfacePointer(CCore *, StartupWindow *, wxString &error) override
    {
        return Step("SetInterfacePointer", 11, error, "core error");
    }
    int LoadStartupProject(wxString &error) override { return Step("LoadStartupProject", 14, error, "project error"); }
    int InitThemes(wxString &error) override { return Step("InitThemes", 17, error, "themes error"); }
    void EnableUndoRegistration() override { Add("EnableUndoRegistration"); }

    void TraceError(const wxString &message) override { Add("TraceError " + message.ToStdString()); }
    void ShowError(const wxString &message) override { Add("ShowError Error " + message.ToStdString()); }
    void DeleteCore(CCore *core) override
    {
        Add("DeleteCore");
        delete core;
    }
    void StopLog() override { Add("StopLog"); }
    void SaveWeightUnitDigits() override { Add("SaveWeightUnitDigits"); }
    void DeleteSettings() override { Add("DeleteSettings"); }
    void DeleteUndoRedo() override { Add("DeleteUndoRedo"); }
    void ToolkitExit() override { Add("ToolkitExit"); }

private:
    void Add(const std::string &line) { m_journal.push_back(line); }
    // With m_failStep 7, InitCore passes number 7 and gets -1 with "core error", while
    // SetInterfacePointer passes 11 and gets 0. On success the error string stays untouched.
    int Step(const char *name, int number, wxString &error, const char *why)
    {
        Add(name);
        if (m_failStep != number)
            return 0;
        error = why;
        return -1;
    }

    Journal &m_journal;
    int m_failStep;
};
