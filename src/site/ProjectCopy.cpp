// "project_files": a copy of the saved project beside an exported store, so that the export also
// holds the shop's own files. Published runs never make it: the project, the stock counts and the
// sales reports do not belong in a web root.
#include "site/WebManager.h"

#include "core/ProjectManager.h"
#include "foundation/ReplacingFile.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"

#include <wx/filename.h>

int WebManager::SaveProjectFiles()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::SaveProjectFiles -> The Object is not initialized");
    if (!m_bExportRun)
        WL_RETURN(WL_OK, "");
    const wxString target = m_paths.files + "/project_files";
    if (!wxFileName::DirExists(target) && !wxFileName::Mkdir(target, 0777))
        WL_RETURN(WL_FAILED, "");
    const wxFileName project(ProjectManager::GetInstance()->GetProjectFilePath());
    if (!project.FileExists())
        WL_RETURN(WL_OK, ""); // a store never saved has nothing to copy
    const wxString folderName = project.GetName() + "_files";
    const wxString source = project.GetPathWithSep() + folderName + "/";
    const wxString copies = target + "/" + folderName + "/";
    if (!wxFileName::DirExists(copies) && !wxFileName::Mkdir(copies, 0777))
        WL_RETURN(WL_FAILED, "");

    struct Copy
    {
        wxString from, to;
        bool wanted; // stock counts only for a shop that tracks stock
    };
    const Copy files[] = {
        {project.GetFullPath(), target + "/" + project.GetFullName(), true},
        {source + "categories.xml", copies + "categories.xml", true},
        {source + "products.xml", copies + "products.xml", true},
        {source + "pages.xml", copies + "pages.xml", true},
        {source + "stocks.xml", copies + "stocks.xml", m_project.usestocks},
        {source + "reports.xml", copies + "reports.xml", true},
    };
    for (const Copy &file : files) {
        if (!file.wanted || !wxFileName::Exists(file.from, wxFILE_EXISTS_ANY))
            continue;
        // A file that is there but cannot be copied would leave an export without it, unseen.
        if (!ReplacingFile::CopyFile(file.from, file.to, false))
            WL_RETURN(WL_FAILED, "Couldn't copy the project file " + file.from);
    }
    WL_RETURN(WL_OK, "");
}
