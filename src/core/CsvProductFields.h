#pragma once
// The 38 columns of a product CSV file: what each holds of a product, the kind of cell it reads,
// and the text it writes. The import and the export share it, so that a file written reads back
// into the same product.
#include "foundation/ProductRecord.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

namespace CsvFields {

constexpr int kColumns = 38;
enum Column : int {
    Sku = 0,
    Category = 2,
    Parent = 3,
    Weight = 8,
    WeightUnits = 9,
    Featured = 11,
    Upload = 12,
    Options1 = 20,
    Options5 = 24,
    TypeQuantity = 26,
    Image0 = 33,
    Image4 = 37,
};

enum class Kind { Sku, Text, Category, Parent, Number, WeightUnit, Boolean, Option, QuantityMode, Integer, Image };
// The kind of a code in 0..37.
Kind KindOf(int code);

// The field of a product (const or not) behind a column, or nullptr when the column is of another
// kind; the featured and upload columns are bits of the flags, given by FlagBit (0 for others).
// The field of `fields` standing at the place of `code` in `codes`, or nullptr.
template <class Field, size_t N>
Field *FieldOf(const int (&codes)[N], Field *const (&fields)[N], int code)
{
    for (size_t i = 0; i < N; ++i)
        if (codes[i] == code)
            return fields[i];
    return nullptr;
}
template <class Product>
auto *TextField(Product &p, int code)
{
    return FieldOf({1, 4, 5, 6, 7, 16},
                   {&p.title, &p.shortdescription, &p.longdescription, &p.metakeywords, &p.metadescription, &p.tax},
                   code);
}
template <class Product>
auto *BooleanField(Product &p, int code)
{
    return FieldOf({10, 15, 19, 25, 32}, {&p.showweight, &p.applypercent, &p.defaultshipping, &p.forceoptions,
                                          &p.showstock},
                   code);
}
template <class Product>
auto *MoneyField(Product &p, int code)
{
    return FieldOf({13, 14, 17, 18}, {&p.retailprice, &p.discount, &p.shipping, &p.handling}, code);
}
template <class Product>
auto *IntegerField(Product &p, int code)
{
    return FieldOf({27, 28, 29, 30, 31},
                   {&p.defaultquantity, &p.minrangequantity, &p.maxrangequantity, &p.stockunits, &p.storeunits}, code);
}
uint16_t FlagBit(int code);
// The most characters a column's cell may hold, as the windows let them be typed; 0 for no limit.
int MaxChars(int code);

// The text the export writes for a column; empty for a code outside 0..37. A free text cell
// (SKU, category, texts, options, pictures) that a spreadsheet would run as a formula, one
// beginning with "=", "+", "-" or "@", is written after an apostrophe, the spreadsheets' mark of
// plain text; so is one beginning with an apostrophe before such a character or another
// apostrophe, so that the import drops exactly what the export added. A text written as it is
// stored is answered as the field itself (or the category given), without a copy; any other
// is made in `made`.
const wxString &ExportText(const ProductRecord &product, int code, const wxString &category, const wxString &parent,
                           wxString &made);
// Whether a kind of cell holds free text.
bool IsFreeText(Kind kind);
// Takes from a free text cell read from a file the apostrophe that ExportText puts before it.
void DropSpreadsheetMark(wxString &cell);

} // namespace CsvFields
