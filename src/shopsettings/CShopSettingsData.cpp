// Filling the pages, saving them, and what OK and Cancel do.
#include "shopsettings/CShopSettings.h"

#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/TraceReturn.h"
#include "foundation/UserPrompt.h"
#include "shopsettings/InventoryTab.h"
#include "shopsettings/ThemesPage.h"
#include "shopsettings/YourShopPage.h"
#include "themes/StyleManager.h"

#include <wx/button.h>
#include <wx/msgdlg.h>

namespace {
// The project's settings, or defaults without a project.
ShopSettingsRecord ProjectCopy(const ProjectManager *project)
{
    ShopSettingsRecord record;
    if (project && project->IsInitialized())
        project->GetProject(record);
    return record;
}
}

ProjectManager *CShopSettings::Project() const
{
    return ProjectManager::GetInstance();
}

bool CShopSettings::FillData()
{
    // The settings are read once, so all six pages are filled from the same copy. The first page
    // that fails ends the loop, and the pages after it are not filled.
    WL_TRACE_ENTRY();
    const ShopSettingsRecord record = ProjectCopy(Project());
    // The dialog starts with nothing taken: until TakeTaxes or TakeShipping has run, RestoreInto
    // leaves a record as it is, and Cancel writes back what the project already holds.
    m_snapshot = CancelSnapshot();
    for (Page page : {PageServer, PageShop, PageThemes, PagePayment, PageShipping, PageTaxes})
        if (!m_pages[page]->Fill(record))
            WL_RETURN(false, "A page of the Shop Settings Dialog could not be filled");
    WL_RETURN(true, "");
}

bool CShopSettings::SaveData()
{
    WL_TRACE_ENTRY();
    ProjectManager *project = Project();
    const ShopSettingsRecord before = ProjectCopy(project);
    // The pages write into a copy that begins as the live project, so what the grids already
    // changed there is carried along. The project gets the copy only after the five pages below
    // have accepted, so a refusal halfway leaves no half-saved record.
    ShopSettingsRecord record = before;
    for (Page page : {PageShop, PageThemes, PagePayment, PageShipping, PageServer})
        if (!m_pages[page]->Save(record)) {
            UserPrompt::Get().Ask(_("Error"), _("The shop settings could not be saved; the shop keeps its former settings."),
                                  UserPrompt::OkOnly);
            WL_RETURN(false, "A page of the Shop Settings Dialog could not be saved");
        }
    // Work that walks every product runs only when there is something to follow.
    CProductManager *products = CProductManager::GetInstance();
    // Both lists have one place per category taken. If "Books" and "Food" were taken, and "Books"
    // became "Print" while "Food" was removed, the products get {"Books", "Food"} and {"Print",
    // ""}.
    if (m_snapshot.CategoriesChanged(record.taxcategories))
        products->UpdateProductTaxes(m_snapshot.TaxCategories(), m_snapshot.FollowedCategories(record.taxcategories));
    if (record.defaultshipprod != before.defaultshipprod || record.defaulthandprod != before.defaulthandprod)
        products->UpdateDefaultShipping(record.defaultshipprod, record.defaulthandprod);
    if (project->IsInitialized())
        project->SetProject(record);
    for (auto &page : m_pages)
        page->Commit();
    CCore *core = CCore::GetInstance();
    if (core->IsInitialized())
        if (MainWindowServices *window = core->GetInterfacePointer())
            window->SetUpInterface();
    WL_RETURN(true, "");
}

bool CShopSettings::CanClose()
{
    wxString name, base, sub;
    m_themes->GetSelectedTheme(name, base, sub);
    // Starts as a refusal, so a style whose status is not filled in keeps the dialog open.
    int status = StyleUnreadable;
    StyleManager::GetInstance()->GetStyleStatus(name, base, sub, status);
    if (status != StyleUsable)
        return false;
    if (!CheckTransactionLogging()) {
        wxMessageBox(_("You must provide a username and password for transaction logging to work!"), _("Warning"),
                     wxICON_INFORMATION | wxOK, nullptr);
        return false;
    }
    if (!m_shop->GetInventory()->CheckBackOfficePassword())
        return false;
    return m_shop->CheckLogo();
}

void CShopSettings::OnOK(wxCommandEvent &event)
{
    // Returning without Skip ends the event here, so the dialog stays open with everything typed.
    if (!CanClose())
        return;
    // Moves the focus out of the field being edited before closing goes on.
    m_ok->SetFocus();
    event.Skip();
}

bool CShopSettings::HasUnsavedEdits()
{
    ProjectManager *project = Project();
    // The grids change the live project as they are edited; the snapshot holds it as it was.
    const ShopSettingsRecord live = ProjectCopy(project);
    ShopSettingsRecord filled = live;
    // Putting the snapshot into a second copy undoes the grids' changes there; a difference from
    // the live copy means that a grid changed something.
    m_snapshot.RestoreInto(filled);
    if (!SameStoredSettings(filled, live))
        return true;
    // Saving an unchanged page leaves the copy as it was.
    ShopSettingsRecord edited = live;
    // A page that refuses to save holds something that cannot be stored as it stands, so it counts
    // as an edit and the user is asked.
    for (Page page : {PageShop, PageThemes, PagePayment, PageShipping, PageServer})
        if (!m_pages[page]->Save(edited))
            return true;
    return !SameStoredSettings(edited, live);
}

void CShopSettings::OnCancel(wxCommandEvent &event)
{
    // Escape, Cancel and the close box end here: typed work is not thrown away unasked.
    if (HasUnsavedEdits() &&
        UserPrompt::Get().Ask(_("Warning"), _("Do you want to discard the changes you made to the shop settings?"),
                              UserPrompt::YesNo) != UserPrompt::Yes)
        return;
    ProjectManager *project = Project();
    // Read afresh, so that just the groups the snapshot took are put back and the project's other
    // settings stay as they are now.
    ShopSettingsRecord record = ProjectCopy(project);
    m_snapshot.RestoreInto(record);
    if (project->IsInitialized())
        project->SetProject(record);
    event.Skip();
}
