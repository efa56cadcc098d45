// Questions about the current settings that the windows, the site generator and the publishers
// share: the currency symbol, the theme, the store's addresses and publishing state, and weights
// read from text.
#include "core/ProjectManager.h"

#include "catalogue/ProjectChangeCounter.h"
#include "core/Core.h"
#include "foundation/Money.h"
#include "foundation/ProductRecord.h"
#include "foundation/RandomKey.h"
#include "foundation/ResultCodes.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"
#include "settings/ServerRecord.h"

namespace {
// Both names are appended to an address as they are, so the address has to end with "/".
const wxString kStockScript = "stocklogwlm.php?get";
const wxString kTransactionScript = "transactionlog.php";
}

// Copies the account's selected site into site. The index must be in range and the site there must
// carry the account's selectedUserId; otherwise the result is false and site stays untouched.
bool ProjectManager::FindStoreSite(NimbrelSiteRecord &site) const
{
    NimbrelAccountRecord account;
    // The password is not needed here, so it is not unscrambled.
    ConfigWLM::GetInstance()->GetNimbrelAccount(m_current.nimbrel_user, account, m_current.nimbrel_id, false);
    const int index = account.selectedSiteIndex;
    if (index < 0 || size_t(index) >= account.sites.size() || account.sites[index].lUserId != account.selectedUserId)
        return false;
    site = account.sites[index];
    return true;
}

void ProjectManager::SetChanged(wxString &member, const wxString &value)
{
    // Only a real difference counts as a change to the project, so storing the same text again
    // leaves the counter alone.
    if (member != value)
        ProjectChangeCounter::Bump();
    member = value;
}

int ProjectManager::GetCurrencySymbol(wxString &symbol) const
{
    symbol = m_current.showcurrencycode ? m_current.currencysymbol : CurrencySymbol(m_current.currency);
    return WL_OK;
}

bool ProjectManager::IsProjectStyleValid() const
{
    return CCore::GetInstance()->IsStyleValid(m_current.style, m_current.stylebasefolder, m_current.stylesubfolder);
}

wxString ProjectManager::GetShopUrl() const
{
    if (!m_current.is_nimbrel)
        return m_current.shopurl;
    NimbrelSiteRecord site;
    return FindStoreSite(site) ? site.sShopLocation : wxString();
}

wxString ProjectManager::GetStockLogUrl() const
{
    if (!m_current.is_nimbrel)
        return m_current.shopurl + kStockScript;
    NimbrelSiteRecord site;
    return FindStoreSite(site) ? site.sShopLocation + kStockScript : wxString();
}

wxString ProjectManager::GetTransactionLogUrl() const
{
    if (!m_current.is_nimbrel)
        return m_current.shopurl + kTransactionScript;
    NimbrelSiteRecord site;
    // This address is used whole, whereas the stock log's is the shop location with the script
    // name appended.
    return FindStoreSite(site) ? site.sShopTabUrl : wxString();
}

// True when stocks are in use and the stock script was last published to this server. For another
// server it replaces the key, so it is more than a question: until StorePublishedScriptUrls
// records the address, each call makes a new key.
bool ProjectManager::CheckStockLogUrl(ServerRecord server)
{
    if (!m_current.usestocks)
        return false;
    if (m_current.lasturlstocks == server.GetAddress())
        return true;
    // The stock script about to be published to this server gets a fresh key that nobody can
    // guess from what the store shows.
    SetChanged(m_current.stockshint, NewStockKey());
    return false;
}

// Makes the same test as CheckStockLogUrl but leaves the key alone.
bool ProjectManager::IsStockLogAt(const wxString &address) const
{
    return m_current.usestocks && m_current.lasturlstocks == address;
}

// Once the stock address is recorded here, CheckStockLogUrl returns true for this server and the
// key stays the same.
void ProjectManager::StorePublishedScriptUrls(ServerRecord server, bool transactionLogPublished)
{
    if (m_current.usetransaction && transactionLogPublished)
        SetChanged(m_current.lasturltransactions, server.GetAddress());
    if (m_current.usestocks)
        SetChanged(m_current.lasturlstocks, server.GetAddress());
}

bool ProjectManager::GetPublishServer(int &serverId, wxString &serverPath) const
{
    serverId = m_current.serverselected;
    serverPath = m_current.serverpath;
    return true;
}

// Returns 1 for the account's store site, 2 for a selected server and 0 for neither. If the store
// site cannot be found, the selected server is still considered.
int ProjectManager::GetPublishDestination() const
{
    NimbrelSiteRecord site;
    if (m_current.is_nimbrel && FindStoreSite(site))
        return 1;
    return m_current.serverselected > 0 ? 2 : 0;
}

wxString ProjectManager::NewStockKey()
{
    return RandomHexKey();
}

int ProjectManager::SetWeightFromText(const wxString &text, ProductRecord &product, int storedDigits, int unit)
{
    product.weightunits = unit;
    // Both "." and the interface's decimal character mark the decimals; the first one found does.
    const wxUniChar decimal = InterfaceDecimalCharacter();
    size_t mark = text.find('.');
    const size_t other = text.find(decimal);
    if (other != wxString::npos && (mark == wxString::npos || other < mark))
        mark = other;
    auto digitsOnly = [decimal](const wxString &part) {
        wxString kept;
        kept.reserve(part.length());
        for (const wxUniChar c : part)
            if (c != '.' && c != ',' && c != decimal)
                kept += c;
        return kept;
    };
    if (mark != wxString::npos) {
        const wxString fraction = digitsOnly(text.Mid(mark + 1));
        size_t digits = 0;
        while (digits < fraction.length() && wxIsdigit(fraction[digits]))
            ++digits;
        // The digits on both sides are joined and the count of decimals kept: "1.250" gives 1250
        // with 3 decimals. Counting stops at the first character that is no digit, so "1.5 kg"
        // gives 15 with 1 decimal.
        product.weight = FixedDecimal(TextToInt64(digitsOnly(text.Left(mark)) + fraction.Left(digits)), int(digits));
        return WL_OK;
    }
    int64_t value = TextToInt64(digitsOnly(text));
    // Without a mark the text is a whole number and the caller's count places the decimals: "1250"
    // with 3 is 1.250. A negative count means that none was stored.
    if (storedDigits >= 0) {
        product.weight = FixedDecimal(value, storedDigits); // the digits it was saved with
        return WL_OK;
    }
    // Written before weights had decimals: a count of hundredths.
    int unitDigits = 2;
    ConfigWLM::GetInstance()->GetWeightUnitDigits(unit, unitDigits);
    // The amount stays the same and only its precision changes: 125 hundredths become 1250 with 3
    // decimals, or stay 125 with 2.
    if (unitDigits == 3)
        product.weight = FixedDecimal(value * 10, 3);
    else
        product.weight = FixedDecimal(value, 2);
    return WL_OK;
}
