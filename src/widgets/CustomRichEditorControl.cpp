/*
 * A rich-text editor whose own undo steps are tied to the program's history. An edit registers an
 * empty record through RegisterGenericAction, and the history later calls UndoAction or
 * RedoAction, which move the editor's history by one step. Keys, mouse and menu choices arrive at
 * the handlers bound in the constructor; typed and pasted text must first pass RoomFor. The right
 * button opens the spelling menu while spell checking is on, else the editing menu.
 */
#include "widgets/CustomRichEditorControl.h"

#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/UserPrompt.h"
#include "spell/SpellChecker.h"
#include "widgets/CRichEditorToolbar.h"
#include "widgets/ClipboardText.h"
#include "widgets/IdleNarrowing.h"
#include "widgets/MainWindowLink.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/richtext/richtextxml.h>
#include <wx/utils.h>

#include <memory>

namespace {
struct MenuItemText
{
    int id;
    // Kept untranslated, so that ChangeLanguage can translate it afresh.
    const char *label;
    int position; // in the menu, separators counted
};

// The constructor's pictures are matched to these rows by index, so both must keep one order. A
// gap in the positions, as from 1 to 3, stands for a separator.
const MenuItemText kMenuItems[] = {
    {CustomRichEditorControl::ID_UNDO, "Undo\tCtrl+Z", 0},
    {CustomRichEditorControl::ID_REDO, "Redo\tCtrl+Y", 1},
    {CustomRichEditorControl::ID_CUT, "Cut\tCtrl+X", 3},
    {CustomRichEditorControl::ID_COPY, "Copy\tCtrl+C", 4},
    {CustomRichEditorControl::ID_PASTE, "Paste\tCtrl+V", 5},
    {CustomRichEditorControl::ID_DELETE, "Delete\tDel", 6},
    {CustomRichEditorControl::ID_SELECT_ALL, "Select All\tCtrl+A", 8},
};

wxString Translated(const char *label)
{
    return wxGetTranslation(label);
}

// What a paste adds: the clipboard's text (a picture alone counts as nothing).
long ClipboardTextLength()
{
    wxString text;
    return GetClipboardText(text) ? long(text.length()) : 0;
}
}

CustomRichEditorControl::CustomRichEditorControl(wxWindow *parent, const MenuPictures &pictures, const wxString &text,
                                                 const wxPoint &position, const wxSize &size, const wxString &name)
    // A themed frame: the white text area shows its edge on a white page too.
    : wxRichTextCtrl(parent, ID_EDITOR, text, position, size,
                     wxVSCROLL | wxWANTS_CHARS | wxTE_RICH2 | wxRE_MULTILINE | wxBORDER_SIMPLE, wxDefaultValidator,
                     name)
{
    // One XML handler serves every editor of the process.
    if (!wxRichTextBuffer::FindHandler("XML"))
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML));
    // The toolkit lays the text out and places the caret from the editor's idle handler.
    IdleNarrowing::AskForIdle(*this);
    BuildPopupMenu(pictures);
    m_spellMenu = new wxMenu;
    m_colourData.SetChooseFull(true);
    m_colourData.SetColour(*wxBLACK);
    auto initial = std::make_unique<CUndoRedoInfoBase>();
    initial->stateDescription = _("Undo/Redo in editor");
    CUndoRedoBase::Init(true, initial.release(), name);

    // Handlers bound here run before the toolkit's own, which see an event only if the handler
    // skips it.
    Bind(wxEVT_SET_FOCUS, &CustomRichEditorControl::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CustomRichEditorControl::OnKillFocus, this);
    Bind(wxEVT_KEY_UP, &CustomRichEditorControl::OnKeyUp, this);
    Bind(wxEVT_KEY_DOWN, &CustomRichEditorControl::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CustomRichEditorControl::OnChar, this);
    Bind(wxEVT_LEFT_UP, &CustomRichEditorControl::OnLeftUp, this);
    Bind(wxEVT_RIGHT_UP, &CustomRichEditorControl::OnRightUp, this);
    Bind(wxEVT_CONTEXT_MENU, &CustomRichEditorControl::OnContextMenu, this);
    Bind(wxEVT_TEXT_URL, &CustomRichEditorControl::OnUrlClicked, this);
    Bind(wxEVT_MENU, &CustomRichEditorControl::OnMenuCommand, this, ID_UNDO, ID_SELECT_ALL);
    Bind(wxEVT_MENU, &CustomRichEditorControl::OnSpellSuggestion, this, ID_SUGGESTION, ID_SUGGESTION + MaxSuggestions);
    Bind(wxEVT_MENU, &CustomRichEditorControl::OnSpellSuggestion, this, ID_SPELL_SUGGESTION,
         ID_SPELL_SUGGESTION + MaxSuggestions);
    Bind(wxEVT_MENU, &CustomRichEditorControl::OnToggleSpellCheck, this, ID_TOGGLE_SPELLING);
    Bind(wxEVT_MENU, &CustomRichEditorControl::OnIgnoreWord, this, ID_IGNORE_WORD);
    Bind(wxEVT_MENU, &CustomRichEditorControl::OnIgnoreWord, this, ID_SPELL_IGNORE_WORD);
    Bind(wxEVT_MENU, &CustomRichEditorControl::OnAddWord, this, ID_ADD_WORD);
    Bind(wxEVT_MENU, &CustomRichEditorControl::OnAddWord, this, ID_SPELL_ADD_WORD);
}

CustomRichEditorControl::~CustomRichEditorControl()
{
    if (m_contextMenu)
        EraseSpellMenu();
    // PopupMenu leaves a menu with its owner, so both are deleted here.
    delete m_contextMenu;
    delete m_spellMenu;
    CUndoRedoBase::Done();
}

void CustomRichEditorControl::BuildPopupMenu(const MenuPictures &pictures)
{
    m_contextMenu = new wxMenu;
    for (size_t i = 0; i < std::size(kMenuItems); ++i) {
        const MenuItemText &item = kMenuItems[i];
        // With Undo and Redo in, the count is 2 while Cut wants 3: one separator makes the count 3
        // and Cut lands where the table says. At most one is added, so positions may skip only one
        // place.
        if (item.position != int(m_contextMenu->GetMenuItemCount()))
            m_contextMenu->AppendSeparator();
        auto *entry = new wxMenuItem(m_contextMenu, item.id, Translated(item.label));
        // The first picture is for the enabled item, the second for the disabled one.
        m_pictures[item.id] = pictures[i];
        if (pictures[i].first.IsOk())
            entry->SetBitmap(pictures[i].first);
        m_contextMenu->Append(entry);
    }
    // The keys send the menu's ids, so a key and a menu choice run the same code in OnMenuCommand.
    const wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'Z', ID_UNDO},  {wxACCEL_CTRL, 'Y', ID_REDO},        {wxACCEL_CTRL, 'X', ID_CUT},
        {wxACCEL_CTRL, 'C', ID_COPY},  {wxACCEL_CTRL, 'V', ID_PASTE},       {wxACCEL_NORMAL, WXK_DELETE, ID_DELETE},
        {wxACCEL_CTRL, 'A', ID_SELECT_ALL},
    };
    SetAcceleratorTable(wxNullAcceleratorTable);
    SetAcceleratorTable(wxAcceleratorTable(int(std::size(keys)), keys));
}

int CustomRichEditorControl::EnablePopupMenuItem(int id, bool enable)
{
    if (!m_contextMenu)
        return WL_FAILED;
    wxMenuItem *item = m_contextMenu->FindItem(id);
    // WL_FAILED also answers for an item already in the wanted state; nothing is wrong then.
    if (!item || item->IsEnabled() == enable)
        return WL_FAILED;
    const auto pair = m_pictures.find(id);
    if (pair != m_pictures.end() && pair->second.first.IsOk() && pair->second.second.IsOk()) {
        // The toolkit shows a new picture only on an item put in again.
        size_t position = 0;
        // The place is read before the item is taken out, since Insert needs it. Remove detaches
        // the item without deleting it.
        m_contextMenu->FindChildItem(id, &position);
        m_contextMenu->Remove(item);
        item->SetBitmap(enable ? pair->second.first : pair->second.second);
        m_contextMenu->Insert(position, item);
    }
    m_contextMenu->Enable(id, enable);
    return WL_OK;
}

int CustomRichEditorControl::ShowPopupMenu(int x, int y)
{
    WL_TRACE_ENTRY();
    bool shown;
    if (m_spellChecking) {
        FillSpellMenu();
        shown = PopupMenu(m_spellMenu, x, y);
    } else {
        if (AppendSpellMenu() != WL_OK)
            WL_TRACE_WRITE(TS_MESSAGE, "Couldn't append the spell menu");
        // These four follow the selection and clipboard of the moment, so they are set just before
        // the menu opens.
        EnablePopupMenuItem(ID_CUT, CanCut());
        EnablePopupMenuItem(ID_COPY, CanCopy());
        EnablePopupMenuItem(ID_PASTE, CanPaste());
        EnablePopupMenuItem(ID_DELETE, CanDeleteSelection());
        shown = PopupMenu(m_contextMenu, x, y);
    }
    if (!shown)
        WL_RETURN(WL_FAILED, "Couldn't Pop Up the right click menu");
    WL_RETURN(WL_OK, "");
}

int CustomRichEditorControl::ChangeLanguage()
{
    WL_TRACE_ENTRY();
    for (const MenuItemText &text : kMenuItems) {
        wxMenuItem *item = m_contextMenu->FindItem(text.id);
        if (!item)
            continue;
        const bool enabled = item->IsEnabled();
        m_contextMenu->Remove(item);
        item->SetItemLabel(Translated(text.label));
        // Insert must not be given a place past the end, so the table's position is capped at the
        // number of items left.
        m_contextMenu->Insert(std::min<size_t>(text.position, m_contextMenu->GetMenuItemCount()), item);
        // Flipping the state first makes the second call a real change; the item ends as it was
        // found.
        m_contextMenu->Enable(text.id, !enabled);
        m_contextMenu->Enable(text.id, enabled);
    }
    WL_RETURN(WL_OK, "");
}

int CustomRichEditorControl::RegisterGenericAction()
{
    WL_TRACE_ENTRY();
    // The record holds no data, as the editor's own history has the change; it only marks one
    // step. A record that was not accepted still belongs to this method, which deletes it.
    auto *record = new CUndoRedoInfoBase;
    if (RegisterActionAbsolute(this, record, _("Undo/Redo in editor")) != WL_OK)
        delete record;
    WL_RETURN(WL_OK, "");
}

int CustomRichEditorControl::UndoAction(CUndoRedoInfoBase *)
{
    WL_TRACE_ENTRY();
    // One record undoes one step of the editor's history, so an edit must register once for each
    // undo step it makes, or the two histories drift apart.
    if (CanUndo())
        Undo();
    SetFocus();
    WL_RETURN(WL_OK, "");
}

int CustomRichEditorControl::RedoAction(CUndoRedoInfoBase *)
{
    WL_TRACE_ENTRY();
    if (CanRedo())
        Redo();
    SetFocus();
    WL_RETURN(WL_OK, "");
}

void CustomRichEditorControl::Cut()
{
    // Registered first, as the selection is gone after the base class has cut it.
    if (HasSelection())
        RegisterGenericAction();
    wxRichTextCtrl::Cut();
}

void CustomRichEditorControl::Paste()
{
    // A text that does not fit is refused whole, not cut short.
    if (!RoomFor(ClipboardTextLength()))
        return;
    wxRichTextCtrl::Paste();
    RegisterGenericAction();
}

bool CustomRichEditorControl::ApplyBoldToSelection()
{
    // Without a selection the toolkit only changes the style for text typed next, which is no undo
    // step; the same holds for italic and underline below.
    const bool done = wxRichTextCtrl::ApplyBoldToSelection();
    if (HasSelection())
        RegisterGenericAction();
    return done;
}

bool CustomRichEditorControl::ApplyItalicToSelection()
{
    const bool done = wxRichTextCtrl::ApplyItalicToSelection();
    if (HasSelection())
        RegisterGenericAction();
    return done;
}

bool CustomRichEditorControl::ApplyUnderlineToSelection()
{
    const bool done = wxRichTextCtrl::ApplyUnderlineToSelection();
    if (HasSelection())
        RegisterGenericAction();
    return done;
}

void CustomRichEditorControl::RefreshToolbar()
{
    if (toolbar)
        toolbar->UpdateToolbarState();
}

bool CustomRichEditorControl::RoomFor(long added)
{
    // A limit of 0 or less means no limit.
    if (maxLength <= 0)
        return true;
    const long selected = HasSelection() ? GetSelectionRange().GetLength() : 0;
    // With nothing selected, a limit of 100 and 98 characters present, 2 more fit and 3 are
    // refused.
    if (GetLastPosition() - selected + added <= maxLength) {
        // Once something fits, the next refusal is told again rather than only sounding the bell.
        m_limitTold = false;
        return true;
    }
    wxBell();
    if (!m_limitTold) {
        // Set before the prompt, so a refusal while it is open only sounds the bell.
        m_limitTold = true;
        UserPrompt::Get().Ask(_("Maximum length"),
                              wxString::Format(_("This text can hold at most %ld characters. What you typed or "
                                                 "pasted was not added."),
                                               maxLength),
                              UserPrompt::OkOnly);
    }
    return false;
}

void CustomRichEditorControl::OnSetFocus(wxFocusEvent &event)
{
    RefreshToolbar();
    Refresh();
    event.Skip(); // the toolkit shows the caret
}

void CustomRichEditorControl::OnKillFocus(wxFocusEvent &event)
{
    if (focusLostCallback && focusLostData)
        focusLostCallback(focusLostData);
    event.Skip();
}

void CustomRichEditorControl::OnKeyUp(wxKeyEvent &event)
{
    // Once all text is gone, new text starts plain rather than in the last used style.
    if (IsEmpty())
        SetDefaultStyle(wxRichTextAttr());
    RefreshToolbar();
    const wxChar key = event.GetUnicodeKey() != WXK_NONE ? wxChar(event.GetUnicodeKey()) : wxChar(event.GetKeyCode());
    // By the release of the key its character is in the text, so the word it ended can be checked.
    if (m_spellChecking && SpellChecker::IsWordSeparator(key))
        CheckSpellingAroundCaret();
    event.Skip();
}

void CustomRichEditorControl::OnKeyDown(wxKeyEvent &event)
{
    if (event.GetKeyCode() == WXK_TAB && tabCallback && tabData) {
        tabCallback(tabData);
        return;
    }
    // The formatting keys belong to the editor while it has the focus: taken here, they never
    // reach the menu accelerators of the same keys.
    if (event.GetModifiers() == wxMOD_CONTROL && ApplyFormattingKey(event.GetKeyCode()))
        return;
    event.Skip();
}

bool CustomRichEditorControl::ApplyFormattingKey(int key)
{
    // Key-down events give letters as capitals, whatever the Shift state.
    switch (key) {
    case 'B':
        ApplyBoldToSelection();
        break;
    case 'I':
        ApplyItalicToSelection();
        break;
    case 'U':
        ApplyUnderlineToSelection();
        break;
    default:
        return false;
    }
    RefreshToolbar();
    return true;
}

void CustomRichEditorControl::OnChar(wxKeyEvent &event)
{
    if (event.GetKeyCode() == WXK_NUMPAD_DECIMAL)
        return;
    // Keys that change the text make one step of the control's history each.
    const int key = event.GetKeyCode();
    // Only plain and Shift keys count; Ctrl+V, for one, comes through the accelerators to Paste,
    // which does its own check and registering.
    const bool edits = !event.HasAnyModifiers() || event.GetModifiers() == wxMOD_SHIFT;
    // Delete's code is 127, above the first printable 32, so it must be ruled out by name.
    const bool adds = key == WXK_RETURN || key == WXK_NUMPAD_ENTER ||
                      (key != WXK_DELETE && event.GetUnicodeKey() != WXK_NONE && event.GetUnicodeKey() >= 32);
    // Checked before registering, so a refused key leaves no empty step in the history.
    if (edits && adds && !RoomFor(1))
        return;
    if (edits && (adds || key == WXK_BACK || key == WXK_DELETE))
        RegisterGenericAction();
    event.Skip();
}

void CustomRichEditorControl::OnLeftUp(wxMouseEvent &event)
{
    RefreshToolbar();
    event.Skip();
}

void CustomRichEditorControl::OnRightUp(wxMouseEvent &event)
{
    long position = 0;
    // A click that hits no text leaves the caret alone; the menu opens either way.
    if (HitTest(event.GetPosition(), &position) != wxTE_HT_UNKNOWN)
        SetInsertionPoint(position);
    ShowPopupMenu(event.GetX(), event.GetY());
}

void CustomRichEditorControl::OnContextMenu(wxContextMenuEvent &)
{
    // The menu comes with the release of the right button; the toolkit's own stays away.
}

void CustomRichEditorControl::OnMenuCommand(wxCommandEvent &event)
{
    switch (event.GetId()) {
    case ID_UNDO:
        // Sent to the main window instead of calling Undo here, which would move the editor's
        // history without the records registered for it.
        MainWindowLink::Post(new wxCommandEvent(wxEVT_MENU, ID_MAIN_UNDO));
        break;
    case ID_REDO:
        MainWindowLink::Post(new wxCommandEvent(wxEVT_MENU, ID_MAIN_REDO));
        break;
    case ID_CUT:
        Cut();
        break;
    case ID_COPY:
        Copy();
        break;
    case ID_PASTE:
        Paste();
        break;
    case ID_DELETE:
        DeleteSelectionOrNext();
        break;
    case ID_SELECT_ALL:
        SelectAll();
        RefreshToolbar();
        break;
    default:
        event.Skip();
    }
}
