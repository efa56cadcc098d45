/*
 * Offers to repeat an upload after some files failed. The constructor builds the window with an
 * empty list and an empty picture; SetFiles then supplies the names, and the owner can give the
 * public picture control its bitmap. The dialog sends nothing itself: its result, wxID_OK for
 * Retry or wxID_CANCEL, leaves the next step to the caller.
 */
#include "publish/ui/UploadErrorsDialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

UploadErrorsDialog::UploadErrorsDialog(wxWindow *parent, const wxString &caption, const wxSize &size)
    : ProgramDialog(parent, caption, size, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxTAB_TRAVERSAL)
{
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 0 keeps the texts at their own height, so that the file list, added with 1, takes
    // what the window has left.
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    picture = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    row->Add(picture, 0, wxALL, 5);
    auto *texts = new wxBoxSizer(wxVERTICAL);
    row->Add(texts, 1, wxALL, 5);
    auto *headline = new wxStaticText(this, wxID_STATIC, _("There has been errors during the upload."));
    headline->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    texts->Add(headline, 0, wxALL, 5);
    auto *explanation = new wxStaticText(this, wxID_STATIC,
                                         _("During the uploading of this files an error has ocurred. Please try again "
                                           "or shop will be in a inconsitent state and it may not work properly."));
    explanation->Wrap(330);
    texts->Add(explanation, 0, wxALL, 5);
    // The horizontal scroll bar is needed because a list box does not wrap: a long prefix and name
    // would otherwise be cut at the edge.
    m_files = new wxListBox(this, 10001, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxLB_SINGLE | wxLB_ALWAYS_SB | wxLB_HSCROLL, wxDefaultValidator, "listBox");
    sizer->Add(m_files, 1, wxEXPAND | wxALL, 10);
    auto *buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("Retry")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // Long names scroll: the window keeps the size the caller chose.
    Layout();
    Centre(wxBOTH);
}

void UploadErrorsDialog::SetFiles(const wxString &prefix, const std::vector<wxString> &names)
{
    if (!m_files)
        return;
    wxArrayString items;
    items.reserve(names.size());
    // The prefix is joined as it stands, with no separator added: "shop/" and "a.png" give
    // "shop/a.png", while "shop" would give "shopa.png".
    for (const wxString &name : names)
        items.push_back(prefix + name);
    // Set replaces the whole content in one call, so no names of an earlier round remain and an
    // empty vector empties the list.
    m_files->Set(items);
}
