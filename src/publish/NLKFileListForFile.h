#pragma once
// A file list of one file (id 0): the request's text in the request's folder.
#include "publish/NLKFileList.h"

class NLKFileListForFile : public NLKFileList
{
public:
    using NLKFileList::NLKFileList;
    void Build(const wxString &text, const wxString &subFolder) override;
};
