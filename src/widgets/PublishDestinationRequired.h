#pragma once
// Shown when the user publishes a store that has no destination yet: OK launches the set-up
// wizard, Cancel (and the close box) goes to choosing a destination.
#include "widgets/ProgramDialog.h"

class wxStaticBitmap;

class PublishDestinationRequired : public ProgramDialog
{
public:
    PublishDestinationRequired(wxWindow *parent, const wxString &caption, const wxSize &size = wxSize(400, 300));

    wxStaticBitmap *picture = nullptr;

private:
    void CreateControls();
};
