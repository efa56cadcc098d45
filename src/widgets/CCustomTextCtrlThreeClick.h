#pragma once
// The single-line text field every other field of the program builds on. Over the toolkit's text
// control it adds a placeholder (a default content shown as a grey hint while the field is not
// being edited; when editing starts the default content comes selected, so typing replaces it),
// selection of the whole text by a third click, the edit shortcuts, and a
// right-click edit menu (Cut, Copy, Paste, Delete, Select All) that all fields share.
//
// Program code reads a field with GetRealValue, which gives the default content while the hint is
// shown. The shared menu is made once by the main window (InitEditMenu) and freed at shut-down.
#include <wx/bitmap.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <functional>
#include <utility>

class wxMenu;

class CCustomTextCtrlThreeClick : public wxTextCtrl
{
public:
    // Menu item ids, also the ids of the keyboard shortcuts.
    enum
    {
        ID_CUT = 2002,
        ID_COPY = 2003,
        ID_PASTE = 2004,
        ID_DELETE = 2005,
        ID_SELECT_ALL = 2006,
    };
    // An item's picture while enabled and while disabled.
    using PicturePair = std::pair<wxBitmap, wxBitmap>;
    // Milliseconds of a monotonic clock: when a double click was and when the next press is.
    using Clock = std::function<int64_t()>;

    static const wxColour &HintColour();
    static const wxColour &ContentColour();

    CCustomTextCtrlThreeClick();
    CCustomTextCtrlThreeClick(wxWindow *parent, wxWindowID id, const wxString &value = wxString(),
                              const wxSize &size = wxDefaultSize, long style = 0,
                              const wxString &name = wxTextCtrlNameStr);
    ~CCustomTextCtrlThreeClick() override;

    // False when the control is already created.
    bool Create(wxWindow *parent, wxWindowID id, const wxString &value, const wxPoint &pos, const wxSize &size,
                long style, const wxString &name);
    bool IsCreated() const { return m_created; }

    // Defines the placeholder: while the field is not being edited, a content equal to
    // defaultValue (exactly, letter case included) is shown as the grey hint. Always true.
    bool SetSpecialText(const wxString &defaultValue, const wxString &hint);
    // False when no placeholder is defined; the outputs are then untouched.
    bool GetSpecialText(wxString &defaultValue, wxString &hint) const;
    bool IsHintShown() const { return m_hintShown; }

    // The content as the program sees it: the default value while the hint is shown.
    virtual wxString GetRealValue() const;
    // Shows the shared edit menu at a point of the field, its items set for this field. True
    // without a shared menu (nothing shown); false when the menu could not be shown.
    virtual bool ShowPopupMenu(int x, int y);

    // As the toolkit's, showing the hint in place of the default value when there is a placeholder.
    void SetValue(const wxString &value) override;
    void ChangeValue(const wxString &value) override;

    // Does now what losing the focus does to the text (a save takes what is being typed); the
    // focus stays.
    void CommitEdit() { OnFocusLostWork(); }

    // Cut, Copy, Paste, Delete and Select All on their keys. Always true.
    bool InitShortCuts();
    // Replaces the clock of the third click (tests).
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // The shared edit menu: built once, from the pictures given (copies are kept).
    static bool InitEditMenu(const PicturePair &cut, const PicturePair &copy, const PicturePair &paste,
                             const PicturePair &remove, const PicturePair &selectAll);
    static bool FreeEditMenu();
    // Relabels the shared menu in the current interface language, keeping positions and states.
    static bool ChangeLanguage();
    // Enables or disables an item, giving it the picture of that state at the same position.
    static void SetEditItemState(int id, bool enable);
    static wxMenu *GetEditMenu();

protected:
    // The focus-out work of a derived field (commit, formatting, callback). It runs on every field,
    // placeholder or not, before the placeholder shows its hint.
    virtual void OnFocusLostWork() {}

private:
    void Init();
    void OnSetFocus(wxFocusEvent &event);
    void OnKillFocus(wxFocusEvent &event);
    void OnLeftDoubleClick(wxMouseEvent &event);
    void OnLeftDown(wxMouseEvent &event);
    void OnRightDown(wxMouseEvent &event);
    void OnRightUp(wxMouseEvent &event);
    void OnKeyDown(wxKeyEvent &event);
    void OnEditCommand(wxCommandEvent &event);
    void SetDisplay(const wxString &value, bool withEvent);
    void ShowHint(bool withEvent);

    bool m_created = false;
    bool m_doubleClickSeen = false;
    int64_t m_doubleClickStamp = 0;
    bool m_placeholder = false;
    bool m_hintShown = false;
    wxString m_defaultValue;
    wxString m_hint;
    Clock m_clock;

    wxDECLARE_DYNAMIC_CLASS(CCustomTextCtrlThreeClick);
};
