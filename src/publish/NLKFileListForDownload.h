#pragma once
// A file list of a folder download: the entries of the manifest pages, below the request's
// target (the local destination folder). Names that would leave the target are left out.
#include "publish/NLKFileList.h"

#include <json/json.h>

class NLKFileListForDownload : public NLKFileList
{
public:
    using NLKFileList::NLKFileList;
    // text: one page of a folder-download reply; subFolder: the folder its names lie in.
    void Build(const wxString &text, const wxString &subFolder) override;
    // The entries of a page's "files" array; the positions are rebuilt.
    void AddEntries(const Json::Value &files, const wxString &subFolder);
};
