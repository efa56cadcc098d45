#pragma once
// The program's one progress window. A long operation starts it (the parent is disabled
// meanwhile), feeds it messages and steps, and finishes it. Publishing runs show every message in a
// list and OK and Cancel buttons whose presses first ask the running operation's close callback.
#include "widgets/CGaugeDialog.h"

#include <wx/timer.h>

#include <memory>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxStdDialogButtonSizer;
class IdleNarrowing;
class MessageList;

class CWLMGaugeDlg : public CGaugeDialog
{
public:
    // Called with the pressed button (wxID_OK or wxID_CANCEL); clearing *allow keeps the window.
    using CloseCallback = void (*)(int buttonId, bool *allow, void *userData);

    CWLMGaugeDlg(wxWindow *parent, const wxString &title);
    ~CWLMGaugeDlg() override;

    // range: the number of steps, -1 to pulse. buttons: -1 for none, wxID_CANCEL for OK and Cancel.
    // False when the window was shown already (it is set up anew all the same).
    bool Start(int range, const wxString &mainMessage, const wxString &title, int buttons, bool showList);
    void Step(const wxString &message);
    // False while the gauge pulses: it does not move then. The gauge stops at its range.
    bool StepBy(const wxString &message, int steps);
    void AddMessage(const wxString &message);
    // Hides the window, empties its list and enables the parent; true when the window was shown.
    bool Finish();
    bool ChangeLanguage();
    // Every way of setting the icon comes here: the window gets its system menu with it.
    void SetIcons(const wxIconBundle &icons) override;
    void EnableButtons(bool ok, bool cancel);

    CloseCallback closeCallback = nullptr;
    void *closeUserData = nullptr;

    // For tests: the messages listed, the gauge and the buttons.
    size_t MessageCount() const;
    wxString Message(size_t row) const;
    wxGauge *Gauge() const { return m_gauge; }
    wxString MainMessage() const;
    wxButton *OkButton() const { return m_ok; }
    wxButton *CancelButton() const { return m_cancel; }
    bool IsListShown() const { return m_listShown; }

private:
    void ShowButtons(int buttons);
    void ShowList(bool show);
    // Disables or enables the parent with its painting held until its look has settled: the theme
    // fades a window's controls in and out over a few frames, and each frame repainted the whole
    // main window, the products grid of a large store included, twice a task. Meanwhile idle turns
    // pass the disabled parent's windows by.
    void SetParentEnabled(bool enable);
    void OnParentSettled(wxTimerEvent &event);
    void OnButton(wxCommandEvent &event);
    void OnClose(wxCloseEvent &event);
    // Asks the close callback about a press; true when the window may close.
    bool Allowed(int buttonId);

    wxBoxSizer *m_listArea = nullptr;
    MessageList *m_list = nullptr;
    wxStdDialogButtonSizer *m_buttons = nullptr;
    wxButton *m_ok = nullptr;
    wxButton *m_cancel = nullptr;
    bool m_listShown = false;
    wxTimer m_parentSettle;
    wxWindow *m_frozenParent = nullptr;
    std::unique_ptr<IdleNarrowing> m_narrowed;
};
