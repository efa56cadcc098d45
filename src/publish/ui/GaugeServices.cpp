/*
 * Carries out what a publication asks of the progress window. Gauge steps and settings go straight
 * to that window and do nothing without one. Questions open modal dialogs and return the user's
 * answer, while the account error and success notices reuse one dialog each per parent window. At
 * the end of a transfer the close handler is told first, and the window is finished only if it is
 * still shown.
 */
#include "publish/ui/GaugeServices.h"

#include "publish/ui/NimbrelErrorAccountDlg.h"
#include "publish/ui/NimbrelPublishSuccess.h"
#include "publish/ui/StocksSoldPublish.h"
#include "publish/ui/UploadErrorsDialog.h"
#include "widgets/CWLMGaugeDlg.h"

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/statbmp.h>
#include <wx/toplevel.h>

bool GaugeServices::StepGauge(const wxString &text)
{
    if (!m_gauge)
        return false;
    // A hidden window drops the text yet reports true; false means there is no window at all.
    if (m_gauge->IsShown()) {
        m_gauge->Step(text);
        // Update() repaints at once instead of waiting for the event loop.
        m_gauge->Update();
    }
    return true;
}

bool GaugeServices::StepGaugeBy(const wxString &text, int count)
{
    if (!m_gauge)
        return false;
    if (!m_gauge->IsShown())
        return true;
    const bool stepped = m_gauge->StepBy(text, count);
    m_gauge->Update();
    return stepped;
}

void GaugeServices::SetGaugeMainMessage(const wxString &text)
{
    if (m_gauge)
        m_gauge->SetMainMessage(text);
}

void GaugeServices::SetGaugeRange(int range)
{
    if (m_gauge)
        m_gauge->SetRange(range);
}

void GaugeServices::EnableGaugeButtons(bool ok, bool cancel)
{
    if (m_gauge)
        m_gauge->EnableButtons(ok, cancel);
}

bool GaugeServices::AskRetryUploads(const wxString &prefix, const std::vector<wxString> &paths)
{
    UploadErrorsDialog dialog(m_gauge, _("Upload Errors"), wxSize(400, 250));
    dialog.picture->SetBitmap(wxArtProvider::GetBitmap(wxART_ERROR, wxART_OTHER));
    dialog.SetFiles(prefix, paths);
    return dialog.ShowModal() == wxID_OK;
}

bool GaugeServices::AskContinueOverSoldItems(const std::vector<wxString> &lines)
{
    StocksSoldPublish dialog(m_gauge ? m_gauge->GetParent() : nullptr, _("Inventory Out of Date"), wxSize(400, 300));
    dialog.SetItems(lines);
    return dialog.ShowModal() == wxID_OK;
}

namespace
{
// The one dialog of that kind among the window's children, made when there is none.
template <class Dialog, class Make> Dialog *OwnDialog(wxWindow *parent, Make make)
{
    // Only direct children are searched. A new dialog belongs to its parent window, which destroys
    // it, so nothing is deleted here.
    for (wxWindow *child : parent->GetChildren())
        if (auto *dialog = dynamic_cast<Dialog *>(child))
            return dialog;
    Dialog *dialog = make();
    if (auto *frame = dynamic_cast<wxTopLevelWindow *>(wxGetTopLevelParent(parent)))
        dialog->SetIcons(frame->GetIcons());
    return dialog;
}
} // namespace

void GaugeServices::ShowHostingAccountError(bool wrongAccount, const wxString &link)
{
    if (!m_gauge)
        return;
    auto *dialog = OwnDialog<NimbrelErrorAccountDlg>(
        m_gauge, [this] { return new NimbrelErrorAccountDlg(m_gauge, _("No Shops Available"), wxSize(400, 300)); });
    // The dialog may be a reused one holding an earlier link, so the link is set on each call,
    // before the message is shown.
    dialog->linkAddress = link;
    dialog->ShowMessage(wrongAccount);
}

void GaugeServices::ShowHostingSuccess(const wxString &shopUrl, const wxString &dashboardUrl)
{
    wxWindow *main = m_gauge ? m_gauge->GetParent() : nullptr;
    if (!main)
        return;
    auto *dialog = OwnDialog<NimbrelPublishSuccess>(main, [&] {
        return new NimbrelPublishSuccess(main, m_gauge, _("Success Publishing to Nimbrel"), wxSize(400, 300));
    });
    dialog->SetAddresses(shopUrl, dashboardUrl);
    dialog->ShowModeless();
}

void FinishTransferProgress(CWLMGaugeDlg *gauge)
{
    if (!gauge || !gauge->IsShown())
        return;
    // Both fields are taken and cleared before the call, so that finishing the window, here or
    // inside the handler, cannot call the same handler a second time.
    const CWLMGaugeDlg::CloseCallback callback = gauge->closeCallback;
    void *data = gauge->closeUserData;
    gauge->closeCallback = nullptr;
    gauge->closeUserData = nullptr;
    if (callback) {
        bool allow = true;
        callback(wxID_OK, &allow, data);
    }
    if (gauge->IsShown())
        gauge->Finish();
}
