#pragma once
// The " Custom Markup" tab of the Your Shop page: markup for every page's head, the footer and
// the copyright line. Entering the header box is guarded by a warning, shown once per opening.
#include "shopsettings/ShopSettingsPage.h"

#include <utility>
#include <vector>

class wxCheckBox;
class wxFocusEvent;
class wxStaticText;
class wxTextCtrl;

class CustomMarkupTab : public ShopSettingsPage
{
public:
    static constexpr long kLimit = 3000;

    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *panel) override;
    bool SetUp() override;
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &record) override;
    bool Relabel() override;

    wxTextCtrl *headerBox = nullptr;
    wxStaticText *headerCounter = nullptr;
    wxTextCtrl *footerBox = nullptr;
    wxStaticText *footerCounter = nullptr;
    wxCheckBox *showCopyright = nullptr;

    void OnHeaderFocus(wxFocusEvent &event);
    bool IsHeaderWarned() const { return m_headerWarned; }

private:
    void Count(const wxTextCtrl *box, wxStaticText *counter);

    wxStaticText *m_footerHeading = nullptr;
    wxStaticText *m_footerRemaining = nullptr;
    std::vector<std::pair<wxStaticText *, const char *>> m_headings;
    bool m_headerWarned = false;
};
