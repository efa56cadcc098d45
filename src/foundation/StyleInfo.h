#pragma once
// What a theme's "descriptor.xml" says about the theme itself.
#include <wx/string.h>

struct StyleInfo
{
    wxString name;
    wxString version;
    wxString styler;
    wxString layoutstyleformatversion;
    wxString librarybasetemplate; // file name without folder and extension
};
