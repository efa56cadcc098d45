#include "shopsettings/ShippingPage.h"

#include "shopsettings/CShopSettings.h"

bool ShippingPage::Fill(const ShopSettingsRecord &record)
{
    m_dialog.Snapshot().TakeShipping(record);
    return true;
}

bool ShippingPage::Relabel()
{
    m_dialog.SetPageLabel(CShopSettings::PageShipping, _("Shipping"));
    return true;
}
