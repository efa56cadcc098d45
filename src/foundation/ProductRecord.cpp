/*
 * Gives a new product its translated tax name and compares two products field by field.
 * SameProduct names the fields by hand and leaves the pictures to SameImages, so a field added to
 * ProductRecord counts as a difference only once it is named there.
 */
#include "foundation/ProductRecord.h"

#include <wx/intl.h>

namespace {
// Every product built or read looks the word up: without a conversion of the literal each time.
const wxString &NoTax()
{
    // wxTRANSLATE only marks the word for the catalogue. The constructor translates it each time,
    // so products built after a change of language get the new word.
    static const wxString word = wxString::FromAscii(wxTRANSLATE("None"));
    return word;
}
}

ProductRecord::ProductRecord() : tax(wxGetTranslation(NoTax()))
{
}

namespace {
bool SameImages(const ProductRecord &a, const ProductRecord &b)
{
    // Pictures are compared slot by slot: the same ones in another order make a different product.
    for (int i = 0; i < ProductRecord::kImages; ++i) {
        const ImageRecord &x = a.images[size_t(i)], &y = b.images[size_t(i)];
        if (x.full != y.full || x.isset != y.isset || !x.image.IsSameAs(y.image))
            return false;
    }
    return true;
}
}

bool SameProduct(const ProductRecord &a, const ProductRecord &b)
{
    // The id counts, so a copy under a new id differs however equal its contents. The chain stops
    // at the first difference, and the loop over the pictures comes last.
    return a.id == b.id && a.sku == b.sku && a.status == b.status && a.prevstatus == b.prevstatus &&
           a.title == b.title && a.shortdescription == b.shortdescription && a.retailprice == b.retailprice &&
           a.longdescription == b.longdescription && a.discount == b.discount && a.yourprice == b.yourprice &&
           a.applypercent == b.applypercent && a.weight == b.weight && a.weightunits == b.weightunits &&
           a.showweight == b.showweight && a.options == b.options && a.optionslots == b.optionslots &&
           a.forceoptions == b.forceoptions && a.defaultquantity == b.defaultquantity &&
           a.minrangequantity == b.minrangequantity && a.maxrangequantity == b.maxrangequantity &&
           a.typequantity == b.typequantity && a.flags == b.flags && a.tax == b.tax && a.shipping == b.shipping &&
           a.handling == b.handling && a.defaultshipping == b.defaultshipping && a.metakeywords == b.metakeywords &&
           a.metadescription == b.metadescription && a.anyfieldnotdefault == b.anyfieldnotdefault &&
           a.mainheaderisset == b.mainheaderisset && a.secondaryheaderisset == b.secondaryheaderisset &&
           a.priceisset == b.priceisset && a.stockunits == b.stockunits && a.storeunits == b.storeunits &&
           a.showstock == b.showstock && SameImages(a, b);
}
