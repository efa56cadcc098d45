#pragma once
// Paths that a project's files name. A project's pictures live inside its folder; only the
// auto-save project, which never copies pictures, names them where they are.
#include <wx/string.h>

// The name of the auto-save project file, whose pictures keep their absolute paths.
extern const char *const kAutoSaveProjectName;
// The project folder "<name>_files" beside a project file "<name>.wlm", absolute.
wxString ProjectFolderOf(const wxString &projectFile);
// The journal of a save's moves, beside the project file: ".<name>.wlm.journal". While it exists
// a save was cut short, and StagedTree::FinishCommit finishes it.
wxString SaveJournalOf(const wxString &projectFile);
// The auto-saved copy beside a project file: "AutoSave.wlm" in the newest "AutoSave_<name>"
// folder there that holds one; empty when there is none.
wxString AutoSavedCopyBeside(const wxString &projectFile);
// Whether the folder is the auto-save project's "<name>_files" folder.
bool IsAutoSaveProjectFolder(const wxString &projectFolder);

// The file a stored text names: "\" and "/" both separate; a relative text is joined to base. It
// must be a regular file of at most maxBytes whose real path (links resolved) lies inside the
// real folder `inside`; an absolute text is taken only with allowAbsolute, and then lies anywhere.
// False, path untouched, otherwise.
bool ResolveStoredFile(wxString text, const wxString &base, const wxString &inside, bool allowAbsolute,
                       long long maxBytes, wxString &path);

// The file name after the path's last "/", and its extension (after the name's last dot, none for
// a name that only begins with one). Plain text work: a large store's save names tens of
// thousands of pictures, where the toolkit's path object costs most of the save.
wxString PathFileName(const wxString &path);
wxString PathExtension(const wxString &path);

// The text a normal save stores for a file of the images folder: the project folder's name,
// "images" and the file's name, joined by backslashes ("Shop_files\\images\\catimage3.png").
wxString ProjectImageText(const wxString &projectFolder, const wxString &file);
