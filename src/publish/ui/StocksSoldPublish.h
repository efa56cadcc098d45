#pragma once
// Lists the items sold on the published store since the catalogue's counts were last brought in,
// before a publication overwrites the store's counts: Continue Publishing (wxID_OK) or Cancel
// Publishing (wxID_CANCEL, also the close box).
#include "widgets/ProgramDialog.h"

#include <vector>

class wxListCtrl;

class StocksSoldPublish : public ProgramDialog
{
public:
    StocksSoldPublish(wxWindow *parent, const wxString &caption, const wxSize &size);

    // Shows the lines, one a row, replacing what was listed.
    void SetItems(const std::vector<wxString> &lines);

private:
    wxListCtrl *m_list = nullptr;
};
