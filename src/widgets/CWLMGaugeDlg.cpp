#include "widgets/CWLMGaugeDlg.h"

#include "widgets/IdleNarrowing.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {
// How long the parent's painting is held when it is disabled or enabled: the theme's fade.
constexpr int kParentSettleMs = 300;
}

// The message list holds its rows itself and shows them virtually: a publication of 20,000 files
// adds a row per file, and neither adding nor widening the column may walk the rows shown so far.
class MessageList : public wxListCtrl
{
public:
    explicit MessageList(wxWindow *parent)
        : wxListCtrl(parent, 10002, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxLC_VIRTUAL, wxDefaultValidator, "listCtrl")
    {
    }

    void Reset()
    {
        m_rows.clear();
        m_width = 0;
        SetItemCount(0);
        ClearAll();
        InsertColumn(0, _("Message"), wxLIST_FORMAT_LEFT);
    }
    void Append(const wxString &text)
    {
        m_rows.push_back(text);
        SetItemCount(long(m_rows.size()));
        const int width = GetTextExtent(text).x + 16;
        if (width > m_width) {
            m_width = width;
            SetColumnWidth(0, width);
        }
        EnsureVisible(long(m_rows.size()) - 1);
    }
    size_t Count() const { return m_rows.size(); }
    const wxString &Row(size_t row) const { return m_rows[row]; }

private:
    wxString OnGetItemText(long item, long) const override { return m_rows[size_t(item)]; }

    std::vector<wxString> m_rows;
    int m_width = 0;
};

CWLMGaugeDlg::CWLMGaugeDlg(wxWindow *parent, const wxString &title) : CGaugeDialog(parent, title)
{
    // The main message and the gauge move into a layout of this window's own.
    GetSizer()->Detach(m_mainMessage);
    GetSizer()->Detach(m_gauge);
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    sizer->Add(m_mainMessage, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sizer->Add(m_gauge, 0, wxEXPAND | wxALL, 10);
    sizer->Add(350, 1, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxBOTTOM, 5);
    m_listArea = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_listArea, 1, wxEXPAND);
    auto *listRow = new wxBoxSizer(wxHORIZONTAL);
    m_listArea->Add(listRow, 1, wxEXPAND | wxALL, 5);
    m_list = new MessageList(this);
    listRow->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    m_buttons = new wxStdDialogButtonSizer;
    m_cancel = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    m_ok = new wxButton(this, wxID_OK, _("&OK"));
    m_buttons->AddButton(m_cancel);
    m_buttons->AddButton(m_ok);
    m_buttons->Realize();
    sizer->Add(m_buttons, 0, wxEXPAND | wxALL, 5);
    m_list->Reset();
    sizer->Show(m_listArea, false, true);
    sizer->Show(m_buttons, false, true);
    m_listShown = false;
    Layout();
    Fit();
    SetSize(350, GetSize().y);
    FitAndCentre();
    Bind(wxEVT_BUTTON, &CWLMGaugeDlg::OnButton, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CWLMGaugeDlg::OnButton, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CWLMGaugeDlg::OnClose, this);
    m_parentSettle.SetOwner(this);
    Bind(wxEVT_TIMER, &CWLMGaugeDlg::OnParentSettled, this, m_parentSettle.GetId());
    // What a task shows and answers lives here.
    IdleNarrowing::AskForIdle(*this);
}

CWLMGaugeDlg::~CWLMGaugeDlg()
{
    m_parentSettle.Stop();
    if (m_frozenParent && !m_frozenParent->IsBeingDeleted())
        m_frozenParent->Thaw();
}

void CWLMGaugeDlg::SetParentEnabled(bool enable)
{
    if (enable)
        m_narrowed.reset();
    wxWindow *parent = GetParent();
    if (!parent || parent->IsEnabled() == enable)
        return;
    if (!m_frozenParent) {
        parent->Freeze();
        m_frozenParent = parent;
    }
    // A task that ends within the time shows its parent's final look only.
    m_parentSettle.StartOnce(kParentSettleMs);
    parent->Enable(enable);
    if (!enable)
        m_narrowed = std::make_unique<IdleNarrowing>();
}

void CWLMGaugeDlg::OnParentSettled(wxTimerEvent &)
{
    if (wxWindow *parent = m_frozenParent) {
        m_frozenParent = nullptr;
        parent->Thaw();
    }
}

bool CWLMGaugeDlg::Start(int range, const wxString &mainMessage, const wxString &title, int buttons, bool showList)
{
    Freeze();
    SetRange(range);
    ShowButtons(buttons);
    ShowList(showList);
    m_list->Reset();
    m_mainMessage->SetLabel(mainMessage);
    SetTitle(title);
    SetParentEnabled(false);
    Relayout();
    Thaw();
    Refresh();
    Update();
    if (IsShown())
        return false;
    return Show();
}

void CWLMGaugeDlg::ShowButtons(int buttons)
{
    const bool ok = buttons != -1 && (buttons & wxID_OK) != 0;
    const bool cancel = buttons != -1 && (buttons & wxID_CANCEL) != 0;
    // Showing the row shows everything in it: the buttons' own state comes after.
    GetSizer()->Show(m_buttons, ok || cancel, true);
    m_ok->Show(ok);
    m_cancel->Show(cancel);
}

void CWLMGaugeDlg::ShowList(bool show)
{
    GetSizer()->Show(m_listArea, show, true);
    Layout();
    Fit();
    SetSize(show ? 600 : 350, GetSize().y);
    Centre(wxBOTH);
    m_listShown = show;
}

void CWLMGaugeDlg::Step(const wxString &message)
{
    AddMessage(message);
    if (!m_determinate)
        m_gauge->Pulse();
    else if (m_gauge->GetValue() < m_gauge->GetRange())
        m_gauge->SetValue(m_gauge->GetValue() + 1);
}

bool CWLMGaugeDlg::StepBy(const wxString &message, int steps)
{
    AddMessage(message);
    if (!m_determinate)
        return false;
    const long value = long(m_gauge->GetValue()) + steps;
    m_gauge->SetValue(int(std::max(0L, std::min(value, long(m_gauge->GetRange())))));
    return true;
}

void CWLMGaugeDlg::AddMessage(const wxString &message)
{
    if (message.empty())
        return;
    if (m_listShown) {
        m_list->Append(message);
        Refresh();
    } else {
        m_mainMessage->SetLabel(message);
        Layout();
    }
}

bool CWLMGaugeDlg::Finish()
{
    SetParentEnabled(true);
    const bool shown = IsShown();
    Hide();
    // The next task shows this window anew, through Start or not: it starts with an empty list.
    m_list->Reset();
    return shown;
}

bool CWLMGaugeDlg::ChangeLanguage()
{
    m_ok->SetLabel(_("&OK"));
    m_cancel->SetLabel(_("&Cancel"));
    Fit();
    return true;
}

void CWLMGaugeDlg::SetIcons(const wxIconBundle &icons)
{
    SetWindowStyle(GetWindowStyle() | wxSYSTEM_MENU);
    CGaugeDialog::SetIcons(icons);
}

void CWLMGaugeDlg::EnableButtons(bool ok, bool cancel)
{
    m_ok->Enable(ok);
    m_cancel->Enable(cancel);
}

bool CWLMGaugeDlg::Allowed(int buttonId)
{
    bool allow = true;
    if (closeCallback)
        closeCallback(buttonId, &allow, closeUserData);
    if (!allow)
        return false;
    // The callback is one-shot: an accepted press clears it.
    closeCallback = nullptr;
    closeUserData = nullptr;
    Finish();
    return true;
}

void CWLMGaugeDlg::OnButton(wxCommandEvent &event)
{
    // Handled here whole: the dialog's default handling would end a modal loop it never ran.
    Allowed(event.GetId());
}

void CWLMGaugeDlg::OnClose(wxCloseEvent &event)
{
    if (event.CanVeto() && !Allowed(wxID_CANCEL))
        event.Veto();
    else if (!event.CanVeto())
        Finish();
}

wxString CWLMGaugeDlg::MainMessage() const
{
    return m_mainMessage->GetLabel();
}

size_t CWLMGaugeDlg::MessageCount() const
{
    return m_list->Count();
}

wxString CWLMGaugeDlg::Message(size_t row) const
{
    return m_list->Row(row);
}
