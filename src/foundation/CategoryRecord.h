#pragma once
// One category of the tree; its id is its key in the categories manager.
#include "foundation/ImageRecord.h"

#include <vector>

struct CategoryRecord
{
    int parentid = -1;   // -1 for a top-level category
    int collapse = 1;    // header state: 1 expanded, 0 collapsed
    int labelisset = 0;  // a category without a label counts as an empty placeholder
    wxString name;
    bool categoryselected = false;
    bool categoryhighlighted = false;
    bool categoryupload = true;
    bool categoryuploadlast = true;     // the publish state before the last change
    bool categoryuploadforced = false;  // the publish state was forced from the parent
    ImageRecord catimage;
    wxString content;
    std::vector<wxString> sharedoptions; // option lists shared by the category's products
    wxString metakeywords;
    wxString metadescription;
};
