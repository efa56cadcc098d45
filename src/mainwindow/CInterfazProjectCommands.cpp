// The project as a whole: new, open, save, save as, the recent shops, closing the window with the
// save prompt, and the message boxes and progress window the window's commands share.
#include "mainwindow/CInterfaz.h"

#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceLog.h"
#include "settings/ConfigWLM.h"
#include "widgets/CCustomTextCtrlThreeClick.h"
#include "widgets/ChooserFolder.h"
#include "widgets/CWLMGaugeDlg.h"
#include "widgets/WarningDialog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>

#include <algorithm>

namespace {
// Runs the commands that replace, write or close the whole project. New, open, recent shop and
// closing first go through AskSaveProject, whose wxCANCEL stops them, except for a close that
// cannot be vetoed. Opening meets in LoadShop and saving in WriteProject; on success both call
// RememberProject, which also rebuilds the recent shops menu, and both end the progress window
// whether they succeed or not. Saving falls back to SaveShopAs when the project has no path or the
// user prefers another name.
constexpr int kNewShop = 12, kOpenShop = 13, kSaveShop = 14, kSaveShopAs = 30;
// Second ids for open and save, bound to the same handlers as the menu entries.
constexpr int kOpenShopTool = 0, kSaveShopTool = 1;
// The recent shops take the ids 23 to 27, and an id minus kFirstRecent is the index into
// m_recentPaths. Other commands must stay out of that range.
constexpr int kFirstRecent = 23, kMaxRecent = 5;
}

void CInterfaz::BindProjectCommands()
{
    Bind(wxEVT_MENU, &CInterfaz::OnNewProject, this, kNewShop);
    for (int id : {kOpenShop, kOpenShopTool})
        Bind(wxEVT_MENU, &CInterfaz::OnOpenProject, this, id);
    for (int id : {kSaveShop, kSaveShopTool})
        Bind(wxEVT_MENU, &CInterfaz::OnSaveProject, this, id);
    Bind(wxEVT_MENU, &CInterfaz::OnSaveProjectAs, this, kSaveShopAs);
    // The last id of the range is included, hence the -1: 23 + 5 - 1 = 27.
    Bind(wxEVT_MENU, &CInterfaz::OnRecentShop, this, kFirstRecent, kFirstRecent + kMaxRecent - 1);
    Bind(wxEVT_CLOSE_WINDOW, &CInterfaz::OnCloseWindow, this);
}

// Takes the toolkit's button flags and returns the answer of the modal box, which callers compare
// with wxYES and wxNO. A null picture, or one the skin lacks, gives a box without its own bitmap.
int CInterfaz::AskUser(const wxString &text, long buttons, const wxString &caption, const char *picture, int wrap)
{
    WarningDialog box(this, wxID_ANY, caption);
    box.SetYesNo((buttons & wxYES_NO) != 0);
    box.ShowCancelButton((buttons & wxCANCEL) != 0);
    wxBitmap bitmap;
    if (picture && GetSkinBitmap(picture, bitmap))
        box.SetBitmap(bitmap);
    box.SetMessage(text, wrap);
    box.Centre(wxBOTH);
    return box.ShowModal();
}

// An empty result means that the user gave up, and callers then stop without a message.
wxString CInterfaz::ChooseFile(wxFileDialog &chooser)
{
    if (chooser.ShowModal() != wxID_OK)
        return wxString();
    // A chooser answered without being shown (a scripted run) has the path only in the toolkit's
    // common part: the native one reads it from a window that never opened.
    const wxString path = chooser.GetPath();
    return path.empty() ? chooser.wxFileDialogBase::GetPath() : path;
}

// Does nothing when there is no gauge, so loading and saving do not depend on it.
void CInterfaz::StartGauge(int range, const wxString &title, const wxString &message)
{
    if (CWLMGaugeDlg *gauge = Gauge())
        gauge->Start(range, message, title, -1, false);
}

// wxNO means go on without saving and is also the answer when nothing has to be asked. wxYES comes
// back only after the project was really saved.
int CInterfaz::AskSaveProject()
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    if (!config->GetShowSaveProject() || !ProjectManager::GetInstance()->IsProjectModified())
        return wxNO;
    WarningDialog box(this, wxID_ANY, _("Warning"), wxSize(500, 300));
    box.SetMessage(_("Do you want to save the current project?"));
    box.ShowDontShowAgain(true);
    box.SetYesNo(true);
    box.ShowCancelButton(true);
    box.Centre(wxBOTH);
    const int answer = box.ShowModal();
    // The tick is kept whatever the answer was, even when the user cancels.
    config->SetShowSaveProject(!box.IsDontShowAgainTicked());
    // A save that fails or is given up becomes wxCANCEL, so the caller does not discard a project
    // that is still unsaved.
    if (answer == wxYES)
        return SaveShop() ? wxYES : wxCANCEL;
    return answer;
}

void CInterfaz::OnNewProject(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    if (AskSaveProject() == wxCANCEL) {
        WL_TRACE_RETURN(0, "");
        return;
    }
    if (ProjectManager::GetInstance()->NewProject(true) < 0)
        WL_TRACE_WRITE(TS_ERROR, "CInterfaz::OnNewProject -> Calling to the method ProjectManager::NewProject");
    WL_TRACE_RETURN(1, "");
}

// Saving passes true, so that the next file chooser starts in the folder of the saved file;
// loading leaves that folder as it was. The menu is filled last because it has to include the path
// just added.
void CInterfaz::RememberProject(const wxString &path, bool folder)
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    if (folder)
        config->SetFolderForProjects(wxFileName(path).GetPath(wxPATH_GET_VOLUME));
    config->AddRecentProject(path);
    FillRecentShopsMenu();
}

bool CInterfaz::LoadShop(const wxString &path, const wxString &title, wxString &error)
{
    StartGauge(-1, title, _("Loading Shop..."));
    ProjectManager *project = ProjectManager::GetInstance();
    if (project->LoadProject(path) != WL_OK) {
        // The error is fetched before NewProject is called, which might replace it. The failed
        // load is then followed by a new project, so the window does not go on with a half loaded
        // one.
        error = project->GetLastError();
        FinishGauge(false);
        project->NewProject(true);
        return false;
    }
    // RememberProject empties m_recentPaths, and path may refer to an entry of that list when
    // OnRecentShop is the caller. It must not be read after this call.
    RememberProject(project->GetProjectFilePath(), false);
    FinishGauge(false);
    return true;
}

void CInterfaz::OnOpenProject(wxCommandEvent &)
{
    if (AskSaveProject() == wxCANCEL)
        return;
    wxString folder;
    ConfigWLM::GetInstance()->GetFolderForProjects(folder);
    wxFileDialog chooser(this, _("Choose a File to Open"), ChooserFolder::Start(folder), wxEmptyString,
                         _("WLM files (*.wlm)|*.wlm|All files (*.*)|*.*"), wxFD_OPEN);
    const wxString path = ChooseFile(chooser);
    if (path.empty())
        return;
    wxString error;
    // By the time the message appears, LoadShop has already ended the progress window and started
    // a new project.
    if (!LoadShop(path, _("Load shop"), error))
        AskUser(_("Your project files have been corrupted and cannot be opened.") + "\n\n" + error + "\n\n" +
                    ProjectManager::AutoSavedCopyHint(path),
                wxOK, _("Error"), "delete_32.png", 450);
}

void CInterfaz::OnSaveProject(wxCommandEvent &)
{
    SaveShop();
}

void CInterfaz::OnSaveProjectAs(wxCommandEvent &)
{
    SaveShopAs();
}

bool CInterfaz::SaveShop()
{
    ProjectManager *project = ProjectManager::GetInstance();
    const wxString path = project->GetProjectFilePath();
    if (path.empty())
        return SaveShopAs();
    // Another window or program saved over the file since: saving now would lose its store.
    if (project->ProjectFileChangedOnDisk()) {
        ShopSettingsRecord shop;
        project->GetProject(shop);
        const int answer =
            AskUser(wxString::Format(_("The shop \"%s\" was changed on disk by another program since you opened it "
                                       "(\"%s\"). Saving now replaces what that program wrote with this store."
                                       "\n\nYes: save over it anyway.\nNo: save this store under another name "
                                       "(Save As).\nCancel: do not save."),
                                     shop.name, path),
                    wxYES_NO | wxCANCEL, _("Warning"), "alert_32.png");
        if (answer == wxNO)
            return SaveShopAs();
        // Any answer besides yes and no counts as cancel, so the file is overwritten only after a
        // clear yes.
        if (answer != wxYES)
            return false;
    }
    return WriteProject(path);
}

// Climbs from the focused window to its parents, because the focus may sit in an inner part of a
// field or in the cell editor of a grid. The first field or grid found ends the search, as does a
// top-level window.
void CInterfaz::CommitFocusedField()
{
    for (wxWindow *window = wxWindow::FindFocus(); window && !window->IsTopLevel(); window = window->GetParent()) {
        if (auto *field = dynamic_cast<CCustomTextCtrlThreeClick *>(window)) {
            field->CommitEdit();
            return;
        }
        if (auto *grid = dynamic_cast<wxGrid *>(window)) {
            // The value of an open cell editor is not yet in the grid, so it is put there first.
            if (grid->IsCellEditControlEnabled())
                grid->SaveEditControlValue();
            return;
        }
    }
}

bool CInterfaz::WriteProject(const wxString &path)
{
    // Written first, so that leaving the field after the save changes nothing.
    CommitFocusedField();
    // Like the commit before it, this has to precede SaveProject, or the file would lack what is
    // still being edited.
    StoreFocusedPageContent();
    if (ProjectManager::GetInstance()->SaveProject(path) != WL_OK) {
        // The progress window ends before the message opens, so the two are not on screen
        // together.
        FinishGauge(false);
        AskUser(_("Failed while trying to save") + "\n\n" + ProjectManager::GetInstance()->GetLastError(), wxOK,
                _("Warning"), "alert_32.png");
        return false;
    }
    RememberProject(path, true);
    FinishGauge(false);
    return true;
}

// Returns false when the chooser is cancelled, which AskSaveProject turns into wxCANCEL. The
// suggested file name is made from the shop's name.
bool CInterfaz::SaveShopAs()
{
    ProjectManager *project = ProjectManager::GetInstance();
    ShopSettingsRecord shop;
    project->GetProject(shop);
    wxString folder;
    ConfigWLM::GetInstance()->GetFolderForProjects(folder);
    wxFileDialog chooser(this, _("Save File As"), ChooserFolder::Start(folder), MakeIdentifier(shop.name) + ".wlm", "*.wlm",
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    const wxString path = ChooseFile(chooser);
    if (path.empty())
        return false;
    // Started only once a path is chosen; WriteProject ends it on success and on failure.
    StartGauge(-1, _("Save"), _("Saving shop..."));
    return WriteProject(path);
}

void CInterfaz::OnRecentShop(wxCommandEvent &event)
{
    if (AskSaveProject() == wxCANCEL)
        return;
    const int index = event.GetId() - kFirstRecent;
    wxString error;
    // An id without a matching entry skips loading. The error then stays empty, and the message
    // below is shown without details.
    if (index >= 0 && size_t(index) < m_recentPaths.size()) {
        if (LoadShop(m_recentPaths[size_t(index)], _("Load"), error))
            return;
    } else {
        StartGauge(-1, _("Load"), _("Loading Shop..."));
        FinishGauge(false);
    }
    AskUser(error.empty() ? _("Failed while trying to load") : _("Failed while trying to load") + "\n\n" + error,
            wxOK, _("Warning"), "alert_32.png");
}

void CInterfaz::FillRecentShopsMenu()
{
    if (!m_pRecentShopsMenu)
        return;
    RecentProjects *config = ConfigWLM::GetInstance();
    config->LoadFromTable();
    // Removing an item moves the others up, so the first position is taken until the menu is
    // empty.
    while (m_pRecentShopsMenu->GetMenuItemCount() > 0)
        m_pRecentShopsMenu->Destroy(m_pRecentShopsMenu->FindItemByPosition(0));
    // The list is cleared together with the menu, because each item's id is its index in this
    // list.
    m_recentPaths.clear();
    const std::vector<RecentProjectEntry> &projects = config->GetRecentProjects();
    // Walks the stored list from its end. The limit counts accepted paths only, so missing files
    // and duplicates do not use up one of the five places.
    for (auto entry = projects.rbegin(); entry != projects.rend() && m_recentPaths.size() < size_t(kMaxRecent);
         ++entry) {
        const wxString path = wxString::FromUTF8(entry->ProjectPath);
        if (!wxFileName::FileExists(path) ||
            std::find(m_recentPaths.begin(), m_recentPaths.end(), path) != m_recentPaths.end())
            continue;
        // A path is a label only: "&" is no mnemonic.
        wxString label = path;
        label.Replace("&", "&&");
        // The id is taken before the path is added: the third entry sees a size of 2 and gets 25,
        // which OnRecentShop turns back into index 2.
        m_pRecentShopsMenu->Append(kFirstRecent + int(m_recentPaths.size()), label, wxEmptyString);
        m_recentPaths.push_back(path);
    }
}

void CInterfaz::OnCloseWindow(wxCloseEvent &event)
{
    // The question is asked even when the close cannot be vetoed, so the user can still save; a
    // cancel then has no effect.
    if (AskSaveProject() == wxCANCEL && event.CanVeto()) {
        event.Veto();
        return;
    }
    // Skip passes the event on to the default handling, which destroys the window.
    event.Skip();
}
