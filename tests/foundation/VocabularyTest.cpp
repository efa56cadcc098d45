/*
 * Checks the conversions between enumeration values and their fixed texts, mostly by one loop over
 * a table of expectations. A row gives the texts in value order, the conversion functions and the
 * answers for input outside the vocabulary, so another enumeration needs a row and no new test
 * code. The remaining tests cover letter case, the exact words of weight units and the two header
 * texts.
 */
#include "foundation/Vocabulary.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
// One enumeration: its texts in value order, both conversions and the out-of-range answers.
struct Table
{
    const char *name;
    std::vector<wxString> texts;
    std::function<wxString(int)> toText;
    std::function<int(const wxString &)> fromText; // empty for tables read one way
    wxString unknownValueText;
    // Not read for rows without fromText; those pass 0.
    int unknownTextValue;
};
}

TEST(Vocabulary, EveryTableConvertsBothWaysWithItsFallbacks)
{
    // The fallbacks differ by row and are part of the check. An unknown currency text gives 0,
    // USD, but an index out of range gives the last code, TRY; an unknown weight unit reads as 1,
    // lbs, while quantity modes and csv columns answer -1.
    const Table tables[] = {
        {"currency codes",
         {"USD", "EUR", "GBP", "JPY", "CAD", "AUD", "NZD", "CHF", "HKD", "SGD", "SEK", "DKK", "PLN", "NOK",
          "HUF", "CZK", "ILS", "MXN", "BRL", "MYR", "PHP", "TWD", "THB", "ARS", "ZAR", "LKR", "TRY"},
         CurrencyCode, CurrencyIndex, "TRY", 0},
        {"item states", {"Active", "Populated", "SemiPopulated", "Empty", "LastStatus"}, ItemStateText,
         ItemStateFromText, "Active", 0},
        {"page types", {"home", "shophome", "category", "cart", "staticpage"}, PageTypeText, PageTypeFromText,
         "staticpage", 4},
        {"quantity modes", {"default_quantity", "range_quantity", "choose_quantity"}, QuantityModeText,
         QuantityModeFromText, "", -1},
        {"weight units", {"kg", "lbs", "oz", "g", "tons", "l", "cl", "ml"}, WeightUnitText, WeightUnitFromText, "",
         1},
        {"csv columns",
         {"sku", "title", "category", "parentcategory", "shortdescription", "longdescription", "metakeywords",
          "metadescription", "weight", "weightunits", "showweight", "featured", "upload", "retailprice",
          "discount", "applypercent", "tax", "shipping", "handling", "defaultshipping", "options1", "options2",
          "options3", "options4", "options5", "forceoptions", "typequantity", "defaultquantity",
          "minrangequantity", "maxrangequantity", "stockunits", "storeunits", "showstock", "image0", "image1",
          "image2", "image3", "image4"},
         CsvColumnName, CsvColumnFromName, "", -1},
        {"currency symbols",
         {L"$", L"\u20AC", L"\u00A3", L"\u00A5", L"C$", L"A$", L"NZ$", L"CHF", L"HK$", L"S$", L"kr", L"Dkr",
          L"z\u0142", L"kr", L"Ft", L"K\u010D", L"\u20AA", L"Mex$", L"R$", L"RM", L"\u20B1", L"NT$", L"\u0E3F",
          L"$", L"R", L"\u20A8", L"TL"},
         CurrencySymbol, nullptr, "$", 0},
        {"search fields",
         {"All Fields", "Title", "Short Description", "Long Description", "Optional Fields", "Main Page Products",
          "Reference Code"},
         SearchFieldLabel, nullptr, "All Fields", 0},
    };
    for (const Table &t : tables) {
        SCOPED_TRACE(t.name);
        const int count = int(t.texts.size());
        // A text's position is its value, so inserting one in the middle shifts what is expected
        // for every later text.
        for (int value = 0; value < count; ++value) {
            EXPECT_EQ(t.toText(value), t.texts[value]) << value;
            // Currency symbols could not be read back to one value: "$" stands at 0 and 23, "kr"
            // at 10 and 13.
            if (t.fromText) {
                EXPECT_EQ(t.fromText(t.texts[value]), value) << t.texts[value];
            }
        }
        // One below the range, the first value past it and one far past it.
        for (int outside : {-1, count, count + 100})
            EXPECT_EQ(t.toText(outside), t.unknownValueText) << outside;
        if (t.fromText) {
            // The last one, "USDX" for the currency codes, begins with a known text there and so
            // catches a comparison that stops at the prefix.
            for (const wxString &unknown : {wxString(), wxString("unknown"), t.texts[0].Upper() + "X"})
                EXPECT_EQ(t.fromText(unknown), t.unknownTextValue) << unknown;
        }
    }
}

TEST(Vocabulary, ComparisonsAreCaseSensitive)
{
    EXPECT_EQ(CurrencyIndex("EUR"), 1);
    // A text in the wrong case takes the fallback, which can be a valid but different value: "eur"
    // reads as USD, and "KG" below as lbs.
    EXPECT_EQ(CurrencyIndex("eur"), 0);
    EXPECT_EQ(WeightUnitFromText("KG"), 1);
    EXPECT_EQ(PageTypeFromText("index"), 4);
    EXPECT_EQ(CsvColumnFromName("IMAGE4"), -1);
}

// A unit's word exactly, not what reading an unknown one falls back to.
TEST(Vocabulary, WeightUnitWordsAreKnownExactly)
{
    // Eight is the number of weight units in the table above; a further unit is covered only if
    // this bound grows too.
    for (int unit = 0; unit < 8; ++unit)
        EXPECT_TRUE(IsWeightUnitText(WeightUnitText(unit))) << unit;
    for (const char *other : {"", "KG", "lb", "kgs", " kg", "unknown"})
        EXPECT_FALSE(IsWeightUnitText(other)) << other;
}

TEST(Vocabulary, HeaderStateIsExpandedOnlyForOne)
{
    EXPECT_EQ(HeaderStateText(1), "cch_expand");
    // 2 and -1 show that being nonzero is not enough; the value has to be exactly 1.
    for (int other : {0, 2, -1})
        EXPECT_EQ(HeaderStateText(other), "cch_collapse");
}
