#pragma once
// A file list of one memory item: the request's text, sent as the file its target names.
#include "publish/NLKFileListFromFolder.h"

class NLKFileListForBuffer : public NLKFileListFromFolder
{
public:
    using NLKFileListFromFolder::NLKFileListFromFolder;
    void Build(const wxString &text, const wxString &subFolder) override;
};
