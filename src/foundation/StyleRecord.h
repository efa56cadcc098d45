#pragma once
// The theme a store uses: its folders, preview pictures, page templates, archives and picture
// sizes. The theme manager fills it from the theme's folder and descriptor.
#include "foundation/StyleInfo.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

struct StyleRecord
{
    wxString stylename;       // the name part of the theme's path
    wxString stylepath;       // the theme's package file
    wxString stylebasefolder; // first folder of its path below the themes folder
    wxString stylesubfolder;  // the folder inside the base folder holding it, or empty
    wxImage imagepreviewbitmap;
    wxString imagepreview;
    wxImage cartimagepreviewbitmap;
    wxString cartimagepreview;
    wxImage detailimagepreviewbitmap;
    wxString detailimagepreview;
    // Page templates and the related and preview archives.
    wxString group;
    wxString detail;
    wxString home;
    wxString cart;
    wxString categorypage;
    wxString staticpage;
    wxString ppdetail;
    wxString ppfinal;
    wxString relatedzip;
    wxString previewzip;
    wxSize thumbsize{100, 100};
    wxSize logosize{128, 128};
    wxSize tilethumbsize{128, 128}; // also set by the descriptor's "subcategorythumbsize"
    wxSize groupimagesize{128, 128};
    wxString logoimage;
    StyleInfo info;
};
