#pragma once
// What the grids of the shop settings dialog change in the live project while it is open, as it
// was when the dialog was filled: the taxes (taken from the project) and the weight-based
// shipping with its unit (taken from the settings copy). Cancel puts back what was taken.
//
// It also follows the tax categories by identity through the session: the categories dialog
// reports each category it was filled with against its name afterwards (empty when removed), so
// that OK can hand the products' update lists aligned place by place.
#include "foundation/ShopSettingsRecord.h"

#include <utility>
#include <vector>

class ProjectManager;

class CancelSnapshot
{
public:
    void TakeTaxes(const ProjectManager &project);
    void TakeShipping(const ShopSettingsRecord &record);
    // Puts what was taken into the record.
    void RestoreInto(ShopSettingsRecord &record) const;

    const std::vector<wxString> &TaxCategories() const { return m_taxcategories; }
    const ShopSettingsRecord::WeightRanges &WeightRanges() const { return m_weightranges; }
    const ShopSettingsRecord::WeightPrices &WeightPrices() const { return m_weightprices; }

    // (category before, category after; empty when removed), in the order they happened.
    void NoteCategoryRenames(const std::vector<std::pair<wxString, wxString>> &renames);
    // For each category taken, its name among the categories now, or empty when it is gone.
    std::vector<wxString> FollowedCategories(const std::vector<wxString> &now) const;
    // Whether a category taken was renamed or removed since.
    bool CategoriesChanged(const std::vector<wxString> &now) const;

private:
    bool m_tookTaxes = false;
    bool m_tookShipping = false;
    std::vector<wxString> m_taxcategories;
    std::vector<wxString> m_followed;
    std::vector<FixedDecimal> m_taxrates;
    ShopSettingsRecord::TaxValues m_taxvalues;
    std::map<wxString, FixedDecimal> m_shippingtax;
    std::vector<wxString> m_taxlocations;
    ShopSettingsRecord::WeightPrices m_weightprices;
    ShopSettingsRecord::WeightRanges m_weightranges;
    int m_weightunit = 1;
};

// The ranges given in the digits of another unit, each amount kept (dropping what the fewer
// digits cannot hold); an open range stays open.
ShopSettingsRecord::WeightRanges ConvertedWeightRanges(const ShopSettingsRecord::WeightRanges &ranges, int digits);
