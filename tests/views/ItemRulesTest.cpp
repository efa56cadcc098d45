// The items' rules that need no window: geometry, text shortening, fill states and drag texts.
#include "views/CCollapsableDropTarget.h"
#include "views/CCollapsableHeaderForWLM.h"
#include "views/CProduct.h"

#include <gtest/gtest.h>

namespace {
// Each character counts as 7 pixels. Five characters put the label at 122 - 35 = 87, the editor 26
// further left at 61, and make it 25 + 35 = 60 wide. The editor's right end therefore stays at 121
// whatever the length.
struct PriceCase
{
    const char *name;
    const char *label;
    int labelX, editorX, editorWidth;
};

class PricePlace : public ::testing::TestWithParam<PriceCase>
{
};

TEST_P(PricePlace, RightAlignsAtX122AndTheEditorBeside)
{
    const PriceCase &c = GetParam();
    // The length is in characters, not bytes: the euro sign takes three bytes in UTF-8 but counts
    // once, so that price has length 5 like $0.00. Its literal is split in two because the 5 would
    // otherwise be read as part of the hex escape.
    const size_t length = wxString::FromUTF8(c.label).length();
    EXPECT_EQ(CProduct::PriceLabelX(length), c.labelX);
    EXPECT_EQ(CProduct::PriceEditorX(length), c.editorX);
    EXPECT_EQ(CProduct::PriceEditorWidth(length), c.editorWidth);
}

INSTANTIATE_TEST_SUITE_P(Labels, PricePlace,
                         ::testing::Values(PriceCase{"Zero", "$0.00", 87, 61, 60},
                                           PriceCase{"Large", "$999999.99", 52, 26, 95},
                                           PriceCase{"Euro", "\xE2\x82\xAC" "5,00", 87, 61, 60},
                                           PriceCase{"Empty", "", 122, 96, 25}),
                         [](const auto &info) { return std::string(info.param.name); });

// Shortening keeps 13 characters and adds three dots, so a title of 16 is still 16 long
// afterwards, just with its end replaced.
TEST(TileTitle, FifteenCharactersShowWholeSixteenAreShortened)
{
    EXPECT_EQ(CProduct::ShownTitle("Red shoes"), "Red shoes");
    EXPECT_EQ(CProduct::ShownTitle("123456789012345"), "123456789012345");
    EXPECT_EQ(CProduct::ShownTitle("1234567890123456"), "1234567890123...");
}

// Every character 10 pixels wide: 11 fit a 110-pixel line.
int TenEach(const wxString &text)
{
    // Passed to WrapDescription as its measuring function, which makes the line breaks independent
    // of fonts and of a window.
    return int(text.length()) * 10;
}

struct WrapCase
{
    const char *name;
    const char *text;
    const char *first;
    const char *second;
};

// Words are added to a line while it still fits: "aa bb cc dd" is 11 characters, exactly 110
// pixels, and stays together, while "Warm woollen" is 12 and breaks. A word wider than a line is
// broken at the limit, so 16 letters give 11 and 5.
class DescriptionWrap : public ::testing::TestWithParam<WrapCase>
{
};

// The dots tell that text was left out after the second line. They are added after wrapping and
// not measured again: "cccc dddd..." is 12 characters, or 120 pixels, for a width of 110.
TEST_P(DescriptionWrap, KeepsTwoLinesAndCutsTheSecondWhenAThirdFollows)
{
    wxString first, second;
    CProduct::WrapDescription(GetParam().text, 110, TenEach, first, second);
    EXPECT_EQ(first, GetParam().first);
    EXPECT_EQ(second, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DescriptionWrap,
    ::testing::Values(WrapCase{"OneLine", "Warm socks", "Warm socks", ""},
                      WrapCase{"TwoLines", "Warm woollen", "Warm", "woollen"},
                      WrapCase{"ThreeWordsThreeLines", "Warm woollen socks", "Warm", "woollen..."},
                      WrapCase{"ByWords", "aa bb cc dd ee ff", "aa bb cc dd", "ee ff"},
                      WrapCase{"LongWordBroken", "abcdefghijklmnop", "abcdefghijk", "lmnop"},
                      WrapCase{"ThirdLineCutsSecond", "aaaa bbbb cccc dddd eeee ffff gggg", "aaaa bbbb",
                               "cccc dddd..."},
                      WrapCase{"SecondCutTo30",
                               "x abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                               "x", "abcdefghijk..."}),
    [](const auto &info) { return std::string(info.param.name); });

// Lines of 110 pixels hold at most 11 characters here and never reach the limit of 30. At 400
// pixels 40 characters fit, so the first line stays whole at 40 while the second is cut to 30
// before the dots.
TEST(DescriptionWrapWide, ASecondLineLongerThan30IsCutTo30)
{
    wxString first, second;
    // Lines of 40 narrow characters, three of them.
    const wxString line(40, 'a');
    CProduct::WrapDescription(line + " " + line + " " + line, 400, TenEach, first, second);
    EXPECT_EQ(first, line);
    EXPECT_EQ(second, wxString(30, 'a') + "...");
}

struct FillCase
{
    const char *name;
    int status;
    bool modified, titleSet, priceSet;
    int promoted;
};

// One call moves the status by at most one step. An empty item that was modified becomes
// SemiPopulated even when title and price are both set; reaching Populated takes another call,
// which needs both. Populated and Active are returned unchanged.
class FillState : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(FillState, PromotesOneStepNeverBack)
{
    const FillCase &c = GetParam();
    EXPECT_EQ(CProduct::PromotedStatus(c.status, c.modified, c.titleSet, c.priceSet), c.promoted);
}

INSTANTIATE_TEST_SUITE_P(
    States, FillState,
    ::testing::Values(FillCase{"EmptyUntouched", CProduct::Empty, false, false, false, CProduct::Empty},
                      FillCase{"EmptyModified", CProduct::Empty, true, false, false, CProduct::SemiPopulated},
                      FillCase{"EmptyNeverJumps", CProduct::Empty, true, true, true, CProduct::SemiPopulated},
                      FillCase{"SemiTitleOnly", CProduct::SemiPopulated, true, true, false, CProduct::SemiPopulated},
                      FillCase{"SemiTitleAndPrice", CProduct::SemiPopulated, true, true, true, CProduct::Populated},
                      FillCase{"PopulatedStays", CProduct::Populated, true, false, false, CProduct::Populated},
                      FillCase{"ActiveStays", CProduct::Active, true, true, true, CProduct::Active}),
    [](const auto &info) { return std::string(info.param.name); });

// first and second count when taken is true; for refused texts the zeros are placeholders that are
// not compared.
struct DragCase
{
    const char *name;
    const char *text;
    bool taken;
    int first, second;
};

class DragText : public ::testing::TestWithParam<DragCase>
{
};

TEST_P(DragText, OnlyDigitsDashDigits)
{
    const DragCase &c = GetParam();
    // The value -7 is expected by no case, so finding it afterwards proves that a refused text
    // left both outputs untouched, even where its first half could be read.
    int first = -7, second = -7;
    EXPECT_EQ(CCollapsableDropTarget::ParseDragText(wxString::FromUTF8(c.text), first, second), c.taken);
    if (c.taken) {
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    } else {
        EXPECT_EQ(first, -7);
        EXPECT_EQ(second, -7);
    }
}

// The whole text has to match: a leading blank, a sign, a trailing newline or a third part refuses
// it. Each half has to fit an int, so 2147483647 is taken and one more is refused instead of
// wrapping round. Digits outside ASCII do not count.
INSTANTIATE_TEST_SUITE_P(Texts, DragText,
                         ::testing::Values(DragCase{"Product", "12-305", true, 12, 305},
                                           DragCase{"Zeros", "0-0", true, 0, 0},
                                           DragCase{"Largest", "2147483647-1", true, 2147483647, 1},
                                           DragCase{"TooLarge", "2147483648-1", false, 0, 0},
                                           DragCase{"ThreeParts", "3-4-5", false, 0, 0},
                                           DragCase{"NoDash", "5", false, 0, 0},
                                           DragCase{"Words", "hello", false, 0, 0},
                                           DragCase{"Address", "https://example.com/7-12", false, 0, 0},
                                           DragCase{"Blanks", " 7-12", false, 0, 0},
                                           DragCase{"Sign", "+7-12", false, 0, 0},
                                           DragCase{"Negative", "-1-2", false, 0, 0},
                                           DragCase{"EmptyHalf", "7-", false, 0, 0},
                                           DragCase{"Trailing", "7-12\n", false, 0, 0},
                                           DragCase{"OtherDigits", "\xD9\xA7-1", false, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// Writing and reading must agree on the format, since the text is all that passes between them.
TEST(DragTextMade, ReadsBack)
{
    int first = 0, second = 0;
    ASSERT_TRUE(CCollapsableDropTarget::ParseDragText(CCollapsableDropTarget::MakeDragText(12, 305), first, second));
    EXPECT_EQ(CCollapsableDropTarget::MakeDragText(12, 305), "12-305");
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, 305);
}

// The built skins' sizes: bars 38 and 26 high, caps 6 wide, arrows 11, buttons 16, up/down 20.
CCollapsableHeaderForWLM::Sizes SkinSizes(bool main)
{
    CCollapsableHeaderForWLM::Sizes sizes;
    sizes.left = sizes.right = wxSize(6, main ? 38 : 26);
    sizes.expander = wxSize(11, 11);
    sizes.addSubcategory = sizes.publish = wxSize(16, 16);
    sizes.up = sizes.down = wxSize(20, 20);
    // The add button belongs to main bars; its size is filled in for both kinds, so this flag
    // alone decides whether it is placed.
    sizes.addSubcategoryActive = main;
    return sizes;
}

TEST(HeaderLayout, MainBarOfTheBuiltSkins)
{
    const int w = 500;
    // Pictures are centred in the height, with halves rounded up: the expander gets (38 - 11) / 2
    // = 13.5, so 14, and a 16 high button gets 11. The buttons are placed from the right edge, so
    // they follow the width: down starts at 471 and up, 20 wide, ends there.
    const auto p = CCollapsableHeaderForWLM::Arrange(SkinSizes(true), w, 38);
    EXPECT_EQ(p.label, wxPoint(32, 12));
    EXPECT_EQ(p.editor, wxPoint(26, 10));
    EXPECT_EQ(p.expander, wxPoint(10, 14));
    EXPECT_EQ(p.addSubcategory, wxPoint(w - 88, 11));
    EXPECT_EQ(p.publish, wxPoint(w - 68, 11));
    EXPECT_EQ(p.up, wxPoint(w - 49, 9));
    EXPECT_EQ(p.down, wxPoint(w - 29, 9));
    // The middle part runs from 5 to 493 and so overlaps the 6 wide left cap and the right cap at
    // 492 by one pixel each, leaving no gap between them.
    EXPECT_EQ(p.middle, wxRect(5, 0, w - 12, 38));
    EXPECT_EQ(p.right, wxPoint(w - 8, 0));
}

TEST(HeaderLayout, SubcategoryBarOfTheBuiltSkins)
{
    // This bar is 12 pixels lower than the main one, so each checked y is 6 less than there.
    const auto p = CCollapsableHeaderForWLM::Arrange(SkinSizes(false), 465, 26);
    EXPECT_EQ(p.label.y, 6);
    EXPECT_EQ(p.editor.y, 4);
    EXPECT_EQ(p.expander.y, 8);
    EXPECT_EQ(p.publish.y, 5);
    EXPECT_EQ(p.up.y, 3);
    EXPECT_EQ(p.down.y, 3);
    // An inactive button keeps the default point (0, 0), which means not placed rather than placed
    // in the corner.
    EXPECT_EQ(p.addSubcategory, wxPoint(0, 0));
}
}
