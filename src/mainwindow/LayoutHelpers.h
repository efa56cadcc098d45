/*
 * Each builder makes a control with new under the given parent, which owns and deletes it; the
 * caller gets a plain pointer to place in a sizer. Labels and tips are translated here, so callers
 * pass the source text. SmallLabel goes through Label and Tahoma, and AddCounterRow through
 * SmallLabel.
 */
#pragma once
// Small builders shared by the parts of the main window's layout: the Tahoma fonts, translated
// labels, 16-pixel picture buttons, fields and scrolled pages.
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace LayoutHelpers {
inline wxFont Tahoma(int points, bool bold = false)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL,
                  false, "Tahoma");
}

inline wxStaticText *Label(wxWindow *parent, const wxString &text, int id = wxID_STATIC)
{
    return new wxStaticText(parent, id, wxGetTranslation(text));
}

inline wxStaticText *SmallLabel(wxWindow *parent, const wxString &text, int id = wxID_STATIC)
{
    wxStaticText *label = Label(parent, text, id);
    label->SetFont(Tahoma(7));
    return label;
}

inline wxStaticBitmap *Button16(wxWindow *parent, const wxString &tip, bool defaultSize = false)
{
    // Starts without a picture. The fixed 16 by 16 size holds its place in the layout until one is
    // set; with defaultSize the control takes its size from its bitmap.
    auto *picture = new wxStaticBitmap(parent, wxID_STATIC, wxNullBitmap, wxDefaultPosition,
                                       defaultSize ? wxDefaultSize : wxSize(16, 16));
    picture->SetToolTip(wxGetTranslation(tip));
    return picture;
}

inline CCustomTextCtrl *Field(wxWindow *parent, int id, const wxSize &size, long style, bool numeric)
{
    // Only the first of the four flags follows the caller; the other three are on for each field
    // made here.
    return new CCustomTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, size, style, {numeric, true, true, true});
}

inline wxScrolledWindow *ScrolledPage(wxWindow *parent, int id, long style, const wxSize &size = wxDefaultSize)
{
    auto *page = new wxScrolledWindow(parent, id, wxDefaultPosition, size, style);
    // A wxScrolledWindow does not scroll until it has a rate; with 1 its scroll units are pixels.
    page->SetScrollRate(1, 1);
    return page;
}

// A page's "Remaining characters:" counter row, right-aligned.
inline void AddCounterRow(wxSizer *column, wxWindow *parent, int labelId, int countId, const wxString &count,
                   wxStaticText **label, wxStaticText **counter)
{
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    *label = SmallLabel(parent, "Remaining characters:", labelId);
    *counter = SmallLabel(parent, count, countId);
    row->Add(*label, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(*counter, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    // From here column owns the row sizer, while the two labels stay owned by parent.
    column->Add(row, 0, wxALIGN_RIGHT);
}
}
