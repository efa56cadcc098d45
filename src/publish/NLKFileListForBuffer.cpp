/*
 * Makes the request's text a single memory item and splits the target, so that "site/a.txt" leaves
 * "site" as the target and a.txt as the item's name.
 */
#include "publish/NLKFileListForBuffer.h"

#include "publish/Netlocker.h"

void NLKFileListForBuffer::Build(const wxString &, const wxString &)
{
    if (!Owner())
        return;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    TransferRequest &request = Owner()->Request();
    const wxString name = request.target.AfterLast('/');
    // The target keeps the folder; the name goes to the item.
    request.target = request.target.Contains("/") ? request.target.BeforeLast('/') : wxString();
    auto item = std::make_unique<FileItem>(FileItem::NextId(), wxFileName(wxString(), name), ItemBuffer, std::string());
    item->buffer = request.text;
    MarkArchive(*item);
    // The total is set before BuildPositions, which counts down from it, and before the item is
    // moved away.
    SetTotalBytes(item->GetSize());
    Add(std::move(item));
    BuildPositions();
}
