// What the managers call on the main window. The list view, the detail panel, the items grid and
// the pages panel come with their own work: until they exist, a service that needs one traces
// that and answers as for a missing view (false, a failure code, or nothing).
#include "mainwindow/CInterfaz.h"

#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceLog.h"
#include "publish/ui/GaugeServices.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/CCustomTimer.h"
#include "widgets/CWLMGaugeDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/statusbr.h>

namespace {
bool Missing(const char *part)
{
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("The %s does not exist.", part));
    return false;
}

const char kListView[] = "list view";
const char kDetailPanel[] = "detail panel";
const char kPagesPanel[] = "pages panel";
const char kPropertiesPanel[] = "properties panel";
const char kItemsGrid[] = "items grid";
}

CategoryViewServices *CInterfaz::GetCategoriesCollection()
{
    return nullptr;
}

bool CInterfaz::GetDefaultDetailsInfoForCategory(CategoryRecord &)
{
    return Missing(kDetailPanel);
}

int CInterfaz::OnLoadProduct(int, int, const ProductRecord &, int, int, const std::vector<int> &)
{
    Missing(kListView);
    return WL_FAILED;
}

bool CInterfaz::SetSKUProduct(int, int, const wxString &) { return Missing(kListView); }
bool CInterfaz::AddCopyProduct(int, const ProductRecord &) { return Missing(kListView); }
void CInterfaz::FillTaxCategories() { Missing(kPropertiesPanel); }
bool CInterfaz::AddDefaultCategory() { return Missing(kListView); }
void CInterfaz::SetUpInterface() { Missing(kListView); }
void CInterfaz::SetUpArrows() { Missing(kListView); }

bool CInterfaz::ClearInterface()
{
    PropertiesControls &p = m_properties;
    for (CCustomTextCtrl *field : {p.title, p.shortDescription, p.retailPrice, p.discount, p.shipping, p.handling,
                                   p.seoKeywords, p.seoDescription})
        field->ChangeValue(wxEmptyString);
    p.yourPrice->ChangeValue(wxEmptyString);
    p.weight->ChangeValue(wxEmptyString);
    p.asPercent->SetValue(false);
    p.optionalField->Clear();
    p.tax->Clear();
    return true;
}

bool CInterfaz::ResetInterfaceForShop()
{
    // The list view, the search bar, the arrows and the page buttons follow once they exist.
    ResetCommandStates();
    return true;
}

void CInterfaz::ShowMainTabs() { Missing(kListView); }
void CInterfaz::ResetListScrolling() { Missing(kListView); }

// A loaded store has nothing to show yet beyond its title, so the refresh succeeds: failing it
// would make every saved store fail to open.
int CInterfaz::SetUpInterfaceForLoad()
{
    Missing(kListView);
    return WL_OK;
}

bool CInterfaz::ShowDetails(int, int) { return Missing(kDetailPanel); }
bool CInterfaz::AddStaticPage(int, const wxString &, int) { return Missing(kPagesPanel); }
bool CInterfaz::RemoveStaticPage(int) { return Missing(kPagesPanel); }
bool CInterfaz::OnLoadPage(int, const PageRecord &, int) { return Missing(kPagesPanel); }
bool CInterfaz::SetSelectedStaticPage(int) { return Missing(kPagesPanel); }
void CInterfaz::ClearStaticPages() { Missing(kPagesPanel); }
bool CInterfaz::SetProductProperties(const ProductRecord &, bool, bool) { return Missing(kPropertiesPanel); }
void CInterfaz::SetSEOMetaKeywordText(const wxString &) { Missing(kPropertiesPanel); }
void CInterfaz::SetSEOMetaDescriptionText(const wxString &) { Missing(kPropertiesPanel); }
void CInterfaz::SetTitleText(const wxString &) { Missing(kPropertiesPanel); }
void CInterfaz::SetDescriptionText(const wxString &) { Missing(kPropertiesPanel); }
void CInterfaz::SetPriceText(const wxString &) { Missing(kPropertiesPanel); }
void CInterfaz::SetYourPriceText(const wxString &) { Missing(kPropertiesPanel); }
void CInterfaz::SetYourPriceDiscounted(bool) { Missing(kPropertiesPanel); }
void CInterfaz::RefreshTitleRemaining() { Missing(kPropertiesPanel); }
void CInterfaz::RefreshDescriptionRemaining() { Missing(kPropertiesPanel); }
bool CInterfaz::SetUploadCategory(int, bool) { return Missing(kListView); }

int CInterfaz::ModifyProduct(int, int, const ProductRecord &)
{
    Missing(kListView);
    return WL_FAILED;
}

bool CInterfaz::ModifyProducts(const std::map<int, std::vector<int>> &) { return Missing(kListView); }
bool CInterfaz::MoveProduct(int, int, const ProductRecord &, int, const std::vector<int> &)
{
    return Missing(kListView);
}
void CInterfaz::CalculateProductsPositions(int, int, const std::vector<int> &) { Missing(kListView); }
bool CInterfaz::SetMainImageProduct(int, int, const wxString &, const wxImage &, bool) { return Missing(kListView); }
bool CInterfaz::SetMainHeaderProduct(int, int, const wxString &) { return Missing(kListView); }
bool CInterfaz::SetMainHeaderProductList(int, int, const wxString &) { return Missing(kListView); }
bool CInterfaz::SetMainHeaderProductDetail(int, int, const wxString &) { return Missing(kDetailPanel); }
bool CInterfaz::SetSecondaryHeaderProduct(int, int, const wxString &) { return Missing(kListView); }
bool CInterfaz::SetSecondaryHeaderProductList(int, int, const wxString &) { return Missing(kListView); }
bool CInterfaz::SetSecondaryHeaderProductDetail(int, int, const wxString &) { return Missing(kDetailPanel); }
bool CInterfaz::SetPriceProduct(int, int, const wxString &) { return Missing(kListView); }
bool CInterfaz::SetPriceProductList(int, int, const wxString &, bool) { return Missing(kListView); }
bool CInterfaz::SetPriceProductDetail(int, int, const wxString &, bool) { return Missing(kDetailPanel); }
bool CInterfaz::SetYourPriceProduct(int, int, const wxString &, bool) { return Missing(kListView); }
bool CInterfaz::SetYourPriceProductList(int, int, const wxString &, bool) { return Missing(kListView); }
bool CInterfaz::SetYourPriceProductDetail(int, int, const wxString &, bool) { return Missing(kDetailPanel); }
bool CInterfaz::SetStarProduct(int, int, bool) { return Missing(kListView); }
bool CInterfaz::SetUploadProduct(int, int, bool) { return Missing(kListView); }

// The progress window's services, and the upload errors dialog over it.
bool CInterfaz::StepGauge(const wxString &text)
{
    return GaugeServices(m_pGaugeDialog).StepGauge(text);
}

bool CInterfaz::StepGaugeBy(const wxString &text, int count)
{
    return GaugeServices(m_pGaugeDialog).StepGaugeBy(text, count);
}

void CInterfaz::SetGaugeMainMessage(const wxString &text)
{
    GaugeServices(m_pGaugeDialog).SetGaugeMainMessage(text);
}

void CInterfaz::SetGaugeRange(int range)
{
    GaugeServices(m_pGaugeDialog).SetGaugeRange(range);
}

void CInterfaz::EnableGaugeButtons(bool ok, bool cancel)
{
    GaugeServices(m_pGaugeDialog).EnableGaugeButtons(ok, cancel);
}

void CInterfaz::StartProgress(int range, const wxString &message, const wxString &title)
{
    GaugeServices gauge(m_pGaugeDialog);
    gauge.SetGaugeRange(range);
    gauge.SetGaugeMainMessage(message);
    gauge.EnableGaugeButtons(false, false);
    if (m_pGaugeDialog) {
        m_pGaugeDialog->SetTitle(title);
        m_pGaugeDialog->Show();
    }
}

void CInterfaz::StartTransferProgress(int range, const wxString &message, const wxString &title)
{
    if (m_pGaugeDialog)
        m_pGaugeDialog->Start(range, message, title, wxID_CANCEL, true);
}

void CInterfaz::SetGaugeCloseHandler(GaugeCloseHandler handler, void *userData)
{
    if (!m_pGaugeDialog)
        return;
    m_pGaugeDialog->closeCallback = handler;
    m_pGaugeDialog->closeUserData = handler ? userData : nullptr;
}

bool CInterfaz::FinishGauge()
{
    return m_pGaugeDialog && m_pGaugeDialog->Finish();
}

bool CInterfaz::IsGaugeShown()
{
    return m_pGaugeDialog && m_pGaugeDialog->IsShown();
}

void CInterfaz::SetStatusBarText(const wxString &text)
{
    m_frame.statusBar->SetStatusText(text, 0);
}

// An auto-save runs without the progress window: the status bar shows how far it is.
void CInterfaz::SetAutoSaveProgress(int total, int count)
{
    if (total > 0)
        SetStatusBarText(wxString::Format(_("Autosaving %d%%"), int(int64_t(count) * 100 / total)));
}

bool CInterfaz::AskRetryUploads(const wxString &prefix, const std::vector<wxString> &paths)
{
    return GaugeServices(m_pGaugeDialog).AskRetryUploads(prefix, paths);
}

bool CInterfaz::AskContinueOverSoldItems(const std::vector<wxString> &lines)
{
    return GaugeServices(m_pGaugeDialog).AskContinueOverSoldItems(lines);
}

void CInterfaz::ShowHostingAccountError(bool wrongAccount, const wxString &link)
{
    GaugeServices(m_pGaugeDialog).ShowHostingAccountError(wrongAccount, link);
}

void CInterfaz::ShowHostingSuccess(const wxString &shopUrl, const wxString &dashboardUrl)
{
    GaugeServices(m_pGaugeDialog).ShowHostingSuccess(shopUrl, dashboardUrl);
}

int CInterfaz::GetListScrollPosition()
{
    Missing(kListView);
    return 0;
}

void CInterfaz::ScrollListTo(int) { Missing(kListView); }

void CInterfaz::StopAutoSaveTimer()
{
    if (m_pAutoSaveTimer)
        m_pAutoSaveTimer->Stop();
}

void CInterfaz::StartAutoSaveTimer(int millis)
{
    if (m_pAutoSaveTimer)
        m_pAutoSaveTimer->Start(millis);
}

void CInterfaz::RefreshItemsGrid() { Missing(kItemsGrid); }

// Saves to the project's own file; a store never saved needs the save command's file question,
// which comes with the project commands.
bool CInterfaz::SaveShop()
{
    ProjectManager *project = ProjectManager::GetInstance();
    const wxString path = project->GetProjectFilePath();
    if (path.empty())
        return Missing("save command");
    return project->SaveProject(path) == WL_OK;
}
