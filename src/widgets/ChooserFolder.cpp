/*
 * Picks the folder a file chooser opens in, keeping the last picture's folder for the length of
 * the run.
 */
#include "widgets/ChooserFolder.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace {
wxString &LastPictureFolder()
{
    static wxString folder;
    return folder;
}
}

wxString ChooserFolder::Start(const wxString &remembered)
{
    if (!remembered.empty() && wxDirExists(remembered))
        return remembered;
    return wxStandardPaths::Get().GetDocumentsDir();
}

wxString ChooserFolder::ForPictures()
{
    return Start(LastPictureFolder());
}

void ChooserFolder::PictureChosen(const wxString &path)
{
    // An empty path, as from a cancelled chooser, keeps the remembered folder.
    if (!path.empty())
        LastPictureFolder() = wxFileName(path).GetPath();
}
