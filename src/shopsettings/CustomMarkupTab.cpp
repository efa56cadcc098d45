#include "shopsettings/CustomMarkupTab.h"

#include "settings/ConfigWLM.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/ShopSettingsHelp.h"
#include "shopsettings/ShopSettingsLayout.h"
#include "shopsettings/TypingLimit.h"
#include "widgets/ShowFlagWarning.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
HelpTopic HeaderHelp()
{
    return {"Header Help",
            {"Content added to this box will be included in the <head> tags at the top of the HTML document.",
             "\n\nAnything a web developer would place in the header of a page belongs here, such as CSS rules and "
             "JavaScript. ",
             "This is also the place for the code that other programs and services ask you to include in your pages "
             "so that they work with your shop.",
             "\n\nBe careful: code added here can break the design of your pages or the features of your shop."},
            550};
}

HelpTopic FooterHelp()
{
    return {"Footer",
            {"Content added to this box will appear at the very bottom of the page.",
             "\n\nCommon uses are simple navigation menus and legal texts such as copyright dates, disclaimers and "
             "privacy policies. ",
             "You can enter plain text or HTML; take care that your HTML does not disturb the design of your pages.",
             "\n\n\"Show copyright notice\" adds a line with the copyright sign, the current year and your shop's "
             "name."},
            550};
}
}

void CustomMarkupTab::CreateControls(wxWindow *tab)
{
    auto *column = new wxBoxSizer(wxVERTICAL);
    tab->SetSizer(column);
    wxBitmapButton *help = nullptr;
    column->Add(MakeHeading(tab, _("Additional <header> Content"), &help, m_dialog, m_headings,
                            "Additional <header> Content"),
                0, wxEXPAND | wxALL, 5);
    // The next MakeHeading call puts its own button into help, so this handler has to be bound
    // before it.
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        m_dialog.ShowHelp(HeaderHelp());
        event.Skip();
    });
    headerBox = new wxTextCtrl(tab, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    column->Add(headerBox, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto *headerRow = new wxBoxSizer(wxHORIZONTAL);
    auto *remaining = new wxStaticText(tab, wxID_ANY, _("Remaining characters:"));
    // A placeholder equal to kLimit until Fill counts the real text.
    headerCounter = new wxStaticText(tab, wxID_ANY, "3000");
    for (wxStaticText *t : {remaining, headerCounter}) {
        t->SetFont(SmallFont());
        headerRow->Add(t, 0, wxLEFT, 3);
    }
    column->Add(headerRow, 0, wxALIGN_RIGHT | wxALL, 5);

    column->Add(MakeHeading(tab, _("Footer Contents (HTML or Text)"), &help, m_dialog, m_headings,
                            "Footer Contents (HTML or Text)"),
                0, wxEXPAND | wxALL, 5);
    // MakeHeading has just appended this heading to m_headings. It is taken out again and kept in
    // a member of its own, through which Relabel reaches it; nothing may be appended between that
    // call and this line.
    m_footerHeading = m_headings.back().first;
    m_headings.pop_back();
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        m_dialog.ShowHelp(FooterHelp());
        event.Skip();
    });
    footerBox = new wxTextCtrl(tab, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    column->Add(footerBox, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto *footerRow = new wxBoxSizer(wxHORIZONTAL);
    showCopyright = new wxCheckBox(tab, wxID_ANY, _("Show copyright notice"));
    footerRow->Add(showCopyright, 0, wxALIGN_CENTER_VERTICAL);
    footerRow->AddStretchSpacer();
    m_footerRemaining = new wxStaticText(tab, wxID_ANY, _("Remaining characters:"));
    footerCounter = new wxStaticText(tab, wxID_ANY, "3000");
    for (wxStaticText *t : {m_footerRemaining, footerCounter}) {
        t->SetFont(SmallFont());
        footerRow->Add(t, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    }
    column->Add(footerRow, 0, wxEXPAND | wxALL, 5);

    headerBox->Bind(wxEVT_TEXT, [this](wxCommandEvent &event) {
        Count(headerBox, headerCounter);
        event.Skip();
    });
    footerBox->Bind(wxEVT_TEXT, [this](wxCommandEvent &event) {
        Count(footerBox, footerCounter);
        event.Skip();
    });
    headerBox->Bind(wxEVT_SET_FOCUS, &CustomMarkupTab::OnHeaderFocus, this);
}

bool CustomMarkupTab::SetUp()
{
    // The limit measures the text with MarkupLength, as Count does, so typing stops where the
    // counter reaches zero.
    LimitTyping(footerBox, kLimit, MarkupLength);
    return true;
}

void CustomMarkupTab::Count(const wxTextCtrl *box, wxStaticText *counter)
{
    // A text whose MarkupLength is 120 shows 2880.
    counter->SetLabel(wxString::Format("%ld", kLimit - MarkupLength(box->GetValue())));
}

bool CustomMarkupTab::Fill(const ShopSettingsRecord &record)
{
    // ChangeValue sends no text event, unlike SetValue, so the counters have to be brought up to
    // date by hand below.
    headerBox->ChangeValue(record.headercontent);
    footerBox->ChangeValue(record.footer);
    Count(headerBox, headerCounter);
    Count(footerBox, footerCounter);
    showCopyright->SetValue(record.showcopyright);
    // Filling begins a new opening of the dialog, so the warning is due again.
    m_headerWarned = false;
    return true;
}

bool CustomMarkupTab::Save(ShopSettingsRecord &record)
{
    // The texts are taken as they stand and nothing is checked, so this tab does not hold up
    // saving.
    record.headercontent = headerBox->GetValue();
    record.footer = footerBox->GetValue();
    record.showcopyright = showCopyright->GetValue();
    return true;
}

bool CustomMarkupTab::Relabel()
{
    m_footerHeading->SetLabel(_("Footer Contents (HTML or Text)"));
    m_footerRemaining->SetLabel(_("Remaining characters:"));
    return true;
}

void CustomMarkupTab::OnHeaderFocus(wxFocusEvent &event)
{
    // With the warning already accepted, or switched off in the configuration, the box takes the
    // focus in the usual way.
    if (m_headerWarned || !ConfigWLM::GetInstance()->GetShowHeaderWarning()) {
        event.Skip();
        return;
    }
    // Set before the warning opens, because the focus can return to the box when the warning
    // closes, and SetFocus below asks for it too. Without the flag, that second event would open
    // the warning again.
    m_headerWarned = true;
    HeaderContentWarningDlg warning(&m_dialog, _("Header Content Warning"), wxSize(400, 300));
    // Refusing takes the flag back, so the next entry warns again, and the focus goes to the
    // footer so that typing does not land in the header box.
    if (warning.ShowModal() != wxID_OK) {
        m_headerWarned = false;
        footerBox->SetFocus();
        return;
    }
    headerBox->SetFocus();
}
