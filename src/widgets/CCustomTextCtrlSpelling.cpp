// Spell checking in the in-place text field: the yellow marks and the "Spelling" submenu of the
// shared edit menu.
#include "widgets/CCustomTextCtrl.h"

#include "foundation/TraceReturn.h"
#include "spell/SpellChecker.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include <algorithm>

namespace {
const wxColour kMisspelt(255, 255, 0);
// Serves both as the background of unmarked characters and as that of the whole field, so cleared
// marks blend in.
const wxColour kCorrect(255, 255, 255);

// The word a position of the text belongs to; a caret just after a word (at the end of the text,
// say) belongs to that word.
WordSpan OfferedWord(const wxString &text, long caret)
{
    // With "cat" and the caret at 3, the span at 3 is empty and position 2 is asked instead. If
    // that is empty too, the result is an empty span, which the menu treats as no word.
    WordSpan span = SpellChecker::GetWordSpanAt(text, caret);
    if (span.start == span.end && caret > 0)
        span = SpellChecker::GetWordSpanAt(text, caret - 1);
    return span;
}

// Removes the previous field's submenu and the separator under it.
void RemoveSpellMenu(wxMenu *menu)
{
    if (!menu->FindItem(CCustomTextCtrl::ID_SPELLING))
        return;
    // Destroy deletes the submenu with its items, so the previous field's suggestion ids cannot be
    // found later. The separator that stood below it is then at position 0; the count is tested
    // first because the menu may now be empty.
    menu->Destroy(CCustomTextCtrl::ID_SPELLING);
    if (menu->GetMenuItemCount() && menu->FindItemByPosition(0)->IsSeparator())
        menu->Destroy(menu->FindItemByPosition(0));
}
}

void CCustomTextCtrl::MarkWords(long from, long to)
{
    if (to <= from)
        return;
    // The plain look goes over the whole range first, which removes old marks. With spelling off
    // the work ends there, and that is how switching it off clears the yellow.
    wxTextAttr plain(GetForegroundColour(), kCorrect, GetFont());
    SetStyle(from, to, plain);
    if (!m_spellChecking)
        return;
    SpellChecker *checker = SpellChecker::GetInstance();
    const wxString text = GetRange(from, to);
    wxTextAttr marked(GetForegroundColour(), kMisspelt, GetFont());
    // Word positions count from the start of the range, so from is added back: in a range starting
    // at 10, a word at 2 to 6 is styled at 12 to 16. Without a checker each word is marked.
    for (const WordSpan &word : SpellChecker::SplitWords(text))
        if (!checker || !checker->IsWordCorrect(text.Mid(word.start, word.end - word.start)))
            SetStyle(from + long(word.start), from + long(word.end), marked);
}

void CCustomTextCtrl::CheckSpelling()
{
    // Frozen while the styles change, so the field is repainted once and does not flicker word by
    // word.
    Freeze();
    MarkWords(0, GetLastPosition());
    SetBackgroundColour(kCorrect);
    Refresh();
    Thaw();
}

// Works on key-up because the typed separator is then already in the text. Other keys are passed
// over, so a word is not marked while it is still being typed.
void CCustomTextCtrl::OnKeyUp(wxKeyEvent &event)
{
    event.Skip();
    const wxChar key = event.GetUnicodeKey();
    if (!m_spellChecking || key == WXK_NONE || !SpellChecker::IsWordSeparator(key))
        return;
    // A separator ends the word before it and may split the word it was typed into: only the
    // words on either side of the caret can have changed.
    const wxString text = GetRange(0, GetLastPosition());
    const long caret = std::min(GetInsertionPoint(), long(text.length()));
    long from = caret;
    // The first step is taken whatever the character is, to get over the separator just typed. In
    // "ab cd" with the caret at 3, from goes to 2 over the blank and on to 0, while to runs to 5,
    // so both words are checked.
    while (from > 0 && (from == caret || !SpellChecker::IsWordSeparator(text[from - 1])))
        --from;
    long to = caret;
    while (to < long(text.length()) && !SpellChecker::IsWordSeparator(text[to]))
        ++to;
    Freeze();
    MarkWords(from, to);
    Thaw();
}

bool CCustomTextCtrl::AddSpellMenu()
{
    wxMenu *menu = GetEditMenu();
    if (!menu)
        return false;
    // The menu is shared between fields, so the old submenu goes before the numeric test;
    // otherwise a numeric field would show the one built for another field.
    RemoveSpellMenu(menu);
    if (m_options.numeric)
        return false;
    auto *spelling = new wxMenu;
    spelling->Append(ID_CHECK_SPELLING, m_spellChecking ? _("Done") : _("Check Spelling"));
    spelling->AppendSeparator();

    SpellChecker *checker = SpellChecker::GetInstance();
    const wxString text = GetRealValue();
    long from = 0, to = 0;
    GetSelection(&from, &to);
    // A selection takes precedence and is looked up as one word, even if it spans several; without
    // one, the word at the caret is used.
    if (from == to) {
        const WordSpan word = OfferedWord(text, GetInsertionPoint());
        from = long(word.start);
        to = long(word.end);
    }
    // Kept for OnSpellCommand, which works on this span and not on the selection at the time of
    // the choice.
    m_offeredFrom = from;
    m_offeredTo = to;
    const wxString word = text.Mid(size_t(from), size_t(to - from));
    wxArrayString suggestions;
    // No checker or no word counts as correct, which leaves the suggestions empty and disables
    // both Add Word and Ignore Word.
    const bool correct = !checker || word.empty() || checker->IsWordCorrect(word);
    if (checker && !correct)
        checker->GetSuggestions(word, suggestions);
    // At most five, so the ids run from 1900 to 1904 and stay within the range bound in Create.
    const size_t shown = std::min(suggestions.size(), size_t(kMaxSuggestions));
    for (size_t i = 0; i < shown; ++i)
        spelling->Append(ID_SUGGESTION + int(i), suggestions[i]);
    if (shown == 0)
        spelling->Append(ID_SUGGESTION, _("No Spelling Suggestions"))->Enable(false);
    spelling->AppendSeparator();
    spelling->Append(ID_ADD_WORD, _("Add Word"))->Enable(!correct);
    spelling->Append(ID_IGNORE_WORD, _("Ignore Word"))->Enable(!correct);

    // The separator goes in first and the submenu is then put above it; RemoveSpellMenu relies on
    // this order. The menu owns the submenu from here on.
    menu->InsertSeparator(0);
    menu->Insert(0, ID_SPELLING, _("Spelling"), spelling);
    return true;
}

bool CCustomTextCtrl::ShowPopupMenu(int x, int y)
{
    WL_TRACE_ENTRY();
    if (!GetEditMenu())
        WL_RETURN(true, "");
    // A false result, as in numeric mode, is only traced: the edit menu still opens, without the
    // submenu.
    if (!AddSpellMenu())
        WL_TRACE_WRITE(TS_MESSAGE, "Couldn't add the menu spell.");
    WL_RETURN(CCustomTextCtrlThreeClick::ShowPopupMenu(x, y), "");
}

void CCustomTextCtrl::OnSpellCommand(wxCommandEvent &event)
{
    const int id = event.GetId();
    SpellChecker *checker = SpellChecker::GetInstance();
    const wxString text = GetRealValue();
    const wxString word = text.Mid(size_t(m_offeredFrom), size_t(m_offeredTo - m_offeredFrom));
    if (id >= ID_SUGGESTION && id < ID_SUGGESTION + kMaxSuggestions) {
        wxMenuItem *item = GetEditMenu() ? GetEditMenu()->FindItem(id) : nullptr;
        if (!item || word.empty())
            return;
        // The label text comes without mnemonics or accelerators, so only the plain suggestion is
        // put into the field.
        Replace(m_offeredFrom, m_offeredTo, item->GetItemLabelText());
    } else if (id == ID_CHECK_SPELLING) {
        m_spellChecking = !m_spellChecking;
    } else if (checker && !word.empty()) {
        if (id == ID_IGNORE_WORD)
            checker->IgnoreWord(word);
        else
            checker->AddWordToDictionary(word);
    }
    // The whole text is marked again, since an added or ignored word may occur elsewhere in it.
    // After the switch this draws the marks or clears them.
    CheckSpelling();
}
