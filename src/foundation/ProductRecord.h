#pragma once
// One product, copied freely between the managers, the views, undo records and file writers. Its
// key in the product manager is (category id, product id); the id is unique over the whole store.
#include "foundation/FixedDecimal.h"
#include "foundation/ImageRecord.h"
#include "foundation/OptionValue.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

struct ProductRecord
{
    static constexpr int kImages = 5;
    static constexpr int kOptionSlots = 5;
    // Bits of flags.
    static constexpr uint16_t kStarred = 1 << 0;  // featured product ("isstarred")
    static constexpr uint16_t kUploaded = 1 << 1; // published ("isuploaded")

    ProductRecord();

    int id = -1;
    wxString sku;
    int status = 3;     // item state; 3 "Empty"
    int prevstatus = 3; // the item state before the last change
    std::array<ImageRecord, kImages> images;
    wxString title;
    wxString shortdescription;
    int64_t retailprice = 0;
    wxString longdescription;
    int64_t discount = 0; // hundredths of the currency, or of a per cent with applypercent
    int64_t yourprice = 0;
    bool applypercent = false;
    FixedDecimal weight{0, 3};
    int weightunits = 1; // "lbs"
    bool showweight = false;
    std::map<wxString, std::vector<OptionValue>> options; // option lists by name
    std::array<wxString, kOptionSlots> optionslots;        // option-list names in the five slots
    bool forceoptions = false;
    int defaultquantity = 1;
    int minrangequantity = 1;
    int maxrangequantity = 5;
    int typequantity = 0;
    uint16_t flags = 0;
    wxString tax; // tax category name; translated "None"
    int64_t shipping = 0;
    int64_t handling = 0;
    bool defaultshipping = true;
    wxString metakeywords;
    wxString metadescription;
    bool anyfieldnotdefault = false;
    bool mainheaderisset = false;
    bool secondaryheaderisset = false;
    bool priceisset = false;
    // The edit snapshot: values as they stood after the last recorded change, so that one edit
    // records one undo step. Copied with the record, never stored.
    wxString edittitle;
    wxString editshortdescription;
    int64_t editretailprice = 0;
    bool editanyfieldnotdefault = false;
    bool editmainheaderisset = false;
    bool editsecondaryheaderisset = false;
    bool editpriceisset = false;
    int stockunits = 1;
    int storeunits = -1; // units the store reported sold at the last synchronisation; -1 before any
    bool showstock = false;
    bool visible = true; // passes the current product search
};

// Whether two records hold the same product: every field but the edit snapshot and the search's
// shown mark; pictures by file, set flag and shared picture data.
bool SameProduct(const ProductRecord &a, const ProductRecord &b);
