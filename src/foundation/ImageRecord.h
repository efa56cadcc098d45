#pragma once
// One picture slot: the picture (shared data, cheap to copy), the file the user chose and whether
// the user chose one; a slot whose flag is off shows the default picture.
#include <wx/image.h>
#include <wx/string.h>

struct ImageRecord
{
    wxImage image;
    wxString full;
    bool isset = false;
};
