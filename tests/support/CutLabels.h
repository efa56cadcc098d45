#pragma once
// Texts and tools that a person cannot see whole: every shown label, check box, radio button,
// button, choice and tool bar under a window that is given less room than it needs (its size
// against GetBestSize), or that reaches past the window that holds it, and every field whose grey
// hint is wider than the field. Header-only, for window tests.
#include "widgets/CCustomTextCtrlThreeClick.h"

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

#include <vector>

namespace CutLabelsDetail {
inline bool HoldsText(wxWindow *w)
{
    return dynamic_cast<wxStaticText *>(w) || dynamic_cast<wxCheckBox *>(w) || dynamic_cast<wxRadioButton *>(w) ||
           dynamic_cast<wxButton *>(w) || dynamic_cast<wxChoice *>(w) || dynamic_cast<wxComboBox *>(w);
}

// Windows whose content has no label of its own but must show whole.
inline bool Unlabelled(wxWindow *w)
{
    return dynamic_cast<wxChoice *>(w) || dynamic_cast<wxComboBox *>(w) || dynamic_cast<wxToolBarBase *>(w);
}

inline wxString Describe(wxWindow *w, const wxString &why)
{
    const wxString text = w->GetLabel().empty() && dynamic_cast<wxChoice *>(w)
                              ? static_cast<wxChoice *>(w)->GetStringSelection()
                              : w->GetLabel();
    return wxString::Format("%s \"%s\": %s", w->GetClassInfo()->GetClassName(), text, why);
}

inline void Collect(wxWindow *w, wxWindow *top, std::vector<wxString> &cut)
{
    if (!w->IsShown())
        return;
    const bool toolBar = dynamic_cast<wxToolBarBase *>(w) != nullptr;
    if ((HoldsText(w) || toolBar) && (!w->GetLabel().empty() || Unlabelled(w))) {
        const wxSize given = w->GetSize();
        const wxSize best = w->GetBestSize();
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
    if (auto *field = dynamic_cast<CCustomTextCtrlThreeClick *>(w); field && field->IsHintShown()) {
        const int given = field->GetSize().x;
        const int needs = field->GetSizeFromText(field->GetValue()).x;
        if (given < needs)
            cut.push_back(wxString::Format("hint \"%s\": given %d wide, needs %d", field->GetValue(), given, needs));
    }
    if (toolBar)
        return;
    for (wxWindow *child : w->GetChildren())
        if (!child->IsTopLevel())
            Collect(child, top, cut);
}
}

// What is cut under the window, one line each; empty when everything shows whole.
inline std::vector<wxString> CutLabels(wxWindow *window)
{
    std::vector<wxString> cut;
    CutLabelsDetail::Collect(window, window, cut);
    return cut;
}

inline wxString JoinLines(const std::vector<wxString> &lines)
{
    wxString all;
    for (const wxString &line : lines)
        all << line << "\n";
    return all;
}
