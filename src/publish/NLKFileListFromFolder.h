#pragma once
// A file list of a local folder tree: the request's folder, from the sub-folder the request's
// text names; folders before their content, hidden names and linked folders left out.
#include "publish/NLKFileList.h"

class NLKFileListFromFolder : public NLKFileList
{
public:
    using NLKFileList::NLKFileList;
    void Build(const wxString &text, const wxString &subFolder) override;

protected:
    // Adds the tree below root/relative ("/"-separated), relative paths taken from root.
    void Walk(const wxString &root, const wxString &relative);
    // A local file of the tree: its item, archive flag and bytes.
    void AddFile(const wxString &path, const wxString &relativeFolder);
    // The request's expected digest, trimmed.
    wxString ExpectedDigest() const;
    void MarkArchive(FileItem &item);
};
