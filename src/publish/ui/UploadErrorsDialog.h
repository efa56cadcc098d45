#pragma once
// Lists the files whose upload failed at the end of a publication and asks whether to send them
// again: Retry (wxID_OK) or Cancel (wxID_CANCEL, also the close box). It keeps the size it is given.
#include "widgets/ProgramDialog.h"

#include <vector>

class wxListBox;
class wxStaticBitmap;

class UploadErrorsDialog : public ProgramDialog
{
public:
    UploadErrorsDialog(wxWindow *parent, const wxString &caption, const wxSize &size);

    // Shows each name after the prefix, replacing what was listed.
    void SetFiles(const wxString &prefix, const std::vector<wxString> &names);

    wxStaticBitmap *picture = nullptr;

private:
    wxListBox *m_files = nullptr;
};
