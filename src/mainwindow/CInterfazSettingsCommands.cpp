// The settings dialogs opened from the window: the shop settings on each of their pages, the
// program options and the help and warning options, and what their saved results change in the
// window and the running program.
#include "mainwindow/CInterfaz.h"

#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/TraceLog.h"
#include "mainwindow/CGeneralSettings.h"
#include "mainwindow/DeferredProductDetail.h"
#include "mainwindow/HelpDialogs.h"
#include "settings/ConfigWLM.h"
#include "shopsettings/CShopSettings.h"
#include "views/CProductDetail.h"
#include "views/ItemsGrid.h"

#include <wx/filefn.h>

namespace {
// One shop settings command: its page, the page name of the catalog notice (null: none) and what
// a failed fill or save traces.
struct ShopSettingsCommand
{
    // The menu id that BindSettingsCommands binds and OnShopSettingsCommand looks up.
    int id;
    CShopSettings::Page page;
    // Kept untranslated, since a static table is filled once; the handler translates it when the
    // notice is shown.
    const char *catalogNotice;
    const char *fillFailure;
    const char *saveFailure;
};

// Each page has two ids, for example 60 and 87 for shipping, which may differ only in their trace
// texts. An id must occur once: the lookup keeps the last match, so a repeated id would hide the
// earlier row.
const ShopSettingsCommand kShopSettingsCommands[] = {
    {11, CShopSettings::PageShop, nullptr, "CInterfaz::OnShopCustomize -> Failed when calling CShopSettings::FillData",
     "CInterfaz::OnShopCustomize -> Failed when calling CShopSettings::SaveData"},
    {33, CShopSettings::PageShop, nullptr, "CInterfaz::OnShopCustomize -> Failed when calling CShopSettings::FillData",
     "CInterfaz::OnShopCustomize -> Failed when calling CShopSettings::SaveData"},
    {17, CShopSettings::PageThemes, nullptr, "CInterfaz::OnStyleChooser() -> Couldn't FillData()",
     "CInterfaz::OnStyleChooser() -> Coludn't SaveData()"},
    {5, CShopSettings::PageThemes, nullptr, "CInterfaz::OnStyleChooser() -> Couldn't FillData()",
     "CInterfaz::OnStyleChooser() -> Coludn't SaveData()"},
    {40, CShopSettings::PagePayment, "Payment", " CInterfaz::OnPayPalSettings() --> Couldn't FillData() ",
     " CInterfaz::OnPayPalSettings() --> Couldn't SaveData() "},
    {8, CShopSettings::PagePayment, "Payment", " CInterfaz::OnPayPalSettings() --> Couldn't FillData() ",
     " CInterfaz::OnPayPalSettings() --> Couldn't SaveData() "},
    {60, CShopSettings::PageShipping, "Shipping", "CInterfaz::OnShopShipping() --> Couldn't FillData() ",
     "CInterfaz::OnShopShipping() --> Couldn't SaveData() "},
    {87, CShopSettings::PageShipping, "Shipping", "Couldn't FillData()", "Coludn't SaveData()"},
    {61, CShopSettings::PageTaxes, "Taxes", "CInterfaz::OnShopTaxes() --> Couldn't FillData() ",
     "CInterfaz::OnShopTaxes() --> Couldn't SaveData() "},
    {88, CShopSettings::PageTaxes, "Taxes", "Couldn't FillData()", "Coludn't SaveData()"},
    {62, CShopSettings::PageServer, nullptr, "CInterfaz::OnShopServer() --> Couldn't FillData() ",
     "CInterfaz::OnShopServer() --> Couldn't SaveData() "},
    {89, CShopSettings::PageServer, nullptr, "Couldn't FillData()", "Coludn't SaveData()"},
};

// These must differ from every id in the table above, as all are bound to wxEVT_MENU on the same
// window.
constexpr int kProgramOptions = 29, kHelpDialogs = 53;

}

void CInterfaz::BindSettingsCommands()
{
    // One handler serves the whole table, so a new row is bound without further code here.
    for (const ShopSettingsCommand &command : kShopSettingsCommands)
        Bind(wxEVT_MENU, &CInterfaz::OnShopSettingsCommand, this, command.id);
    Bind(wxEVT_MENU, &CInterfaz::OnSettingsMenu, this, kProgramOptions);
    Bind(wxEVT_MENU, &CInterfaz::OnHelpDialogs, this, kHelpDialogs);
}

// Makes the dialog at the first request and then hands out the same one, which is why the handler
// calls FillData at each opening. As a child of this window it is destroyed with it.
CShopSettings *CInterfaz::GetShopSettingsDialog()
{
    if (!m_pShopSettings) {
        m_pShopSettings = new CShopSettings(this, _("Shop Settings"));
        m_pShopSettings->Hide();
    }
    return m_pShopSettings;
}

void CInterfaz::OnShopSettingsCommand(wxCommandEvent &event)
{
    WL_TRACE_ENTRY();
    const ShopSettingsCommand *command = nullptr;
    for (const ShopSettingsCommand &c : kShopSettingsCommands)
        if (c.id == event.GetId())
            command = &c;
    // An unknown id gives a null dialog and leaves at the next test, so command is never null
    // further down.
    CShopSettings *dialog = command ? GetShopSettingsDialog() : nullptr;
    if (!dialog || !dialog->FillData()) {
        if (command)
            WL_TRACE_WRITE(TS_ERROR, command->fillFailure);
        WL_TRACE_RETURN(0, "");
        return;
    }
    dialog->SelectPage(command->page);
    // Asked only after FillData, so the answer rests on the freshly filled dialog. Id 40 can show
    // the notice with "Payment"; id 62 has no page name and never does.
    if (command->catalogNotice && dialog->IsCatalogChosen())
        dialog->ShowCatalogModeNotice(wxGetTranslation(command->catalogNotice));
    // Comes after SelectPage so that it overrides the requested page: with an invalid theme, id 60
    // opens on the themes instead of shipping.
    if (dialog->IsThemeInvalid())
        dialog->SelectThemesPage();
    dialog->Centre(wxBOTH);
    if (dialog->ShowModal() == wxID_OK) {
        // A failed save leaves the window as it was; a cancelled dialog skips both the save and
        // the update, yet counts as handled.
        if (!dialog->SaveData()) {
            WL_TRACE_WRITE(TS_ERROR, command->saveFailure);
            WL_TRACE_RETURN(0, "");
            return;
        }
        ApplyShopSettings();
    }
    WL_TRACE_RETURN(1, "");
}

// Reads the settings back from ProjectManager rather than from the dialog, so it belongs after a
// successful save. With no initialised project there is no name or currency to show, and nothing
// changes.
void CInterfaz::ApplyShopSettings()
{
    ProjectManager *project = ProjectManager::GetInstance();
    if (!project->IsInitialized())
        return;
    ShopSettingsRecord shop;
    project->GetProject(shop);
    SetFrameTitle(wxString(ConfigWLM::AppName) + " - " + shop.name);
    wxString symbol;
    project->GetCurrencySymbol(symbol);
    SetCurrency(symbol);
    CCore::GetInstance()->SetPropertiesTabInfo();
    if (m_pItemsGrid)
        m_pItemsGrid->RefreshGrid();
    // The setting goes through a callback because the detail panel may not have been made yet.
    // showprice is captured by value, so the callback doesn't depend on the local record, which is
    // gone once this method returns.
    DetailSetting(DeferredProductDetail::EditLabels, [editLabels = shop.showprice](CProductDetail &panel) {
        bool enable = editLabels;
        panel.EnableEditLabels(enable);
    });
    Refresh();
}

void CInterfaz::OnSettingsMenu(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    auto *dialog = ChildDialog<CGeneralSettings>(wxDirExists(ConfigWLM::GetProgramFolder() + "Languages"),
                                                 wxGetTranslation("General Settings"));
    if (!dialog->FillData()) {
        WL_TRACE_WRITE(TS_ERROR, "CInterfaz::OnSettingsMenu -> Failed when calling CGeneralSettings::FillData");
        WL_TRACE_RETURN(0, "");
        return;
    }
    dialog->Centre(wxBOTH);
    if (dialog->ShowModal() == wxID_OK) {
        // The running program follows only after a successful save; the result of the update isn't
        // looked at here.
        if (dialog->SaveData())
            UpdateGenerationSettings();
        else
            WL_TRACE_WRITE(TS_ERROR, "CInterfaz::OnSettingsMenu -> Failed when calling CGeneralSettings::SaveData");
    }
    WL_TRACE_RETURN(1, "");
}

bool CInterfaz::UpdateGenerationSettings()
{
    WL_TRACE_ENTRY();
    int millis = 0;
    // The answer says whether auto-save is on, and millis is its interval, used only in that case.
    if (AutoSaveOptions(millis))
        StartAutoSaveTimer(millis);
    else
        StopAutoSaveTimer();
    // A negative result is the failure. The timer has been started or stopped by then and stays
    // so, even though the method returns false.
    if (ProjectManager::GetInstance()->ConvertProject() < 0) {
        WL_TRACE_RETURN(0, "CInterfaz::UpdateGenerationSettings -> Calling to the method ProjectManager::ConvertProject");
        return false;
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

void CInterfaz::OnHelpDialogs(wxCommandEvent &)
{
    auto *dialog = ChildDialog<HelpDialogs>(wxGetTranslation("Help and Warning Dialogs"));
    // Unlike the other settings dialogs, a failed fill ends the command without a trace.
    if (!dialog->FillData())
        return;
    dialog->Centre(wxBOTH);
    if (dialog->ShowModal() == wxID_OK)
        dialog->SaveData();
}
