#pragma once
// What a person cannot see whole under a window (support/CutTexts.h), and every field of the
// program whose grey hint is wider than the field. Header-only, for window tests.
#include "support/CutTexts.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <vector>

// What is cut under the window, one line each; empty when everything shows whole.
inline std::vector<wxString> CutLabels(wxWindow *window)
{
    return CutTexts(window, [](wxWindow *w, std::vector<wxString> &cut) {
        if (auto *field = dynamic_cast<CCustomTextCtrlThreeClick *>(w); field && field->IsHintShown()) {
            const int given = field->GetSize().x;
            const int needs = field->GetSizeFromText(field->GetValue()).x;
            if (given < needs)
                cut.push_back(wxString::Format("hint \"%s\": given %d wide, needs %d", field->GetValue(), given, needs));
        }
    });
}

inline wxString JoinLines(const std::vector<wxString> &lines)
{
    wxString all;
    for (const wxString &line : lines)
        all << line << "\n";
    return all;
}
