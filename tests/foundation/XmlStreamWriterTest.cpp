/*
 * Checks that three ways of writing the same XML agree byte for byte: KryptoXmlDoc's SaveTo, the
 * call-by-call XmlStreamWriter, and the Save of wxXmlDocument. Each text case runs through both
 * tests. The first builds a tree, saves it and replays the same elements as Open, Text, CData and
 * Close calls; the second saves one tree through both document writers. SaveTo is the common side,
 * so a change to its output must be matched by the stream writer and still equal the toolkit.
 */
#include "foundation/BytesOutputStream.h"
#include "foundation/KryptoXmlDoc.h"
#include "foundation/TextConversions.h"
#include "foundation/XmlStreamWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase
{
    const char *name;
    wxString text;
};

class XmlStreamWriterTest : public testing::TestWithParam<TextCase>
{
};

// Each text as an element's text, as a CDATA section, and beside empty and nested elements: the
// streamed bytes must be the bytes of the same tree saved.
TEST_P(XmlStreamWriterTest, WritesTheBytesOfTheSavedTree)
{
    const wxString &text = GetParam().text;
    KryptoXmlDoc doc;
    auto *root = new KryptoXmlNode(wxXML_ELEMENT_NODE, "root");
    doc.SetRoot(root);
    XmlChildAppender top(root);
    auto element = [](XmlChildAppender &parent, const char *name) {
        auto *node = new KryptoXmlNode(wxXML_ELEMENT_NODE, name);
        parent.Append(node);
        return node;
    };
    auto *group = element(top, "group");
    XmlChildAppender inside(group);
    auto *titled = element(inside, "title");
    // The tree takes a text node only if characters are left after filtering, while the stream
    // writer below gets the raw text. For the case "Empty" the title therefore has no child, and
    // Text("") must lead to the same bytes.
    if (!KeepXmlTextChars(text).empty())
        titled->AddChild(new KryptoXmlNode(wxXML_TEXT_NODE, wxEmptyString, KeepXmlTextChars(text)));
    element(inside, "empty");
    // Both sides get the unfiltered text for the section, so any filtering or splitting has to
    // happen inside AddCData and CData alike.
    element(inside, "section")->AddCData(text);
    XmlChildAppender nested(element(inside, "nested"));
    element(nested, "deep")->AddChild(new KryptoXmlNode(wxXML_TEXT_NODE, wxEmptyString, "1"));
    element(top, "last");
    std::string saved;
    // Step 1 is the layout the stream writer must reproduce, as it is given no indentation of its
    // own.
    ASSERT_TRUE(doc.SaveTo(saved, 1));

    std::string streamed;
    XmlStreamWriter out(streamed);
    // From here the calls must follow the tree above in document order, with one Close for each
    // Open; "empty" is closed with nothing between.
    out.Open("root");
    out.Open("group");
    out.Open("title");
    out.Text(text);
    out.Close();
    out.Open("empty");
    out.Close();
    out.Open("section");
    out.CData(text);
    out.Close();
    out.Open("nested");
    out.Open("deep");
    out.Plain("1", 1);
    out.Close();
    out.Close();
    out.Close();
    out.Open("last");
    out.Close();
    out.Close();
    EXPECT_EQ(streamed, saved);
}

// A tree with the text in an attribute, a text node, a CDATA section and an empty text node, saved
// with each indentation step: the bytes must be those of the toolkit's writer for the same tree.
TEST_P(XmlStreamWriterTest, SavesATreeAsTheToolkitWritesIt)
{
    const wxString &text = GetParam().text;
    for (int step : {0, 1, 2}) {
        KryptoXmlDoc doc;
        auto *root = new KryptoXmlNode(wxXML_ELEMENT_NODE, "root");
        doc.SetRoot(root);
        root->AddProperty("name", text);
        root->AddProperty("plain", "a");
        XmlChildAppender children(root);
        auto *item = new KryptoXmlNode(wxXML_ELEMENT_NODE, "item");
        children.Append(item);
        item->AddChild(new KryptoXmlNode(wxXML_TEXT_NODE, wxEmptyString, text));
        auto *empty = new KryptoXmlNode(wxXML_ELEMENT_NODE, "empty");
        children.Append(empty);
        // A text node that exists but holds nothing is a different tree from an element without
        // children, which "last" covers.
        empty->AddChild(new KryptoXmlNode(wxXML_TEXT_NODE, wxEmptyString, wxEmptyString));
        auto *section = new KryptoXmlNode(wxXML_ELEMENT_NODE, "section");
        children.Append(section);
        section->AddCData(text);
        children.Append(new KryptoXmlNode(wxXML_ELEMENT_NODE, "last"));

        std::string saved, written;
        ASSERT_TRUE(doc.SaveTo(saved, step));
        BytesOutputStream out(written);
        // The qualified name switches off virtual dispatch, so the base class's own Save runs even
        // if KryptoXmlDoc overrides it.
        ASSERT_TRUE(doc.wxXmlDocument::Save(out, step));
        EXPECT_EQ(saved, written) << "indentation step " << step;
    }
}

// Literals are split after a hex escape where the next letter is a hex digit: "\x01b" would be
// read as one escape. In "SectionEndAfterCleaning" dropping \x01 joins "]]" and ">" into a section
// end that the raw text does not contain.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlStreamWriterTest,
    testing::Values(TextCase{"Plain", "A chair"}, TextCase{"Empty", ""},
                    TextCase{"Markup", "<p>Oak & \"ash\" 'elm' > pine</p>"},
                    TextCase{"LineBreaksAndTabs", "one\ntwo\tthree\r\nfour\r"},
                    TextCase{"ControlCharacters", wxString("a\x01" "b\x1f" "c\x0b")},
                    TextCase{"OnlyUnwritable", wxString("\x02\x03")},
                    TextCase{"NonAscii", wxString::FromUTF8("Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\xaa\x91")},
                    TextCase{"NonCharacters", wxString(wxUniChar(0xFFFE)) + "x" + wxString(wxUniChar(0xFFFF))},
                    TextCase{"SectionEnd", "a ]]> b"},
                    TextCase{"SectionEndAfterCleaning", wxString("a ]]\x01> b")},
                    TextCase{"Blanks", "  padded  "}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

} // namespace
