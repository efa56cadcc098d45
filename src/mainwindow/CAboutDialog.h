#pragma once
// The borderless "About" box: the skin's picture with the program's version painted on it in bold
// at a fixed place, and one "Close" button.
#include <wx/bitmap.h>
#include <wx/dialog.h>

class wxStaticText;

class CAboutDialog : public wxDialog
{
public:
    enum { ID_CLOSE = 25010 };

    // The box takes the picture's size.
    CAboutDialog(wxWindow *parent, const wxBitmap &picture, const wxString &versionText);

    void SetUpCloseButton(const wxPoint &position, const wxSize &size, const wxString &label);
    // Hidden: it carries the text, its font and its place for the painting.
    wxStaticText *VersionText() const { return m_versionText; }

private:
    void OnCloseButton(wxCommandEvent &event);
    void OnPaint(wxPaintEvent &event);

    wxBitmap m_picture;
    wxStaticText *m_versionText = nullptr;
};
