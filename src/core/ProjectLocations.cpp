// The predefined location lists offered by the Location Manager: one text file per list in the
// program's "locations" folder.
#include "core/ProjectManager.h"

#include "foundation/ResultCodes.h"
#include "foundation/TextFileLines.h"
#include "foundation/TraceReturn.h"

#include <wx/dir.h>
#include <wx/filename.h>

int ProjectManager::LoadLocationsFromFolder()
{
    WL_TRACE_ENTRY();
    const wxString folder = m_dataFolder + "locations";
    if (!wxDirExists(folder))
        WL_RETURN(WL_FAILED, "The directory for locations doesn't exist: " + folder);
    wxDir dir(folder);
    wxString name;
    // Plain files directly in the folder, hidden ones left out; "TXT" is not "txt".
    for (bool found = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); found;
         found = dir.GetNext(&name)) {
        const wxFileName file(folder, name);
        if (file.GetExt() == "txt")
            LoadLocationFile(file.GetFullPath());
    }
    WL_RETURN(WL_OK, "");
}

int ProjectManager::LoadLocationFile(const wxString &path)
{
    WL_TRACE_ENTRY();
    std::vector<wxString> names;
    for (wxString line : ReadTextFileLines(path))
        names.push_back(line.Trim(true).Trim(false));
    if (!names.empty()) {
        wxString definition = wxFileName(path).GetName();
        definition.Replace("_", " ");
        m_locationDefinitions[definition] = std::move(names);
    }
    WL_RETURN(WL_OK, "");
}
