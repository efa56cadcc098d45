#include "publish/ui/GaugeServices.h"

#include "publish/ui/UploadErrorsDialog.h"
#include "widgets/CWLMGaugeDlg.h"

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/statbmp.h>

bool GaugeServices::StepGauge(const wxString &text)
{
    if (!m_gauge)
        return false;
    if (m_gauge->IsShown()) {
        m_gauge->Step(text);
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
