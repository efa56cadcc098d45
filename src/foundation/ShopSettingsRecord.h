#pragma once
// Everything about a store that is not catalogue content: name, currency, page display options,
// theme, taxes, shipping, payment gateways, stock and transaction mails, grid field sets and the
// publishing destination. A plain value; comparing two copies tells whether a project changed, so
// operator== covers only the fields that the project file keeps as the user's choices.
//
// The gateway secrets and the server password travel here as plain texts; the project file holds
// them only sealed for the user (UserSecretBox). Never log them.
#include "foundation/FixedDecimal.h"

#include <wx/image.h>

#include <map>
#include <vector>

struct ExtraShippingMethod
{
    wxString description;
    int64_t amount = 0; // hundredths
    int type = 0;

    bool operator==(const ExtraShippingMethod &o) const
    {
        return description == o.description && amount == o.amount && type == o.type;
    }
};

struct CardLogo
{
    wxString path;
    bool shown = false;

    bool operator==(const CardLogo &o) const { return path == o.path && shown == o.shown; }
};

// Range limits of weight-based shipping: 0.500, 1.000, 1.500, 2.000 and the open last range, -1.
void FillDefaultWeightRanges(std::vector<FixedDecimal> &ranges);
// One price 0.00 for each of the five default ranges.
void FillDefaultLocationRates(std::vector<FixedDecimal> &prices);

struct ShopSettingsRecord
{
    using TaxValues = std::map<wxString, std::map<wxString, FixedDecimal>>; // location -> category -> rate
    using WeightPrices = std::map<wxString, std::map<wxString, std::vector<FixedDecimal>>>; // method -> location
    using WeightRanges = std::map<wxString, std::vector<FixedDecimal>>;                    // method -> limits

    ShopSettingsRecord();
    bool operator==(const ShopSettingsRecord &other) const;
    bool operator!=(const ShopSettingsRecord &other) const { return !(*this == other); }

    wxString name;
    bool is_nimbrel = true; // publish to the hosting service
    wxString nimbrel_user;
    int nimbrel_id = -2;
    wxString pageextension = ".inc.php"; // set by the generator: ".html" or ".inc.php"
    bool apachesecurity = false;
    int currency = 0;
    bool showcurrencycode = false;
    wxString currencysymbol = "$";
    wxImage logobitmap;
    wxString logo;
    wxString headercontent;
    wxString footer;
    bool showcopyright = true;
    wxString style;
    wxString stylebasefolder;
    wxString stylesubfolder;
    int weightunit = 1;
    wxString hostingprovider;
    int shoppageoption = 0;
    int shoppagelistitems = 0;
    int shophomeonlyprodnumberlist = 5;
    int idcategoryitemlist = 0;
    bool showhomecategorydetails = true;
    bool showhomesubcategory = true;
    bool showhomeproducts = true;
    int showhomeproductlist = 0;
    int showhomenumberproductlist = 5;
    int categorypageoption = 0;
    bool showcategorycategorydetails = true;
    bool showcategorysubcategory = true;
    bool showcategoryproducts = true;
    int showcategoryproductlist = 0;
    int showcategorynumberproductlist = 5;
    int homepageoption = 0;
    wxString website = "http://";
    bool staticpageshome = false;
    bool subcatexpand = false;
    std::vector<wxString> taxlocations;
    TaxValues taxvalues;
    std::vector<wxString> taxcategories;
    std::vector<FixedDecimal> taxrates;
    std::map<wxString, FixedDecimal> shippingtax; // by location
    wxString defaulttaxcategory;
    std::vector<ExtraShippingMethod> extrashippings;
    wxString defaultname; // the default shipping method's name
    int64_t defaultshipprod = 0;
    int64_t defaulthandprod = 0;
    int64_t defaultshipamount = 0;
    bool forceshipping = false;
    int weightmanual = 0;
    WeightPrices weightprices;
    WeightRanges weightranges;
    std::map<int, CardLogo> creditcards;
    bool navigate_stayonpage = false;
    wxString serverloginuser;
    wxString serverloginpassword;
    bool usetransaction = false;
    wxString transactionemail;
    wxString transactionsubject;
    bool usestocks = false;
    bool stock_on_cart = true;
    wxString stockemail;
    wxString stocksubject;
    wxString lasturlstocks;
    wxString lasturltransactions;
    wxString stockshint;
    wxString servermail;
    wxString shopurl;
    bool emailsystem = false;
    wxString applicationname;
    wxString applicationversion;
    std::map<wxString, std::vector<int>> gridfieldsets; // set name -> CSV column codes
    wxString gridfieldset;                               // the chosen set
    wxString stockSyncDate; // "datesync" of the stocks file read last; neither compared nor in the project file
    // PayPal Express Checkout.
    wxString paypaluser;
    wxString paypalpassword;
    wxString paypalcredentials;
    bool giropay = false;
    bool paypalenable = false;
    // PayPal Website Payments Standard.
    wxString paypalwpsaccount;
    wxString paypalwpsidentity;
    bool paypalwpsenable = false;
    // Google Checkout.
    wxString googleid;
    wxString googlekey;
    bool googleenable = false;
    // Authorize.Net.
    wxString authorizeuser;
    wxString authorizekey;
    bool authorizetest = false;
    bool authorizeenable = false;
    // 2Checkout.
    wxString account2CO;
    wxString secret2CO;
    bool test2CO = false;
    bool twocheckoutenable = false;
    // WorldPay.
    wxString accountworldpay;
    wxString passwordworldpay;
    bool testworldpay = false;
    bool worldpayenable = false;
    bool iscatalog = false;
    bool cataloghtml = false;
    bool showaddcart = true;
    bool showprice = true;
    int serverselected = -1; // no publishing destination chosen yet
    wxString serverpath;     // remote folder
    bool showstarredgroups = false;
    int shoppagelistcategories = 0; // read from older project files only
    std::vector<FixedDecimal> oldtaxamounts; // the flat tax list of older project files, converted on loading
};

// Whether every field that the project file writes is equal, operator=='s and the rest alike (the
// logo by path and picture size): a difference is unsaved work.
bool SameStoredSettings(const ShopSettingsRecord &a, const ShopSettingsRecord &b);
