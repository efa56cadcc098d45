// What the managers call on the main window (the pages panel's in CInterfazPages.cpp, the detail
// panel's in CInterfazDetailServices.cpp, the items grid's in CInterfazItemsPanels.cpp, the list
// view's in CInterfazListView.cpp). A service whose view is missing traces that and answers as for
// a missing view (false, a failure code, or nothing).
#include "mainwindow/CInterfaz.h"

#include "foundation/ResultCodes.h"
#include "foundation/TraceLog.h"
#include "editors/OptionsGrid.h"
#include "publish/ui/GaugeServices.h"
#include "views/CCategoriesCollection.h"
#include "views/CategoryListCanvas.h"
#include "views/ItemsGrid.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/CCustomTimer.h"
#include "widgets/CWLMGaugeDlg.h"
#include "widgets/WareloomSplash.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>
#include <wx/time.h>

namespace {
bool Missing(const char *part)
{
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("The %s does not exist.", part));
    return false;
}

const char kListView[] = "list view";
}

bool CInterfaz::ClearInterface()
{
    ClearStaticPages();
    if (m_pCategoriesCollection)
        m_pCategoriesCollection->Clear();
    PropertiesControls &p = m_properties;
    for (CCustomTextCtrl *field : {p.title, p.shortDescription, p.retailPrice, p.discount, p.shipping, p.handling,
                                   p.seoKeywords, p.seoDescription})
        field->ChangeValue(wxEmptyString);
    p.yourPrice->ChangeValue(wxEmptyString);
    p.asPercent->SetValue(false);
    ClearMoreOptions();
    if (m_pItemsGrid)
        m_pItemsGrid->EmptyGrid();
    p.tax->Clear();
    return true;
}

// The list view's new store first: the commands then take their state for a new store.
bool CInterfaz::ResetInterfaceForShop()
{
    if (m_pCategoriesCollection && !m_pCategoriesCollection->CreateNewShop())
        WL_TRACE_WRITE(TS_ERROR, "CInterfaz::ResetInterfaceForShop -> The list view made no new store");
    ShowMainTabs();
    ResetSearchBar();
    SetUpArrows();
    ResetCommandStates();
    return true;
}

// The progress window's services, and the upload errors dialog over it. An auto-save runs with
// the progress window hidden: its steps show in the status bar instead.
bool CInterfaz::StepGauge(const wxString &text)
{
    if (!m_dialogsReady)
        return false;
    if (IsGaugeShown()) {
        m_pGaugeDialog->Step(text);
        RepaintGauge();
        return true;
    }
    if (m_nAutoSaveSteps > 0 && m_nAutoSaveStep <= m_nAutoSaveSteps)
        SetStatusBarText(wxString::Format(_("Autosaving %d%%"), int(int64_t(m_nAutoSaveStep++) * 100 / m_nAutoSaveSteps)));
    else
        SetStatusBarText(wxEmptyString);
    return true;
}

bool CInterfaz::StepGaugeBy(const wxString &text, int count)
{
    if (!m_dialogsReady)
        return false;
    if (IsGaugeShown()) {
        const bool stepped = m_pGaugeDialog->StepBy(text, count);
        RepaintGauge();
        return stepped;
    }
    if (m_nAutoSaveSteps > 0 && m_nAutoSaveStep <= m_nAutoSaveSteps) {
        SetStatusBarText(wxString::Format(_("Autosaving %d%%"), int(int64_t(m_nAutoSaveStep) * 100 / m_nAutoSaveSteps)));
        m_nAutoSaveStep += count;
    }
    return true;
}

// The operations that step run without the event loop, so the window is repainted here; at most
// every 50 ms, since a repaint costs far more than a step.
void CInterfaz::RepaintGauge()
{
    const int64_t now = wxGetLocalTimeMillis().GetValue();
    if (now - m_lastGaugeRepaint < 50)
        return;
    m_lastGaugeRepaint = now;
    m_pGaugeDialog->Update();
}

void CInterfaz::SetGaugeMainMessage(const wxString &text)
{
    GaugeServices(Gauge()).SetGaugeMainMessage(text);
}

// During start-up, while the splash screen is up, its gauge takes the range; a task after that
// (a CSV import's pulsing gauge) has the progress window's, though the splash lingers till its tick.
void CInterfaz::SetGaugeRange(int range)
{
    if (m_pSplash && m_pSplash->IsShown() && !m_pSplash->CloseRequested()) {
        m_pSplash->SetRange(range);
        return;
    }
    GaugeServices(Gauge()).SetGaugeRange(range);
}

void CInterfaz::EnableGaugeButtons(bool ok, bool cancel)
{
    GaugeServices(Gauge()).EnableGaugeButtons(ok, cancel);
}

void CInterfaz::StartProgress(int range, const wxString &message, const wxString &title)
{
    GaugeServices gauge(Gauge());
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
    if (CWLMGaugeDlg *gauge = Gauge())
        gauge->Start(range, message, title, wxID_CANCEL, true);
}

void CInterfaz::SetGaugeCloseHandler(GaugeCloseHandler handler, void *userData)
{
    CWLMGaugeDlg *gauge = Gauge();
    if (!gauge)
        return;
    gauge->closeCallback = handler;
    gauge->closeUserData = handler ? userData : nullptr;
}

bool CInterfaz::FinishGauge()
{
    return FinishGauge(true);
}

// Not immediately: the user sees the finished gauge for a moment, and a window that lists its
// messages waits for OK (OnGaugeDialogClose).
bool CInterfaz::FinishGauge(bool immediately)
{
    if (!m_pGaugeDialog || !m_pGaugeDialog->IsShown())
        return false;
    if (immediately)
        return m_pGaugeDialog->Finish();
    if (wxButton *ok = m_pGaugeDialog->OkButton())
        ok->Enable();
    m_pGaugeCloseTimer->StartOnce(100);
    return true;
}

bool CInterfaz::IsGaugeShown()
{
    return m_pGaugeDialog && m_pGaugeDialog->IsShown();
}

void CInterfaz::SetStatusBarText(const wxString &text)
{
    m_frame.statusBar->SetStatusText(text, 0);
}

void CInterfaz::SetAutoSaveProgress(int total, int count)
{
    m_nAutoSaveSteps = total;
    m_nAutoSaveStep = count;
}

bool CInterfaz::AskRetryUploads(const wxString &prefix, const std::vector<wxString> &paths)
{
    return GaugeServices(Gauge()).AskRetryUploads(prefix, paths);
}

bool CInterfaz::AskContinueOverSoldItems(const std::vector<wxString> &lines)
{
    return GaugeServices(Gauge()).AskContinueOverSoldItems(lines);
}

void CInterfaz::ShowHostingAccountError(bool wrongAccount, const wxString &link)
{
    GaugeServices(Gauge()).ShowHostingAccountError(wrongAccount, link);
}

void CInterfaz::ShowHostingSuccess(const wxString &shopUrl, const wxString &dashboardUrl)
{
    GaugeServices(Gauge()).ShowHostingSuccess(shopUrl, dashboardUrl);
}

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

bool CInterfaz::FocusItemList()
{
    if (!m_frame.itemListPage)
        return Missing(kListView);
    m_frame.itemListPage->FocusList();
    return true;
}

