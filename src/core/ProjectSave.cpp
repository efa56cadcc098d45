// Save, Save As and the auto-save: every file of the project written all or nothing.
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProjectChangeCounter.h"
#include "core/ProjectPaths.h"
#include "core/ProjectSaveBatch.h"
#include "foundation/FolderLock.h"
#include "foundation/KryptoXmlDoc.h"
#include "foundation/ReplacingFile.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"
#include "settings/ConfigWLM.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>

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

wxString BeingSavedElsewhere()
{
    return _("another program is saving this project at the moment; save again once it has finished");
}

} // namespace

bool ProjectManager::FinishCutSave(const wxString &projectFile, wxString &failure)
{
    int error = 0;
    if (StagedTree::FinishCommit(SaveJournalOf(projectFile), &error))
        return true;
    failure = wxString::Format(_("a save of it was cut short and cannot be finished (%s)"), wxSysErrorMsgStr(error));
    return false;
}

namespace {

// The entries beside a project file that only a save of that project stages for.
std::set<wxString> OwnEntries(const wxString &projectFile, const wxString &projectFolder)
{
    return {wxFileName(projectFile).GetFullName(), wxFileName(projectFolder).GetFullName(),
            wxFileName(SaveJournalOf(projectFile)).GetFullName()};
}

} // namespace

bool ProjectManager::WriteDocument(const KryptoXmlDoc &doc, const wxString &path, bool last)
{
    std::string bytes;
    if (!doc.SaveTo(bytes, 1))
        return false;
    if (last && m_batch) {
        m_batch->WriteLast(path, bytes.data(), bytes.size());
        return true;
    }
    return WriteFile(path, bytes.data(), bytes.size());
}

bool ProjectManager::WriteFile(const wxString &path, const void *data, size_t size)
{
    return m_batch ? m_batch->Write(path, data, size) : ReplacingFile::WriteAll(path, data, size);
}

bool ProjectManager::OpenPieces(const wxString &path)
{
    if (m_batch)
        return m_batch->Open(path);
    m_pieces = std::make_unique<ReplacingFile>(path);
    return m_pieces->IsOpened();
}

bool ProjectManager::AppendPieces(std::string &bytes)
{
    const bool written = m_batch ? m_batch->Append(bytes.data(), bytes.size())
                                 : m_pieces && m_pieces->Write(bytes.data(), bytes.size());
    bytes.clear();
    return written;
}

bool ProjectManager::ClosePieces(bool complete)
{
    if (m_batch)
        return m_batch->Close() && complete;
    // Dropped without Commit, the file is left as it was.
    const bool written = complete && m_pieces && m_pieces->Commit();
    m_pieces.reset();
    return written;
}

void ProjectManager::AfterSave(std::function<void()> action)
{
    if (m_batch)
        m_batch->AfterCommit(std::move(action));
    else
        action();
}

bool ProjectManager::WriteProject(ProjectSaveBatch &batch, const SaveTargets &t, wxString &failure)
{
    RunningBatch running(m_batch, batch);
    const auto file = [&](const char *name) { return wxFileName(t.projectFolder, name).GetFullPath(); };
    struct Step
    {
        const char *what;
        std::function<int()> write;
    };
    const Step steps[] = {
        {N_("the project file cannot be written"),
         [&] { return SaveProjectFile(t.projectFile, t.imagesFolder, t.autoSave); }},
        {N_("the products cannot be written"), [&] { return SaveProducts(t.projectFolder, t.autoSave); }},
        {N_("the categories cannot be written"), [&] { return SaveCategories(file("categories.xml"), t.autoSave); }},
        {N_("the pages cannot be written"), [&] { return SavePages(file("pages.xml")); }},
        {N_("the stocks cannot be written"), [&] { return SaveStocks(file("stocks.xml")); }},
        {N_("the field sets cannot be written"), [&] { return SaveReports(file("reports.xml")); }},
    };
    for (const Step &step : steps)
        if (step.write() < 0) {
            // The batch knows the file and the system's reason when writing it failed.
            failure = batch.Error().empty() ? wxGetTranslation(step.what) : batch.Error();
            return false;
        }
    if (batch.Commit())
        return true;
    failure = batch.Error();
    return false;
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

    const auto failed = [&](const wxString &why) {
        return Fail(wxString::Format(_("The project cannot be saved to \"%s\": %s."), path, why));
    };
    // Through a link the file it points to is written, and the project folder is beside that file.
    const wxString file = ReplacingFile::FinalPath(path);
    if (file.empty())
        return failed(_("its symbolic links form a loop"));
    SaveTargets targets{file, wxString(), ProjectFolderOf(file), false};
    targets.imagesFolder = wxFileName(targets.projectFolder, "images").GetFullPath();
    // Held until the save has swept its folders: a second program saving the project meanwhile
    // is told so, and neither sweeps away what the other is staging.
    FolderLock lock(targets.projectFolder);
    if (lock.HeldElsewhere())
        return failed(BeingSavedElsewhere());
    wxString failure;
    if (!FinishCutSave(file, failure))
        return failed(failure);
    ProjectSaveBatch batch(0755);
    batch.SetJournal(SaveJournalOf(file));
    if (!batch.AddFolder(targets.projectFolder) || !batch.AddFolder(targets.imagesFolder))
        return failed(batch.Error());
    if (!WriteProject(batch, targets, failure))
        return failed(failure);
    // Other projects may be saved beside this one's file at the same time: only their abandoned
    // staging goes, this project's own whatever its age.
    StagedTree::RemoveLeftovers(wxFileName(file).GetPath(), StagedTree::kAbandonedAge,
                                OwnEntries(file, targets.projectFolder));
    // A first save's lock moves onto the folder it made; a program that began saving there since
    // keeps its staging.
    if (lock.Settle())
        for (const wxString &folder : {targets.projectFolder, targets.imagesFolder})
            StagedTree::RemoveLeftovers(folder);

    m_projectFilePath = path;
    m_fileStamp = StampOf(file);
    SetFrameTitle(true);
    TakeSnapshot();
    WL_RETURN(WL_OK, "");
}

ProjectManager::FileStamp ProjectManager::StampOf(const wxString &path)
{
    struct stat st;
    if (path.empty() || ::stat(path.fn_str(), &st) != 0)
        return {};
    return {(long long)st.st_dev, (long long)st.st_ino, (long long)st.st_size, (long long)st.st_mtim.tv_sec,
            (long long)st.st_mtim.tv_nsec};
}

bool ProjectManager::ProjectFileChangedOnDisk() const
{
    if (m_projectFilePath.empty() || m_fileStamp == FileStamp{})
        return false;
    const FileStamp now = StampOf(ReplacingFile::FinalPath(m_projectFilePath));
    return now != FileStamp{} && now != m_fileStamp;
}

int ProjectManager::AutoSaveProject()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::AutoSaveProject -> The Object is not initialized");
    const wxString base = m_projectFilePath.empty() ? ConfigWLM::GetAppDataFolder()
                                                    : wxFileName(m_projectFilePath).GetPathWithSep();
    const auto failed = [this](const wxString &why) {
        return Fail(wxString::Format(_("The store cannot be auto-saved: %s."), why));
    };
    if (base.empty())
        return failed(_("there is no folder for the copy"));
    const wxString folder = wxFileName(base, "AutoSave_" + MakeIdentifier(m_current.name)).GetFullPath();
    // Nothing changed since the last auto-save there: its copy is still the store.
    if (folder == m_autoSavedFolder && ProjectChangeCounter::Value() == m_autoSavedChanges)
        WL_RETURN(WL_OK, "");
    const unsigned long long changes = ProjectChangeCounter::Value();

    SaveTargets targets{wxFileName(folder, kAutoSaveProjectName).GetFullPath(), wxString(),
                        wxFileName(folder, "AutoSave_files").GetFullPath(), true};
    FolderLock lock(folder);
    if (lock.HeldElsewhere())
        return failed(BeingSavedElsewhere());
    wxString failure;
    if (!FinishCutSave(targets.projectFile, failure))
        return failed(failure);
    // The copy holds the store's secrets sealed, yet no one else needs to see it at all.
    ProjectSaveBatch batch(0700);
    batch.SetJournal(SaveJournalOf(targets.projectFile));
    if (!batch.AddFolder(folder) || !batch.AddFolder(targets.projectFolder))
        return failed(batch.Error());

    int count = 0;
    CProductManager::GetInstance()->GetTotalNumProducts(count);
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (window) {
        window->SetAutoSaveProgress(count, 0);
        window->SetStatusBarText(wxString::Format(_("Autosaving %d%%"), 0));
    }
    if (!WriteProject(batch, targets, failure))
        return failed(failure);
    // A program that began saving the copy once the folder appeared keeps its files.
    if (lock.Settle())
        for (const wxString &written : {folder, targets.projectFolder}) {
            RemoveStaleFiles(written, batch.Files());
            StagedTree::RemoveLeftovers(written);
        }
    m_autoSavedFolder = folder;
    m_autoSavedChanges = changes;
    if (window)
        window->SetStatusBarText("");
    WL_RETURN(WL_OK, "");
}
