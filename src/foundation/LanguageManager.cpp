/*
 * Holds the program's one message catalogue and its decimal character in a single instance made on
 * demand. Init and ChangeLanguage both load through InitLanguage, which installs a new global
 * wxTranslations and then calls the relabelling callback. Until Init or SetDecimalCharacter has
 * run, asking the instance for its languages or decimal character gives WL_NOT_INITIALISED. Done
 * undoes the setup, and both Init and the destructor begin with it.
 */
#include "foundation/LanguageManager.h"

#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace {
CLanguageManager *g_instance = nullptr;

// The program's texts come from one file, "<folder>/<language>.mo", whatever the system language.
class LanguageFileLoader : public wxTranslationsLoader
{
public:
    explicit LanguageFileLoader(const wxString &path) : m_path(path) {}
    wxMsgCatalog *LoadCatalog(const wxString &domain, const wxString &) override
    {
        if (!wxFileName::FileExists(m_path))
            return nullptr;
        // Silences wxWidgets' own log messages while the file is read, so a malformed catalogue
        // shows only as a null result.
        wxLogNull quiet;
        return wxMsgCatalog::CreateFromFile(m_path, domain);
    }
    wxArrayString GetAvailableTranslations(const wxString &) const override { return {}; }

private:
    wxString m_path;
};
}

CLanguageManager *CLanguageManager::GetInstance()
{
    if (!g_instance)
        g_instance = new CLanguageManager;
    return g_instance;
}

void CLanguageManager::DeleteInstance()
{
    delete g_instance;
}

CLanguageManager::~CLanguageManager()
{
    Done();
    // Without this, GetInstance would go on answering the deleted manager.
    if (g_instance == this)
        g_instance = nullptr;
}

int CLanguageManager::Init(const wxString &languagesFolder, const wxString &language, std::function<void()> onChange)
{
    // Drops both callbacks too, so SetBeforeChange has to come after Init. It also clears
    // m_initialised, which keeps the load below from calling onChange.
    Done();
    m_folder = languagesFolder;
    m_decimal = LocaleDecimalCharacter();
    m_language.clear();
    // The settings answer an empty name while the user never chose one.
    InitLanguage(language.empty() ? wxString("English") : language);
    m_onChange = std::move(onChange);
    m_initialised = true;
    return WL_OK;
}

int CLanguageManager::InitLanguage(const wxString &language)
{
    WL_TRACE_ENTRY();
    auto *translations = new wxTranslations;
    translations->SetLoader(new LanguageFileLoader(wxFileName(m_folder, language, "mo").GetFullPath()));
    // A language name no system uses, so that the one catalogue is taken for it.
    translations->SetLanguage("wareloom-" + language);
    if (translations->AddCatalog("wareloom"))
        WL_TRACE_WRITE(3, language + " languaje added success");
    else
        WL_TRACE_WRITE(1, "Can't add " + language + " languaje");
    // Installed even when no catalogue was found, so that texts of the previous language do not
    // linger.
    wxTranslations::Set(translations); // deletes the previous catalogue
    m_ownsTranslations = true;
    m_language = language;
    if (m_initialised && m_onChange)
        m_onChange();
    WL_RETURN(WL_OK, "");
}

int CLanguageManager::ChangeLanguage(const wxString &language)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (language != m_language) {
        if (m_beforeChange)
            m_beforeChange();
        InitLanguage(language);
    }
    WL_RETURN(WL_OK, "");
}

int CLanguageManager::GetCurrentLanguage(wxString &language) const
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    language = m_language;
    WL_RETURN(WL_OK, "");
}

int CLanguageManager::GetAvailableLanguages(std::vector<wxString> &languages) const
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    languages.clear();
    wxArrayString paths;
    if (wxDirExists(m_folder))
        wxDir::GetAllFiles(m_folder, &paths, "*.mo", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    else
        WL_TRACE_WRITE(1, "The languages directory does not exist:" + m_folder);
    // Folder and extension are cut: "extra/French.mo" gives "French". The same name in two
    // subfolders is listed twice.
    for (const wxString &path : paths)
        languages.push_back(wxFileName(path).GetName());
    WL_RETURN(WL_OK, "");
}

void CLanguageManager::Done()
{
    // Comes before the m_initialised test because InitLanguage can install a catalogue without
    // Init.
    if (m_ownsTranslations) {
        wxTranslations::Set(nullptr);
        m_ownsTranslations = false;
    }
    if (!m_initialised)
        return;
    m_folder.clear();
    m_language.clear();
    m_decimal = '.';
    m_onChange = nullptr;
    m_beforeChange = nullptr;
    m_initialised = false;
}

int CLanguageManager::GetDecimalCharacter(wxUniChar &decimal) const
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    decimal = m_decimal;
    WL_RETURN(WL_OK, "");
}

// Loads no catalogue: the language stays as it was, and a later Init replaces the character with
// the locale's.
void CLanguageManager::SetDecimalCharacter(wxUniChar decimal)
{
    m_decimal = decimal;
    m_initialised = true;
}

wxUniChar CLanguageManager::LocaleDecimalCharacter()
{
    // The empty name takes the locale from the environment; a null handle means that it could not
    // be loaded.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (!user)
        return '.';
    // Copied before freelocale, as the string belongs to the locale.
    const wxString radix = wxString::FromUTF8(nl_langinfo_l(RADIXCHAR, user));
    freelocale(user);
    // A radix of several characters, or bytes that are not UTF-8 and convert to an empty string,
    // falls back to ".".
    return radix.length() == 1 ? radix[0] : wxUniChar('.');
}
