#pragma once
// A file list of a JSON listing ("files" at the top or inside "response"): files, folders and
// resources below the request's folder.
#include "publish/NLKFileListFromFolder.h"

class NLKFileListForJson : public NLKFileListFromFolder
{
public:
    using NLKFileListFromFolder::NLKFileListFromFolder;
    // text: the listing (the request's text when empty); subFolder: where its names lie.
    void Build(const wxString &text, const wxString &subFolder) override;
};
