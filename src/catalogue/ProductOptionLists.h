#pragma once
// The option lists of one product and their five display slots. Every operation keeps each list
// in exactly one slot, every used slot naming a list, and at most five lists. Names and values
// keep the option text form ("Name:Label[price]|...") readable: a list name is never empty and
// holds no ":", a value label holds no "|".
#include "foundation/ProductRecord.h"
#include "foundation/TraceReturn.h"

#include <vector>

class ProductOptionLists
{
public:
    explicit ProductOptionLists(ProductRecord &record) : m_record(record) {}

    // WL_OK, or WL_BAD_PARAMS with the character that the text form cannot hold.
    static TraceOutcome CheckName(const wxString &name);
    static TraceOutcome CheckValues(const std::vector<OptionValue> &values);
    // Whether lists and slots keep the invariant above.
    static bool SlotsHoldTheLists(const decltype(ProductRecord::options) &lists,
                                  const decltype(ProductRecord::optionslots) &slots);

    int Count() const { return int(m_record.options.size()); }
    bool Has(const wxString &name) const { return m_record.options.count(name) != 0; }

    // A new empty list in the first free slot: WL_OK, 1 when it is the fifth list, WL_IN_USE when
    // the name is taken, WL_FAILED when five lists are there.
    int Add(const wxString &name);
    // WL_FAILED when the old name is not a list or the new one is.
    int Rename(const wxString &oldName, const wxString &newName);
    // WL_FAILED when the name is not a list.
    int Remove(const wxString &name);
    // The values of a list, in a given slot (0 to 4; the list the slot held goes) or, for any
    // other slot, where the list stands or in the first free slot. An empty name without values
    // clears the given slot. WL_IN_USE when another slot holds the name, WL_FAILED when no slot
    // is free.
    int Set(const wxString &name, const std::vector<OptionValue> &values, int slot);
    // A category's shared list: its values replace those of the product's list of that name, or
    // the list takes the first free slot; false when the product has no room for it.
    bool Share(const wxString &name, const std::vector<OptionValue> &values);

private:
    int SlotOf(const wxString &name) const;
    int FreeSlot() const;

    ProductRecord &m_record;
};
