/*
 * Turns a folder on disk into list items in one depth-first pass, holding the list's lock
 * throughout. The byte total is reset first and grows with each file added, and positions are
 * built only after the walk, when the items are in place. A folder that can't be opened
 * contributes nothing, and the walk goes on with its siblings.
 */
#include "publish/NLKFileListFromFolder.h"

#include "publish/Netlocker.h"

#include <wx/dir.h>

#include <sys/stat.h>

void NLKFileListFromFolder::Build(const wxString &, const wxString &)
{
    if (!Owner())
        return;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    SetTotalBytes(0);
    const TransferRequest &request = Owner()->Request();
    Walk(request.folder, request.text);
    BuildPositions();
}

wxString NLKFileListFromFolder::ExpectedDigest() const
{
    return wxString(Owner()->Request().expectedDigest).Trim(true).Trim(false);
}

void NLKFileListFromFolder::MarkArchive(FileItem &item)
{
    const wxString expected = ExpectedDigest();
    // Without the test for an empty digest, an item whose own digest text is empty would match a
    // request that names none.
    if (!expected.empty() && item.GetDigestText() == expected)
        item.flags |= ITEM_ARCHIVE;
}

void NLKFileListFromFolder::AddFile(const wxString &path, const wxString &relativeFolder)
{
    auto item = std::make_unique<FileItem>(FileItem::NextId(), wxFileName(path), ItemLocalFile, std::string());
    item->SetRemoteFolder(wxString(), relativeFolder);
    MarkArchive(*item);
    AddBytes(item->GetSize());
    Add(std::move(item));
}

void NLKFileListFromFolder::Walk(const wxString &root, const wxString &relative)
{
    // The root gets its trailing separator here, so "/site" and "/site/" with "css" both give
    // "/site/css".
    const wxString folder = wxFileName(root, wxString()).GetPath(wxPATH_GET_SEPARATOR) + relative;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_DIRS); more; more = dir.GetNext(&name)) {
        const wxString path = wxFileName(folder, name).GetFullPath();
        const wxString childRelative = relative.empty() ? name : relative + "/" + name;
        struct stat info;
        // lstat describes the link itself, so a link to a folder fails both tests below and a link
        // that loops back can't cause endless recursion.
        if (lstat(path.utf8_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            auto item = std::make_unique<FileItem>(FileItem::NextId(), wxFileName::DirName(path), ItemFolder,
                                                   std::string());
            item->SetRemoteFolder(wxString(), relative);
            Add(std::move(item));
            Walk(root, childRelative);
        } else if (S_ISREG(info.st_mode) || (S_ISLNK(info.st_mode) && wxFileExists(path))) {
            AddFile(path, relative);
        }
    }
}
