/*
 * Asks whether to go on publishing although some listed items have sold in the meantime. The
 * constructor lays out fixed texts around a list that takes the spare room, and SetItems fills
 * that list, so it is called before the dialog is shown. No handlers are bound here: the answer is
 * the id of the button pressed, wxID_OK or wxID_CANCEL.
 */
#include "publish/ui/StocksSoldPublish.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace
{
// Wide enough for the texts to fit beside the picture in a window 400 pixels wide.
const int kTextWidth = 300;
} // namespace

StocksSoldPublish::StocksSoldPublish(wxWindow *parent, const wxString &caption, const wxSize &size)
    : ProgramDialog(parent, caption, size, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxTAB_TRAVERSAL)
{
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 here, on the column and on the list passes the window's spare height down to
    // the list; a 0 at one of these levels would leave the list at its minimum height.
    sizer->Add(row, 1, wxEXPAND | wxALL, 5);
    auto *picture = new wxStaticBitmap(this, wxID_STATIC, wxArtProvider::GetBitmap(wxART_WARNING, wxART_OTHER),
                                       wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    row->Add(picture, 0, wxALL, 5);
    auto *column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxEXPAND | wxALL, 5);
    auto *headline = new wxStaticText(this, wxID_STATIC, _("The inventory for some items is out of date."));
    headline->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    column->Add(headline, 0, wxALL, 5);
    auto *intro = new wxStaticText(this, wxID_STATIC, _("The following items have been sold since your last update:"));
    // Wrapped before Layout runs, so that the height of the broken lines is counted when the list
    // gets the rest.
    intro->Wrap(kTextWidth);
    column->Add(intro, 0, wxALL, 5);
    m_list = new wxListCtrl(this, 10001, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL, wxDefaultValidator, "listCtrl");
    column->Add(m_list, 1, wxEXPAND | wxALL, 5);
    auto *advice = new wxStaticText(this, wxID_STATIC,
                                    _("You may need to update the quantity of these items before you publish again to "
                                      "make sure you don't oversell them."));
    advice->Wrap(kTextWidth);
    column->Add(advice, 0, wxALL, 5);
    auto *buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("Continue Publishing")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel Publishing")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // The list scrolls: the window keeps the size the caller chose.
    Layout();
    Centre(wxBOTH);
}

void StocksSoldPublish::SetItems(const std::vector<wxString> &lines)
{
    // ClearAll removes the columns as well as the rows, so the single column has to be inserted
    // again; a report list shows no rows without one, even with its header hidden.
    m_list->ClearAll();
    m_list->InsertColumn(0, _("Message"), wxLIST_FORMAT_LEFT);
    for (const wxString &line : lines) {
        // Inserting at the current count appends: the first line gets row 0, the second row 1,
        // which keeps the caller's order.
        const long row = m_list->InsertItem(m_list->GetItemCount(), line);
        // Autosizing measures the rows present at that moment, so it follows the insertion; a
        // width set before would miss the new line.
        m_list->SetColumnWidth(0, wxLIST_AUTOSIZE);
        m_list->EnsureVisible(row);
    }
    m_list->Refresh();
}
