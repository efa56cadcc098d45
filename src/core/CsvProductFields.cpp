/*
 * Sorts the numbered columns of a product CSV into kinds of cell and makes the text that the
 * export writes for each. KindOf is the hub: CellText switches on it to find the value, and
 * ExportText asks it again to decide whether an apostrophe may be put in front. A value that needs
 * no change is answered by reference to the product or to the category texts given; the rest is
 * built in the caller's `made`, so the answer holds only while these live unchanged.
 * DropSpreadsheetMark is the reading side of the same rule and takes off one apostrophe.
 */
#include "core/CsvProductFields.h"

#include "foundation/MessageText.h"
#include "foundation/Money.h"
#include "foundation/ProductOption.h"
#include "foundation/TextConversions.h"
#include "foundation/Vocabulary.h"

namespace CsvFields {

Kind KindOf(int code)
{
    switch (code) {
    case Sku:
        return Kind::Sku;
    case Category:
        return Kind::Category;
    case Parent:
        return Kind::Parent;
    case Weight:
    case 13:
    case 14:
    case 17:
    case 18:
        return Kind::Number;
    case WeightUnits:
        return Kind::WeightUnit;
    case TypeQuantity:
        return Kind::QuantityMode;
    default:
        break;
    }
    if (code >= Options1 && code <= Options5)
        return Kind::Option;
    if (code >= Image0 && code <= Image4)
        return Kind::Image;
    // These codes, and the money, yes/no and text ones, must match the lists in the header's field
    // templates: CellText dereferences their answer without a check.
    if (code >= 27 && code <= 31)
        return Kind::Integer;
    if (code == 10 || code == Featured || code == Upload || code == 15 || code == 19 || code == 25 || code == 32)
        return Kind::Boolean;
    // A code outside 0..37 ends up here too, although TextField has no field for it, so the range
    // must be checked before CellText is called.
    return Kind::Text; // title, descriptions, meta texts, tax
}

int MaxChars(int code)
{
    switch (code) {
    case Sku:
        return FieldChars::kSku;
    case 1:
        return FieldChars::kTitle;
    case Category:
    case Parent:
        return FieldChars::kCategoryLabel;
    case 4:
        return FieldChars::kShortDescription;
    case 6:
    case 7:
        return FieldChars::kMeta;
    default:
        return 0;
    }
}

uint16_t FlagBit(int code)
{
    return code == Featured ? ProductRecord::kStarred : code == Upload ? ProductRecord::kUploaded : 0;
}

namespace {
bool StartsFormula(wxUniChar c)
{
    return c == '=' || c == '+' || c == '-' || c == '@';
}

// An apostrophe that the import drops: one before a formula's first character or another
// apostrophe.
bool StartsWithMark(const wxString &text)
{
    // The length test keeps a lone apostrophe as it is. "'=A1" and "''tis" begin with a mark,
    // "'tis" does not.
    return text.length() >= 2 && text[0] == '\'' && (StartsFormula(text[1]) || text[1] == '\'');
}

// A spreadsheet also takes a text's own leading apostrophe as its mark and drops it.
bool NeedsSpreadsheetMark(const wxString &text)
{
    return !text.empty() && (StartsFormula(text[0]) || text[0] == '\'');
}

const wxString &CellText(const ProductRecord &p, int code, const wxString &category, const wxString &parent,
                         wxString &made)
{
    switch (KindOf(code)) {
    case Kind::Sku:
        return p.sku;
    case Kind::Category:
        return category;
    case Kind::Parent:
        return parent;
    case Kind::Text:
        return *TextField(p, code);
    case Kind::Number:
        // Weight is a Number column but no money field: MoneyField would answer nullptr for it.
        made = code == Weight ? p.weight.ToText() : FormatMoney(*MoneyField(p, code));
        return made;
    case Kind::WeightUnit:
        made = WeightUnitText(p.weightunits);
        return made;
    case Kind::Boolean:
        // A bit of 0 means that the column is not one of the flags and has a bool field of its
        // own.
        made = BoolToYesNo(FlagBit(code) ? (p.flags & FlagBit(code)) != 0 : *BooleanField(p, code));
        return made;
    case Kind::Option: {
        // By slot, so that a file read back keeps each list in its slot.
        const wxString &name = p.optionslots[code - Options1];
        const auto list = p.options.find(name);
        // An unused slot has an empty name; it gives an empty cell, as does a name without a list.
        made = name.empty() || list == p.options.end() ? wxString() : FormatProductOption(name, list->second);
        return made;
    }
    case Kind::QuantityMode:
        made = QuantityModeText(p.typequantity);
        return made;
    case Kind::Integer:
        made = IntToText(*IntegerField(p, code));
        return made;
    case Kind::Image:
        return p.images[code - Image0].full;
    }
    made.clear();
    return made;
}
}

bool IsFreeText(Kind kind)
{
    return kind == Kind::Sku || kind == Kind::Text || kind == Kind::Category || kind == Kind::Parent ||
           kind == Kind::Option || kind == Kind::Image;
}

void DropSpreadsheetMark(wxString &cell)
{
    if (StartsWithMark(cell))
        cell.erase(0, 1);
}

const wxString &ExportText(const ProductRecord &product, int code, const wxString &category, const wxString &parent,
                           wxString &made)
{
    // Must come before CellText, which would dereference nullptr for such a code.
    if (code < 0 || code >= kColumns) {
        made.clear();
        return made;
    }
    const wxString &text = CellText(product, code, category, parent, made);
    // Only free text is marked: a negative number keeps its minus sign bare.
    if (!IsFreeText(KindOf(code)) || !NeedsSpreadsheetMark(text))
        return text;
    // For an option cell `text` is `made` itself; the joined string is complete before it is
    // assigned, so the old text can still be read. "-20 C" becomes "'-20 C".
    made = "'" + text;
    return made;
}

} // namespace CsvFields
