#pragma once
// The program's configuration: one process-wide object through which everything reads and
// writes what the program keeps outside its project files. It opens the settings file shared
// with the maker's other programs (making it from the data archive's template when missing,
// backing it up and upgrading it when old), and adds the program's own settings, the
// weight-unit digits and the hosting-service account to the settings library's tables.
//
// Two application ids are in play: the row registered under the one-character key serves the
// proxies and favourites; the row of the full application name (-1 when the file has none) serves
// window geometry, named settings and recent projects. Server profiles are shared by all programs.
#include "settings/CfgAppCommon.h"
#include "settings/CfgAppHybridFavorites.h"
#include "settings/CfgAppProxies.h"
#include "settings/CfgAppRemoteFavorites.h"
#include "settings/CfgAppServers.h"
#include "settings/NimbrelAccountRecord.h"
#include "settings/ProgramSettings.h"
#include "settings/RecentProjects.h"
#include "settings/WeightDigitsFile.h"

#include <wx/string.h>

class PrivateTempFolder;

#include <memory>
#include <string>
#include <vector>

class ConfigWLM : public CfgAppCommon,
                  public CfgAppServers,
                  public CfgAppProxies,
                  public CfgAppRemoteFavorites,
                  public CfgAppHybridFavorites,
                  public RecentProjects
{
public:
    static const char AppName[];
    static const char SettingsFileName[];
    static const char WeightFileName[];

    // The instance, made (and the weight-unit digits read) on the first call.
    static ConfigWLM *GetInstance();
    // Deletes the instance; nothing is written. The next GetInstance makes a new one.
    static void DeleteInstance();
    ~ConfigWLM() override;

    // Opens the settings file in the user's configuration folder, making it from the template
    // when it is missing, and initialises every table. False, with GetLastError telling why, when
    // the program cannot go on. A file that cannot be read is never written over: one that is no
    // regular file is left alone and the session runs on the defaults; an empty or damaged one is
    // kept aside and a fresh one made. GetSettingsFileWarning then tells the user so.
    bool OpenSettings();
    const wxString &GetSettingsFileWarning() const { return m_settingsWarning; }
    // Hands the tables their database and ids, then backs up and upgrades an old file. False only
    // when the backup failed and the user chose not to go on.
    bool InitConfig() override;
    int GetMainWindowId() override { return 10007; }
    wxString GetLastError() const { return m_lastError; }

    // The settings file's full path (in the user's configuration folder).
    static wxString GetSettingsFilePath();
    // The program's data folder (auto-save, site generation) with a trailing separator; empty
    // when it cannot be made.
    static wxString GetAppDataFolder();
    // The running executable's folder with a trailing separator.
    static wxString GetProgramFolder();

    // Records the project file as the newest recent project (once); its id, or -1.
    int AddRecentProject(const wxString &path);
    // The newest recent project when its file still exists; otherwise empty.
    wxString GetLastProjectPath();
    // The stored profiles (sorted) without hosting-service profiles and nameless ones.
    void GetFtpServerList(std::vector<ServerRecord> &servers);
    // Removes the favourites of a server profile that is being deleted.
    bool OnDeleteServer(int idServer);

    // Program settings.
    int GetPayPalCurrency();
    void SetPayPalCurrency(int currency);
    void GetFavServer(int &idServer, wxString &remotePath);
    void SetFavServer(int idServer, const wxString &remotePath);
    // Credentials (password, signature, keys, token, secrets) are given and answered in the
    // scrambled form the shop settings dialog gives them.
    void GetPayPalSettings(wxString &user, wxString &password, wxString &signature, bool &giroPay, bool &enabled);
    void SetPayPalSettings(const wxString &user, const wxString &password, const wxString &signature, bool giroPay,
                           bool enabled);
    void GetGeneralOptions(bool &autogeneration, bool &loadLastShop, bool &autoSave, int &autoSaveMillis,
                           wxString &skin, wxString &language, wxString &dictionary);
    void SetGeneralOptions(bool autogeneration, bool loadLastShop, bool autoSave, int autoSaveMillis,
                           const wxString &skin, const wxString &language, const wxString &dictionary);
    bool IsLoadLastShopEnabled();
    bool IsAutogenerationEnabled();
    bool GetShowDailyTips();
    void SetShowDailyTips(bool show);
    bool GetShowSaveProject();
    void SetShowSaveProject(bool show);
    bool GetAddItemWarning();
    void SetAddItemWarning(bool show);
    bool GetShowPreviewWarnings();
    void SetShowPreviewWarnings(bool show);
    bool GetShowPublishWarnings();
    void SetShowPublishWarnings(bool show);
    bool GetShowHostingWarnings();
    void SetShowHostingWarnings(bool show);
    bool GetShowPriceWarning();
    void SetShowPriceWarning(bool show);
    bool GetShowHeaderWarning();
    void SetShowHeaderWarning(bool show);
    wxString GetHeaderHelpUrl();
    wxString GetCsvHelpUrl();
    wxString GetDictionaryHelpUrl();
    wxString GetTaxHelpUrl();
    wxString GetShopHelpUrl();
    wxString GetCurrencyHelpUrl();
    // One of the web addresses of ProgramSettings (sign-up and help pages).
    wxString GetAddress(const ProgramSettings::Text &address);
    // The addresses of the update service, the crash-report mailbox and the maker's pages.
    wxString GetUpdateServiceUrl();
    void SetUpdateServiceUrl(const wxString &url);
    wxString GetCrashReportMailbox();
    wxString GetProductPageUrl();
    wxString GetSignUpUrl();
    wxString GetNimbrelInfoUrl();
    wxString GetInventoryHelpUrl();
    wxString GetGatewayFeedbackHelpUrl();
    wxString GetOnlineHelpUrl();
    wxString GetHelpArticleUrl();
    wxString GetFooterLinkUrl();
    wxString GetDesignerProductUrl();
    // Empty while unset (the general options answer "English").
    void GetLanguageSelected(wxString &language);
    void GetFolderForProjects(wxString &folder);
    void SetFolderForProjects(const wxString &folder);
    void GetGoogleCheckout(wxString &merchantId, wxString &key, bool &enabled);
    void SetGoogleCheckout(const wxString &merchantId, const wxString &key, bool enabled);
    void GetAuthorizeNet(wxString &user, wxString &key, bool &test, bool &enabled);
    void SetAuthorizeNet(const wxString &user, const wxString &key, bool test, bool enabled);
    void GetPayPalWPS(wxString &account, wxString &token, bool &enabled);
    void SetPayPalWPS(const wxString &account, const wxString &token, bool enabled);
    void Get2CheckOut(wxString &account, wxString &secret, bool &test, bool &enabled);
    void Set2CheckOut(const wxString &account, const wxString &secret, bool test, bool enabled);
    void GetWorldPay(wxString &account, wxString &secret, bool &test, bool &enabled);
    void SetWorldPay(const wxString &account, const wxString &secret, bool test, bool enabled);
    void GetLastCheckUpdate(wxString &text);
    void SetLastCheckUpdate(const wxString &text);
    int GetCheckUpdatesFreq();
    void SetCheckUpdatesFreq(int frequency);
    // Whether "NimbrelTest" holds a text; the row is made (empty) when missing, for people to edit.
    bool IsNimbrelTest();
    std::string GetNimbrelTest();
    // The hosting service's address (scheme and host) before its API and dashboard paths.
    wxString GetNimbrelServiceUrl();
    void SetNimbrelServiceUrl(const wxString &url);
    // The word that the store's stock key digests before the shop's stock hint. Never traced.
    wxString GetStockKeyWord();
    void SetStockKeyWord(const wxString &word);

    // The weight-unit digits file "config_weight.ini" in the user's configuration folder: read
    // when the object is made, written by the program's exit.
    void LoadWeightUnitDigits();
    bool SaveWeightUnitDigits();
    // False, leaving digits alone, for a number that is not a weight unit.
    bool GetWeightUnitDigits(int unit, int &digits) const;
    // Names the weight digits file and why it could not be read; empty when it was read or missing.
    const wxString &GetWeightDigitsLoadError() const { return m_weightDigits.GetLoadError(); }

    // The hosting-service account stored in the hosting-service profile of that name, with the
    // site of that user id selected; the password unscrambled when asked. A name that no
    // hosting-service profile carries gives the empty account.
    void GetNimbrelAccount(const wxString &name, NimbrelAccountRecord &record, int userId, bool unscramble);
    // Stores the account's name, password (scrambled) and sites in its profile, making the profile
    // when there is none, and notes that the profile's password is scrambled. Writes nothing for
    // an account without a name or one stored unchanged. False when the profile could not be
    // written.
    bool SetNimbrelAccount(const NimbrelAccountRecord &record);
    // Whether SetNimbrelAccount stored the profile of that name: profiles that older versions
    // wrote hold the password plain. Scrambling undoes itself, so a stored password must be
    // scrambled once only.
    bool IsNimbrelPasswordScrambled(const wxString &name);

private:
    ConfigWLM();
    // The hosting-service profile of that name; false when there is none.
    bool FindNimbrelProfile(const wxString &name, ServerRecord &profile);

    bool Get(const ProgramSettings::Flag &setting);
    int Get(const ProgramSettings::Number &setting);
    wxString Get(const ProgramSettings::Text &setting);
    void Set(const ProgramSettings::Flag &setting, bool value);
    void Set(const ProgramSettings::Number &setting, int value);
    void Set(const ProgramSettings::Text &setting, const wxString &value);

    // The file to open for the settings at path, made or set aside as OpenSettings tells; empty
    // when no template could be placed.
    wxString UsableSettingsFile(const wxString &path);

    static ConfigWLM *s_instance;
    wxString m_lastError;
    wxString m_settingsWarning;
    std::unique_ptr<PrivateTempFolder> m_sessionFolder; // holds the session's copy of the defaults
    WeightDigitsFile m_weightDigits;
};

// The decimal digits of a weight unit (0 to 7) as the configuration holds them; 0 for others.
int WeightUnitDigits(int unit);
