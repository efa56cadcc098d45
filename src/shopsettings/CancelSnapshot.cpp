/*
 * Keeps the tax and the weight shipping settings as they were before the grids changed them, and
 * writes them back into a record on request. The two groups are taken separately, and one that was
 * not taken is left alone when restoring. Next to the categories as taken runs a second list of
 * the same length and order that follows their renames; comparing the two tells whether the
 * products have work to do.
 */
#include "shopsettings/CancelSnapshot.h"

#include "core/ProjectManager.h"
#include "editors/WeightRangeRules.h"

#include <algorithm>

void CancelSnapshot::TakeTaxes(const ProjectManager &project)
{
    m_tookTaxes = true;
    m_taxcategories = project.GetTaxCategories();
    m_followed = m_taxcategories;
    m_taxrates = project.GetTaxRates();
    m_taxvalues = project.GetTaxValues();
    m_shippingtax = project.GetShippingTaxValues();
    m_taxlocations = project.GetLocations();
}

void CancelSnapshot::TakeShipping(const ShopSettingsRecord &record)
{
    m_tookShipping = true;
    m_weightprices = record.weightprices;
    m_weightranges = record.weightranges;
    m_weightunit = record.weightunit;
}

void CancelSnapshot::RestoreInto(ShopSettingsRecord &record) const
{
    // The flag decides, not whether the lists are empty: a shop opened without tax categories must
    // get its empty list back.
    if (m_tookTaxes) {
        record.taxcategories = m_taxcategories;
        record.taxrates = m_taxrates;
        record.taxvalues = m_taxvalues;
        record.shippingtax = m_shippingtax;
        record.taxlocations = m_taxlocations;
    }
    if (m_tookShipping) {
        record.weightprices = m_weightprices;
        record.weightranges = m_weightranges;
        record.weightunit = m_weightunit;
    }
}

void CancelSnapshot::NoteCategoryRenames(const std::vector<std::pair<wxString, wxString>> &renames)
{
    // One dialog's answer at a time: a name it was filled with stands for what that name was then.
    std::vector<wxString> next = m_followed;
    // Names are looked up in m_followed and written to next, so that a swap works: with {"A", "B"}
    // and the renames A to B and B to A, the result is {"B", "A"}. Writing in place would turn the
    // first "A" into "B" and then back.
    for (const auto &[before, after] : renames)
        for (size_t i = 0; i < m_followed.size(); ++i)
            if (!m_followed[i].empty() && m_followed[i] == before)
                next[i] = after;
    m_followed = std::move(next);
}

std::vector<wxString> CancelSnapshot::FollowedCategories(const std::vector<wxString> &now) const
{
    std::vector<wxString> followed = m_followed;
    for (wxString &name : followed)
        if (std::find(now.begin(), now.end(), name) == now.end())
            name.clear();
    return followed;
}

bool CancelSnapshot::CategoriesChanged(const std::vector<wxString> &now) const
{
    // An added category does not count: {"A"} taken and {"A", "B"} now still gives {"A"}.
    return FollowedCategories(now) != m_taxcategories;
}

ShopSettingsRecord::WeightRanges ConvertedWeightRanges(const ShopSettingsRecord::WeightRanges &ranges, int digits)
{
    ShopSettingsRecord::WeightRanges converted = ranges;
    for (auto &entry : converted)
        for (FixedDecimal &bound : entry.second) {
            // An open bound is a marker and not an amount, so it is built anew from kOpen instead
            // of being rescaled.
            if (bound.GetValue() == WeightRangeRules::kOpen)
                bound = FixedDecimal(WeightRangeRules::kOpen, digits);
            else
                bound.SetDecimals(digits);
        }
    return converted;
}
