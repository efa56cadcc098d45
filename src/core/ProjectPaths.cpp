/*
 * Works out the files and folders that belong to a project from the project file's path, and does
 * the plain text work on picture paths. The functions keep no state between calls. Those that take
 * a project file make it absolute first, against the current directory, so their results stay
 * valid if that directory changes later. Only the search for an auto-saved copy and the resolving
 * of a stored text look at files; the rest neither check nor create what they name.
 */
#include "core/ProjectPaths.h"

#include "core/StoredFileResolver.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <sys/stat.h>

const char *const kAutoSaveProjectName = "AutoSave.wlm";

wxString ProjectFolderOf(const wxString &projectFile)
{
    wxFileName file(projectFile);
    file.MakeAbsolute();
    return wxFileName(file.GetPath(), file.GetName() + "_files").GetFullPath();
}

wxString SaveJournalOf(const wxString &projectFile)
{
    wxFileName file(projectFile);
    file.MakeAbsolute();
    return wxFileName(file.GetPath(), "." + file.GetFullName() + ".journal").GetFullPath();
}

wxString AutoSavedCopyBeside(const wxString &projectFile)
{
    wxFileName file(projectFile);
    file.MakeAbsolute();
    wxDir dir(file.GetPath());
    wxString name, newest;
    time_t newestTime = 0;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, "AutoSave_*", wxDIR_DIRS); more; more = dir.GetNext(&name)) {
        const wxString copy = wxFileName(wxFileName(file.GetPath(), name).GetFullPath(), kAutoSaveProjectName).GetFullPath();
        struct stat info;
        // A folder without a regular AutoSave.wlm is passed over. Of two copies with equal times
        // the first one found stays, since only a later time replaces it.
        if (::stat(copy.fn_str(), &info) == 0 && S_ISREG(info.st_mode) && (newest.empty() || info.st_mtime > newestTime)) {
            newest = copy;
            newestTime = info.st_mtime;
        }
    }
    return newest;
}

bool IsAutoSaveProjectFolder(const wxString &projectFolder)
{
    return wxFileName::DirName(projectFolder).GetDirs().Last() ==
           wxFileName(kAutoSaveProjectName).GetName() + "_files";
}

bool ResolveStoredFile(wxString text, const wxString &base, const wxString &inside, bool allowAbsolute,
                       long long maxBytes, wxString &path)
{
    return StoredFileResolver().Resolve(text, base, inside, allowAbsolute, maxBytes, path);
}

wxString PathFileName(const wxString &path)
{
    const size_t slash = path.find_last_of('/');
    return slash == wxString::npos ? path : path.substr(slash + 1);
}

wxString PathExtension(const wxString &path)
{
    const size_t slash = path.find_last_of('/');
    const size_t start = slash == wxString::npos ? 0 : slash + 1;
    // The last dot may belong to a folder: in "a.b/cd" it is at 1, before the name's start at 4,
    // so there is no extension.
    const size_t dot = path.find_last_of('.');
    // A name that only begins with a dot (".picture") has none.
    return dot == wxString::npos || dot <= start ? wxString() : path.substr(dot + 1);
}

wxString ProjectImageText(const wxString &projectFolder, const wxString &file)
{
    wxString folder = projectFolder;
    // PathFileName would return an empty name for a folder that ends with "/".
    while (folder.length() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    return PathFileName(folder) + "\\images\\" + PathFileName(file);
}
