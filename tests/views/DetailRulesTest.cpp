// The detail panel's label and price rules, without a display.
#include "views/DetailLabelRules.h"
#include "views/DetailPriceLayout.h"

#include <gtest/gtest.h>

namespace {
// A text longer than chars keeps its first chars - 2 characters and gets three dots: 40 letters at
// a limit of 28 become 26 and dots. A text of exactly the limit stays whole. Ampersands are
// doubled because a wx label takes a single one as a mnemonic mark.
struct LabelCase
{
    const char *name;
    wxString text;
    size_t chars;
    wxString shown;
};

class LabelRule : public ::testing::TestWithParam<LabelCase>
{
};

const wxString k60(60, 'a');
const wxString k40(40, 'b');
const size_t kEditedTitle = DetailLabelRules::EditedTitleChars(wxSize(390, 30));
const size_t kEditedShort = DetailLabelRules::EditedShortChars(wxSize(390, 30));
}

TEST_P(LabelRule, ShowsTheText)
{
    EXPECT_EQ(DetailLabelRules::LabelText(GetParam().text, GetParam().chars), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelRule,
    ::testing::Values(LabelCase{"LongTitleLoaded", k60, DetailLabelRules::kTitleChars, wxString(48, 'a') + "..."},
                      LabelCase{"FortyLoadedWhole", k40, DetailLabelRules::kTitleChars, k40},
                      LabelCase{"FortyEditedShortened", k40, kEditedTitle, wxString(26, 'b') + "..."},
                      LabelCase{"ShortEditedAtFiftyTwo", wxString(60, 'c'), kEditedShort, wxString(50, 'c') + "..."},
                      LabelCase{"AmpersandDoubled", "Salt & Pepper", DetailLabelRules::kTitleChars, "Salt && Pepper"},
                      LabelCase{"ExactlyFull", wxString(50, 'd'), DetailLabelRules::kTitleChars, wxString(50, 'd')}),
    [](const ::testing::TestParamInfo<LabelCase> &info) { return std::string(info.param.name); });

TEST(DetailLabelRules, EditedWidthsComeFromTheTitleField)
{
    EXPECT_EQ(kEditedTitle, 28u);
    EXPECT_EQ(kEditedShort, 52u);
    // The pair \r\n becomes one space, not two.
    EXPECT_EQ(DetailLabelRules::OneLine("first\nsecond\r\nthird"), "first second third");
}

TEST(DetailPriceLayout, DiscountPutsThePriceAboveThePriceAfterDiscount)
{
    // Labels are right-aligned at x 278: widths 80 and 70 start at 198 and 208. The field ends at
    // x 281 and is 30 + 15 * count wide, so a count of 5 gives 105 and 4 gives 90. Without a
    // discount the price takes the lower line, 34 pixels further down.
    const DetailPriceLayout discounted = DetailPriceLayout::Compute(80, 70, 5, true);
    EXPECT_EQ(discounted.priceLabel, wxPoint(198, 425));
    EXPECT_EQ(discounted.yourPriceLabel, wxPoint(208, 459));
    EXPECT_EQ(discounted.priceField, wxRect(251 - 75, 423, 105, 30));
    const DetailPriceLayout plain = DetailPriceLayout::Compute(80, 70, 4, false);
    EXPECT_EQ(plain.priceLabel, wxPoint(198, 459));
    EXPECT_EQ(plain.priceField, wxRect(191, 457, 90, 30));
}
