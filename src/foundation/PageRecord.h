#pragma once
// One page of the store; its id is its key in the pages manager.
#include <wx/string.h>

struct PageRecord
{
    // A static page with every text empty: what a page read from a file starts from.
    PageRecord() = default;
    PageRecord(int type, const wxString &name, const wxString &filename, const wxString &metadescription,
               const wxString &metakeywords, const wxString &content)
        : type(type), name(name), filename(filename), metadescription(metadescription),
          metakeywords(metakeywords), content(content)
    {
    }

    int type = 4; // page type: 0 home, 1 shophome, 2 category, 3 cart, 4 staticpage
    wxString name;     // menu label
    wxString filename; // without extension
    wxString metadescription;
    wxString metakeywords;
    wxString headertext;
    wxString content;
};
