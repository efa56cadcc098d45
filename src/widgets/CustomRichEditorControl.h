#pragma once
// The editor of product and category descriptions and of static pages: the toolkit's rich-text
// control with a context menu (pictures and shortcuts), its own formatting keys (Ctrl+B, Ctrl+I,
// Ctrl+U, taken before the menu accelerators of the same keys), the commands of the editor view's tool bar
// (text colour, font size, links, raw HTML), a limit on the length of the text (typing and pasting
// past it are refused and the user is told; text already there stays), hand-off of Tab
// and of the loss of focus to its owner, spell marks and menus, and a place in the program-wide
// undo and redo: each change registers a marker whose replay runs one step of the control's own
// command history, and the editor's Undo and Redo run the main window's commands 98 and 99.
#include "foundation/UndoRedoBase.h"

#include <wx/bitmap.h>
#include <wx/colourdata.h>
#include <wx/richtext/richtextctrl.h>

#include <array>
#include <map>
#include <utility>

class CRichEditorToolbar;
class wxMenu;

class CustomRichEditorControl : public wxRichTextCtrl, public CUndoRedoBase
{
public:
    enum {
        ID_EDITOR = 1501,
        ID_UNDO = 1000,
        ID_REDO,
        ID_CUT,
        ID_COPY,
        ID_PASTE,
        ID_DELETE,
        ID_SELECT_ALL,
        ID_TOGGLE_SPELLING = 1007,
        ID_SPELLING = 1008,
        ID_IGNORE_WORD = 1009,
        ID_ADD_WORD = 1010,
        ID_SUGGESTION = 900, // 900-904 in the context menu's submenu
        ID_SPELL_IGNORE_WORD = 2002,
        ID_SPELL_ADD_WORD = 2003,
        ID_SPELL_SUGGESTION = 3000, // 3000-3004 in the spell menu
        MaxSuggestions = 5,
        // The main window's Undo and Redo commands.
        ID_MAIN_UNDO = 98,
        ID_MAIN_REDO = 99,
    };
    // An item's picture when enabled and when disabled.
    using PicturePair = std::pair<wxBitmap, wxBitmap>;
    // Undo, Redo, Cut, Copy, Paste, Delete and Select All, in that order.
    using MenuPictures = std::array<PicturePair, 7>;
    using Callback = void (*)(void *);

    CustomRichEditorControl(wxWindow *parent, const MenuPictures &pictures, const wxString &text = wxEmptyString,
                            const wxPoint &position = wxDefaultPosition, const wxSize &size = wxDefaultSize,
                            const wxString &name = "text");
    ~CustomRichEditorControl() override;

    // Commands of the tool bar. Each change registers one editor action.
    // Asks for the colour with the colour chooser.
    void ApplyTextColour();
    void ApplyTextColour(const wxColour &colour);
    void ChangeFontSize(int points);
    void InsertUrl();
    void RemoveUrl();
    void InsertHtml();
    void DeleteSelectionOrNext();
    int RegisterGenericAction();

    // The toolkit's operations, each registering an editor action.
    void Cut() override;
    void Paste() override;
    bool ApplyBoldToSelection() override;
    bool ApplyItalicToSelection() override;
    bool ApplyUnderlineToSelection() override;

    int UndoAction(CUndoRedoInfoBase *record) override;
    int RedoAction(CUndoRedoInfoBase *record) override;

    // The context menu: -14999 when there is none, or the item already has that state.
    int EnablePopupMenuItem(int id, bool enable);
    // The spell menu while spell checking is on, else the context menu with its "Spelling" submenu.
    int ShowPopupMenu(int x, int y);
    int ChangeLanguage();

    // Spell checking: misspelt words get a yellow background; off, every mark goes.
    bool IsSpellChecking() const { return m_spellChecking; }
    void SetSpellChecking(bool on) { m_spellChecking = on; }
    int CheckSpelling();
    int AppendSpellMenu();
    int EraseSpellMenu();
    int FillSpellMenu();

    wxMenu *GetContextMenu() const { return m_contextMenu; }
    wxMenu *GetSpellMenu() const { return m_spellMenu; }

    // Set by the owning view.
    CRichEditorToolbar *toolbar = nullptr;
    long maxLength = 0;
    Callback focusLostCallback = nullptr;
    void *focusLostData = nullptr;
    Callback tabCallback = nullptr;
    void *tabData = nullptr;

private:
    void BuildPopupMenu(const MenuPictures &pictures);
    void RefreshToolbar();
    // Ctrl with B, I or U: bold, italic or underline for the selection; false for other keys.
    bool ApplyFormattingKey(int key);
    // Whether the text stays within maxLength when the selection is replaced by `added`
    // characters. When not, the user is told once until the text is under the limit again.
    bool RoomFor(long added);
    // Sets the style of each selected character through a change of its combined style.
    template <class Change>
    void RestyleSelection(const wxString &batchName, Change change);
    // Marks the misspelt words of [from, to) yellow and everything else there white.
    void MarkWords(long from, long to);
    // After a separator was typed: the words on both sides of the caret.
    void CheckSpellingAroundCaret();
    // The word the spell menus are built for, and its place: the selection, or the word at the
    // character before the caret.
    wxString MenuWord(bool allowSelection);
    // Where Add Word and Ignore Word look without a selection: that word, else the caret.
    long MenuWordPosition() const;
    void OnContextMenu(wxContextMenuEvent &event);

    void OnSetFocus(wxFocusEvent &event);
    void OnKillFocus(wxFocusEvent &event);
    void OnKeyUp(wxKeyEvent &event);
    void OnKeyDown(wxKeyEvent &event);
    void OnChar(wxKeyEvent &event);
    void OnLeftUp(wxMouseEvent &event);
    void OnRightUp(wxMouseEvent &event);
    void OnUrlClicked(wxTextUrlEvent &event);
    void OnMenuCommand(wxCommandEvent &event);
    void OnSpellSuggestion(wxCommandEvent &event);
    void OnToggleSpellCheck(wxCommandEvent &event);
    void OnIgnoreWord(wxCommandEvent &event);
    void OnAddWord(wxCommandEvent &event);

    std::map<int, PicturePair> m_pictures;
    wxMenu *m_contextMenu = nullptr;
    wxMenu *m_spellMenu = nullptr;
    // The colour chooser's choices, kept from one use to the next.
    wxColourData m_colourData;
    bool m_spellChecking = false;
    bool m_limitTold = false;
    // Where the word of the last spell menu stood, which a suggestion replaces.
    long m_menuWordStart = -1;
    long m_menuWordEnd = -1;
};
