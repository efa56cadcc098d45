#pragma once
// The program's own named settings (rows of TExtraSettings): each name with its type and the
// default that a reader gets while the file holds no row of that name (or one of the other
// format). The names are shared with earlier versions' files: keep their spelling, odd as some are.
namespace ProgramSettings {
// A whole number stored as decimal text (format 0).
struct Number
{
    const char *name;
    int defaultValue;
};
// 0 or 1 stored as a number; any value other than 0 reads as set.
struct Flag
{
    const char *name;
    bool defaultValue;
};
// A UTF-8 text (format 2).
struct Text
{
    const char *name;
    const char *defaultValue;
};

inline constexpr Number PayPalCurrency{"ProPayPalCurrency", 0};
inline constexpr Number FavServer{"ProPayPalFavServer", 0};
inline constexpr Text FavServerPath{"ProPayPalRemotePath", "/shop/"};

inline constexpr Text PayPalUser{"ProPayPalEmail", ""};
inline constexpr Text PayPalPassword{"ProPayPalPassword", ""};
inline constexpr Text PayPalSignature{"ProPayPalCredentials", ""};
inline constexpr Flag PayPalGiroPay{"ProPayPalGiroPay", false};
inline constexpr Flag PayPalEnabled{"ProPayPalEnabled", false};

inline constexpr Flag Autogeneration{"ProAutogenerationEnabled", false};
inline constexpr Flag LoadLastShop{"ProLoadLastShopEnabled", true};
inline constexpr Flag AutoSave{"ProAutoSaveEnabled", true};
inline constexpr Number AutoSaveMillis{"ProAutoSaveMillis", 120000};
inline constexpr Text Skin{"ProSkinSelected", "default"};
// The general options read "English" when unset; GetLanguageSelected reads the empty text.
inline constexpr Text Language{"ProLanguageSelected", "English"};
inline constexpr Text Dictionary{"ProDictionaryLanguage", "English (United States)"};

inline constexpr Flag ShowDailyTips{"ProShowDailyTips", true};
inline constexpr Flag ShowSaveProject{"ProShowSaveProject", true};
inline constexpr Flag AddItemWarning{"ProAddItemWarnig", true};
inline constexpr Flag ShowPreviewWarnings{"ProShowPreviewWarnings", true};
inline constexpr Flag ShowPublishWarnings{"ProShowPublishWarnings", true};
inline constexpr Flag ShowHostingWarnings{"ProShowHostingWarnings", true};
inline constexpr Flag ShowPriceWarning{"ProShowPriceWarning", true};
inline constexpr Flag ShowHeaderWarning{"ProShowHeaderWarning", true};
inline constexpr Text FolderForProjects{"ProFolderForProjects", ""};
// Where the header-content warning's "Click here for more information" leads.
inline constexpr Text HeaderHelpUrl{"ProHeaderHelpUrl", "https://help.example.com/wareloom/header-content.html"};
// Where the CSV import and export help's "Click here for more detailed information." leads.
inline constexpr Text CsvHelpUrl{"ProCsvHelpUrl", "https://help.example.com/wareloom/importing-csv-files.html"};
// Where the program options' "Get More Dictionaries" leads.
inline constexpr Text DictionaryHelpUrl{"ProDictionaryHelpUrl", "https://help.example.com/wareloom/dictionaries.html"};
// Where the tax editors' "Click here for more information" leads.
inline constexpr Text TaxHelpUrl{"ProTaxHelpUrl", "https://help.example.com/wareloom/configuring-taxes.html"};
// Where the shop settings' general and currency help pop-ups lead.
inline constexpr Text ShopHelpUrl{"ProShopHelpUrl", "https://help.example.com/wareloom/general-shop-settings.html"};
inline constexpr Text CurrencyHelpUrl{"ProCurrencyHelpUrl", "https://help.example.com/wareloom/currency-options.html"};
// The payment gateways' sign-up pages behind the Payment page's "Create Account" links, and the
// help articles of its help pop-ups and of the one-PayPal-method question.
inline constexpr Text PayPalStandardSignUpUrl{"ProPayPalWPSSignUpUrl",
                                   "https://help.example.com/wareloom/signup/paypal-standard.html"};
inline constexpr Text PayPalExpressSignUpUrl{"ProPayPalECSignUpUrl",
                                   "https://help.example.com/wareloom/signup/paypal-express.html"};
inline constexpr Text GoogleSignUpUrl{"ProGoogleSignUpUrl",
                                   "https://help.example.com/wareloom/signup/google-checkout.html"};
inline constexpr Text AuthorizeNetSignUpUrl{"ProAuthorizeNetSignUpUrl",
                                   "https://help.example.com/wareloom/signup/authorize-net.html"};
inline constexpr Text TwoCheckoutSignUpUrl{"Pro2COSignUpUrl",
                                   "https://help.example.com/wareloom/signup/2checkout.html"};
inline constexpr Text WorldPaySignUpUrl{"ProWorldPaySignUpUrl",
                                   "https://help.example.com/wareloom/signup/worldpay.html"};
inline constexpr Text PayPalStandardHelpUrl{"ProPayPalWPSHelpUrl",
                                   "https://help.example.com/wareloom/paypal-standard.html"};
inline constexpr Text GatewayHelpUrl{"ProGatewayHelpUrl", "https://help.example.com/wareloom/payment-gateways.html"};
inline constexpr Text PayPalMethodsHelpUrl{"ProPayPalMethodsHelpUrl",
                                   "https://help.example.com/wareloom/paypal-methods.html"};
// The update service that the update check asks (https, verified by the transfer engine).
inline constexpr Text UpdateServiceUrl{"ProUpdateServiceUrl", "https://updates.example.com/api/software/update.xml"};
// The mailbox a crash report is mailed to.
inline constexpr Text CrashReportMailbox{"ProCrashReportMailbox", "crash-reports@example.com"};
// The product page whose video tutorial the first tip of the day links to.
inline constexpr Text ProductPageUrl{"ProProductPageUrl", "https://www.example.com/wareloom/tutorial/"};
// The hosting service's sign-up page that the second tip links to ("?app=WLMPRO" is added).
inline constexpr Text SignUpUrl{"ProSignUpUrl", "https://signup.example.com/nimbrel/"};
// The hosting service's information page, linked from the remote folder's help.
inline constexpr Text NimbrelInfoUrl{"ProNimbrelInfoUrl", "https://www.example.com/nimbrel/"};
// The help articles of the Inventory tab: inventory tracking, and payment gateways' feedback.
inline constexpr Text InventoryHelpUrl{"ProInventoryHelpUrl", "https://help.example.com/wareloom/inventory-tracking.html"};
inline constexpr Text GatewayFeedbackHelpUrl{"ProGatewayFeedbackHelpUrl",
                                             "https://help.example.com/wareloom/payment-gateway-feedback.html"};
// The online help pages (Help menu).
inline constexpr Text OnlineHelpUrl{"ProOnlineHelpUrl", "https://help.example.com/wareloom/"};
// The help article about opening the help file, offered when no PDF viewer starts.
inline constexpr Text HelpArticleUrl{"ProHelpArticleUrl", "https://help.example.com/wareloom/opening-the-help-file.html"};
// Where the link of the default store footer leads.
inline constexpr Text FooterLinkUrl{"ProFooterLinkUrl", "https://www.example.com/wareloom/"};
// Where the theme designer can be obtained.
inline constexpr Text DesignerProductUrl{"ProDesignerProductUrl", "https://www.example.com/loomwright/"};

inline constexpr Text GoogleId{"ProGoogleID", ""};
inline constexpr Text GoogleKey{"ProGoogleKey", ""};
inline constexpr Flag GoogleEnabled{"ProGoogleCheckoutEnabled", false};

inline constexpr Text AuthorizeUser{"ProAuthorizeUserName", ""};
inline constexpr Text AuthorizeKey{"ProAuthorizeKey", ""};
inline constexpr Flag AuthorizeTest{"ProAuthorizeTest", false};
inline constexpr Flag AuthorizeEnabled{"ProAuthorizeEnabled", false};

inline constexpr Text PayPalWpsAccount{"ProPayPalWPSAccount", ""};
inline constexpr Text PayPalWpsToken{"ProPayPalWPSToken", ""};
inline constexpr Flag PayPalWpsEnabled{"ProPayPalWPSEnabled", false};

inline constexpr Text TwoCheckOutAccount{"Pro2CheckOutAccount", ""};
inline constexpr Text TwoCheckOutSecret{"Pro2CheckOutSecretKey", ""};
inline constexpr Flag TwoCheckOutTest{"Pro2CheckOutTest", false};
inline constexpr Flag TwoCheckOutEnabled{"Pro2CheckOutEnabled", false};

inline constexpr Text WorldPayAccount{"ProWorldPayAccount", ""};
inline constexpr Text WorldPaySecret{"ProWorldPaySeceret", ""};
inline constexpr Flag WorldPayTest{"ProWorldPayTest", false};
inline constexpr Flag WorldPayEnabled{"ProWorldPayEnabled", false};

// The word before the store's stock hint in the digest that a published store takes as its stock
// key; the store files and the inventory download must use the same word.
inline constexpr Text StockKeyWord{"ProStockKeyWord", "ledger"};

inline constexpr Text LastCheckUpdate{"ProLastCheckUpdate", ""};
inline constexpr Number CheckUpdatesFreq{"ProCheckUpdatesFreq", 0};

// Seconds a transfer may go without moving a byte (or a server without answering) before it fails
// as timed out.
inline constexpr Number TransferTimeout{"ProTransferTimeout", 60};

// The hosting service's HTTPS address: its web API lies below "/api/nimbrel/", its dashboard
// below "/nimbrel/".
inline constexpr Text NimbrelServiceUrl{"NimbrelServiceUrl", "https://nimbrel.example.com"};

// When not empty, the hosting-service client takes its text into its connection settings.
inline constexpr Text NimbrelTest{"NimbrelTest", ""};

// The permissions of a published store's data folder "vtdata/store/", where its scripts write:
// "0775" or "0777" where those scripts run as another user than the one who uploads.
inline constexpr Text StoreDataMode{"ProStoreDataMode", "0755"};
}
