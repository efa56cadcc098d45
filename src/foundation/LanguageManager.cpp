#include "foundation/LanguageManager.h"

#include "foundation/TraceLog.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace {
CLanguageManager *g_instance = nullptr;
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
    g_instance = nullptr;
}

int CLanguageManager::GetDecimalCharacter(wxUniChar &decimal) const
{
    WL_TRACE_ENTRY();
    if (!m_initialised) {
        WL_TRACE_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
        return WL_NOT_INITIALISED;
    }
    decimal = m_decimal;
    WL_TRACE_RETURN(WL_OK, wxEmptyString);
    return WL_OK;
}

void CLanguageManager::SetDecimalCharacter(wxUniChar decimal)
{
    m_decimal = decimal;
    m_initialised = true;
}

wxUniChar CLanguageManager::LocaleDecimalCharacter()
{
    locale_t user = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (!user)
        return '.';
    const wxString radix = wxString::FromUTF8(nl_langinfo_l(RADIXCHAR, user));
    freelocale(user);
    return radix.length() == 1 ? radix[0] : wxUniChar('.');
}
