#include "shopsettings/PaymentPage.h"

#include "shopsettings/CShopSettings.h"

bool PaymentPage::Relabel()
{
    m_dialog.SetPageLabel(CShopSettings::PagePayment, _("Payment"));
    return true;
}
