// The HTML subset converter on a real rich-text editor: what the editor holds is stored as the
// subset and loaded back the same, and texts cut short or written by hand load safely.
#include "widgets/CRichTextHtmlConverter.h"

#include "support/CaseName.h"
#include "support/WxPrinters.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

namespace {
// The stored form of "Hello" and a line break at 10 points, then "big" at 16 points in red. Sizes
// are stored in pixels, here two more than the points: 12 for 10 and 18 for 16.
const wxString kExample = "<span><span style=\"font-size:12px;\">Hello<br /></span>"
                          "<span style=\"font-size:18px;color:#FF0000;\">big</span></span>";

// Gives each test a fresh editor in a frame of its own. The converter is a shared instance and is
// not owned here.
class HtmlRoundTrip : public ::testing::Test
{
protected:
    HtmlRoundTrip()
        : frame(new wxFrame(nullptr, wxID_ANY, "editor")),
          editor(new wxRichTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxSize(400, 300))),
          converter(CRichTextHtmlConverter::GetInstance())
    {
    }
    // Deleting the frame deletes the editor with it, as wxWidgets windows own their children.
    ~HtmlRoundTrip() override { delete frame; }

    // Text written by WriteText takes the default style. That style stays set until the next call,
    // so each call passes the attributes for its own run.
    void Write(const wxString &text, const wxRichTextAttr &attributes)
    {
        editor->SetDefaultStyle(attributes);
        editor->WriteText(text);
    }
    // Uncombined means the attributes stored with the character itself, without those of its
    // paragraph mixed in. A style the converter failed to set therefore cannot be hidden by an
    // inherited one.
    wxRichTextAttr At(long position)
    {
        wxRichTextAttr attributes;
        editor->GetUncombinedStyle(position, attributes);
        return attributes;
    }

    wxFrame *frame;
    wxRichTextCtrl *editor;
    CRichTextHtmlConverter *converter;
};

TEST_F(HtmlRoundTrip, StoresTheExampleExactlyAndLoadsItBack)
{
    wxRichTextAttr small, big;
    small.SetFontSize(10);
    big.SetFontSize(16);
    big.SetTextColour(*wxRED);
    Write("Hello", small);
    // The break has the same style as "Hello", so both are stored in one span. It takes position
    // 5, which puts the "b" of "big" at 6.
    Write("\n", small);
    Write("big", big);
    EXPECT_EQ(converter->SaveHtml(editor), kExample);

    ASSERT_TRUE(converter->LoadHtml(editor, kExample));
    EXPECT_EQ(editor->GetValue(), "Hello\nbig");
    EXPECT_EQ(At(0).GetFontSize(), 10);
    EXPECT_EQ(At(6).GetFontSize(), 16);
    EXPECT_EQ(At(6).GetTextColour(), *wxRED);
    // Loading stored text is not an edit by the user, so the editor must not report unsaved
    // changes afterwards.
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(converter->SaveHtml(editor), kExample);
}

TEST_F(HtmlRoundTrip, KeepsBoldItalicAndUnderline)
{
    // The styles stand in the order and with the blanks that the converter itself writes, trailing
    // blank included, because the text saved at the end is compared character by character.
    const wxString html = "<span>plain <span style=\"font-weight:bold; font-style:italic; "
                          "text-decoration:underline; \">styled</span> end</span>";
    ASSERT_TRUE(converter->LoadHtml(editor, html));
    EXPECT_EQ(editor->GetValue(), "plain styled end");
    // "plain " takes positions 0 to 5, so 8 lies inside "styled".
    const wxRichTextAttr styled = At(8);
    EXPECT_EQ(styled.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(styled.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(styled.GetFontUnderlined());
    EXPECT_EQ(converter->SaveHtml(editor).utf8_string(), html.utf8_string());
}

TEST_F(HtmlRoundTrip, ALinkTargetWithQuotesSurvives)
{
    // The target holds a quote, an ampersand and both angle brackets, which would end the
    // attribute or be misread if they were written as they are.
    const wxString target = "http://shop.example/?q=\"red\"&size=<1>";
    wxRichTextAttr link;
    link.SetURL(target);
    link.SetTextColour(*wxBLUE);
    Write("see ", wxRichTextAttr());
    Write("here", link);
    const wxString html = converter->SaveHtml(editor);
    // Looks for the href alone, so the test does not depend on how the link's colour is stored
    // beside it.
    EXPECT_NE(html.find("href=\"http://shop.example/?q=&quot;red&quot;&amp;size=&lt;1&gt;\""), wxString::npos)
        << html;
    ASSERT_TRUE(converter->LoadHtml(editor, html));
    EXPECT_EQ(editor->GetValue(), "see here");
    EXPECT_EQ(At(5).GetURL(), target);
    // Saving a second time must give the same text. If the target were escaped again on the way,
    // "&amp;" would grow into "&amp;amp;".
    EXPECT_EQ(converter->SaveHtml(editor), html);
}

TEST_F(HtmlRoundTrip, AnOlderLinkWithABareAmpersandLoads)
{
    // "&b=2" is not a known entity, so the ampersand has to be kept as plain text and not dropped
    // or refused.
    ASSERT_TRUE(converter->LoadHtml(editor, "<span><a href=\"http://a.example/?a=1&b=2\"><span style=\"\">x</span></a></span>"));
    EXPECT_EQ(At(0).GetURL(), "http://a.example/?a=1&b=2");
}

TEST_F(HtmlRoundTrip, TypedBracketsAreStoredEscapedAndShownAsTyped)
{
    Write("a < b > c", wxRichTextAttr());
    const wxString html = converter->SaveHtml(editor);
    EXPECT_EQ(html, "<span>a &lt; b &gt; c</span>");
    ASSERT_TRUE(converter->LoadHtml(editor, html));
    EXPECT_EQ(editor->GetValue(), "a < b > c");
    EXPECT_EQ(converter->SaveHtml(editor), html);
}

TEST_F(HtmlRoundTrip, RawHtmlIsStoredAsTypedEvenWhenStyled)
{
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    // Text between the triple brackets is stored without escaping, unlike the typed brackets in
    // the test before, and its bold style leaves no span behind.
    Write("[[[<b>x</b>]]]", bold);
    const wxString html = converter->SaveHtml(editor);
    EXPECT_EQ(html, "<span>[[[<b>x</b>]]]</span>");
    ASSERT_TRUE(converter->LoadHtml(editor, html));
    EXPECT_EQ(editor->GetValue(), "[[[<b>x</b>]]]");
}

TEST_F(HtmlRoundTrip, PixelsBeyondTheTableReadAsPointsTwoSmaller)
{
    ASSERT_TRUE(converter->LoadHtml(editor, "<span><span style=\"font-size:35px;\">x</span></span>"));
    // 35 pixels less two gives 33 points.
    EXPECT_EQ(At(0).GetFontSize(), 33);
}

TEST_F(HtmlRoundTrip, ABreakWithoutSlashHoldsTheTextUpToTheNextClosingTag)
{
    // The open "<br>" takes "b" as its content, and the first "</span>" closes the break. In the
    // resulting text "a" is at 0, the line feed at 1, "b" at 2 and "c" at 3.
    ASSERT_TRUE(converter->LoadHtml(editor, "<span><span style=\"font-size:18px;\">a<br>b</span>c</span>"));
    EXPECT_EQ(editor->GetValue(), "a\nbc");
    EXPECT_EQ(At(0).GetFontSize(), 16);
    EXPECT_NE(At(2).GetFontSize(), 16) << "the break's content takes no enclosing style";
}

// A false result from LoadHtml does not mean that the editor was left alone: the old text is gone
// in each case. This is why "old" is written again before the second load.
TEST_F(HtmlRoundTrip, EmptyTextsLeaveTheEditorEmpty)
{
    EXPECT_EQ(converter->SaveHtml(editor), "");
    EXPECT_EQ(converter->SaveHtml(static_cast<wxRichTextCtrl *>(nullptr)), "");
    Write("old", wxRichTextAttr());
    EXPECT_FALSE(converter->LoadHtml(editor, ""));
    EXPECT_TRUE(editor->IsEmpty());
    Write("old", wxRichTextAttr());
    EXPECT_FALSE(converter->LoadHtml(editor, "<span></span>"));
    EXPECT_TRUE(editor->IsEmpty());
    // Blanks and a break without any other text count as empty too.
    EXPECT_FALSE(converter->LoadHtml(editor, "<span>  <br />  </span>"));
    EXPECT_TRUE(editor->IsEmpty());
    // The cast gives the null pointer a type and so picks the overload for a text control.
    EXPECT_FALSE(converter->LoadHtml(static_cast<wxRichTextCtrl *>(nullptr), kExample));
}

// A damaged input and the text the editor is expected to show for it.
struct CutCase
{
    std::string name;
    wxString html;
    wxString shown;
};

class CutTexts : public HtmlRoundTrip, public ::testing::WithParamInterface<CutCase>
{
};

TEST_P(CutTexts, LoadWithoutReadingPastTheirEnd)
{
    // The result is not checked, since these cases are about what ends up in the editor.
    converter->LoadHtml(editor, GetParam().html);
    EXPECT_EQ(editor->GetValue(), GetParam().shown);
}

// Two kinds of damage come out differently. A tag that never reaches its ">" is shown as ordinary
// text, while a missing closing tag is forgiven: "<span>hello there" shows just its words.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutTexts,
    ::testing::Values(CutCase{"inside the last tag", "<span>abc<span style=\"font-size:12p", "abc<span style=\"font-size:12p"},
                      CutCase{"after an opening tag", "<span><span style=\"\">ab", "ab"},
                      CutCase{"one character after the tag", "<span><span style=\"\">a", ">a"},
                      CutCase{"without any closing tag", "<span>hello there", "hello there"},
                      CutCase{"a lone less than", "x <", "x <"},
                      CutCase{"an open link", "<span><a href=\"http://a", "<a href=\"http://a"}),
    NameFromField<&CutCase::name>());
}
