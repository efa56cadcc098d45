// The parts of the stored HTML subset that need no editor: run tags, escaping, line breaks, link
// targets and the font-size map.
#include "widgets/CRichTextHtmlConverter.h"
#include "widgets/HtmlSubset.h"

#include "support/CaseName.h"
#include "support/WxPrinters.h"

#include <gtest/gtest.h>

namespace {
struct TagCase
{
    std::string name;
    // The order in which the styles are set. The row "every style" starts with the colour and ends
    // with bold, while its expected tag starts with bold and ends with the colour, so the order of
    // setting must not matter.
    std::vector<std::pair<HtmlRunStyle::Property, wxString>> properties;
    wxString opening;
    wxString closing;
};

class RunTags : public ::testing::TestWithParam<TagCase>
{
};

TEST_P(RunTags, ListTheStylesInTheirOrderInsideTheLink)
{
    HtmlRunStyle style;
    for (const auto &[property, value] : GetParam().properties)
        style.Set(property, value);
    wxString opening, closing;
    // Fills both strings so that they nest: the link is outside and the span inside, hence
    // "</span></a>" at the end. A run with only a link still gets a span, with an empty style.
    HtmlSubset::RunTags(style, opening, closing);
    EXPECT_EQ(opening, GetParam().opening);
    EXPECT_EQ(closing, GetParam().closing);
}

// A font size is written as the pixel number it was given, so "18" becomes "font-size:18px;" with
// no mapping from points. The link target stands in a quoted attribute, so its quotes, ampersands
// and angle brackets are written as entities.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunTags,
    ::testing::Values(
        TagCase{"bold", {{HtmlRunStyle::Bold, ""}}, "<span style=\"font-weight:bold; \">", "</span>"},
        TagCase{"every style",
                {{HtmlRunStyle::Colour, "#FF0000"},
                 {HtmlRunStyle::Underline, ""},
                 {HtmlRunStyle::FontSize, "18"},
                 {HtmlRunStyle::Italic, ""},
                 {HtmlRunStyle::Bold, ""}},
                "<span style=\"font-weight:bold; font-style:italic; text-decoration:underline; "
                "font-size:18px;color:#FF0000;\">",
                "</span>"},
        TagCase{"link", {{HtmlRunStyle::Link, "http://a.example/"}},
                "<a href=\"http://a.example/\"><span style=\"\">", "</span></a>"},
        TagCase{"link target with quote and ampersand", {{HtmlRunStyle::Link, "http://a/?q=\"x\"&y=<1>"}},
                "<a href=\"http://a/?q=&quot;x&quot;&amp;y=&lt;1&gt;\"><span style=\"\">", "</span></a>"}),
    NameFromField<&TagCase::name>());

// Shared by the two suites below that turn one text into another: EscapeAngles and LineBreaks.
struct TextCase
{
    std::string name;
    wxString in;
    wxString out;
};

class EscapeAngles : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(EscapeAngles, EscapesTheUsersBracketsOnly)
{
    EXPECT_EQ(HtmlSubset::EscapeAngleBrackets(GetParam().in), GetParam().out);
}

// The subset's own span, a and br tags pass unchanged, and so does what stands between [[[ and
// ]]]. The b tag is not one of the subset's, so outside a raw passage it is escaped like typed
// text: in "[[[<b>x</b>]]] <i>" only the last tag changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeAngles,
    ::testing::Values(TextCase{"typed less than", "a < b and more", "a &lt; b and more"},
                      TextCase{"typed greater than", "a > b", "a &gt; b"},
                      TextCase{"own tags stay", "<span style=\"\">x</span><br />", "<span style=\"\">x</span><br />"},
                      TextCase{"greater than after own tag", "<span style=\"\">a > b</span>",
                               "<span style=\"\">a > b</span>"},
                      TextCase{"link tags stay", "<a href=\"u\">x</a>", "<a href=\"u\">x</a>"},
                      TextCase{"raw passage stays", "[[[<b>x</b>]]] <i>", "[[[<b>x</b>]]] &lt;i&gt;"},
                      TextCase{"less than among the last three", "x <a", "x <a"},
                      TextCase{"foreign tag", "<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"}),
    NameFromField<&TextCase::name>());

class LineBreaks : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(LineBreaks, BecomeBreakTagsInsideSpans)
{
    EXPECT_EQ(HtmlSubset::LineFeedsToBreaks(GetParam().in), GetParam().out);
}

// Each line feed gives its own break tag, so three in a row give three. Two kinds stay as they
// are: those outside every tag, as in "a\nb", and those inside a raw passage. In the raw row the
// line feed right after ]]] is converted again.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    ::testing::Values(TextCase{"inside the outer span", "<span>a\nb</span>", "<span>a<br />b</span>"},
                      TextCase{"after a closed run", "<span><span style=\"\">a</span>\n</span>",
                               "<span><span style=\"\">a</span><br /></span>"},
                      TextCase{"several in a row", "<span>\n\n\n</span>", "<span><br /><br /><br /></span>"},
                      TextCase{"inside a raw paragraph", "<span>[[[<p>\n</p>]]]\n</span>",
                               "<span>[[[<p>\n</p>]]]<br /></span>"},
                      TextCase{"outside every tag", "a\nb", "a\nb"}),
    NameFromField<&TextCase::name>());

TEST(LinkTargets, DecodeWhatTheyEscapeAndKeepOlderTexts)
{
    const wxString target = "http://a/?q=\"x\"&y=<1>&amp;";
    // The target already holds "&amp;", so decoding has to undo exactly one level of escaping.
    // Decoding twice would leave a bare "&" there.
    EXPECT_EQ(HtmlSubset::DecodeLinkTarget(HtmlSubset::EscapeLinkTarget(target)), target);
    // A target stored without escaping has bare ampersands. They begin no entity here, so the text
    // is read back unchanged.
    EXPECT_EQ(HtmlSubset::DecodeLinkTarget("http://a/?a=1&b=2"), "http://a/?a=1&b=2");
}

TEST(MarkerCounts, FindRawPassagesAndMarkersInRanges)
{
    // Counted from 0, the opening brackets are at 2 to 4 and the closing ones at 7 to 9. The text
    // is therefore unbalanced from position 4 and balanced again at 9, where the closing marker is
    // whole.
    const HtmlSubset::MarkerCounts counts("ab[[[cd]]]ef");
    EXPECT_FALSE(counts.Unbalanced(3));
    EXPECT_TRUE(counts.Unbalanced(4)) << "the marker is whole at its third bracket";
    EXPECT_TRUE(counts.Unbalanced(8));
    EXPECT_FALSE(counts.Unbalanced(9));
    EXPECT_TRUE(counts.HasMarker(2, 5));
    // The range from 3 to 7 holds neither marker whole: it begins after the first opening bracket
    // and ends before the last closing one.
    EXPECT_FALSE(counts.HasMarker(3, 7));
    EXPECT_TRUE(counts.HasMarker(5, 10));
}

struct SizeCase
{
    std::string name;
    int size;
    // The direction: false maps points to pixels, true maps pixels back to points.
    bool toPoints;
    int mapped;
};

class FontSizes : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(FontSizes, MapPointsSixToThirtyFourOntoPixelsTwoLarger)
{
    EXPECT_EQ(CRichTextHtmlConverter::GetInstance()->MapFontSize(GetParam().size, GetParam().toPoints),
              GetParam().mapped);
}

// Inside the table the two directions undo each other: 34 points give 36 pixels, and 36 pixels
// give 34 points. A size outside it comes back unchanged, such as 5 points or 7 pixels.
INSTANTIATE_TEST_SUITE_P(Cases, FontSizes,
                         ::testing::Values(SizeCase{"smallest points", 6, false, 8},
                                           SizeCase{"largest points", 34, false, 36},
                                           SizeCase{"points beyond the table", 35, false, 35},
                                           SizeCase{"points below the table", 5, false, 5},
                                           SizeCase{"pixels of the largest", 36, true, 34},
                                           SizeCase{"pixels thirty five", 35, true, 33},
                                           SizeCase{"pixels of the smallest", 8, true, 6},
                                           SizeCase{"pixels below the table", 7, true, 7}),
                         NameFromField<&SizeCase::name>());
}
