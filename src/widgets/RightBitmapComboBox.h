#pragma once
// An owner-drawn combo box whose items show their text from the left and their picture at the
// right edge; a selected item is highlighted behind its text only, leaving the picture on the
// normal background. The grid's bitmap combo cells edit with it.
#include <wx/bitmap.h>
#include <wx/odcombo.h>

#include <vector>

class RightBitmapComboBox : public wxOwnerDrawnComboBox
{
public:
    RightBitmapComboBox(wxWindow *parent, wxWindowID id, const wxString &value, const wxArrayString &choices,
                        long style, const wxString &name);

    // The picture at the right of an item; an invalid one removes it. A read-only combo then paints
    // its own area too, so that the chosen item shows its picture.
    void SetItemBitmap(unsigned int item, const wxBitmap &picture);
    wxBitmap GetItemBitmap(unsigned int item) const;

protected:
    void OnDrawItem(wxDC &dc, const wxRect &rect, int item, int flags) const override;
    void OnDrawBackground(wxDC &dc, const wxRect &rect, int item, int flags) const override;
    void DoClear() override;
    void DoDeleteOneItem(unsigned int item) override;

private:
    std::vector<wxBitmap> m_pictures; // by item; shorter than the list when the last have none
};
