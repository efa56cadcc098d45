#include "core/CsvProductFields.h"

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
    if (code >= 27 && code <= 31)
        return Kind::Integer;
    if (code == 10 || code == Featured || code == Upload || code == 15 || code == 19 || code == 25 || code == 32)
        return Kind::Boolean;
    return Kind::Text; // title, descriptions, meta texts, tax
}

uint16_t FlagBit(int code)
{
    return code == Featured ? ProductRecord::kStarred : code == Upload ? ProductRecord::kUploaded : 0;
}

wxString ExportText(const ProductRecord &product, int code, const wxString &category, const wxString &parent)
{
    if (code < 0 || code >= kColumns)
        return wxString();
    const ProductRecord &p = product;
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
        return code == Weight ? p.weight.ToText() : FormatMoney(*MoneyField(p, code));
    case Kind::WeightUnit:
        return WeightUnitText(p.weightunits);
    case Kind::Boolean:
        return BoolToYesNo(FlagBit(code) ? (p.flags & FlagBit(code)) != 0 : *BooleanField(p, code));
    case Kind::Option: {
        // By slot, so that a file read back keeps each list in its slot.
        const wxString &name = p.optionslots[code - Options1];
        const auto list = p.options.find(name);
        return name.empty() || list == p.options.end() ? wxString() : FormatProductOption(name, list->second);
    }
    case Kind::QuantityMode:
        return QuantityModeText(p.typequantity);
    case Kind::Integer:
        return IntToText(*IntegerField(p, code));
    case Kind::Image:
        return p.images[code - Image0].full;
    }
    return wxString();
}

} // namespace CsvFields
