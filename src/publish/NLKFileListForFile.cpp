/*
 * Makes a list of at most one item, named by the last part of the request's text: "a/b.txt"
 * becomes b.txt in the request's folder, and a refused name leaves the list as it was.
 */
#include "publish/NLKFileListForFile.h"

#include "publish/ManifestName.h"
#include "publish/Netlocker.h"

void NLKFileListForFile::Build(const wxString &, const wxString &)
{
    if (!Owner())
        return;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    const TransferRequest &request = Owner()->Request();
    // The name only: it chooses no other folder.
    wxArrayString parts;
    if (!SplitManifestName(request.text, parts))
        return;
    const wxString name = parts.Last();
    // An empty target makes it a memory item instead of a local file.
    Add(std::make_unique<FileItem>(0, wxFileName(request.folder, name),
                                   request.target.empty() ? ItemBuffer : ItemLocalFile, "0666"));
}
