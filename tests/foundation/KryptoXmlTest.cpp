/*
 * Loads, saves and builds XML trees through KryptoXmlDoc and compares them as lists of text lines.
 * Walk flattens a tree into one line per node, and kTree is the list expected for kDocument, so a
 * single comparison covers node kinds, order, names, contents and attributes. The KryptoXml
 * fixture puts a counting log in place of the toolkit's for the length of a test, so that loads
 * can be shown to write no messages. Failed loads must keep the earlier tree and leave their
 * reason in GetLoadError. Further tests cover what saving does to awkward text and to existing
 * files, and the order in which XmlChildAppender adds nodes.
 */
#include "foundation/KryptoXmlDoc.h"

#include "support/NestedXml.h"
#include "support/TempDir.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Holds each kind of node that kTree lists. The attributes stand in the order b, a, z, so a loader
// that sorted them would be noticed.
const char *const kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!--before--><?setup mode=\"quick\"?>"
    "<root b=\"2\" a=\"1\" z=\"&lt;&amp;&gt;\"><item id=\"7\">text &amp; more</item><![CDATA[<raw> & ]]>"
    "<!-- inside --><?pi data?><empty/><nested><deep>x</deep></nested></root>";

// Every node from the document node down, in document order, walked with the node class's own
// calls: "kind name content [attributes]". Fails the test for a node that is no KryptoXmlNode.
std::vector<std::string> Walk(const wxXmlNode *top)
{
    std::vector<std::string> seen;
    struct Walker
    {
        // Refers to the outer list, so all levels of the recursion append to the same one.
        std::vector<std::string> &seen;
        void Visit(const wxXmlNode *plain)
        {
            // Gives null for a node of the toolkit's plain class, which is how a node of the wrong
            // class is found.
            const auto *node = dynamic_cast<const KryptoXmlNode *>(plain);
            if (!node)
            {
                ADD_FAILURE() << "plain node " << plain->GetName();
                return;
            }
            std::string line = std::to_string(node->GetType()) + " " + node->GetName().utf8_string() + " " +
                               node->GetContent().utf8_string();
            for (const wxXmlAttribute *a = node->GetAttributes(); a; a = a->GetNext())
                line += " " + a->GetName().utf8_string() + "=" + a->GetValue().utf8_string();
            seen.push_back(line);
            for (const KryptoXmlNode *child = node->GetChildren(); child; child = child->GetNext())
            {
                // The link upwards is checked along with the walk downwards, as it does not show
                // in the lines.
                EXPECT_EQ(child->GetParent(), node);
                Visit(child);
            }
        }
    } walker{seen};
    walker.Visit(top);
    return seen;
}

// A line is the type number, a space, the name, a space and the content, then a space before each
// attribute. An element has no content, hence the two spaces in "root  b=2" and the trailing space
// after "empty". The document node has neither name nor content. Entities appear resolved:
// &lt;&amp;&gt; is <&>.
const std::vector<std::string> kTree = {
    std::to_string(wxXML_DOCUMENT_NODE) + "  ",
    std::to_string(wxXML_COMMENT_NODE) + " comment before",
    std::to_string(wxXML_PI_NODE) + " setup mode=\"quick\"",
    std::to_string(wxXML_ELEMENT_NODE) + " root  b=2 a=1 z=<&>",
    std::to_string(wxXML_ELEMENT_NODE) + " item  id=7",
    std::to_string(wxXML_TEXT_NODE) + " text text & more",
    std::to_string(wxXML_CDATA_SECTION_NODE) + " cdata <raw> & ",
    std::to_string(wxXML_COMMENT_NODE) + " comment  inside ",
    std::to_string(wxXML_PI_NODE) + " pi data",
    std::to_string(wxXML_ELEMENT_NODE) + " empty ",
    std::to_string(wxXML_ELEMENT_NODE) + " nested ",
    std::to_string(wxXML_ELEMENT_NODE) + " deep ",
    std::to_string(wxXML_TEXT_NODE) + " text x",
};

// Counts the messages that reach the toolkit's log.
class CountingLog : public wxLog
{
public:
    int count = 0;

protected:
    // Overrides the step that gets the whole record, so messages of any level count and none are
    // printed.
    void DoLogRecord(wxLogLevel, const wxString &, const wxLogRecordInfo &) override { ++count; }
};

class KryptoXml : public ::testing::Test
{
protected:
    void SetUp() override { previous = wxLog::SetActiveTarget(&log); }
    // Must run before the fixture's members are destroyed, since log is the active target until
    // then.
    void TearDown() override { wxLog::SetActiveTarget(previous); }

    TempDir dir;
    CountingLog log;
    wxLog *previous = nullptr;
};
}

TEST_F(KryptoXml, LoadsEveryNodeAsKryptoNodeInDocumentOrder)
{
    KryptoXmlDoc fromFile;
    ASSERT_TRUE(fromFile.Load(dir.Write("doc.xml", kDocument), "UTF-8"));
    EXPECT_EQ(Walk(fromFile.GetDocumentNode()), kTree);
    ASSERT_NE(fromFile.GetRoot(), nullptr);
    EXPECT_EQ(fromFile.GetRoot()->GetName(), "root");
    EXPECT_EQ(fromFile.GetRoot()->GetPropVal("a", "none"), "1");
    EXPECT_EQ(fromFile.GetRoot()->GetPropVal("missing", "none"), "none");

    KryptoXmlDoc fromMemory;
    // The length comes from the string, so the terminating zero is not part of the document.
    wxMemoryInputStream bytes(kDocument, std::string(kDocument).size());
    ASSERT_TRUE(fromMemory.LoadStream(bytes, "UTF-8"));
    EXPECT_EQ(Walk(fromMemory.GetDocumentNode()), kTree);
    EXPECT_EQ(log.count, 0);
}

TEST_F(KryptoXml, FailedLoadIsQuietAndKeepsTheTree)
{
    KryptoXmlDoc doc;
    ASSERT_TRUE(doc.Load(dir.Write("doc.xml", kDocument), "UTF-8"));
    // Kept to check below that the very same node is still the root, not an equal one built anew.
    const KryptoXmlNode *root = doc.GetRoot();
    // A load must leave the logging switch as it found it, whether on or off. The count of
    // messages says something only for the pass with logging on.
    for (bool enabled : {true, false})
    {
        wxLog::EnableLogging(enabled);
        EXPECT_FALSE(doc.Load(dir.File("missing.xml"), "UTF-8"));
        EXPECT_FALSE(doc.Load(dir.Write("broken.xml", "<root><open></root>"), "UTF-8"));
        EXPECT_FALSE(doc.Load(dir.Path(), "UTF-8"));
        wxMemoryInputStream empty("", 0);
        EXPECT_FALSE(doc.LoadStream(empty, "UTF-8"));
        EXPECT_EQ(wxLog::IsEnabled(), enabled);
    }
    // The last pass left logging off, and the switch is not part of the fixture, so it would stay
    // off for later tests.
    wxLog::EnableLogging(true);
    EXPECT_EQ(log.count, 0);
    EXPECT_EQ(doc.GetRoot(), root);
    EXPECT_EQ(Walk(doc.GetDocumentNode()), kTree);
}

namespace
{
// A file that cannot be loaded, made in the test's folder, and why.
struct Unreadable
{
    const char *name;
    std::function<wxString(const TempDir &)> make;
    // The whole text expected from GetLoadError, compared letter for letter.
    const char *reason;
};

// GoogleTest finds this operator through the type and prints the case's name instead of its raw
// bytes.
std::ostream &operator<<(std::ostream &out, const Unreadable &c)
{
    return out << c.name;
}

wxString Fifo(const TempDir &dir)
{
    const wxString path = dir.File("fifo.xml");
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that gives back a string.
    EXPECT_EQ(::mkfifo(path.fn_str(), 0600), 0);
    return path;
}

wxString LinkTo(const TempDir &dir, const char *target)
{
    const wxString path = dir.File("link.xml");
    EXPECT_EQ(::symlink(target, path.fn_str()), 0);
    return path;
}

const Unreadable kUnreadable[] = {
    {"Missing", [](const TempDir &d) { return d.File("missing.xml"); }, "it does not exist"},
    {"Folder", [](const TempDir &d) { return d.Path(); }, "it is not a regular file"},
    // Opened for reading, a FIFO would wait for a writer for good.
    {"Fifo", Fifo, "it is not a regular file"},
    {"LinkToADevice", [](const TempDir &d) { return LinkTo(d, "/dev/null"); }, "it is not a regular file"},
    {"Empty", [](const TempDir &d) { return d.Write("doc.xml", ""); },
     "it is not well-formed XML (no element found, line 1)"},
    {"CutShort", [](const TempDir &d) { return d.Write("doc.xml", "<root>\n<item>x</item>\n<it"); },
     "it is not well-formed XML (unclosed token, line 3)"},
    {"InvalidUtf8", [](const TempDir &d) { return d.Write("doc.xml", "<root><t>caf\xe9</t></root>"); },
     "it is not well-formed XML (not well-formed (invalid token), line 1)"},
    // The toolkit frees and copies its tree one call per level: these would overflow the stack.
    {"NestedTooDeep", [](const TempDir &d) { return d.Write("doc.xml", Nested(100000)); },
     "its elements nest deeper than 256 levels"},
    {"NestedTooDeepAndCutShort", [](const TempDir &d) { return d.Write("doc.xml", Nested(100000, false)); },
     "its elements nest deeper than 256 levels"},
    {"OneLevelTooDeep", [](const TempDir &d) { return d.Write("doc.xml", Nested(KryptoXmlDoc::kMaxDepth + 1)); },
     "its elements nest deeper than 256 levels"},
};

// Joins the fixture's folder and counting log with one entry of kUnreadable for each test.
class UnreadableDocument : public KryptoXml, public ::testing::WithParamInterface<Unreadable>
{
};
}

TEST_P(UnreadableDocument, FailsWithItsReasonAndKeepsTheTree)
{
    KryptoXmlDoc doc;
    // The good document gives the failing load a tree to keep, and an empty reason to replace.
    ASSERT_TRUE(doc.Load(dir.Write("good.xml", kDocument), "UTF-8"));
    EXPECT_TRUE(doc.GetLoadError().empty());
    const wxString path = GetParam().make(dir);
    EXPECT_FALSE(doc.Load(path, "UTF-8"));
    EXPECT_EQ(doc.GetLoadError(), GetParam().reason);
    EXPECT_EQ(Walk(doc.GetDocumentNode()), kTree);
    EXPECT_EQ(log.count, 0);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableDocument, ::testing::ValuesIn(kUnreadable),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(KryptoXml, NestingUpToTheLimitLoadsFromAFileOrAStream)
{
    KryptoXmlDoc doc;
    ASSERT_TRUE(doc.Load(dir.Write("doc.xml", Nested(KryptoXmlDoc::kMaxDepth)), "UTF-8")) << doc.GetLoadError();
    int depth = 0;
    // Follows the first child at each level. The root counts as level 1, so a document of exactly
    // kMaxDepth levels still loads, while OneLevelTooDeep above shows that one more does not.
    for (const KryptoXmlNode *node = doc.GetRoot(); node; node = node->GetChildren())
        ++depth;
    EXPECT_EQ(depth, KryptoXmlDoc::kMaxDepth);

    // The stream reads these bytes in place, so the string has to outlive it.
    const std::string deep = Nested(100000);
    wxMemoryInputStream bytes(deep.data(), deep.size());
    EXPECT_FALSE(doc.LoadStream(bytes, "UTF-8"));
    EXPECT_EQ(doc.GetLoadError(), "its elements nest deeper than 256 levels");
}

TEST_F(KryptoXml, SavedDocumentLoadsBackWithItsNodeKinds)
{
    KryptoXmlDoc doc;
    ASSERT_TRUE(doc.Load(dir.Write("doc.xml", kDocument), "UTF-8"));
    ASSERT_TRUE(doc.Save(dir.File("saved.xml"), 1));
    KryptoXmlDoc again;
    ASSERT_TRUE(again.Load(dir.File("saved.xml"), "UTF-8"));
    // Whatever layout saving puts between the nodes must not come back as extra text nodes.
    EXPECT_EQ(Walk(again.GetDocumentNode()), kTree);

    // A document built in code, root replaced once.
    KryptoXmlDoc built;
    built.SetRoot(new KryptoXmlNode(wxXML_ELEMENT_NODE, "old"));
    // A node made without arguments counts as an element, as the expected list shows.
    auto *root = new KryptoXmlNode();
    root->SetName("root");
    root->AddProperty("k", "v & 'w'");
    auto *item = new KryptoXmlNode(wxXML_ELEMENT_NODE, "item");
    // Nodes come from new because a parent deletes its children and the document its tree; nothing
    // here may delete them again.
    item->AddChild(new KryptoXmlNode(wxXML_CDATA_SECTION_NODE, "cdata", "<b>bold</b>"));
    root->AddChild(item);
    built.SetRoot(root);
    EXPECT_EQ(built.GetRoot(), root);
    ASSERT_TRUE(built.Save(dir.File("built.xml"), 1));
    ASSERT_TRUE(again.Load(dir.File("built.xml"), "UTF-8"));
    // Only one element stands directly under the document node, so the root named "old" must be
    // gone, both from the tree in memory and from the file.
    const std::vector<std::string> expected = {
        std::to_string(wxXML_DOCUMENT_NODE) + "  ",
        std::to_string(wxXML_ELEMENT_NODE) + " root  k=v & 'w'",
        std::to_string(wxXML_ELEMENT_NODE) + " item ",
        std::to_string(wxXML_CDATA_SECTION_NODE) + " cdata <b>bold</b>",
    };
    EXPECT_EQ(Walk(built.GetDocumentNode()), expected);
    EXPECT_EQ(Walk(again.GetDocumentNode()), expected);
}

TEST_F(KryptoXml, SaveWritesWellFormedXmlWhateverTheTreeHolds)
{
    KryptoXmlDoc doc;
    auto *root = new KryptoXmlNode(wxXML_ELEMENT_NODE, "root");
    // The literal is split because "\x01b" would be read as the single character 1b. XML 1.0
    // allows no such control character, so it is dropped and "ab", tab, "c" remains. A bare tab in
    // an attribute would be read back as a space, so it has to be saved as a character reference.
    root->AddProperty("name", wxString("a\x01" "b\tc"));
    auto *text = new KryptoXmlNode(wxXML_ELEMENT_NODE, "text");
    // 02 and 1f are dropped while the tab between them is allowed, which leaves "sku", tab, "!".
    text->AddChild(new KryptoXmlNode(wxXML_TEXT_NODE, "", wxString("sku\x02\t\x1f!")));
    auto *cdata = new KryptoXmlNode(wxXML_ELEMENT_NODE, "cdata");
    // The "]]>" inside the text would end a CDATA section early, so it cannot be written as it
    // stands. It must still read back whole, with only the 03 missing.
    cdata->AddChild(new KryptoXmlNode(wxXML_CDATA_SECTION_NODE, "", wxString("//<![CDATA[ x\x03 //]]> after")));
    root->AddChild(text);
    root->AddChild(cdata);
    doc.SetRoot(root);
    ASSERT_TRUE(doc.Save(dir.File("doc.xml"), 1));
    KryptoXmlDoc again;
    ASSERT_TRUE(again.Load(dir.File("doc.xml")));
    wxString value;
    EXPECT_EQ(again.GetRoot()->GetAttribute("name"), "ab\tc");
    ASSERT_TRUE(again.GetRoot()->GetChildren()->GetAllText(value));
    EXPECT_EQ(value, "sku\t!");
    ASSERT_TRUE(again.GetRoot()->GetChildren()->GetNext()->GetAllText(value));
    EXPECT_EQ(value, "//<![CDATA[ x //]]> after");
    // A reader that keeps every blank sees the same text: the file holds no blanks of its own there.
    wxXmlDocument exact;
    ASSERT_TRUE(exact.Load(dir.File("doc.xml"), "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES));
    const wxXmlNode *section = exact.GetRoot()->GetChildren();
    // With blanks kept, the layout between elements shows up as text nodes, so the wanted element
    // need not be the second child.
    while (section && section->GetName() != "cdata")
        section = section->GetNext();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetNodeContent(), "//<![CDATA[ x //]]> after");
}

TEST_F(KryptoXml, SaveReplacesTheFileWholeOrNotAtAll)
{
    KryptoXmlDoc doc;
    ASSERT_TRUE(doc.Load(dir.Write("doc.xml", kDocument), "UTF-8"));
    const wxString target = dir.Write("target.xml", "old");
    ::chmod(target.fn_str(), 0640);
    // The mode 0640 set above must survive, although the content is replaced.
    ASSERT_TRUE(doc.Save(target, 1));
    struct stat info;
    ASSERT_EQ(::stat(target.fn_str(), &info), 0);
    // The mask keeps the permission bits and drops those that tell the file's type.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_NE(TempDir::Read(target), "old");

    // The target is a folder: the rename fails and nothing is left behind.
    wxFileName::Mkdir(dir.File("folder.xml"));
    EXPECT_FALSE(doc.Save(dir.File("folder.xml"), 1));
    EXPECT_FALSE(doc.Save(dir.File("missing/target.xml"), 1));
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN | wxDIR_DIRS);
    files.Sort();
    // The listing includes hidden files but names no folders, so folder.xml is absent. Exactly
    // these two files means that neither failed save left a temporary one.
    EXPECT_EQ(files, wxArrayString(2, std::vector<wxString>{dir.File("doc.xml"), dir.File("target.xml")}.data()));
}

TEST_F(KryptoXml, ExternalEntitiesAreNotRead)
{
    dir.Write("secret.txt", "SECRET");
    dir.Write("ext.dtd", "<!ENTITY y 'SECRET'>");
    // Three ways to pull in another file: a DTD outside the document, an entity whose text is a
    // file, and a parameter entity that loads further declarations.
    for (const char *text : {"<!DOCTYPE r SYSTEM 'ext.dtd'><r>a&y;</r>",
                             "<!DOCTYPE r [<!ENTITY x SYSTEM 'secret.txt'>]><r>a&x;</r>",
                             "<!DOCTYPE r [<!ENTITY % p SYSTEM 'ext.dtd'> %p;]><r>a&y;</r>"})
    {
        KryptoXmlDoc doc;
        // The load may succeed or fail. What counts is that a tree which does load holds nothing
        // from the other files.
        if (doc.Load(dir.Write("doc.xml", text), "UTF-8")) {
            for (const std::string &line : Walk(doc.GetDocumentNode()))
                EXPECT_EQ(line.find("SECRET"), std::string::npos) << text;
        }
    }
}

TEST(XmlChildAppender, AppendsAfterWhatTheNodeHeldAndWhatOthersAddedMeanwhile)
{
    KryptoXmlNode parent(wxXML_ELEMENT_NODE, "root");
    parent.AddChild(new KryptoXmlNode(wxXML_ELEMENT_NODE, "a"));
    // Made while the parent already holds "a", so the first append has to go after it.
    XmlChildAppender appender(&parent);
    appender.Append(new KryptoXmlNode(wxXML_ELEMENT_NODE, "b"));
    parent.AddChild(new KryptoXmlNode(wxXML_ELEMENT_NODE, "c"));
    XmlChildAppender(&parent).Append(new KryptoXmlNode(wxXML_ELEMENT_NODE, "d"));
    // Since this appender added "b", others have added "c" and "d". It must look for the present
    // last child and not link "e" straight after "b", which would lose them or break the order.
    appender.Append(new KryptoXmlNode(wxXML_ELEMENT_NODE, "e"));
    wxString names;
    for (KryptoXmlNode *child = parent.GetChildren(); child; child = child->GetNext())
        names += child->GetName();
    EXPECT_EQ(names, "abcde");
}
