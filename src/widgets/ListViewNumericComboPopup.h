#pragma once
// The list of suggested values under a numerical combo box: a plain list box, a sibling of the
// combo in the combo's parent window rather than a popup window. The highlight follows the pointer
// and the combo's arrow keys; releasing the button, or the combo's Return, picks the highlighted
// entry as typed input of the combo's numeric field.
#include <wx/combo.h>
#include <wx/listbox.h>

class ListViewNumericComboPopup : public wxListBox, public wxComboPopup
{
public:
    ListViewNumericComboPopup() = default;
    ~ListViewNumericComboPopup() override;

    void Init() override { m_chosen = -1; }
    // combo is the combo box the list serves; the list becomes a child of its parent.
    bool Create(wxWindow *combo) override;
    wxWindow *GetControl() override { return this; }
    // The combo shows the list itself: the toolkit never makes a popup window for it.
    bool LazyCreate() override { return true; }
    // The combo's end ends the list too.
    void DestroyPopup() override { Destroy(); }
    // Selects the first entry equal to the text, when there is one.
    void SetStringValue(const wxString &value) override;
    // The picked entry's text; empty before a pick.
    wxString GetStringValue() const override;
    // Moves the highlight by that many entries, stopping at the ends; from none, Down reaches the
    // first entry and Up the last; the highlighted entry is scrolled into view.
    void MoveHighlight(int by);
    // Picks the highlighted entry (none: nothing) as typed input of the combo, unless the combo is
    // disabled, and hides the list.
    void PickHighlighted();

private:
    void OnMotion(wxMouseEvent &event);
    void OnLeftUp(wxMouseEvent &event);

    int m_chosen = -1;
};
