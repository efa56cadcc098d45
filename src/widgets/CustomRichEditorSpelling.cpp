// Spell checking in the rich-text editor: yellow marks behind misspelt words, the "Spelling"
// submenu of the context menu and the spell menu, with suggestions, Add Word and Ignore Word.
#include "widgets/CustomRichEditorControl.h"

#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "spell/SpellChecker.h"

#include <wx/intl.h>
#include <wx/menu.h>

namespace {
const wxColour kMisspelt(255, 255, 0);
const wxColour kCorrect(255, 255, 255);

// Only the background is set in these attributes, so applying them leaves font, size and text
// colour as they were.
wxRichTextAttr Background(const wxColour &colour)
{
    wxRichTextAttr attributes;
    attributes.SetBackgroundColour(colour);
    return attributes;
}

constexpr int kMarkFlags = wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY;

// Appends the suggestions (or a disabled "No Spelling Suggestions"), a separator, and Add Word
// and Ignore Word, enabled only for a misspelt word.
void AppendSpellItems(wxMenu *menu, const wxArrayString &suggestions, bool correct, int firstSuggestion, int addId,
                      int ignoreId)
{
    // The cap keeps the ids inside their block: of eight suggestions from 900 on, five are shown,
    // as 900 to 904.
    const size_t shown = std::min<size_t>(suggestions.size(), CustomRichEditorControl::MaxSuggestions);
    for (size_t i = 0; i < shown; ++i)
        menu->Append(firstSuggestion + int(i), suggestions[i]);
    if (shown == 0)
        menu->Append(firstSuggestion, _("No Spelling Suggestions"))->Enable(false);
    menu->AppendSeparator();
    menu->Append(addId, _("Add Word"))->Enable(!correct);
    menu->Append(ignoreId, _("Ignore Word"))->Enable(!correct);
}

wxString ToggleLabel(bool spellChecking)
{
    return spellChecking ? _("Done") : _("Check Spelling");
}
}

// Goes over the whole text whether checking is on or off. The handlers below call it after
// changing the flag, the text or the dictionary, so the marks always come from a fresh pass and
// not from patching old ones.
int CustomRichEditorControl::CheckSpelling()
{
    WL_TRACE_ENTRY();
    MarkWords(0, GetLastPosition());
    SetBackgroundColour(kCorrect);
    LayoutContent();
    Refresh();
    if (toolbar)
        RefreshToolbar();
    WL_RETURN(WL_OK, "");
}

// Works in two passes: the whole range is whitened, then each misspelt word is painted yellow.
// Whitening first clears marks of words since corrected, and with checking off it is the only
// pass, which is how the marks disappear.
void CustomRichEditorControl::MarkWords(long from, long to)
{
    if (to <= from)
        return;
    // Only the background changes: the characters keep their own styles, and the marks stay out
    // of the command history and of the stored text.
    SetStyleEx(wxRichTextRange(from, to), Background(kCorrect), kMarkFlags);
    if (!m_spellChecking)
        return;
    SpellChecker *checker = SpellChecker::GetInstance();
    const wxString text = GetRange(from, to);
    for (const WordSpan &word : SpellChecker::SplitWords(text)) {
        if (checker && checker->IsWordCorrect(text.Mid(word.start, word.end - word.start)))
            continue;
        // Word offsets count from the start of the fetched piece, so `from` is added back: in a
        // range starting at 20, a word at 3 to 8 is marked at 23 to 28.
        SetStyleEx(wxRichTextRange(from + long(word.start), from + long(word.end)), Background(kMisspelt),
                   kMarkFlags);
    }
}

void CustomRichEditorControl::CheckSpellingAroundCaret()
{
    // A separator ends the word before it and may split the one it was typed into: those two
    // words are all that can have changed.
    const wxString text = GetValue();
    // The caret is held within the fetched text, as both scans index into it. For "teh cat" with
    // the caret at 4, the scan back passes the space and then "teh" to reach 0, the scan forward
    // stops at 7, and both words are marked afresh.
    const long caret = std::min<long>(GetInsertionPoint(), long(text.length()));
    long from = caret, to = caret;
    while (from > 0 && SpellChecker::IsWordSeparator(text[from - 1]))
        --from;
    while (from > 0 && !SpellChecker::IsWordSeparator(text[from - 1]))
        --from;
    while (to < long(text.length()) && !SpellChecker::IsWordSeparator(text[to]))
        ++to;
    MarkWords(from, to);
    Refresh();
    RefreshToolbar();
}

wxString CustomRichEditorControl::MenuWord(bool allowSelection)
{
    long from = 0, to = 0;
    if (allowSelection && HasSelection()) {
        GetSelection(&from, &to);
    } else {
        // Looks at the character before the caret, so a caret standing right behind a word still
        // finds it: after "word" the caret is at 4, but the last letter is at 3.
        const WordSpan span = SpellChecker::GetWordSpanAt(GetValue(), GetInsertionPoint() - 1);
        from = long(span.start);
        to = long(span.end);
    }
    // Remembered for the menu's later commands, which run after the caret may have moved. Both
    // menus share this one span, so it belongs to whichever was built last.
    m_menuWordStart = from;
    m_menuWordEnd = to;
    return GetRange(from, to);
}

long CustomRichEditorControl::MenuWordPosition() const
{
    // A negative start means no menu has been built yet, and an empty span means it found no word;
    // the caret serves in both cases.
    return m_menuWordStart >= 0 && m_menuWordEnd > m_menuWordStart ? m_menuWordStart : GetInsertionPoint();
}

int CustomRichEditorControl::AppendSpellMenu()
{
    WL_TRACE_ENTRY();
    if (!m_contextMenu)
        WL_RETURN(WL_FAILED, "Right Click Menu not initialized");
    // The old submenu goes first, so repeated calls leave one "Spelling" entry with suggestions
    // for the current word.
    if (EraseSpellMenu() != WL_OK)
        WL_RETURN(WL_FAILED, "Couldn't erase the previous suggestion from menu");
    auto *submenu = new wxMenu;
    submenu->Append(ID_TOGGLE_SPELLING, ToggleLabel(m_spellChecking));
    submenu->AppendSeparator();
    SpellChecker *checker = SpellChecker::GetInstance();
    const wxString word = MenuWord(true);
    wxArrayString suggestions;
    const bool correct = checker && checker->IsWordCorrect(word);
    if (checker)
        checker->GetSuggestions(word, suggestions);
    AppendSpellItems(submenu, suggestions, correct, ID_SUGGESTION, ID_ADD_WORD, ID_IGNORE_WORD);
    // Both go in at position 0, the separator first, so the submenu ends up above it.
    // EraseSpellMenu relies on that order.
    m_contextMenu->InsertSeparator(0);
    m_contextMenu->Insert(0, ID_SPELLING, _("Spelling"), submenu);
    WL_RETURN(WL_OK, "");
}

int CustomRichEditorControl::EraseSpellMenu()
{
    WL_TRACE_ENTRY();
    if (!m_contextMenu)
        WL_RETURN(WL_FAILED, "Right Click Menu not initialized");
    if (m_contextMenu->FindChildItem(ID_SPELLING)) {
        m_contextMenu->Destroy(ID_SPELLING);
        wxMenuItemList &items = m_contextMenu->GetMenuItems();
        // With the submenu gone, its separator has moved to the top. The test keeps an ordinary
        // first item from being deleted.
        if (!items.empty() && items.GetFirst()->GetData()->IsSeparator())
            m_contextMenu->Destroy(items.GetFirst()->GetData());
    }
    WL_RETURN(WL_OK, "");
}

int CustomRichEditorControl::FillSpellMenu()
{
    WL_TRACE_ENTRY();
    RefreshToolbar();
    if (m_spellChecking) {
        // The menu object is kept and refilled, so items for the previous word must go before new
        // ones with the same ids are added.
        while (m_spellMenu->GetMenuItemCount() > 0)
            m_spellMenu->Destroy(m_spellMenu->GetMenuItems().GetFirst()->GetData());
        SpellChecker *checker = SpellChecker::GetInstance();
        const wxString word = MenuWord(false);
        wxArrayString suggestions;
        const bool correct = checker && checker->IsWordCorrect(word);
        if (checker)
            checker->GetSuggestions(word, suggestions);
        m_spellMenu->Append(ID_TOGGLE_SPELLING, ToggleLabel(true));
        m_spellMenu->AppendSeparator();
        AppendSpellItems(m_spellMenu, suggestions, correct, ID_SPELL_SUGGESTION, ID_SPELL_ADD_WORD,
                         ID_SPELL_IGNORE_WORD);
    }
    WL_RETURN(WL_OK, "");
}

// Serves both menus and tells them apart by id: below 3000 the label is looked up in the context
// menu, from there on in the spell menu. The last suggestions are 904 and 3004, so 905 and 3005
// are passed on.
void CustomRichEditorControl::OnSpellSuggestion(wxCommandEvent &event)
{
    const int id = event.GetId();
    if (id == ID_SUGGESTION + MaxSuggestions || id == ID_SPELL_SUGGESTION + MaxSuggestions) {
        event.Skip();
        return;
    }
    wxMenu *menu = id < ID_SPELL_SUGGESTION ? m_contextMenu : m_spellMenu;
    wxMenuItem *item = menu ? menu->FindItem(id) : nullptr;
    // The remembered span may be unset, or reach past the end if the text has shrunk since; then
    // nothing is replaced and only the marks are renewed.
    if (!item || m_menuWordStart < 0 || m_menuWordEnd > GetLastPosition()) {
        CheckSpelling();
        return;
    }
    // The word the menu was built for is replaced, wherever the caret stands in it or after it.
    const wxString replacement = item->GetItemLabelText();
    // The batch joins removal and insertion into one step of the control's history, matching the
    // single action registered below. Without it, one Undo would take back only half of the
    // correction.
    BeginBatchUndo("Spell Correction");
    if (m_menuWordEnd > m_menuWordStart)
        Remove(m_menuWordStart, m_menuWordEnd);
    SetInsertionPoint(m_menuWordStart);
    WriteText(replacement);
    EndBatchUndo();
    // Keeps the span on the new word: a word at 10 to 14 replaced by six letters now ends at 16.
    m_menuWordEnd = m_menuWordStart + long(replacement.length());
    RegisterGenericAction();
    CheckSpelling();
}

void CustomRichEditorControl::OnToggleSpellCheck(wxCommandEvent &)
{
    // The flag is flipped before the check because MarkWords reads it to decide between marking
    // and only clearing.
    m_spellChecking = !m_spellChecking;
    CheckSpelling();
}

void CustomRichEditorControl::OnIgnoreWord(wxCommandEvent &)
{
    if (SpellChecker *checker = SpellChecker::GetInstance()) {
        if (HasSelection())
            checker->IgnoreWord(GetStringSelection());
        else
            checker->IgnoreWordAt(GetValue(), MenuWordPosition());
    }
    // The whole text is checked again, since the same word may be marked in other places too.
    CheckSpelling();
}

void CustomRichEditorControl::OnAddWord(wxCommandEvent &)
{
    if (SpellChecker *checker = SpellChecker::GetInstance()) {
        if (HasSelection())
            checker->AddWordToDictionary(GetStringSelection());
        else
            checker->AddWordAtToDictionary(GetValue(), MenuWordPosition());
    }
    CheckSpelling();
}
