#pragma once
// Texts and tools that a person cannot see whole, judged with the toolkit alone: every shown
// label, check box, radio button, button, choice and tool bar under a window that is given less
// room than it needs (its size against GetBestSize), or that reaches past the window that holds
// it. A static text meant to be shortened with an ellipsis is left out. Header-only, for window
// tests and the road's probe.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/string.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace CutTextsDetail {
inline bool HoldsText(wxWindow *w)
{
    if (auto *text = dynamic_cast<wxStaticText *>(w))
        return !text->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END);
    return dynamic_cast<wxCheckBox *>(w) || dynamic_cast<wxRadioButton *>(w) || dynamic_cast<wxButton *>(w) ||
           dynamic_cast<wxChoice *>(w) || dynamic_cast<wxComboBox *>(w);
}

// Windows whose content has no label of its own but must show whole.
inline bool Unlabelled(wxWindow *w)
{
    return dynamic_cast<wxChoice *>(w) || dynamic_cast<wxComboBox *>(w) || dynamic_cast<wxToolBarBase *>(w);
}

// A button's best width is at least the toolkit's usual button width: a narrower one is whole as
// long as its text and the toolkit's padding around it (8 px a side, a 1 px frame) fit.
inline wxSize NeededSize(wxWindow *w)
{
    wxSize best = w->GetBestSize();
    if (auto *button = dynamic_cast<wxButton *>(w); button && !button->GetLabel().empty())
        best.x = std::min(best.x, button->GetTextExtent(wxStripMenuCodes(button->GetLabel())).x + 18);
    return best;
}

inline wxString Describe(wxWindow *w, const wxString &why)
{
    const wxString text = w->GetLabel().empty() && dynamic_cast<wxChoice *>(w)
                              ? static_cast<wxChoice *>(w)->GetStringSelection()
                              : w->GetLabel();
    return wxString::Format("%s \"%s\": %s", w->GetClassInfo()->GetClassName(), text, why);
}
}

// More checks on each shown window under the one looked at, adding what they find cut.
using CutTextsCheck = std::function<void(wxWindow *, std::vector<wxString> &)>;

inline void CollectCutTexts(wxWindow *w, wxWindow *top, std::vector<wxString> &cut, const CutTextsCheck &more)
{
    using namespace CutTextsDetail;
    if (!w->IsShown())
        return;
    const bool toolBar = dynamic_cast<wxToolBarBase *>(w) != nullptr;
    if ((HoldsText(w) || toolBar) && (!w->GetLabel().empty() || Unlabelled(w))) {
        const wxSize given = w->GetSize();
        const wxSize best = NeededSize(w);
        if (given.x < best.x || given.y < best.y)
            cut.push_back(Describe(w, wxString::Format("given %dx%d, needs %dx%d", given.x, given.y, best.x, best.y)));
        // Past the edge of a window that holds it, up to the window looked at (a scrolled window
        // shows the rest on scrolling).
        wxRect rect = w->GetRect();
        for (wxWindow *parent = w == top ? nullptr : w->GetParent();
             parent && !dynamic_cast<wxScrollHelper *>(parent); parent = parent->GetParent()) {
            const wxRect room(parent->GetClientSize());
            if (!room.Contains(rect)) {
                cut.push_back(Describe(w, wxString::Format("at %d,%d %dx%d in %dx%d of %s", rect.x, rect.y,
                                                           rect.width, rect.height, room.width, room.height,
                                                           parent->GetClassInfo()->GetClassName())));
                break;
            }
            if (parent == top || parent->IsTopLevel())
                break;
            rect.Offset(parent->GetPosition() + parent->GetClientAreaOrigin());
        }
    }
    if (more)
        more(w, cut);
    if (toolBar)
        return;
    for (wxWindow *child : w->GetChildren())
        if (!child->IsTopLevel())
            CollectCutTexts(child, top, cut, more);
}

inline std::vector<wxString> CutTexts(wxWindow *window, const CutTextsCheck &more = {})
{
    std::vector<wxString> cut;
    CollectCutTexts(window, window, cut, more);
    return cut;
}
