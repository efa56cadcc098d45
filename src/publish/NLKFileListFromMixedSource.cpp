/*
 * Builds the list from named entries, walking those that are folders and adding the others as
 * single files at the top level.
 */
#include "publish/NLKFileListFromMixedSource.h"

#include "publish/Netlocker.h"

void NLKFileListFromMixedSource::Build(const wxString &, const wxString &)
{
    if (!Owner())
        return;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    SetTotalBytes(0);
    const TransferRequest &request = Owner()->Request();
    // The '\0' turns wxSplit's escaping off, so backslashes in names survive.
    for (const wxString &token : wxSplit(request.text, '\t', '\0')) {
        if (token.empty())
            continue;
        if (wxDirExists(request.folder + token))
            Walk(request.folder, token);
        else
            AddFile(request.folder + token, wxString());
    }
    BuildPositions();
}
