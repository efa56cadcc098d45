// The program's named settings: each getter answers the setting's fixed default until a row of
// its name and format exists; each setter writes at once (and only a changed value).
#include "settings/ConfigWLM.h"

namespace PS = ProgramSettings;

// A flag is kept as an integer row. The default goes in as 1 or 0, and every non-zero number reads
// as true, so a stored 2 means the same as a stored 1.
bool ConfigWLM::Get(const PS::Flag &setting)
{
    return GetInt(setting.name, setting.defaultValue ? 1 : 0) != 0;
}

// Numbers need no conversion here: the stored integer or the setting's own default is handed out
// as it is, with no range applied.
int ConfigWLM::Get(const PS::Number &setting)
{
    return GetInt(setting.name, setting.defaultValue);
}

wxString ConfigWLM::Get(const PS::Text &setting)
{
    // Stored texts and defaults are both UTF-8 bytes. wxString::FromUTF8 answers an empty string
    // for bytes that are not valid UTF-8, so such a value reads as empty and not as the default.
    return wxString::FromUTF8(GetText(setting.name, setting.defaultValue));
}

void ConfigWLM::Set(const PS::Flag &setting, bool value)
{
    // Writing exactly 1 or 0 keeps equal flags equal as stored values, so setting true twice gives
    // the store the same value both times.
    SetInt(setting.name, value ? 1 : 0);
}

void ConfigWLM::Set(const PS::Number &setting, int value)
{
    // Must stay on SetInt, the partner of the GetInt used by the getter: a number and a text of
    // the same name differ in format, and a getter of the other kind would not find its row.
    SetInt(setting.name, value);
}

void ConfigWLM::Set(const PS::Text &setting, const wxString &value)
{
    // Format 2 marks a text row. ExtraSettings::GetText accepts only that format, and a row saved
    // with another one would read back as the default.
    SetText(setting.name, value.utf8_string(), 2);
}

int ConfigWLM::GetPayPalCurrency() { return Get(PS::PayPalCurrency); }
void ConfigWLM::SetPayPalCurrency(int currency) { Set(PS::PayPalCurrency, currency); }

// The server id and the path are two separate settings, each with its own default, so one can come
// from a stored row while the other is still the default.
void ConfigWLM::GetFavServer(int &idServer, wxString &remotePath)
{
    idServer = Get(PS::FavServer);
    remotePath = Get(PS::FavServerPath);
}

// Both halves are written together because a path makes sense only on the server it was chosen
// for; a caller changing the server has to pass the matching path too.
void ConfigWLM::SetFavServer(int idServer, const wxString &remotePath)
{
    Set(PS::FavServer, idServer);
    Set(PS::FavServerPath, remotePath);
}

// Each of the five values falls back on its own. With only the user stored, the call gives that
// user and the defaults for the password, the signature and both flags.
void ConfigWLM::GetPayPalSettings(wxString &user, wxString &password, wxString &signature, bool &giroPay,
                                  bool &enabled)
{
    user = Get(PS::PayPalUser);
    password = Get(PS::PayPalPassword);
    signature = Get(PS::PayPalSignature);
    giroPay = Get(PS::PayPalGiroPay);
    enabled = Get(PS::PayPalEnabled);
}

// Writes the same five settings that GetPayPalSettings reads; a value added to one of the two has
// to be added to the other, or it is lost between sessions.
void ConfigWLM::SetPayPalSettings(const wxString &user, const wxString &password, const wxString &signature,
                                  bool giroPay, bool enabled)
{
    Set(PS::PayPalUser, user);
    Set(PS::PayPalPassword, password);
    Set(PS::PayPalSignature, signature);
    Set(PS::PayPalGiroPay, giroPay);
    Set(PS::PayPalEnabled, enabled);
}

// The values are independent of each other: autoSaveMillis is filled even when autoSave is false,
// so the caller has to test the flag before using the interval.
void ConfigWLM::GetGeneralOptions(bool &autogeneration, bool &loadLastShop, bool &autoSave, int &autoSaveMillis,
                                  wxString &skin, wxString &language, wxString &dictionary)
{
    autogeneration = Get(PS::Autogeneration);
    loadLastShop = Get(PS::LoadLastShop);
    autoSave = Get(PS::AutoSave);
    autoSaveMillis = Get(PS::AutoSaveMillis);
    skin = Get(PS::Skin);
    language = Get(PS::Language);
    dictionary = Get(PS::Dictionary);
}

// Replaces the whole group, so a caller that changes one option first reads the others with
// GetGeneralOptions and passes them back unchanged.
void ConfigWLM::SetGeneralOptions(bool autogeneration, bool loadLastShop, bool autoSave, int autoSaveMillis,
                                  const wxString &skin, const wxString &language, const wxString &dictionary)
{
    Set(PS::Autogeneration, autogeneration);
    Set(PS::LoadLastShop, loadLastShop);
    Set(PS::AutoSave, autoSave);
    Set(PS::AutoSaveMillis, autoSaveMillis);
    Set(PS::Skin, skin);
    Set(PS::Language, language);
    Set(PS::Dictionary, dictionary);
}

// These two read the same settings as GetGeneralOptions, for callers that need one flag without
// supplying variables for all seven values.
bool ConfigWLM::IsLoadLastShopEnabled() { return Get(PS::LoadLastShop); }
bool ConfigWLM::IsAutogenerationEnabled() { return Get(PS::Autogeneration); }

// In the pairs below, getter and setter name the same setting object, which holds both the row's
// name and its default. Changing the object in only one of them would make the setter write a row
// that the getter never reads.
bool ConfigWLM::GetShowDailyTips() { return Get(PS::ShowDailyTips); }
void ConfigWLM::SetShowDailyTips(bool show) { Set(PS::ShowDailyTips, show); }
bool ConfigWLM::GetShowSaveProject() { return Get(PS::ShowSaveProject); }
void ConfigWLM::SetShowSaveProject(bool show) { Set(PS::ShowSaveProject, show); }
bool ConfigWLM::GetAddItemWarning() { return Get(PS::AddItemWarning); }
void ConfigWLM::SetAddItemWarning(bool show) { Set(PS::AddItemWarning, show); }
bool ConfigWLM::GetShowPreviewWarnings() { return Get(PS::ShowPreviewWarnings); }
void ConfigWLM::SetShowPreviewWarnings(bool show) { Set(PS::ShowPreviewWarnings, show); }
bool ConfigWLM::GetShowPublishWarnings() { return Get(PS::ShowPublishWarnings); }
void ConfigWLM::SetShowPublishWarnings(bool show) { Set(PS::ShowPublishWarnings, show); }
bool ConfigWLM::GetShowHostingWarnings() { return Get(PS::ShowHostingWarnings); }
void ConfigWLM::SetShowHostingWarnings(bool show) { Set(PS::ShowHostingWarnings, show); }
bool ConfigWLM::GetShowPriceWarning() { return Get(PS::ShowPriceWarning); }
void ConfigWLM::SetShowPriceWarning(bool show) { Set(PS::ShowPriceWarning, show); }
bool ConfigWLM::GetShowHeaderWarning() { return Get(PS::ShowHeaderWarning); }
void ConfigWLM::SetShowHeaderWarning(bool show) { Set(PS::ShowHeaderWarning, show); }
// Help addresses are read as settings too, so a stored row replaces the built-in address without a
// change to the program.
wxString ConfigWLM::GetHeaderHelpUrl() { return Get(PS::HeaderHelpUrl); }
wxString ConfigWLM::GetCsvHelpUrl() { return Get(PS::CsvHelpUrl); }
wxString ConfigWLM::GetDictionaryHelpUrl() { return Get(PS::DictionaryHelpUrl); }
wxString ConfigWLM::GetTaxHelpUrl() { return Get(PS::TaxHelpUrl); }
wxString ConfigWLM::GetShopHelpUrl() { return Get(PS::ShopHelpUrl); }
wxString ConfigWLM::GetCurrencyHelpUrl() { return Get(PS::CurrencyHelpUrl); }
// The caller chooses the setting here, so an address without a getter of its own can be read by
// the same default-or-row rule.
wxString ConfigWLM::GetAddress(const ProgramSettings::Text &address) { return Get(address); }
wxString ConfigWLM::GetUpdateServiceUrl() { return Get(PS::UpdateServiceUrl); }
wxString ConfigWLM::GetNimbrelServiceUrl() { return Get(PS::NimbrelServiceUrl); }
void ConfigWLM::SetNimbrelServiceUrl(const wxString &url) { Set(PS::NimbrelServiceUrl, url); }
void ConfigWLM::SetUpdateServiceUrl(const wxString &url) { Set(PS::UpdateServiceUrl, url); }
wxString ConfigWLM::GetCrashReportMailbox() { return Get(PS::CrashReportMailbox); }
wxString ConfigWLM::GetProductPageUrl() { return Get(PS::ProductPageUrl); }
wxString ConfigWLM::GetSignUpUrl() { return Get(PS::SignUpUrl); }
wxString ConfigWLM::GetNimbrelInfoUrl() { return Get(PS::NimbrelInfoUrl); }
wxString ConfigWLM::GetInventoryHelpUrl() { return Get(PS::InventoryHelpUrl); }
wxString ConfigWLM::GetGatewayFeedbackHelpUrl() { return Get(PS::GatewayFeedbackHelpUrl); }
wxString ConfigWLM::GetOnlineHelpUrl() { return Get(PS::OnlineHelpUrl); }
wxString ConfigWLM::GetHelpArticleUrl() { return Get(PS::HelpArticleUrl); }
wxString ConfigWLM::GetFooterLinkUrl() { return Get(PS::FooterLinkUrl); }
wxString ConfigWLM::GetDesignerProductUrl() { return Get(PS::DesignerProductUrl); }

// Reads the row of PS::Language but passes its own fallback in place of the setting's default.
// Without a stored row the answer can therefore differ from the language that GetGeneralOptions
// gives; replacing this with Get(PS::Language) would remove that difference.
void ConfigWLM::GetLanguageSelected(wxString &language)
{
    language = wxString::FromUTF8(GetText(PS::Language.name, ""));
}

void ConfigWLM::GetFolderForProjects(wxString &folder) { folder = Get(PS::FolderForProjects); }
void ConfigWLM::SetFolderForProjects(const wxString &folder) { Set(PS::FolderForProjects, folder); }

// The id and key are returned whether or not the service is enabled, so the caller has to look at
// enabled before using them.
void ConfigWLM::GetGoogleCheckout(wxString &merchantId, wxString &key, bool &enabled)
{
    merchantId = Get(PS::GoogleId);
    key = Get(PS::GoogleKey);
    enabled = Get(PS::GoogleEnabled);
}

void ConfigWLM::SetGoogleCheckout(const wxString &merchantId, const wxString &key, bool enabled)
{
    Set(PS::GoogleId, merchantId);
    Set(PS::GoogleKey, key);
    Set(PS::GoogleEnabled, enabled);
}

// test and enabled are separate flags, and all four combinations can be stored; test alone does
// not switch the service on.
void ConfigWLM::GetAuthorizeNet(wxString &user, wxString &key, bool &test, bool &enabled)
{
    user = Get(PS::AuthorizeUser);
    key = Get(PS::AuthorizeKey);
    test = Get(PS::AuthorizeTest);
    enabled = Get(PS::AuthorizeEnabled);
}

void ConfigWLM::SetAuthorizeNet(const wxString &user, const wxString &key, bool test, bool enabled)
{
    Set(PS::AuthorizeUser, user);
    Set(PS::AuthorizeKey, key);
    Set(PS::AuthorizeTest, test);
    Set(PS::AuthorizeEnabled, enabled);
}

// Uses rows of its own, apart from those of GetPayPalSettings, so the two PayPal setups can be
// filled in and enabled independently.
void ConfigWLM::GetPayPalWPS(wxString &account, wxString &token, bool &enabled)
{
    account = Get(PS::PayPalWpsAccount);
    token = Get(PS::PayPalWpsToken);
    enabled = Get(PS::PayPalWpsEnabled);
}

void ConfigWLM::SetPayPalWPS(const wxString &account, const wxString &token, bool enabled)
{
    Set(PS::PayPalWpsAccount, account);
    Set(PS::PayPalWpsToken, token);
    Set(PS::PayPalWpsEnabled, enabled);
}

// Nothing is checked on the way out: an enabled service can come with an account or secret that is
// still at its default.
void ConfigWLM::Get2CheckOut(wxString &account, wxString &secret, bool &test, bool &enabled)
{
    account = Get(PS::TwoCheckOutAccount);
    secret = Get(PS::TwoCheckOutSecret);
    test = Get(PS::TwoCheckOutTest);
    enabled = Get(PS::TwoCheckOutEnabled);
}

void ConfigWLM::Set2CheckOut(const wxString &account, const wxString &secret, bool test, bool enabled)
{
    Set(PS::TwoCheckOutAccount, account);
    Set(PS::TwoCheckOutSecret, secret);
    Set(PS::TwoCheckOutTest, test);
    Set(PS::TwoCheckOutEnabled, enabled);
}

void ConfigWLM::GetWorldPay(wxString &account, wxString &secret, bool &test, bool &enabled)
{
    account = Get(PS::WorldPayAccount);
    secret = Get(PS::WorldPaySecret);
    test = Get(PS::WorldPayTest);
    enabled = Get(PS::WorldPayEnabled);
}

// Disabling the service does not erase the account: the values passed are stored alongside the
// flag, ready for when it is enabled again.
void ConfigWLM::SetWorldPay(const wxString &account, const wxString &secret, bool test, bool enabled)
{
    Set(PS::WorldPayAccount, account);
    Set(PS::WorldPaySecret, secret);
    Set(PS::WorldPayTest, test);
    Set(PS::WorldPayEnabled, enabled);
}

// The text is stored and returned as given, without being parsed, so its layout is agreed between
// the callers that write and read it.
void ConfigWLM::GetLastCheckUpdate(wxString &text) { text = Get(PS::LastCheckUpdate); }
void ConfigWLM::SetLastCheckUpdate(const wxString &text) { Set(PS::LastCheckUpdate, text); }
int ConfigWLM::GetCheckUpdatesFreq() { return Get(PS::CheckUpdatesFreq); }
void ConfigWLM::SetCheckUpdatesFreq(int frequency) { Set(PS::CheckUpdatesFreq, frequency); }

bool ConfigWLM::IsNimbrelTest()
{
    // Passes the value just read back to Set, so this query can also write to the settings store
    // and is not a pure read.
    Set(PS::NimbrelTest, Get(PS::NimbrelTest));
    // The setting is a text used as a flag: being non-empty is what counts, so even the text "0"
    // answers true.
    return !Get(PS::NimbrelTest).empty();
}

wxString ConfigWLM::GetStockKeyWord()
{
    return Get(PS::StockKeyWord);
}

void ConfigWLM::SetStockKeyWord(const wxString &word)
{
    Set(PS::StockKeyWord, word);
}

// Reads the same setting as IsNimbrelTest, but hands out the UTF-8 bytes directly, without the
// conversion to wxString and without writing anything.
std::string ConfigWLM::GetNimbrelTest()
{
    return GetText(PS::NimbrelTest.name, PS::NimbrelTest.defaultValue);
}
