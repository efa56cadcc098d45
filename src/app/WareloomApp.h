#pragma once
// The program's application object: brings the process up in a fixed order behind the splash,
// and takes it down again. A failing start-up step shows one "Error" box, cleans up at once and
// ends the program without the event loop.
#include <wx/app.h>

#include <memory>

class CCore;
class StartupParts;
class StartupWindow;

class WareloomApp : public wxApp
{
public:
    // The program's own parts, or those a test gives.
    WareloomApp();
    explicit WareloomApp(std::unique_ptr<StartupParts> parts);
    ~WareloomApp() override;

    bool OnInit() override;
    int OnExit() override;
    // A crash: the splash goes, then the crash report.
    void OnFatalException() override;

    StartupWindow *GetMainWindow() const { return m_pMainWindow; }

private:
    bool Fail(const wxString &message);
    void CloseSplash();
    void OnFirstIdle(wxIdleEvent &event);

    std::unique_ptr<StartupParts> m_parts;
    CCore *m_pCore = nullptr;
    StartupWindow *m_pMainWindow = nullptr;
};
