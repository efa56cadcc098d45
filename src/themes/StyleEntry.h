#pragma once
// One theme package found in a base folder of the themes folder.
#include <wx/filename.h>
#include <wx/string.h>

struct StyleEntry
{
    wxString themeName;     // package file name without folder and extension
    wxString subFolder;     // sub folder of the base folder holding it; empty when directly in it
    wxFileName packageFile;
    int status = 0;         // StyleStatus when the list was made
};
