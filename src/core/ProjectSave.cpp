// Save, Save As and the auto-save: every file of the project written all or nothing.
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProjectChangeCounter.h"
#include "core/ProjectPaths.h"
#include "core/ProjectSaveBatch.h"
#include "foundation/KryptoXmlDoc.h"
#include "foundation/ReplacingFile.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"
#include "settings/ConfigWLM.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/mstream.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the batch the writers' target for its lifetime.
class RunningBatch
{
public:
    RunningBatch(ProjectSaveBatch *&slot, ProjectSaveBatch &batch) : m_slot(slot) { m_slot = &batch; }
    ~RunningBatch() { m_slot = nullptr; }

private:
    ProjectSaveBatch *&m_slot;
};

// Files directly in the folder that the auto-save did not write this time: the copy of a store
// renamed or shrunk since. Links are removed themselves, never what they point at.
void RemoveStaleFiles(const wxString &folder, const std::set<wxString> &written)
{
    wxDir dir(folder);
    wxString name;
    if (!dir.IsOpened() || !dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN))
        return;
    std::vector<wxString> stale;
    do {
        const wxString path = wxFileName(folder, name).GetFullPath();
        struct stat st;
        if (!written.count(path) && ::lstat(path.fn_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            stale.push_back(path);
    } while (dir.GetNext(&name));
    for (const wxString &path : stale)
        ::unlink(path.fn_str());
}

} // namespace

bool ProjectManager::WriteDocument(const KryptoXmlDoc &doc, const wxString &path, bool last)
{
    if (!m_batch)
        return doc.Save(path, 1);
    wxMemoryOutputStream text;
    if (!doc.wxXmlDocument::Save(text, 1))
        return false;
    const wxStreamBuffer *bytes = text.GetOutputStreamBuffer();
    if (last) {
        m_batch->WriteLast(path, bytes->GetBufferStart(), bytes->GetIntPosition());
        return true;
    }
    return m_batch->Write(path, bytes->GetBufferStart(), bytes->GetIntPosition());
}

bool ProjectManager::WriteFile(const wxString &path, const void *data, size_t size)
{
    return m_batch ? m_batch->Write(path, data, size) : ReplacingFile::WriteAll(path, data, size);
}

void ProjectManager::AfterSave(std::function<void()> action)
{
    if (m_batch)
        m_batch->AfterCommit(std::move(action));
    else
        action();
}

bool ProjectManager::WriteProject(ProjectSaveBatch &batch, const SaveTargets &t, wxString &failedStep)
{
    RunningBatch running(m_batch, batch);
    const auto file = [&](const char *name) { return wxFileName(t.projectFolder, name).GetFullPath(); };
    struct Step
    {
        const char *name;
        std::function<int()> write;
    };
    const Step steps[] = {
        {"SaveProjectFile()", [&] { return SaveProjectFile(t.projectFile, t.imagesFolder, t.autoSave); }},
        {"SaveProducts()", [&] { return SaveProducts(t.projectFolder, t.autoSave); }},
        {"SaveCategories()", [&] { return SaveCategories(file("categories.xml"), t.autoSave); }},
        {"SavePages()", [&] { return SavePages(file("pages.xml")); }},
        {"SaveStocks()", [&] { return SaveStocks(file("stocks.xml")); }},
        {"SaveReports()", [&] { return SaveReports(file("reports.xml")); }},
    };
    for (const Step &step : steps)
        if (step.write() < 0) {
            failedStep = step.name;
            return false;
        }
    failedStep = "the moves into place";
    return batch.Commit();
}

int ProjectManager::SaveProject(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::SaveProject -> The Object is not initialized");
    int count = 0;
    CProductManager::GetInstance()->GetTotalNumProducts(count);
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->StartProgress(count, _("Saving shop..."), _("Save"));

    SaveTargets targets{path, wxString(), ProjectFolderOf(path), false};
    targets.imagesFolder = wxFileName(targets.projectFolder, "images").GetFullPath();
    ProjectSaveBatch batch(0755);
    if (!batch.AddFolder(targets.projectFolder) || !batch.AddFolder(targets.imagesFolder))
        WL_RETURN(WL_FAILED, "ProjectManager::SaveProject()--> Failed when generating the directories ");
    wxString failed;
    if (!WriteProject(batch, targets, failed))
        WL_RETURN(WL_FAILED, "ProjectManager::SaveProject() --> Failed when calling " + failed);

    m_projectFilePath = path;
    SetFrameTitle(true);
    TakeSnapshot();
    WL_RETURN(WL_OK, "");
}

int ProjectManager::AutoSaveProject()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::AutoSaveProject -> The Object is not initialized");
    const wxString base = m_projectFilePath.empty() ? ConfigWLM::GetAppDataFolder()
                                                    : wxFileName(m_projectFilePath).GetPathWithSep();
    if (base.empty())
        WL_RETURN(WL_FAILED, "ProjectManager::GeneratePaths --> Failed when generating the path for AutoSave files");
    const wxString folder = wxFileName(base, "AutoSave_" + MakeIdentifier(m_current.name)).GetFullPath();
    // Nothing changed since the last auto-save there: its copy is still the store.
    if (folder == m_autoSavedFolder && ProjectChangeCounter::Value() == m_autoSavedChanges)
        WL_RETURN(WL_OK, "");
    const unsigned long long changes = ProjectChangeCounter::Value();

    SaveTargets targets{wxFileName(folder, kAutoSaveProjectName).GetFullPath(), wxString(),
                        wxFileName(folder, "AutoSave_files").GetFullPath(), true};
    // The copy holds the store's secrets sealed, yet no one else needs to see it at all.
    ProjectSaveBatch batch(0700);
    if (!batch.AddFolder(folder) || !batch.AddFolder(targets.projectFolder))
        WL_RETURN(WL_FAILED, "ProjectManager::GeneratePaths --> Failed when generating the path for AutoSave files");

    int count = 0;
    CProductManager::GetInstance()->GetTotalNumProducts(count);
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (window) {
        window->SetAutoSaveProgress(count, 0);
        window->SetStatusBarText(wxString::Format(_("Autosaving %d%%"), 0));
    }
    wxString failed;
    if (!WriteProject(batch, targets, failed))
        WL_RETURN(WL_FAILED, "ProjectManager::AutoSaveProject() --> Failed when calling " + failed);
    RemoveStaleFiles(folder, batch.Files());
    RemoveStaleFiles(targets.projectFolder, batch.Files());
    m_autoSavedFolder = folder;
    m_autoSavedChanges = changes;
    if (window)
        window->SetStatusBarText("");
    WL_RETURN(WL_OK, "");
}
