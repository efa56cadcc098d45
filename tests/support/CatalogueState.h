/*
 * Flattens what the two managers report into text: first the tree order, then a block per category
 * in ascending id with its products in their order, last the selection count and the highlight.
 * Calls before and after an operation give equal strings when none of the printed state changed.
 */
#pragma once
// The catalogue managers' state as one text, to compare before and after an operation.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"

#include <wx/string.h>

#include <list>
#include <map>
#include <string>
#include <vector>

// Everything the model holds that a user could see or that a later step relies on: the tree
// and its order, each category's record (its expanded state too), selection and highlight, each
// product's record, order, selection and SKU entry.
inline std::string CatalogueState()
{
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
    std::list<int> order;
    cm->GetCategoriesOrder(order);
    std::map<int, std::list<int>> products;
    pm->GetProductsOrder(products);
    wxString out;
    // The tree order shows on this first line alone, because the map below is walked by id: an
    // order of 5, 2 prints "5,2," yet block C2 comes before C5.
    for (int id : order)
        out << id << ",";
    std::map<int, CategoryRecord> all;
    cm->GetAllCategories(all);
    for (const auto &entry : all) {
        const CategoryRecord &c = entry.second;
        out << "\nC" << entry.first << " " << c.parentid << " " << c.collapse << " " << c.labelisset << " "
            << c.name << "|" << c.categoryselected << c.categoryhighlighted << c.categoryupload
            << c.categoryuploadlast << c.categoryuploadforced << "|" << c.metakeywords << "|" << c.metadescription
            << "|" << c.catimage.full << c.catimage.isset;
        // For a category missing from the map, operator[] adds an empty list, so its block simply
        // has no product lines.
        for (int p : products[entry.first]) {
            ProductRecord r;
            pm->GetProduct(entry.first, p, r);
            // Starting at -1 makes a lookup that sets nothing visible. Product 7 of category 3
            // with SKU A1 prints "P7 A1@3/7" when the SKU leads back to it; another pair means the
            // entry points elsewhere.
            int sc = -1, sp = -1;
            pm->GetIdsSKU(r.sku, sc, sp);
            out << "\n P" << p << " " << r.sku << "@" << sc << "/" << sp << " " << r.status << r.prevstatus << " "
                << r.title << "|" << r.shortdescription << "|" << r.metakeywords << "|" << r.retailprice << " "
                << r.discount << r.applypercent << " " << r.yourprice << " " << r.flags << " " << r.tax << " "
                << r.shipping << " " << r.handling << r.defaultshipping << " " << r.anyfieldnotdefault
                << r.mainheaderisset << r.secondaryheaderisset << r.priceisset << " " << r.stockunits;
            for (const ImageRecord &image : r.images)
                out << " [" << image.full << image.isset << "]";
            for (const auto &list : r.options) {
                out << " {" << list.first;
                for (const OptionValue &value : list.second)
                    out << "," << value.label << "=" << value.price;
                out << "}";
            }
            out << " slots";
            for (const wxString &slot : r.optionslots)
                out << "|" << slot;
            out << " force" << r.forceoptions;
        }
        std::vector<int> selected;
        pm->GetSelectedProducts(entry.first, selected);
        out << "\n selected";
        for (int p : selected)
            out << " " << p;
    }
    std::map<int, int> selected;
    cm->GetCategoriesSelected(selected);
    // Just the count goes in here; which categories are selected shows in the categoryselected
    // value of each block above.
    out << "\nselected categories " << selected.size();
    int highlight = -1;
    cm->GetHighLightCategory(highlight);
    out << "\nhighlight " << highlight;
    return out.ToStdString();
}
