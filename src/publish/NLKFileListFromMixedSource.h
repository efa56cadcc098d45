#pragma once
// A file list of a tab-separated mix of files and folders below the request's folder.
#include "publish/NLKFileListFromFolder.h"

class NLKFileListFromMixedSource : public NLKFileListFromFolder
{
public:
    using NLKFileListFromFolder::NLKFileListFromFolder;
    void Build(const wxString &text, const wxString &subFolder) override;
};
