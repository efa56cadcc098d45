// Weight-based shipping of the live project: the methods of the "Shipping" settings page, the
// weight-shipping grid and its "Edit Weight Ranges" dialog.
#include "core/ProjectManager.h"

#include "core/SettingsEdit.h"

#include <utility>

namespace {
constexpr char kNoRanges[] = "The method is not available in the range map";
constexpr char kNoPrices[] = "The method is not available in the prices map";
constexpr char kNoPriceLocation[] = "The location is not available in the prices map";
constexpr char kNoRange[] = "The range is not available in the prices map";

// A method's limits and its price table, or the reason they are not both there. Record may be
// const.
template <class Record>
struct MethodTables
{
    // The pointer types follow Record's constness: for a const record begin() gives a const
    // iterator, so both point to const data and a read cannot alter the settings through them.
    decltype(&std::declval<Record &>().weightranges.begin()->second) ranges = nullptr;
    decltype(&std::declval<Record &>().weightprices.begin()->second) prices = nullptr;
    const char *failure = "";

    // Looks the method up with find, not operator[], so that an unknown name adds no entry to
    // either map. Both pointers are set together after both lookups have succeeded; a method found
    // in one map alone leaves both null.
    MethodTables(Record &s, const wxString &method)
    {
        const auto range = s.weightranges.find(method);
        if (range == s.weightranges.end()) {
            failure = kNoRanges;
            return;
        }
        const auto price = s.weightprices.find(method);
        if (price == s.weightprices.end()) {
            failure = kNoPrices;
            return;
        }
        ranges = &range->second;
        prices = &price->second;
    }
    // Testing prices is enough, because the constructor sets it together with ranges.
    explicit operator bool() const { return prices != nullptr; }

    // One location's price at a range index, or null with the reason.
    auto *Price(const wxString &location, int range)
    {
        // Gives the null returns the same pointer type as the element return, which the deduced
        // return type needs. The decltype operand is not evaluated, so an empty table does no harm
        // here; the lookup below does need a tables object that tested true.
        decltype(&prices->begin()->second.front()) none = nullptr;
        const auto found = prices->find(location);
        if (found == prices->end()) {
            failure = kNoPriceLocation;
            return none;
        }
        // With three prices at a location, 0 to 2 pass while -1 and 3 are refused.
        if (range < 0 || size_t(range) >= found->second.size()) {
            failure = kNoRange;
            return none;
        }
        return &found->second[size_t(range)];
    }
};
// Inside a Read the record arrives as const, so Record is deduced as a const type and the pointers
// above become read-only.
template <class Record>
MethodTables(Record &, const wxString &) -> MethodTables<Record>;

// Copies and answers success in one expression, so that callers can pick between it and a failure
// outcome with a conditional. It serves both directions: settings to caller, and caller's price to
// settings.
template <class T>
TraceOutcome CopyOut(const T &from, T &to)
{
    to = from;
    return {WL_OK, ""};
}
}

// Both maps are replaced by copies of the live ones; before initialisation the caller's maps stay
// as they were.
int ProjectManager::GetWeightShippingData(WeightPrices &prices, WeightRanges &ranges) const
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Read(m_bInitialized, m_current, [&](const ShopSettingsRecord &s) {
        prices = s.weightprices;
        ranges = s.weightranges;
    });
    WL_RETURN(rc.code, rc.message);
}

// Replaces both maps whole and does not compare them. The caller must give them the same methods:
// one that is in a single map makes the per-method calls below answer WL_IN_USE.
int ProjectManager::SetWeightShippingData(const WeightPrices &prices, const WeightRanges &ranges)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        s.weightprices = prices;
        s.weightranges = ranges;
    });
    WL_RETURN(rc.code, rc.message);
}

// Enters the method in both maps, which the per-method calls require. The price table comes into
// being with the first tax location in the loop, each location getting its own list of rates.
int ProjectManager::SetNewMethod(const wxString &method)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        FillDefaultWeightRanges(s.weightranges[method]);
        for (const wxString &location : s.taxlocations)
            FillDefaultLocationRates(s.weightprices[method][location]);
    });
    WL_RETURN(rc.code, rc.message);
}

// Erases from both maps to keep them in step. Erasing an unknown name does nothing and still
// answers WL_OK.
int ProjectManager::DeleteWeightMethod(const wxString &method)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        s.weightranges.erase(method);
        s.weightprices.erase(method);
    });
    WL_RETURN(rc.code, rc.message);
}

// Counts the price tables, not the range lists.
int ProjectManager::GetNumberOfMethods(int &count) const
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Read(m_bInitialized, m_current,
                                                 [&](const ShopSettingsRecord &s) { count = int(s.weightprices.size()); });
    WL_RETURN(rc.code, rc.message);
}

// Keeps one price per limit at each location. With prices 5, 7, 9, four limits give 5, 7, 9, 0 and
// two give 5, 7. Prices stay at their index, so after a limit is inserted in the middle the caller
// must set the shifted prices again. An unknown method changes nothing.
int ProjectManager::SetRangeForMethod(const wxString &method, const std::vector<FixedDecimal> &ranges)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        MethodTables tables(s, method);
        if (!tables)
            return TraceOutcome{WL_IN_USE, tables.failure};
        // Prices belong to a range's position: the last ones go with dropped ranges, new ranges
        // start at zero.
        for (auto &location : *tables.prices)
            location.second.resize(ranges.size(), FixedDecimal(0, 2));
        *tables.ranges = ranges;
        return TraceOutcome{WL_OK, ""};
    });
    WL_RETURN(rc.code, rc.message);
}

// On failure the caller's list is left alone, and the message tells which map lacks the method.
int ProjectManager::GetRangeForMethod(const wxString &method, std::vector<FixedDecimal> &ranges) const
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Read(m_bInitialized, m_current, [&](const ShopSettingsRecord &s) {
        const MethodTables tables(s, method);
        return tables ? CopyOut(*tables.ranges, ranges) : TraceOutcome{WL_IN_USE, tables.failure};
    });
    WL_RETURN(rc.code, rc.message);
}

// Hands out the whole table: for each location, the prices in the order of the method's limits.
int ProjectManager::GetPricesForMethod(const wxString &method,
                                       std::map<wxString, std::vector<FixedDecimal>> &prices) const
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Read(m_bInitialized, m_current, [&](const ShopSettingsRecord &s) {
        const MethodTables tables(s, method);
        return tables ? CopyOut(*tables.prices, prices) : TraceOutcome{WL_IN_USE, tables.failure};
    });
    WL_RETURN(rc.code, rc.message);
}

int ProjectManager::SetPriceForWeightMethod(const wxString &method, const wxString &location, int range,
                                            const FixedDecimal &price)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Edit(m_bInitialized, m_current, [&](ShopSettingsRecord &s) {
        // Not const, because Price records its own reason in failure.
        MethodTables tables(s, method);
        // Points into the live settings, so the copy below changes the price in place. Null comes
        // from a missing method, location or index, and failure then holds the reason of the step
        // that stopped.
        FixedDecimal *stored = tables ? tables.Price(location, range) : nullptr;
        return stored ? CopyOut(price, *stored) : TraceOutcome{WL_IN_USE, tables.failure};
    });
    WL_RETURN(rc.code, rc.message);
}

// The same lookup as the setter on a const record; price is written only when the entry is found.
int ProjectManager::GetPriceForWeightMethod(const wxString &method, const wxString &location, int range,
                                            FixedDecimal &price) const
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = SettingsAccess::Read(m_bInitialized, m_current, [&](const ShopSettingsRecord &s) {
        MethodTables tables(s, method);
        const FixedDecimal *stored = tables ? tables.Price(location, range) : nullptr;
        return stored ? CopyOut(*stored, price) : TraceOutcome{WL_IN_USE, tables.failure};
    });
    WL_RETURN(rc.code, rc.message);
}
