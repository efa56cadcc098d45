#pragma once
// The program's general message box: a picture beside a message, up to three buttons (Yes or OK,
// No, Cancel), an optional hyperlink and an optional "Don't show this message again" box. Built on
// the stack, filled, run modally; the run answers 2 (Yes/OK), 8 (No) or 16 (Cancel).
//
// Keys: Escape, "y" and "n" answer whichever buttons are shown; Enter answers the focused button;
// Tab and the arrows move between the shown buttons; anything with Control held is swallowed.
#include <wx/dialog.h>

class wxBitmap;
class wxButton;
class wxCheckBox;
class wxHyperlinkCtrl;
class wxPanel;
class wxStaticBitmap;
class wxStaticText;

class WarningDialog : public wxDialog
{
public:
    enum { ID_YES = 10001, ID_NO = 10002, ID_CANCEL = 10003, ID_CHECK = 10004 };
    static constexpr long kStyle = wxCAPTION | wxTAB_TRAVERSAL | wxWANTS_CHARS | wxCLOSE_BOX;

    WarningDialog(wxWindow *parent, wxWindowID id, const wxString &caption,
                  const wxSize &size = wxSize(-1, 500), long style = kStyle);

    // The text is wrapped to the width given, and to the screen whatever the width.
    void SetMessage(const wxString &text, int wrapWidth = -1);
    // The message as given, before its wrapping.
    const wxString &GetMessage() const { return m_message; }
    void SetBitmap(const wxBitmap &bitmap);
    bool ShowDontShowAgain(bool show);
    bool ShowCancelButton(bool show);
    bool ShowNoButton(bool show);
    bool SetYesNo(bool yesNo);
    bool SetOkLabel(const wxString &label);
    void SetHyperlinkURL(const wxString &url);
    void SetHyperlinkLabel(const wxString &label);
    void ShowHyperlink(bool show);

    bool SetBackgroundColour(const wxColour &colour) override;
    // Adds the system menu before setting the icon (the toolkit does not make this virtual).
    void SetIcon(const wxIcon &icon);
    bool Show(bool show = true) override;

    // Whether the user ticked "Don't show this message again".
    bool IsDontShowAgainTicked() const;

    wxStaticBitmap *picture = nullptr;
    wxStaticText *message = nullptr;
    wxCheckBox *dontShowBox = nullptr;
    wxButton *yesButton = nullptr;
    wxButton *noButton = nullptr;
    wxButton *cancelButton = nullptr;
    wxHyperlinkCtrl *hyperlink = nullptr;
    wxPanel *buttonStrip = nullptr;

private:
    void CreateControls();
    void RefitButtons();
    void Answer(int value);
    void OnButton(wxCommandEvent &event);
    void OnKeyDown(wxKeyEvent &event);
    // The shown button next to the focused one, walking Yes, No, Cancel; wrap goes round.
    wxButton *NextShown(wxButton *from, int step, bool wrap) const;
    wxButton *FocusedButton() const;

    bool m_initialized = false;
    wxString m_message;
};
