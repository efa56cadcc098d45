#include "shopsettings/ServerPage.h"

#include "shopsettings/CShopSettings.h"

bool ServerPage::Fill(const ShopSettingsRecord &record)
{
    m_destination = record.is_nimbrel ? 1 : record.serverselected >= 0 ? 2 : 0;
    return true;
}

bool ServerPage::Relabel()
{
    m_dialog.SetPageLabel(CShopSettings::PageServer, _("Server"));
    return true;
}

void ServerPage::FitServerPage()
{
    m_panel->Layout();
}
