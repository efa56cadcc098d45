#pragma once
// What the program's start-up asks of its main window, in the order it asks. The main window
// implements it; the start-up's tests fake it. Deleting it deletes the window at once.
#include <wx/gdicmn.h>
#include <wx/string.h>

class MainWindowServices;

class StartupWindow
{
public:
    virtual ~StartupWindow() = default;

    // Makes the window, its layout and every part; false with the reason in GetLastError.
    virtual bool Create(const wxString &title, const wxSize &size) = 0;
    virtual bool ShowWindow() = 0;
    // Paints what is invalid at once.
    virtual void RepaintNow() = 0;
    // What the core hands to the managers.
    virtual MainWindowServices *Services() = 0;
    // The splash: shown with the version and the first status text, then further status texts;
    // false without a splash. Closing hides it once its minimum time is up and calls its callback.
    virtual bool ShowSplashScreen() = 0;
    virtual bool SetSplashProgress(const wxString &text) = 0;
    virtual void CloseSplash() = 0;
    // A failing start-up: a splash that is up goes at once and its callback runs, before the error.
    virtual void CloseSplashNow() = 0;
    // A crash: a splash that is up goes, and nothing more runs.
    virtual void HideSplash() = 0;
    // The parts made after the window is shown; false with the reason in GetLastError.
    virtual bool InitPostShowInterface() = 0;
    virtual bool InitCheckForUpdates() = 0;
    virtual wxString GetLastError() const = 0;
};
