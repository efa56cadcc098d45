#include "mainwindow/CAboutDialog.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/stattext.h>

CAboutDialog::CAboutDialog(wxWindow *parent, const wxBitmap &picture, const wxString &versionText)
    : m_picture(picture)
{
    wxDialog::Create(parent, wxID_ANY, wxGetTranslation("About Vantorell Wareloom"), wxDefaultPosition,
                     picture.GetSize(), wxSTAY_ON_TOP, "dialog");
    Centre(wxBOTH);
    m_versionText = new wxStaticText(this, wxID_STATIC, versionText, wxPoint(187, 65), wxDefaultSize, 0, "staticText");
    m_versionText->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    m_versionText->Hide();
    auto *close = new wxButton(this, ID_CLOSE, wxGetTranslation("Close"), wxPoint(505, 260), wxSize(75, 25), 0,
                               wxDefaultValidator, "button");
    // Escape and Return close the box, as in every other dialog.
    close->SetDefault();
    SetEscapeId(ID_CLOSE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_BUTTON, &CAboutDialog::OnCloseButton, this, ID_CLOSE);
    Bind(wxEVT_PAINT, &CAboutDialog::OnPaint, this);
}

void CAboutDialog::SetUpCloseButton(const wxPoint &position, const wxSize &size, const wxString &label)
{
    wxWindow *button = FindWindow(ID_CLOSE);
    button->SetSize(wxRect(position, size));
    button->SetLabel(label);
}

void CAboutDialog::OnCloseButton(wxCommandEvent &)
{
    // Ends the box itself: closing it (the title bar, a link) comes back here as a click on the
    // button, which a second Close would ignore.
    EndDialog(wxID_CANCEL);
}

void CAboutDialog::OnPaint(wxPaintEvent &)
{
    wxAutoBufferedPaintDC dc(this);
    dc.DrawBitmap(m_picture, 0, 0, true);
    dc.SetFont(m_versionText->GetFont());
    // The picture is dark blue where the version goes.
    dc.SetTextForeground(*wxWHITE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText(m_versionText->GetLabel(), m_versionText->GetPosition());
}
