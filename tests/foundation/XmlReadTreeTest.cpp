/*
 * Holds the read-only tree to the toolkit's: the same bytes are loaded into XmlReadTree and
 * KryptoXmlDoc, each result is written out as text, and the two texts must be equal. A refusal is
 * compared by its message, so the wording counts as well. The expected trees are not written down,
 * so a change in the toolkit's behaviour moves the expectation with it. Further tests shift texts
 * across the ends of the toolkit's input pieces, load from paths and reuse one tree after a failed
 * load.
 */
#include "foundation/XmlReadTree.h"

#include "foundation/KryptoXmlDoc.h"

#include "support/NestedXml.h"
#include "support/TempDir.h"

#include <wx/mstream.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// What a file's reader can see of an element and everything inside it, one line per element:
// name, attributes in order, the text (or "-" for none) and whether an element comes first.
void Describe(const XmlReadNode *node, int depth, std::string &out)
{
    out += std::string(size_t(depth), ' ') + node->Name();
    wxString name, value;
    if (node->FirstAttribute(name, value))
        out += " first@" + name.utf8_string() + "=" + value.utf8_string();
    // The same names are asked of every element, and "(none)" keeps a missing attribute apart from
    // an empty one. Lookups must match whole names: the Attributes document has "rangedigits"
    // beside "range" and "a2" beside "a".
    for (const char *attribute : {"a", "b", "id", "range"})
        out += std::string(" @") + attribute + "=" + node->GetPropVal(attribute, "(none)").utf8_string();
    wxString text;
    // The return value, not the string, decides between " -" and " []", so having no text and
    // having an empty text stay different.
    out += node->GetAllText(text) ? " [" + text.utf8_string() + "]" : std::string(" -");
    out += node->BeginsWithElement() ? " element-first\n" : "\n";
    // The children are walked without a type test, as this tree is expected to list elements only.
    for (const XmlReadNode *child = node->GetChildren(); child; child = child->GetNext())
        Describe(child, depth + 1, out);
}

// The same of the toolkit's tree, with the node class's own calls.
void Describe(const KryptoXmlNode *node, int depth, std::string &out)
{
    out += std::string(size_t(depth), ' ') + node->GetName().utf8_string();
    if (const wxXmlAttribute *first = node->GetAttributes())
        out += " first@" + first->GetName().utf8_string() + "=" + first->GetValue().utf8_string();
    for (const char *attribute : {"a", "b", "id", "range"})
        out += std::string(" @") + attribute + "=" + node->GetPropVal(attribute, "(none)").utf8_string();
    wxString text;
    out += node->GetAllText(text) ? " [" + text.utf8_string() + "]" : std::string(" -");
    // Text and comments are nodes of their own here, so the type of the first child gives the
    // answer that BeginsWithElement must match.
    const KryptoXmlNode *first = node->GetChildren();
    out += first && first->GetType() == wxXML_ELEMENT_NODE ? " element-first\n" : "\n";
    for (const KryptoXmlNode *child = first; child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            Describe(child, depth + 1, out);
}

// The toolkit's tree of the bytes, or its refusal.
std::string ToolkitView(const std::string &bytes)
{
    KryptoXmlDoc doc;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    if (!doc.Load(in, "UTF-8"))
        return "refused: " + doc.GetLoadError().utf8_string();
    std::string out;
    Describe(doc.GetRoot(), 0, out);
    return out;
}

// Uses the same "refused: " prefix as ToolkitView, so a refusal can match only a refusal with the
// same message.
std::string ReadView(const std::string &bytes)
{
    XmlReadTree tree;
    if (!tree.LoadBytes(bytes))
        return "refused: " + tree.GetLoadError().utf8_string();
    EXPECT_TRUE(tree.GetLoadError().empty());
    std::string out;
    Describe(tree.GetRoot(), 0, out);
    return out;
}

struct Document
{
    const char *name;
    // May hold zero bytes, as the UTF-16 document does, which a plain C string would end at.
    std::string bytes;
};

// GoogleTest prints a failing parameter through this. The name alone keeps huge documents, such as
// the one nested 100000 deep, out of the output.
std::ostream &operator<<(std::ostream &out, const Document &d)
{
    return out << d.name;
}

// Texts whose pieces from the parser the toolkit keeps or leaves out.
const char kTrickyTexts[] = "<t>  \n  after a line</t><t>  spaces only before</t><t>\n</t><t> &amp; x</t>"
                            "<t>&amp;  x</t><t>&#32; x</t><t>&#13;\r\nx</t><t>\xc2\xa0no-break</t>"
                            "<t>  <![CDATA[]]>  </t><t>\n  <![CDATA[ kept ]]>\n  </t><t>x<![CDATA[y]]>z  w</t>"
                            "<t>x<!-- c -->  \n y</t><t>  <!-- c -->  y</t><t><?pi d?>  z</t><t>x<b/>  \n y</t>"
                            "<tax>\n  <description>older</description></tax><tax><!-- c --><description>d</description></tax>"
                            "<tax>t<description>d</description></tax><t><![CDATA[a\n\n  b]]></t>";

// UpToTheLimit and OneLevelTooDeep lie on either side of kMaxDepth, so a depth count that is off
// by one shows. TooDeepAfterABadToken and BadTokenAfterTooDeep hold two faults in either order, so
// both loaders must also agree on which one they report.
const Document kDocuments[] = {
    {"ProjectShape", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n  <product>\n    <information>\n"
                     "      <title>Shirt</title>\n      <longdescription>two\nlines</longdescription>\n"
                     "      <sku/>\n    </information>\n  </product>\n</root>\n"},
    {"TrickyTexts", std::string("<root>") + kTrickyTexts + "</root>"},
    {"Attributes", "<root b=\"2\" a=\"1\"><price range=\"500\" rangedigits=\"3\">x</price>"
                   "<e id=\"&lt;&amp;&gt;\" a=\"1  \t\n2\" b=\"&#x9;\"/><e a='x' a2='y'/></root>"},
    {"PrologAndEpilog", "<?xml version='1.0'?>\n<!-- before --><?setup x?>\n<root><a>1</a></root>\n<!-- after -->\n"},
    {"NoDeclaration", "<root><a>caf\xc3\xa9 \xf0\x9f\x98\x80</a></root>"},
    {"Latin1", "<?xml version='1.0' encoding='ISO-8859-1'?><root><a>caf\xe9</a><b a='\xe9'/></root>"},
    {"Utf16WithMark", std::string("\xff\xfe<\0r\0o\0o\0t\0>\0x\0<\0/\0r\0o\0o\0t\0>\0", 28)},
    // Encodings the parser does not know, read by the toolkit's tables.
    {"Windows1252", "<?xml version='1.0' encoding='windows-1252'?><root><a>\x80 caf\xe9</a></root>"},
    {"UnheardOfEncoding", "<?xml version='1.0' encoding='x-unheard-of'?><root><a>x</a></root>"},
    {"DocumentType", "<!DOCTYPE root [<!ENTITY e \"entity text\">]><root><a>&e; and more</a></root>"},
    {"UpToTheLimit", Nested(KryptoXmlDoc::kMaxDepth)},
    {"Empty", ""},
    {"CutShort", "<root>\n<item>x</item>\n<it"},
    {"InvalidUtf8", "<root><t>caf\xe9</t></root>"},
    {"NestedTooDeep", Nested(100000)},
    {"NestedTooDeepAndCutShort", Nested(100000, false)},
    {"OneLevelTooDeep", Nested(KryptoXmlDoc::kMaxDepth + 1)},
    {"TooDeepAfterABadToken", "<root>&bad;" + Nested(300) + "</root>"},
    {"BadTokenAfterTooDeep", "<root>" + Nested(300) + "&bad;</root>"},
    {"TwoRoots", "<root/><root/>"},
    {"UndefinedEntity", "<root>&nothing;</root>"},
    {"TextOnly", "just text"},
};

class XmlReadTreeDocument : public ::testing::TestWithParam<Document>
{
};
}

TEST_P(XmlReadTreeDocument, GivesWhatTheToolkitsTreeGivesOrItsRefusal)
{
    EXPECT_EQ(ReadView(GetParam().bytes), ToolkitView(GetParam().bytes));
}

// The document's name becomes the end of the test's name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Documents, XmlReadTreeDocument, ::testing::ValuesIn(kDocuments),
                         [](const auto &info) { return std::string(info.param.name); });

// The toolkit gives the parser the document in pieces, and a text split between two pieces may lose
// the white space before the split: every position of the tricky texts against the pieces' ends.
TEST(XmlReadTree, TextsSplitWhereTheToolkitsPiecesEndAreTheToolkits)
{
    // Each further "p" moves all that follows by one byte, so the end of a piece falls one byte
    // earlier in the texts on the next pass.
    for (size_t pad = 0; pad < 1100; ++pad) {
        // The last text starts with forty spaces, a long run of white space for a piece to end in.
        const std::string bytes = "<root><pad>" + std::string(pad, 'p') + "</pad>" + kTrickyTexts +
                                  "<t>" + std::string(40, ' ') + "x</t></root>";
        // Stops at the first padding that differs instead of going on through the rest of the
        // sweep.
        ASSERT_EQ(ReadView(bytes), ToolkitView(bytes)) << "padding " << pad;
    }
}

TEST(XmlReadTree, RefusesFilesAsTheToolkitsDocumentDoes)
{
    const TempDir dir;
    const wxString fifo = dir.File("fifo.xml");
    // Nothing writes to this fifo, so a plain blocking open for reading would hang the test; a
    // loader has to turn it down without waiting for data.
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    const wxString device = dir.File("device.xml");
    // The path itself is a link and only following it leads to a character device, so the two ways
    // of looking at its type give different answers.
    ASSERT_EQ(::symlink("/dev/null", device.fn_str()), 0);
    // broken.xml can be opened and fails in parsing, unlike the paths before it; good.xml brings a
    // well-formed file into the comparison.
    for (const wxString &path : {dir.File("missing.xml"), dir.Path(), fifo, device,
                                 dir.Write("broken.xml", "<root><open></root>"), dir.Write("good.xml", "<root/>")}) {
        KryptoXmlDoc doc;
        XmlReadTree tree;
        EXPECT_EQ(tree.Load(path), doc.Load(path, "UTF-8")) << path;
        EXPECT_EQ(tree.GetLoadError(), doc.GetLoadError()) << path;
        // The node types differ, so only the presence of a root can be compared.
        EXPECT_EQ(tree.GetRoot() != nullptr, doc.GetRoot() != nullptr) << path;
    }
}

TEST(XmlReadTree, AFailedLoadLeavesNoTree)
{
    XmlReadTree tree;
    ASSERT_TRUE(tree.LoadBytes("<root><a/></root>"));
    // The same object is loaded again on purpose: the end tag of root arrives while a is open, and
    // the failure must also drop the tree of the earlier load.
    EXPECT_FALSE(tree.LoadBytes("<root><a></root>"));
    EXPECT_EQ(tree.GetRoot(), nullptr);
    EXPECT_FALSE(tree.GetLoadError().empty());
    ASSERT_TRUE(tree.LoadBytes("<other/>"));
    // A later success has to clear the message of the failure before it, or callers would read an
    // old error beside a good tree.
    EXPECT_TRUE(tree.GetLoadError().empty());
    EXPECT_TRUE(tree.GetRoot()->IsNamed("other"));
}
