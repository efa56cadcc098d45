/*
 * Compares the current totals of the products and categories managers with fixed limits, and shows
 * a modal warning when one more would pass them.
 */
#include "views/ListLimits.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

#include <wx/intl.h>

namespace {
// The picture is optional: when the skin has none, the warning is still shown with its text alone.
void Warn(const wxString &message)
{
    WarningDialog warning(nullptr, wxID_ANY, _("Warning"), wxSize(-1, 500));
    wxBitmap alert;
    if (MainWindowLink::GetSkinBitmap("alert_32.png", alert))
        warning.SetBitmap(alert);
    warning.SetMessage(message);
    warning.ShowModal();
}
}

void ListLimits::WarnCategories()
{
    Warn(wxString::Format(_("Maximum number of categories reached. Only %d categories can be added in this version."),
                          kMaxCategories));
}

void ListLimits::WarnProducts()
{
    Warn(wxString::Format(_("Maximum number of products reached. Only %d products can be added in this version."),
                          kMaxProducts));
}

bool ListLimits::MayAddProduct()
{
    int total = 0;
    CProductManager::GetInstance()->GetTotalNumProducts(total);
    // The comparison is strict because the new product is not counted yet: at 2999 one more is
    // allowed and makes 3000, at 3000 it is refused.
    if (total < kMaxProducts)
        return true;
    WarnProducts();
    return false;
}

bool ListLimits::MayAddCategory()
{
    int total = 0;
    CCategoriesManager::GetInstance()->GetNumCategories(total);
    // Likewise, 299 categories leave room for one more and 300 do not.
    if (total < kMaxCategories)
        return true;
    WarnCategories();
    return false;
}
