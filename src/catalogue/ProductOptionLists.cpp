/*
 * Keeps a product record's named option lists in step across two places: the options map, which
 * holds each list's values by name, and the optionslots array, which gives names a position. An
 * empty slot string marks a free position, so edits to a list have to touch both. The two Check
 * methods only report a TraceOutcome; the editing methods here don't call them.
 */
#include "catalogue/ProductOptionLists.h"

#include <algorithm>

TraceOutcome ProductOptionLists::CheckName(const wxString &name)
{
    if (name.empty())
        return {WL_BAD_PARAMS, "An option list needs a name"};
    if (name.Find(':') != wxNOT_FOUND)
        return {WL_BAD_PARAMS, "An option list name cannot hold \":\""};
    return {WL_OK, ""};
}

TraceOutcome ProductOptionLists::CheckValues(const std::vector<OptionValue> &values)
{
    for (const OptionValue &value : values)
        if (value.label.Find('|') != wxNOT_FOUND)
            return {WL_BAD_PARAMS, "An option value cannot hold \"|\""};
    return {WL_OK, ""};
}

// Every used slot must name an existing list exactly once. With no repeats, equal counts then
// prove that no list lacks a slot: lists A and B with slots A, B pass, but A alone gives 1 against
// 2 and fails.
bool ProductOptionLists::SlotsHoldTheLists(const decltype(ProductRecord::options) &lists,
                                           const decltype(ProductRecord::optionslots) &slots)
{
    size_t used = 0;
    for (const wxString &slot : slots) {
        if (slot.empty())
            continue;
        ++used;
        if (!lists.count(slot) || std::count(slots.begin(), slots.end(), slot) != 1)
            return false;
    }
    return used == lists.size();
}

int ProductOptionLists::SlotOf(const wxString &name) const
{
    for (int slot = 0; slot < ProductRecord::kOptionSlots; ++slot)
        if (m_record.optionslots[slot] == name)
            return slot;
    return -1;
}

int ProductOptionLists::FreeSlot() const
{
    return SlotOf(wxString());
}

int ProductOptionLists::Add(const wxString &name)
{
    if (Count() >= ProductRecord::kOptionSlots)
        return WL_FAILED;
    if (Has(name))
        return WL_IN_USE;
    const int slot = FreeSlot();
    if (slot < 0)
        return WL_FAILED;
    m_record.options[name];
    m_record.optionslots[slot] = name;
    // Returns 1 instead of WL_OK when this list brought the count to the limit.
    return Count() == ProductRecord::kOptionSlots ? 1 : WL_OK;
}

int ProductOptionLists::Rename(const wxString &oldName, const wxString &newName)
{
    auto old = m_record.options.find(oldName);
    if (old == m_record.options.end() || Has(newName))
        return WL_FAILED;
    // The values are moved out first because erasing the entry destroys them.
    std::vector<OptionValue> values = std::move(old->second);
    m_record.options.erase(old);
    m_record.options.emplace(newName, std::move(values));
    // Reusing the slot keeps the list's position.
    const int slot = SlotOf(oldName);
    if (slot >= 0)
        m_record.optionslots[slot] = newName;
    return WL_OK;
}

int ProductOptionLists::Remove(const wxString &name)
{
    if (!m_record.options.erase(name))
        return WL_FAILED;
    const int slot = SlotOf(name);
    if (slot >= 0)
        m_record.optionslots[slot].clear();
    return WL_OK;
}

int ProductOptionLists::Set(const wxString &name, const std::vector<OptionValue> &values, int slot)
{
    const bool inSlot = slot >= 0 && slot < ProductRecord::kOptionSlots;
    // An empty name with no values clears the slot, and succeeds even if it was already free.
    if (inSlot && name.empty() && values.empty()) {
        const wxString held = m_record.optionslots[slot];
        if (!held.empty())
            Remove(held);
        return WL_OK;
    }
    if (inSlot) {
        const int at = SlotOf(name);
        // A list can't occupy two positions: with a list in slot 0, setting it into slot 2 returns
        // WL_IN_USE before anything changes.
        if (Has(name) && at >= 0 && at != slot)
            return WL_IN_USE;
        const wxString held = m_record.optionslots[slot];
        // Dropping the previous list stops it lingering in the map without a slot.
        if (!held.empty())
            Remove(held);
        m_record.optionslots[slot] = name;
        m_record.options[name] = values;
        return WL_OK;
    }
    // Without a valid slot number, an existing list is overwritten in place and a new one takes
    // the first free slot.
    if (!Has(name)) {
        const int free = FreeSlot();
        if (free < 0)
            return WL_FAILED;
        m_record.optionslots[free] = name;
    }
    m_record.options[name] = values;
    return WL_OK;
}

bool ProductOptionLists::Share(const wxString &name, const std::vector<OptionValue> &values)
{
    // Looks at the slots, not the map, so a list that has values but no position gets one here.
    if (SlotOf(name) < 0) {
        const int free = FreeSlot();
        if (free < 0)
            return false;
        m_record.optionslots[free] = name;
    }
    m_record.options[name] = values;
    return true;
}
