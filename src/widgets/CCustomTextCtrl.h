#pragma once
// The in-place text field of the catalogue views, the dialogs and the grid's text cells. Over the
// placeholder field it adds a numeric mode for money-like input (digits, one decimal character,
// at most two decimals, an upper bound), a limit on the number of characters, reports of edits
// through callbacks, Enter, Tab and Escape handling, and spell checking: switched on from the
// right-click menu's "Spelling" submenu, it marks unknown words yellow and offers suggestions, Add
// Word and Ignore Word. Each field says at creation which events it handles: text changes, losing
// the focus, and the Tab and Escape keys; Enter always.
//
// The marks are character styles: a native single-line field of GTK draws none, a multi-line one
// does.
#include "widgets/CCustomTextCtrlThreeClick.h"

class CCustomTextCtrl : public CCustomTextCtrlThreeClick
{
public:
    struct Options
    {
        bool numeric = false;
        bool reportsChanges = false;
        bool reportsFocus = false;
        bool reportsTab = false;
    };
    using Callback = void (*)(void *userData);
    // Called after every typed edit, taken or refused, with the last valid text.
    using ChangeCallback = void (*)(void *userData, const wxString &text);

    CCustomTextCtrl() = default;
    CCustomTextCtrl(wxWindow *parent, wxWindowID id, const wxString &value, const wxPoint &pos, const wxSize &size,
                    long style, const Options &options, const wxString &name = wxTextCtrlNameStr);

    bool Create(wxWindow *parent, wxWindowID id, const wxString &value, const wxPoint &pos, const wxSize &size,
                long style, const Options &options, const wxString &name = wxTextCtrlNameStr);

    // A callback runs only when both it and the user data are set.
    bool SetCallbacks(Callback enter, ChangeCallback change, Callback focusOut, Callback tab, void *userData);
    // The upper bound of the numeric mode (99999999.99 at creation); false on other fields.
    bool SetMaxValue(double maximum);
    // Switches the character limit on; there is no way back.
    bool SetManageWith();
    bool SetWithInChars(int chars);
    bool GetWithInChars(int &chars) const;
    // The numeric mode's decimal character; the interface language's at creation.
    bool SetDecimalCharacter(wxUniChar decimal);
    const wxString &GetCommittedText() const { return m_committed; }

    // The text becomes both the last valid and the committed text.
    void ChangeValue(const wxString &text) override;
    // The edit menu with the "Spelling" submenu on top (none in numeric mode).
    bool ShowPopupMenu(int x, int y) override;

    // Spelling menu ids: the submenu, its switch, the first of five suggestions, Ignore and Add.
    enum
    {
        ID_SPELLING = 3002,
        ID_CHECK_SPELLING = 3001,
        ID_SUGGESTION = 1900,
        ID_IGNORE_WORD = 3003,
        ID_ADD_WORD = 3004,
    };
    static constexpr int kMaxSuggestions = 5;
    void SetSpellChecking(bool on) { m_spellChecking = on; }
    bool IsSpellChecking() const { return m_spellChecking; }
    // Marks every unknown word anew (and clears every mark while spelling is off).
    void CheckSpelling();
    // Builds the "Spelling" submenu on top of the shared menu for this field; false in numeric
    // mode, where the menu keeps no submenu and no separator of it.
    bool AddSpellMenu();

    // A diagnostic count of the in-place fields alive in the catalogue views; more than four at a
    // time is reported as an error.
    static void IncreaseInstanceCounter();
    static void DecreaseInstanceCounter();
    static int GetInstanceCounter();

protected:
    void OnFocusLostWork() override;

private:
    void OnEnter(wxCommandEvent &event);
    // Enter: the text without blanks around it, and the Enter callback; nothing in numeric mode.
    void EnterWork(const wxString &text);
    void OnText(wxCommandEvent &event);
    void OnChar(wxKeyEvent &event);
    // Whether the numeric mode takes a text: two decimals at most, not above the maximum.
    bool NumericTakes(const wxString &text) const;
    // Shows the last valid text again, as an edit that was refused.
    void Restore(size_t refusedLength);
    void Call(Callback callback) const;
    void OnKeyUp(wxKeyEvent &event);
    void OnSpellCommand(wxCommandEvent &event);
    // Restyles the characters from..to: the field's own look, and yellow behind unknown words.
    void MarkWords(long from, long to);

    bool m_created = false;
    Options m_options;
    bool m_widthLimit = false;
    int m_widthChars = 0;
    int64_t m_maximumCents = 9999999999;
    wxString m_lastValid;
    wxString m_committed;
    wxUniChar m_decimal = '.';
    Callback m_onEnter = nullptr;
    ChangeCallback m_onChange = nullptr;
    Callback m_onFocusOut = nullptr;
    Callback m_onTab = nullptr;
    void *m_userData = nullptr;
    bool m_spellChecking = false;
    // The word the spelling menu was built for, which a chosen suggestion replaces.
    long m_offeredFrom = 0;
    long m_offeredTo = 0;

    wxDECLARE_DYNAMIC_CLASS(CCustomTextCtrl);
};
