// Projects saved by older versions, brought up to date once loaded: each conversion step runs for
// the versions that saved a project in the older way, in order, and leaves newer projects alone.
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/PagesManager.h"
#include "catalogue/ProductManager.h"
#include "catalogue/SkinPictures.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/VersionNumber.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

const FixedDecimal kZeroRate(0, 4);

wxString DefaultFooter()
{
    wxString footer = _("<a href=\"%s\" rel=\"external\">Wareloom Software</a> by Vantorell Software");
    footer.Replace("%s", ConfigWLM::GetInstance()->GetFooterLinkUrl());
    return footer;
}

// The flat tax list of the first versions becomes the table of one location, "International".
// Older files held 7.25 % as 725 with 4 digits. Every category, "None" too, gets a value and
// the location a tax on shipping, as the tax grid expects of every location.
void ConvertFlatTaxes(ShopSettingsRecord &s)
{
    const wxString none = _("None"), international = _("International");
    std::map<wxString, FixedDecimal> rates;
    std::vector<wxString> names;
    s.taxlocations.clear();
    s.taxvalues.clear();
    s.taxrates.clear();
    for (size_t i = 0; i < s.oldtaxamounts.size() && i < s.taxcategories.size(); ++i) {
        const wxString &name = s.taxcategories[i];
        if (s.oldtaxamounts[i].GetValue() == 0 || name.empty() || name == none)
            continue;
        const FixedDecimal rate(s.oldtaxamounts[i].GetValue() * 100, 4);
        if (std::find(s.taxrates.begin(), s.taxrates.end(), rate) == s.taxrates.end())
            s.taxrates.push_back(rate);
        if (!rates.count(name))
            names.push_back(name);
        rates[name] = rate;
    }
    if (names.empty()) {
        names.push_back(_("Merchandise"));
        rates[names.back()] = kZeroRate;
    }
    names.push_back(none);
    rates[none] = kZeroRate;
    s.taxrates.push_back(kZeroRate);
    s.taxcategories = std::move(names);
    s.taxvalues[international] = std::move(rates);
    s.taxlocations.push_back(international);
    s.shippingtax.emplace(international, kZeroRate);
    s.oldtaxamounts.clear();
}

// Catalogue fields that the first versions did not have or kept the other way round, in one walk
// over the records.
void ConvertFirstCatalogue(const ShopSettingsRecord &s)
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    std::map<int, CategoryRecord> all;
    categories->GetAllCategories(all);
    for (const auto &category : all) {
        categories->SetMetaKeywords(category.first, category.second.name);
        categories->SetMetaDescription(category.first, category.second.name);
    }
    MainWindowServices *window = CatalogueHost::MainWindow();
    CProductManager::GetInstance()->ForEachProduct([&](int categoryId, int productId, ProductRecord &r) {
        if (CProductManager::IsPlaceholder(r))
            return;
        // The first versions stored the mark as "do not publish".
        r.flags ^= ProductRecord::kUploaded;
        if (window)
            window->SetUploadProduct(categoryId, productId, (r.flags & ProductRecord::kUploaded) != 0);
        if (r.metadescription.empty())
            r.metadescription = r.title;
        if (r.metakeywords.empty())
            r.metakeywords = r.shortdescription;
        if (r.defaultshipping) {
            r.shipping = s.defaultshipprod;
            r.handling = s.defaulthandprod;
        }
    });
}

// 3.1.0 and older: no pages file (the load gives such a project the built-in pages), a flag for
// the footer, starred groups, flat taxes.
void ConvertFirstRelease(ShopSettingsRecord &s)
{
    s.footer.Trim(true).Trim(false);
    if (s.footer == "1" || s.footer == "0" || s.footer.empty())
        s.footer = DefaultFooter();
    if (s.showstarredgroups) {
        s.shoppageoption = 1;
        s.shoppagelistcategories = 1;
    }
    ConvertFlatTaxes(s);
    ConvertFirstCatalogue(s);
}

void InvertListItemsOption(ShopSettingsRecord &s)
{
    if (s.shoppagelistitems == 0 || s.shoppagelistitems == 1)
        s.shoppagelistitems = 1 - s.shoppagelistitems;
}

void ResetNormalShipping(ShopSettingsRecord &s)
{
    const wxString normal = _("Normal Shipping");
    for (const wxString &location : s.taxlocations) {
        FillDefaultWeightRanges(s.weightranges[normal]);
        FillDefaultLocationRates(s.weightprices[normal][location]);
    }
}

// Category pictures and descriptions of these versions are not shown the way they were made.
void ClearCategoryPictures(ShopSettingsRecord &)
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    const wxImage noImage = SkinPictures::Picture("NoImageLarge.png");
    std::map<int, CategoryRecord> all;
    categories->GetAllCategories(all);
    for (const auto &category : all) {
        categories->RemoveImage(category.first, noImage);
        categories->SetFullDescription(category.first, wxString());
    }
}

// The page options of these versions, in the settings that replaced them.
void ConvertDisplayOptions(ShopSettingsRecord &s)
{
    if (s.shoppageoption == 0 && s.shoppagelistitems == 1)
        s.shophomeonlyprodnumberlist = 20;
    if (s.shoppageoption == 1) {
        switch (s.shoppagelistcategories) {
        case 0:
            s.showhomeproductlist = 1;
            s.showhomenumberproductlist = 5;
            break;
        case 1: s.showhomeproductlist = 0; break;
        case 2:
            s.showhomecategorydetails = true;
            s.showhomesubcategory = false;
            s.showhomeproducts = false;
            break;
        default: break;
        }
    }
    switch (s.categorypageoption) {
    case 0:
        s.showcategoryproductlist = 1;
        s.showcategorynumberproductlist = 5;
        break;
    case 1:
        s.categorypageoption = 0;
        s.showcategoryproductlist = 0;
        break;
    case 2:
        s.categorypageoption = 0;
        s.showcategorycategorydetails = true;
        s.showcategorysubcategory = false;
        s.showcategoryproducts = false;
        break;
    default: break;
    }
}

// The stock script's key was the store's name, which anyone can read on the store.
void RenewStockKey(ShopSettingsRecord &s)
{
    s.stockshint = ProjectManager::NewStockKey();
}

void RenameThemeBaseFolder(ShopSettingsRecord &s)
{
    static const std::pair<const char *, const char *> renamed[] = {
        {"Narrow Page Width (800px)", "Basic Themes - 800px"},
        {"Standard Page Width (1024px)", "Basic Themes - 1024px"},
        {"Wareloom Pro - Standard Page Width (1024px)", "Pro Themes - 1024px"},
    };
    for (const auto &pair : renamed)
        if (s.stylebasefolder == pair.first) {
            s.stylebasefolder = pair.second;
            return;
        }
}

// Older projects never publish to the hosting service until the user chooses it again. Their
// payment credentials stay as the reader left them: plain, as the record keeps them.
void SwitchHostingOff(ShopSettingsRecord &s)
{
    s.is_nimbrel = false;
    s.nimbrel_user.clear();
}

void StandardCurrencySymbol(ShopSettingsRecord &s)
{
    s.currencysymbol = CurrencySymbol(s.currency);
    s.showcurrencycode = false;
}

// Older versions kept the hosting-service password plain in its profile. Scrambling undoes
// itself, so only a profile not yet marked as scrambled is converted, and only one that exists:
// an empty or unknown account name must not make a profile.
void ScrambleHostingPassword(ShopSettingsRecord &s)
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    if (s.nimbrel_user.empty() || config->CountServersByName(s.nimbrel_user) == 0 ||
        config->IsNimbrelPasswordScrambled(s.nimbrel_user))
        return;
    NimbrelAccountRecord account;
    config->GetNimbrelAccount(s.nimbrel_user, account, s.nimbrel_id, false);
    config->SetNimbrelAccount(account);
}

// A step runs for the versions above `after` up to `upTo`, both plain version numbers (383636 is
// 3.8.3636).
struct ConversionStep
{
    long long after;
    long long upTo;
    void (*apply)(ShopSettingsRecord &);
};

const ConversionStep kSteps[] = {
    {-1, 310000, ConvertFirstRelease},
    {310000, 352304, InvertListItemsOption},
    {-1, 372751, ResetNormalShipping},
    {-1, 383312, ClearCategoryPictures},
    {-1, 383636, ConvertDisplayOptions},
    {-1, 383726, RenewStockKey},
    {-1, 383829, RenameThemeBaseFolder},
    {-1, 383904, SwitchHostingOff},
    {-1, 394024, StandardCurrencySymbol},
    {-1, 394268, ScrambleHostingPassword},
};

} // namespace

int ProjectManager::BackwardsProjectConsistency()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::BackwardsProjectConsistency -> The Object is not initialized");
    const VersionNumber version = VersionToNumber(m_current.applicationversion);
    for (const ConversionStep &step : kSteps)
        if ((step.after < 0 || version > VersionNumber(step.after)) && version <= VersionNumber(step.upTo))
            step.apply(m_current);
    WL_RETURN(WL_OK, "");
}
