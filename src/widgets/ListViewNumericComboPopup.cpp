/*
 * Keeps the highlight and the choice apart. Pointer movement and MoveHighlight change only the
 * list's selection; PickHighlighted copies it to m_chosen, writes its text to the combo and hides
 * the list. GetStringValue therefore reports the last pick, not the entry under the pointer.
 */
#include "widgets/ListViewNumericComboPopup.h"

#include <algorithm>

ListViewNumericComboPopup::~ListViewNumericComboPopup() = default;

bool ListViewNumericComboPopup::Create(wxWindow *combo)
{
    // Any window that is not a combo makes the cast null, and creation fails before the list
    // exists.
    m_combo = dynamic_cast<wxComboCtrlBase *>(combo);
    if (!m_combo || !wxListBox::Create(combo->GetParent(), 1, wxPoint(0, 0), wxDefaultSize, 0, nullptr, wxLB_SINGLE,
                                       wxDefaultValidator, "listBox"))
        return false;
    Hide();
    Bind(wxEVT_MOTION, &ListViewNumericComboPopup::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &ListViewNumericComboPopup::OnLeftUp, this);
    return true;
}

void ListViewNumericComboPopup::SetStringValue(const wxString &value)
{
    const int found = FindString(value, true);
    if (found != wxNOT_FOUND)
        SetSelection(found);
}

wxString ListViewNumericComboPopup::GetStringValue() const
{
    // The list may have become shorter since the pick, so the index is checked against the present
    // count.
    return m_chosen >= 0 && unsigned(m_chosen) < GetCount() ? GetString(unsigned(m_chosen)) : wxString();
}

void ListViewNumericComboPopup::OnMotion(wxMouseEvent &event)
{
    event.Skip();
    const int under = HitTest(event.GetPosition());
    if (under != wxNOT_FOUND && under != GetSelection())
        SetSelection(under);
}

void ListViewNumericComboPopup::OnLeftUp(wxMouseEvent &event)
{
    event.Skip();
    PickHighlighted();
}

void ListViewNumericComboPopup::MoveHighlight(int by)
{
    const int count = int(GetCount());
    if (count == 0)
        return;
    const int at = GetSelection();
    // With five entries, 3 moved by 4 stops at 4; with no highlight, -1 goes to 4 and 1 goes to 0.
    const int to = at == wxNOT_FOUND ? (by > 0 ? 0 : count - 1) : std::clamp(at + by, 0, count - 1);
    SetSelection(to);
    EnsureVisible(to);
}

void ListViewNumericComboPopup::PickHighlighted()
{
    // A disabled combo keeps its earlier choice and text, but the list is still hidden.
    if (m_combo->IsEnabled()) {
        m_chosen = GetSelection();
        if (m_chosen != wxNOT_FOUND)
            m_combo->SetValue(GetString(unsigned(m_chosen)));
    }
    Dismiss();
}
