// Taxes of the live project: the tax grid, its locations, categories and rates dialogs, and the
// items grid's and CSV import's questions about categories.
#include "core/ProjectManager.h"

#include "core/SettingsEdit.h"

#include <wx/intl.h>

#include <algorithm>

namespace {
// Stands for "no tax": new table entries start with it, and the list of rates closes with it.
const FixedDecimal kZeroRate(0, 4);
constexpr char kNoLocation[] = "Couldn't find the location";
constexpr char kNoCategory[] = "Couldn't find the category name for this location";

// The list ends with exactly one zero rate, wherever other zero entries had crept in.
void EndWithOneZeroRate(std::vector<FixedDecimal> &rates)
{
    // The other rates keep their order: 21, 0, 10, 0 becomes 21, 10, 0. An empty list becomes just
    // the zero rate, so callers can rely on a last entry.
    rates.erase(std::remove(rates.begin(), rates.end(), kZeroRate), rates.end());
    rates.push_back(kZeroRate);
}

// Every tax value and tax on shipping through the change.
template <class Change>
void ForEachTaxNumber(ShopSettingsRecord &s, Change change)
{
    // The change receives a reference into the tables, so assigning to its argument edits the
    // entry in place.
    for (auto &location : s.taxvalues)
        for (auto &category : location.second)
            change(category.second);
    for (auto &location : s.shippingtax)
        change(location.second);
}

// The tax value of a location's category, or null with the reason; Record may be const.
template <class Record>
auto *FindTaxValue(Record &s, const wxString &location, const wxString &category, const char *&failure)
{
    // Only the type is taken here: decltype does not evaluate its operand, so empty maps do no
    // harm. The typed null gives every return the same type, which the deduced return type needs,
    // and it points to const when Record is const.
    decltype(&s.taxvalues.begin()->second.begin()->second) none = nullptr;
    const auto found = s.taxvalues.find(location);
    if (found == s.taxvalues.end()) {
        failure = kNoLocation;
        return none;
    }
    const auto rate = found->second.find(category);
    if (rate == found->second.end()) {
        failure = kNoCategory;
        return none;
    }
    return &rate->second;
}

// The same for the tax on shipping of a location.
template <class Record>
auto *FindShippingTax(Record &s, const wxString &location, const char *&failure)
{
    // Typed as in FindTaxValue; shipping has one rate per location, so there is no category level
    // to search.
    decltype(&s.shippingtax.begin()->second) none = nullptr;
    const auto found = s.shippingtax.find(location);
    if (found == s.shippingtax.end()) {
        failure = kNoLocation;
        return none;
    }
    return &found->second;
}

// Copies a found value into or out of the tables; WL_FAILED with the reason when none was found.
template <class From, class To>
TraceOutcome CopyFound(From *found, To *to, const char *failure)
{
    // Setters look up the target and getters the source, so either side can be the null one.
    // Nothing is assigned then, and a getter's caller keeps the value it passed in.
    if (!found || !to)
        return {WL_FAILED, failure};
    *to = *found;
    return {WL_OK, ""};
}

std::map<wxString, FixedDecimal> ZeroRates(const std::vector<wxString> &categories)
{
    // Keyed by name, so a repeated category yields one entry, and no categories yield an empty
    // map.
    std::map<wxString, FixedDecimal> rates;
    for (const wxString &category : categories)
        rates[category] = kZeroRate;
    return rates;
}
}

int ProjectManager::SetTaxValue(const wxString &location, const wxString &category, const FixedDecimal &value)
{
    WL_TRACE_ENTRY();
    // Only an entry that exists is overwritten. Locations and categories enter the tables through
    // AddLocation, UpdateLocations and UpdateTaxCategory, so a misspelt name fails here instead of
    // growing the table.
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        const char *failure = "";
        return CopyFound(&value, FindTaxValue(s, location, category, failure), failure);
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::GetTaxValue(const wxString &location, const wxString &category, FixedDecimal &value) const
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Read(m_bInitialized, m_current, [&](const ShopSettingsRecord &s) {
        const char *failure = "";
        return CopyFound(FindTaxValue(s, location, category, failure), &value, failure);
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::SetShippingTaxValue(const wxString &location, const FixedDecimal &value)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        const char *failure = "";
        return CopyFound(&value, FindShippingTax(s, location, failure), failure);
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::GetShippingTaxValue(const wxString &location, FixedDecimal &value) const
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Read(m_bInitialized, m_current, [&](const ShopSettingsRecord &s) {
        const char *failure = "";
        return CopyFound(FindShippingTax(s, location, failure), &value, failure);
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::AddLocation(const wxString &location)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        // Adding a location twice leaves one list entry. The emplace calls below do nothing for a
        // key already there, so the rates of an existing location survive, while a missing table
        // row is filled in with zeros.
        if (std::find(s.taxlocations.begin(), s.taxlocations.end(), location) == s.taxlocations.end())
            s.taxlocations.push_back(location);
        s.shippingtax.emplace(location, kZeroRate);
        s.taxvalues.emplace(location, ZeroRates(s.taxcategories));
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::AddTaxRate(const FixedDecimal &rate)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        // Done before the insert below, which needs a last element to step back to. With 21, 0
        // listed, adding 10 gives 21, 10, 0.
        EndWithOneZeroRate(s.taxrates);
        // The closing zero is part of the search, so adding a zero rate is answered with
        // kRateListed too.
        if (std::find(s.taxrates.begin(), s.taxrates.end(), rate) != s.taxrates.end())
            return TraceOutcome{kRateListed, ""};
        s.taxrates.insert(s.taxrates.end() - 1, rate);
        return TraceOutcome{WL_OK, ""};
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::ExistTaxCategory(const wxString &category, bool &exists) const
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Read(m_bInitialized, m_current, [&](const ShopSettingsRecord &s) {
        // The answer is in exists, not in the result code: an unknown category is no failure.
        // Names are compared exactly, case included.
        exists = std::find(s.taxcategories.begin(), s.taxcategories.end(), category) != s.taxcategories.end();
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::UpdateLocations(const std::vector<wxString> &locations)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        // The new tables are filled beside the old ones, which the loop still reads, and replace
        // them only at the end. Locations are matched by name: one that is not in the new list
        // loses its rates and prices, and a renamed one starts from zero.
        ShopSettingsRecord::TaxValues taxValues;
        std::map<wxString, FixedDecimal> shippingTaxes;
        WeightPrices prices;
        // Every method with ranges gets prices, also one whose prices went with the last location.
        std::vector<wxString> methods;
        for (const auto &method : s.weightranges)
            methods.push_back(method.first);
        // Methods that have prices but no ranges are added as well, or their prices would be
        // dropped when the table is replaced. The check keeps a method from being listed twice.
        for (const auto &method : s.weightprices)
            if (!s.weightranges.count(method.first))
                methods.push_back(method.first);

        s.taxlocations.clear();
        for (const wxString &location : locations) {
            s.taxlocations.push_back(location);
            const auto values = s.taxvalues.find(location);
            taxValues[location] = values != s.taxvalues.end() ? values->second : ZeroRates(s.taxcategories);
            const auto shipping = s.shippingtax.find(location);
            shippingTaxes[location] = shipping != s.shippingtax.end() ? shipping->second : kZeroRate;
            for (const wxString &method : methods) {
                std::vector<FixedDecimal> &target = prices[method][location];
                const auto table = s.weightprices.find(method);
                // A row of prices already there is copied as it is. A new location gets one zero
                // price per weight range of the method, so three ranges give three zeros, and a
                // method without ranges gets an empty row.
                if (table != s.weightprices.end() && table->second.count(location)) {
                    target = table->second.at(location);
                } else {
                    const auto ranges = s.weightranges.find(method);
                    target.assign(ranges != s.weightranges.end() ? ranges->second.size() : 0, FixedDecimal(0, 2));
                }
            }
        }
        s.taxvalues = std::move(taxValues);
        s.shippingtax = std::move(shippingTaxes);
        s.weightprices = std::move(prices);
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::UpdateTaxCategory(const std::vector<wxString> &categories)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        // Old names link to new ones by position, all read from the tables as they were:
        // renaming two categories into each other's names keeps both sets of values.
        const std::vector<wxString> &old = s.taxcategories;
        const wxString none = _("None");
        ShopSettingsRecord::TaxValues taxValues;
        // Only locations that already have a row of tax values get one in the new table.
        for (const auto &location : s.taxvalues) {
            auto &rates = taxValues[location.first];
            for (size_t i = 0; i < categories.size(); ++i) {
                // The last current name, "None", is no predecessor.
                const bool hasPredecessor = i + 1 < old.size() && !old[i].empty();
                // With A, B, None as old names and B, A, C as new ones, B takes A's value and A
                // takes B's. C stands at the position of None, so it has no predecessor and starts
                // at zero.
                const auto value = hasPredecessor ? location.second.find(old[i]) : location.second.end();
                rates[categories[i]] = value != location.second.end() ? value->second : kZeroRate;
            }
            // Written after the loop, so "None" ends at zero even if the caller's list holds that
            // name too.
            rates[none] = kZeroRate;
        }
        std::vector<wxString> names = categories;
        names.push_back(none);
        // This overwrites the list that old refers to, so it has to come after the loop that reads
        // the old names.
        s.taxcategories = std::move(names);
        s.taxvalues = std::move(taxValues);
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::SetDefaultCategoryName(const wxString &category)
{
    WL_TRACE_ENTRY();
    // The name is stored as given, without a look at the category list.
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current,
                                                 [&](ShopSettingsRecord &s) { s.defaulttaxcategory = category; });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::UpdateTaxRates(const std::vector<FixedDecimal> &rates)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        // Old rate to new rate by position, each value mapped once: a value that takes the new
        // rate 8 is not taken on to 9 because the old 8 becomes 9.
        std::vector<std::pair<FixedDecimal, FixedDecimal>> renamed;
        // The last old rate is the closing zero and gets no partner; zeros elsewhere are skipped,
        // or every untaxed entry would take on a rate. With 21, 10, 0 listed and only 19 passed
        // in, 21 becomes 19 and values of 10 stay as they are.
        for (size_t i = 0; i < rates.size() && i + 1 < s.taxrates.size(); ++i)
            if (s.taxrates[i] != kZeroRate)
                renamed.emplace_back(s.taxrates[i], rates[i]);
        ForEachTaxNumber(s, [&renamed](FixedDecimal &value) {
            // The first pair wins if an old rate was listed twice.
            const auto match = std::find_if(renamed.begin(), renamed.end(),
                                            [&value](const auto &pair) { return pair.first == value; });
            if (match != renamed.end())
                value = match->second;
        });
        s.taxrates = rates;
        // Callers may pass the rates with or without the closing zero; the list ends the same.
        EndWithOneZeroRate(s.taxrates);
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::RemoveTaxCategory(const wxString &category)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        // Erasing by key does nothing in a location that lacks the category.
        for (auto &location : s.taxvalues)
            location.second.erase(category);
        const auto found = std::find(s.taxcategories.begin(), s.taxcategories.end(), category);
        if (found == s.taxcategories.end())
            return TraceOutcome{WL_IN_USE, ""};
        s.taxcategories.erase(found);
        return TraceOutcome{WL_OK, ""};
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::RemoveTaxRate(const FixedDecimal &rate)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        // Entries that used the rate fall back to zero, for products and shipping alike, so none
        // keeps a rate that is no longer listed.
        ForEachTaxNumber(s, [&rate](FixedDecimal &value) {
            if (value == rate)
                value = kZeroRate;
        });
        // The zero rate is the list's closing entry, which AddTaxRate relies on: never removed.
        const auto found = rate == kZeroRate ? s.taxrates.end() : std::find(s.taxrates.begin(), s.taxrates.end(), rate);
        // Remembered before the erase, which invalidates found and the old end and would make a
        // later comparison meaningless.
        const bool listed = found != s.taxrates.end();
        if (listed)
            s.taxrates.erase(found);
        // Runs even when nothing was removed, so the list closes with its zero on both paths.
        // Asking to remove the zero rate itself gives WL_IN_USE, as does a rate that is not
        // listed.
        EndWithOneZeroRate(s.taxrates);
        return TraceOutcome{listed ? WL_OK : WL_IN_USE, ""};
    });
    WL_RETURN(rc.code, rc.message);
}
