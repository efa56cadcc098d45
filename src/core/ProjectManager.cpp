/*
 * Runs the life of the open store. NewProject empties the window and the product, category and
 * pages managers; LoadProject starts from that empty state and reads the project's files over it.
 * Both switch undo registration off while they work and, once they succeed, switch it on and take
 * a snapshot, against which IsProjectModified later compares. Failures travel upwards through
 * m_sLastError. Init has to come first, since loading, converting and exchanging the settings
 * record are refused without it.
 */
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/PagesManager.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProjectChangeCounter.h"
#include "core/ProjectPaths.h"
#include "core/ProjectXml.h"
#include "foundation/FolderLock.h"
#include "foundation/ReplacingFile.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"
#include "foundation/UserPrompt.h"
#include "foundation/VersionNumber.h"
#include "settings/ConfigWLM.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace {
// How many undo descriptions the snapshot compares.
constexpr int kComparedUndoSteps = 10;

void Warn(const wxString &text)
{
    UserPrompt::Get().Ask(_("Warning"), text, UserPrompt::OkOnly);
}

std::vector<wxString> UndoDescriptions()
{
    // The redo list is fetched along with the undo list and dropped. As at most ten texts are
    // compared, ten equal descriptions look the same after one more such step; IsProjectModified
    // therefore does not rest on this list alone.
    int undoCount = kComparedUndoSteps, redoCount = kComparedUndoSteps;
    std::vector<wxString> undo, redo;
    CUndoRedoManager::GetInstance()->GetActionsDescriptions(undoCount, undo, redoCount, redo, false);
    return undo;
}
}

ProjectManager::ProjectManager() : m_dataFolder(ConfigWLM::GetProgramFolder()) {}

ProjectManager::~ProjectManager() = default;

int ProjectManager::Init()
{
    WL_TRACE_ENTRY();
    // Set before the location lists are read, so a missing folder still leaves a manager that can
    // load and save.
    m_bInitialized = true;
    m_sLastError.clear();
    m_current = ShopSettingsRecord();
    if (LoadLocationsFromFolder() < 0) {
        m_sLastError = "Could not load any location from the folder.";
        WL_RETURN(WL_FAILED, m_sLastError);
    }
    WL_RETURN(WL_OK, "");
}

int ProjectManager::Fail(const wxString &error)
{
    m_sLastError = error;
    WL_RETURN(WL_FAILED, m_sLastError);
}

void ProjectManager::SetFrameTitle(bool withShopName)
{
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetFrameTitle(withShopName ? wxString(ConfigWLM::AppName) + " - " + m_current.name
                                           : wxString(ConfigWLM::AppName));
}

int ProjectManager::NewProject(bool createShop)
{
    WL_TRACE_ENTRY();
    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    undo->ClearActions();
    // Emptying the managers must not leave undo steps that lead back into the closed store. A step
    // that fails below returns with registration still off; a later successful call turns it on
    // again.
    undo->EnableRegisterActions(false);

    MainWindowServices *window = CatalogueHost::MainWindow();
    if (window && !window->ClearInterface())
        return Fail("Cannot clear the interface project.");
    if (CProductManager::GetInstance()->Clear() < 0)
        return Fail("Cannot clear Product manager.");
    if (CCategoriesManager::GetInstance()->Clear() < 0)
        return Fail("Cannot clear Categories manager.");
    CPagesManager *pages = CPagesManager::GetInstance();
    if (pages->Clear() < 0)
        return Fail("Cannot clear Pages manager.");

    m_current = ShopSettingsRecord();
    // An empty path is what marks the store as never saved.
    m_projectFilePath.clear();
    SetFrameTitle(false);
    m_current.stylebasefolder = "Pro Themes - 1024px";
    m_current.style = "Tessaly";
    // LoadProject passes false, because the pages and the name come from the project's own files.
    if (createShop) {
        m_current.name = _("New Shop");
        if (window && !window->ResetInterfaceForShop())
            return Fail("Cannot create a new shop in the interface.");
        if (pages->CreateNewShop() < 0)
            return Fail("Cannot create a new shop in the Pages manager.");
    }
    if (window)
        window->ResetListScrolling();
    undo->EnableRegisterActions(true);
    // Taken last, so that the default theme and the name "New Shop" are part of the saved state
    // and a fresh store does not count as modified.
    TakeSnapshot();
    WL_RETURN(WL_OK, "");
}

wxString ProjectManager::AutoSavedCopyHint(const wxString &projectFile)
{
    const wxString copy = AutoSavedCopyBeside(projectFile);
    if (copy.empty())
        return wxString::Format(_("No autosaved version of your shop was found in \"%s\"."),
                                wxFileName(projectFile).GetPath());
    return wxString::Format(_("You may be able to open an autosaved version of your shop: \"%s\"."), copy);
}

// Tries at most one project and falls back to a new store. The answer is a failure only when that
// new store cannot be made; a failed load shows only in the trace and, if the file exists, in the
// start-up warning.
int ProjectManager::LoadOrNewManagement(const wxArrayString &commandLine)
{
    WL_TRACE_ENTRY();
    ConfigWLM *config = ConfigWLM::GetInstance();
    bool load = config->IsLoadLastShopEnabled();
    wxString path;
    if (commandLine.size() > 1) {
        // A project named on the command line is opened whatever the setting says, and only it.
        path = commandLine[1];
        // A first save cut short has its file still to move in.
        load = wxFileName::FileExists(path) || wxFileName::FileExists(SaveJournalOf(path));
        WL_TRACE_WRITE(3, path + wxString::Format(" Number arguments: %zu", commandLine.size()));
    } else {
        // The last path may be empty, and the setting may forbid its use; either way the code goes
        // straight on to the new store.
        path = config->GetLastProjectPath();
    }
    if (load && !path.empty()) {
        if (LoadProject(path) == WL_OK)
            WL_RETURN(WL_OK, "");
        WL_TRACE_WRITE(3, "Failed when loading last shop: " + path);
        // A project gone since is no news; one that is there but cannot be read is.
        if (wxFileName::FileExists(path))
            m_startupWarning = wxString::Format(_("The project \"%s\" could not be opened:\n%s\n\nA new store has "
                                                  "been started; the project's files were left as they are."),
                                                path, m_sLastError) +
                               "\n\n" + AutoSavedCopyHint(path);
    }
    // After a failed load this also clears away what was read and turns undo registration on
    // again. The warning above has to be composed first, while m_sLastError still tells why the
    // load failed.
    if (NewProject(true) < 0)
        WL_RETURN(WL_FAILED, m_sLastError);
    WL_RETURN(WL_OK, "");
}

int ProjectManager::LoadProject(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::LoadProject -> The Object is not initialized");
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (window)
        window->ShowMainTabs();
    if (NewProject(false) < 0)
        WL_RETURN(WL_FAILED, m_sLastError);
    m_sLastError.clear();
    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    // NewProject has just turned registration on again, so it must be turned off a second time
    // before the readers fill the managers.
    undo->EnableRegisterActions(false);
    m_maxLoadedCategoryId = 0;
    m_maxLoadedProductId = 0;
    // A project opened through a link is the file it points to, with its folder beside that file.
    const wxString projectFile = ReplacingFile::FinalPath(path);
    // An empty result means that the links never reach a file.
    if (projectFile.empty())
        return Fail(ProjectXml::FileFailure(path, _("its symbolic links form a loop")));
    const wxString projectFolder = ProjectFolderOf(projectFile);
    {
        // The lock lives only in this block, so it is released before the files are read. If
        // another program holds it, a save is in progress there and its moves are left to that
        // program.
        const FolderLock lock(projectFolder);
        wxString failure;
        if (!lock.HeldElsewhere() && !FinishCutSave(projectFile, failure))
            return Fail(wxString::Format(_("The project \"%s\" cannot be opened: %s."), path, failure));
    }

    // Only what the file holds: the defaults of a new record are not merged in.
    m_current.taxlocations.clear();
    m_current.taxvalues.clear();
    m_current.taxcategories.clear();
    m_current.taxrates.clear();
    m_current.shippingtax.clear();
    m_current.weightranges.clear();
    m_current.weightprices.clear();
    // The project folder's catalogue and pages are read before the project file, whose counters
    // and selections refer to them; its stocks and reports after it.
    const auto file = [&](const char *name) { return wxFileName(projectFolder, name).GetFullPath(); };
    if (LoadCategories(file("categories.xml")) < 0)
        WL_RETURN(WL_FAILED, m_sLastError);
    // Unreadable pages do not end the load. The reason is copied at once, because the readers that
    // follow may replace m_sLastError.
    const bool pagesRead = LoadPages(file("pages.xml")) >= 0;
    const wxString pagesFailure = m_sLastError;
    if (LoadProjectFile(projectFile) < 0)
        WL_RETURN(WL_FAILED, m_sLastError);
    BackwardsProjectConsistency();
    // Stock counts and field sets that cannot be read are no reason to lose the store.
    const std::pair<const char *, int (ProjectManager::*)(const wxString &)> extras[] = {
        {"stocks.xml", &ProjectManager::LoadStocks}, {"reports.xml", &ProjectManager::LoadReports}};
    // A file that is not there is passed over without a word; only one that exists and cannot be
    // read brings a warning, and the load goes on.
    for (const auto &extra : extras) {
        const wxString extraPath = file(extra.first);
        if (wxFileName::FileExists(extraPath) && (this->*extra.second)(extraPath) < 0)
            Warn(wxString::Format(_("The file \"%s\" could not be read. The store was opened without it: check "
                                    "the stock counts and the grid's field sets before publishing or saving."),
                                  extraPath));
    }
    // Waits until the project file has been read, as the warning depends on the version found
    // there.
    if (!pagesRead)
        RestoreBuiltInPages(file("pages.xml"), pagesFailure);
    // The path as given is kept, not the file behind a link, so a later save goes through the same
    // link.
    m_projectFilePath = path;
    SetFrameTitle(true);
    if (ConvertProject() < 0) {
        // Without the path, a store that was only partly converted is no longer tied to the file
        // on disk.
        m_projectFilePath.clear();
        return Fail(wxString::Format(_("The project \"%s\" could not be adapted to this version."), path));
    }
    if (window)
        window->SetUpInterfaceForLoad();
    CatalogueHost::RefreshPropertiesTab();
    undo->EnableRegisterActions(true);
    // The stamp is taken from the file itself, not from the link. The snapshot after it includes
    // all that the conversion changed, so an older project does not open as modified.
    m_fileStamp = StampOf(projectFile);
    TakeSnapshot();
    WL_RETURN(WL_OK, "");
}

// Converts products, then categories, then sets up the window, and stops at the first failure;
// steps already done are not taken back.
int ProjectManager::ConvertProject()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::ConvertProject -> The Object is not initialized");
    if (CProductManager::GetInstance()->ConvertProductsProject() < 0)
        WL_RETURN(WL_FAILED, "Calling to the method CProductManager::ConvertProductsProject");
    if (CCategoriesManager::GetInstance()->ConvertCategoriesProject() < 0)
        WL_RETURN(WL_FAILED, "Calling to the method CCategoriesManager::ConvertCategoriesProject");
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (window && window->SetUpInterfaceForLoad() < 0)
        WL_RETURN(WL_FAILED, "Calling to the method m_pInterface::SetUpInterfaceForLoad");
    WL_RETURN(WL_OK, "");
}

void ProjectManager::RestoreBuiltInPages(const wxString &pagesPath, const wxString &reason)
{
    // Projects older than 3.7.0 had no pages file: their pages come back without a word.
    if (VersionToNumber(m_current.applicationversion) >= VersionNumber(370000))
        Warn(wxString::Format(_("The file  \"%s\" is corrupted or missing.\n\nYour static pages will be restored "
                                "to the default settings. You will need to recreate any changes you have made to "
                                "the static pages."),
                              pagesPath) +
             (reason.empty() ? wxString() : "\n\n" + reason));
    // A failed read may have left some pages behind, in the window and in the manager. Both are
    // emptied before the built-in pages are made, so that none appears twice.
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->ClearStaticPages();
    CPagesManager *pages = CPagesManager::GetInstance();
    pages->Clear();
    pages->CreateNewShop();
}

// The three values belong together and must be taken at the same moment: a snapshot of only some
// of them would leave IsProjectModified answering true.
void ProjectManager::TakeSnapshot()
{
    m_saved = m_current;
    m_savedUndo = UndoDescriptions();
    m_savedChanges = ProjectChangeCounter::Value();
}

bool ProjectManager::IsProjectModified()
{
    // One difference is enough. If an edit and its undo restore settings and descriptions but move
    // the counter from 41 to 42, the project still counts as modified.
    return !(m_current == m_saved) || UndoDescriptions() != m_savedUndo ||
           ProjectChangeCounter::Value() != m_savedChanges;
}

int ProjectManager::SetProject(const ShopSettingsRecord &record)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::SetProject -> The Object is not initialized");
    // Compared before m_current is overwritten. Differences in fields the file does not keep leave
    // the counter alone, yet the whole record is taken over in any case.
    if (!SameStoredSettings(m_current, record))
        ProjectChangeCounter::Bump();
    m_current = record;
    WL_RETURN(WL_OK, "");
}

int ProjectManager::GetProject(ShopSettingsRecord &record) const
{
    // The caller's record is left untouched in this case.
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    record = m_current;
    return WL_OK;
}
