/*
 * Runs CXSLTTransform on small stylesheets in a temporary folder and checks the pages it writes,
 * its errors and when it reads files again. Transform makes one output; TransformAll makes many
 * through a named template, and its pages are compared with those of Transform, whose root
 * template calls the same named one. ReadRecords picks fields and a digest out of items, and
 * Prefetch and ForgetFiles act on the documents kept between calls. The fixture initialises an
 * instance before each test and shares fixed paths, so tests rewrite the files behind them.
 */
#include "foundation/CXSLTTransform.h"

#include "support/TempDir.h"

#include <wx/dir.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Writes [p][q][text of r], so a single line of output shows which parameters and which source
// were used. The word unset marks a parameter that kept its default.
const char *const kStylesheet =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:output method='text' encoding='UTF-8'/>"
    "<xsl:param name='p' select=\"'unset'\"/><xsl:param name='q' select=\"'unset'\"/>"
    "<xsl:template match='/'>[<xsl:value-of select='$p'/>][<xsl:value-of select='$q'/>][<xsl:value-of select='/r'/>]"
    "</xsl:template></xsl:stylesheet>";

// Pages written through a named template, in XML with every serialised kind of node; its root
// template writes the page of its global parameters, as a single transformation would.
const char *const kPageStylesheet =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:output method='xml' encoding='UTF-8' doctype-system='about:legacy-compat'/>"
    "<xsl:param name='p' select=\"'unset'\"/><xsl:key name='root' match='r' use='.'/>"
    "<xsl:template match='/'><xsl:call-template name='page'><xsl:with-param name='p' select='$p'/>"
    "</xsl:call-template></xsl:template>"
    "<xsl:template name='page'><xsl:param name='p'/><xsl:param name='q' select=\"'unset'\"/>"
    "<page p='{$p}' q='{$q}'><xsl:value-of select=\"key('root', 'src')\"/> &amp; <xsl:text "
    "disable-output-escaping='yes'>&lt;b&gt;raw&lt;/b&gt;</xsl:text><xsl:comment> note </xsl:comment>"
    "<xsl:processing-instruction name='pi'>data</xsl:processing-instruction><empty/></page>"
    "</xsl:template></xsl:stylesheet>";

// Outputs of TransformAll enough for several threads: a thread takes a few dozen pages at the least.
constexpr int kManyPages = 200;

// The fixed head of a failure message. The reason after it depends on the failure, so tests
// compare the start and, at most, check that something follows.
wxString ErrorPrefix(const wxString &xml, const wxString &xsl)
{
    return "Error while parsing:\n \nXML: \n\t" + xml + "\n XSLT: \n\t" + xsl + "\nWith this error: \n";
}

// Gives the file the modification time it had, so that only its content differs.
void SetModified(const wxString &path, const struct timespec &when)
{
    // utimensat takes the access time first and the modification time second. Both get the same
    // value, with its nanoseconds, so no fraction of a second is lost.
    const struct timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.fn_str(), times, 0), 0);
}

struct timespec Modified(const wxString &path)
{
    struct stat info;
    ::stat(path.fn_str(), &info);
    return info.st_mtim;
}

class XsltTransform : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xslt.Init()) << xslt.GetLastError();
        xml = dir.Write("in.xml", "<r>src</r>");
        xsl = dir.Write("page.xsl", kStylesheet);
        out = dir.File("out.txt");
    }

    // Runs the transformation into out.txt and answers what it wrote.
    std::string Run(const std::vector<StringPair> &expressions = {}, const std::vector<StringPair> &texts = {})
    {
        // Expressions are evaluated as XPath, while texts are passed on literally. A failure is
        // recorded without ending the test, so the text returned may then be what out.txt held
        // before.
        const int result = xslt.Transform(expressions, xml, xsl, out, texts);
        EXPECT_EQ(result, 0) << xslt.GetLastError();
        return TempDir::Read(out);
    }

    // Sorted because the order of a folder listing is not fixed and the lists are compared whole.
    // Hidden files are included so that a leftover temporary file with a leading dot would show.
    // Without wxDIR_DIRS, subfolders are not entered.
    wxArrayString Files() const
    {
        wxArrayString names;
        wxDir::GetAllFiles(dir.Path(), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        names.Sort();
        return names;
    }

    // Members are destroyed in reverse order, so the transformer goes before the folder holding
    // its files.
    TempDir dir;
    CXSLTTransform xslt;
    wxString xml, xsl, out;
};
}

TEST(XsltLifecycle, InitOnceTransformAfterAndMadeAgainAfterDeletion)
{
    TempDir dir;
    const wxString xml = dir.Write("in.xml", "<r>src</r>"), xsl = dir.Write("page.xsl", kStylesheet);
    for (int round = 0; round < 3; ++round)
    {
        // The caller deletes the instance, after which GetInstance has to make a new,
        // uninitialised one. Later rounds prove it: Transform would not give -1 if the pointer or
        // the initialised state had survived the deletion.
        CXSLTTransform *xslt = CXSLTTransform::GetInstance();
        ASSERT_EQ(CXSLTTransform::GetInstance(), xslt);
        EXPECT_EQ(xslt->Transform({}, xml, xsl, dir.File("out.txt")), -1);
        EXPECT_EQ(xslt->GetLastError(), " CXSLTTransform not initialized ");

        ASSERT_TRUE(xslt->Init()) << xslt->GetLastError();
        EXPECT_FALSE(xslt->Init());
        EXPECT_EQ(xslt->GetLastError(), "CXSLTTransform already initialized.");
        EXPECT_EQ(xslt->Transform({}, xml, xsl, dir.File("out.txt")), 0) << xslt->GetLastError();
        EXPECT_EQ(TempDir::Read(dir.File("out.txt")), "[unset][unset][src]");
        delete xslt;
    }
}

TEST_F(XsltTransform, ParametersHoldForTheirCallOnly)
{
    // The expression 1 + 1 arrives as 2. The next call passes nothing and gets the defaults, so no
    // parameter outlives its call.
    EXPECT_EQ(Run({{"p", "1 + 1"}}, {{"q", "text"}}), "[2][text][src]");
    EXPECT_EQ(Run(), "[unset][unset][src]");
    EXPECT_EQ(Run({{"q", "'quoted'"}}), "[unset][quoted][src]");
}

TEST_F(XsltTransform, TextParametersArriveAsTheyAre)
{
    // XPath 1.0 string literals have no escape, so a text with both kinds of quote cannot be
    // passed by putting quotes around it. The other values would be evaluated or break the
    // expression if they were pasted into one. The last literal is split because the hex escape
    // would otherwise take the letters d and e as further digits.
    for (const char *text : {"it's", "say \"hi\"", "both ' and \"", "') or true() or ('", "$p", "concat('a', 'b')",
                             "", "<&>", "\xc3\xbcnic\xc3\xb8" "de \xe2\x82\xac"})
    {
        const wxString value = wxString::FromUTF8(text);
        EXPECT_EQ(Run({}, {{"p", value}}), "[" + std::string(text) + "][unset][src]") << text;
    }
}

TEST_F(XsltTransform, FailuresNameBothFilesAndLeaveTheOutputAlone)
{
    struct Case
    {
        const char *name;
        const char *source;     // nullptr: no such file
        const char *stylesheet; // nullptr: no such file
        std::vector<StringPair> expressions;
    };
    // Produces text before it stops, so output already begun must not reach out.txt.
    const std::string stop = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                             "<xsl:template match='/'>partial<xsl:message terminate='yes'>stop</xsl:message>"
                             "</xsl:template></xsl:stylesheet>";
    const std::vector<Case> cases = {
        {"stylesheet does not parse", "<r>src</r>", "<xsl:stylesheet version='1.0'", {}},
        {"source does not parse", "<r>src</b>", kStylesheet, {}},
        {"no source", nullptr, kStylesheet, {}},
        {"no stylesheet", "<r>src</r>", nullptr, {}},
        {"stylesheet stops", "<r>src</r>", stop.c_str(), {}},
        {"parameter is no expression", "<r>src</r>", kStylesheet, {{"p", "1 +"}}},
    };
    for (const Case &c : cases)
    {
        ::unlink(xml.fn_str());
        ::unlink(xsl.fn_str());
        // Both files were removed above, so a nullptr really means a missing file and not one left
        // by the case before.
        if (c.source)
            dir.Write("in.xml", c.source);
        if (c.stylesheet)
            dir.Write("page.xsl", c.stylesheet);
        dir.Write("out.txt", "old");
        // Compared after the failure, so that a temporary file left beside the output would be
        // noticed.
        const wxArrayString before = Files();

        EXPECT_NE(xslt.Transform(c.expressions, xml, xsl, out), 0) << c.name;
        const wxString error = xslt.GetLastError();
        EXPECT_TRUE(error.StartsWith(ErrorPrefix(xml, xsl))) << c.name << ": " << error;
        EXPECT_GT(error.length(), ErrorPrefix(xml, xsl).length()) << c.name;
        EXPECT_EQ(TempDir::Read(out), "old") << c.name;
        EXPECT_EQ(Files(), before) << c.name;
    }
}

TEST_F(XsltTransform, OutputInAMissingFolderFails)
{
    const wxString nowhere = dir.File("missing/out.txt");
    EXPECT_NE(xslt.Transform({}, xml, xsl, nowhere), 0);
    EXPECT_TRUE(xslt.GetLastError().StartsWith(ErrorPrefix(xml, xsl)));
    EXPECT_FALSE(wxFileExists(nowhere));
}

TEST_F(XsltTransform, ManyOutputsAreThePagesOfTheirTemplateWrittenAsASingleTransformationWouldBe)
{
    // The root template of this stylesheet hands on p but not q, so a page made by Transform has q
    // at its default, while TransformAll can set both.
    const wxString pages = dir.Write("pages.xsl", kPageStylesheet);
    std::vector<CXSLTTransform::Output> outputs;
    for (int i = 0; i < kManyPages; ++i)
        outputs.push_back({{{"p", wxString::Format("%d * 2", i)}, {"q", "'q'"}}, dir.File(wxString::Format("page%d.xml", i))});
    // Filled without a lock, so the test relies on the callback being called one page at a time,
    // even when several threads write pages. The indexes must also come in rising order.
    std::vector<size_t> reported;
    ASSERT_EQ(xslt.TransformAll(xml, pages, "page", outputs, [&](size_t page) { reported.push_back(page); }), 0)
        << xslt.GetLastError();
    ASSERT_EQ(reported.size(), outputs.size());
    for (size_t i = 0; i < outputs.size(); ++i)
    {
        EXPECT_EQ(reported[i], i);
        ASSERT_EQ(xslt.Transform({{"p", wxString::Format("%zu", 2 * i)}}, xml, pages, out), 0) << xslt.GetLastError();
        std::string single = TempDir::Read(out);
        // The single page says q="unset" where the other has q="q". Those 9 characters are
        // swapped, after which the two pages must agree byte for byte.
        const size_t unset = single.find("q=\"unset\"");
        ASSERT_NE(unset, std::string::npos) << single;
        EXPECT_EQ(TempDir::Read(outputs[i].path), single.replace(unset, 9, "q=\"q\"")) << i;
    }
    EXPECT_NE(TempDir::Read(outputs[0].path).find("<b>raw</b>"), std::string::npos);
    EXPECT_EQ(xslt.TransformAll(xml, pages, "page", {}, {}), 0) << xslt.GetLastError();
}

// Pages whose parameters are constants, numbers and strings, of several kinds in one set: each is
// the page its parameters give, as with parameters of any other expression.
TEST_F(XsltTransform, ManyOutputsOfConstantParametersOfSeveralKindsAreThePagesTheyName)
{
    const wxString pages = dir.Write("pages.xsl", kPageStylesheet);
    std::vector<CXSLTTransform::Output> outputs;
    for (int i = 0; i < kManyPages; ++i)
    {
        // Every third page gets a string, the others a number from -99 to 99, zero included. Only
        // pages with i % 4 == 1 get q, as 'q' for i = 1, 9 and so on and as -2.5 for i = 5, 13 and
        // so on. A page without q must fall back to unset and not keep the value of a page written
        // before it.
        const wxString p = i % 3 == 0 ? wxString::Format("'text %d'", i) : wxString::Format("%d", i - kManyPages / 2);
        std::vector<StringPair> params{{"p", p}};
        if (i % 4 == 1)
            params.push_back({"q", i % 8 == 1 ? "'q'" : "-2.5"});
        outputs.push_back({params, dir.File(wxString::Format("page%d.xml", i))});
    }
    size_t reported = 0;
    ASSERT_EQ(xslt.TransformAll(xml, pages, "page", outputs, [&](size_t page) { EXPECT_EQ(page, reported++); }), 0)
        << xslt.GetLastError();
    ASSERT_EQ(reported, outputs.size());
    for (size_t i = 0; i < outputs.size(); ++i)
    {
        // Passes p alone, since the root template would not hand q on; q is put into the expected
        // text below.
        ASSERT_EQ(xslt.Transform({outputs[i].expressions[0]}, xml, pages, out), 0) << xslt.GetLastError();
        std::string single = TempDir::Read(out);
        if (outputs[i].expressions.size() > 1)
        {
            const size_t unset = single.find("q=\"unset\"");
            ASSERT_NE(unset, std::string::npos) << single;
            single.replace(unset, 9, outputs[i].expressions[1].second == "'q'" ? "q=\"q\"" : "q=\"-2.5\"");
        }
        EXPECT_EQ(TempDir::Read(outputs[i].path), single) << i;
    }
    EXPECT_NE(TempDir::Read(outputs[3].path).find("p=\"text 3\""), std::string::npos);
}

// Numbers formatted again and again on many pages, with several patterns and decimal formats, a
// page after another over the pages of a run before: each page is what a single transformation
// writes, whatever the pages before it formatted.
TEST_F(XsltTransform, ManyOutputsFormatNumbersAsASingleTransformationDoes)
{
    const wxString pages = dir.Write(
        "numbers.xsl",
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:output method='xml' encoding='UTF-8'/><xsl:param name='p' select='0'/>"
        "<xsl:decimal-format name='eu' decimal-separator=',' grouping-separator='.' NaN='none'/>"
        "<xsl:template match='/'><xsl:call-template name='page'><xsl:with-param name='p' select='$p'/>"
        "</xsl:call-template></xsl:template>"
        "<xsl:template name='page'><xsl:param name='p'/><page>"
        "<a><xsl:value-of select=\"format-number($p div 7, '0.00')\"/></a>"
        "<b><xsl:value-of select=\"format-number($p div 7, '#,##0.000')\"/></b>"
        "<c><xsl:value-of select=\"format-number($p div 7, '#.##0,000', 'eu')\"/></c>"
        "<d><xsl:value-of select=\"format-number($p * 1234.5, '#,##0.00')\"/></d>"
        "<e><xsl:value-of select=\"format-number($p * 1234.5, '#.##0,00', 'eu')\"/></e>"
        "<f><xsl:value-of select=\"format-number(number('x'), '0', 'eu')\"/></f>"
        "<h><xsl:value-of select=\"format-number(number('x'), '0')\"/></h>"
        "<g><xsl:value-of select=\"format-number(-$p div 3, '0.0;(0.0)')\"/></g>"
        "</page></xsl:template></xsl:stylesheet>");
    std::vector<CXSLTTransform::Output> outputs;
    // p runs from -5 to 17 and starts again after 23 pages, so the same numbers are formatted
    // repeatedly, negative ones and zero among them.
    for (int i = 0; i < kManyPages; ++i)
        outputs.push_back({{{"p", wxString::Format("%d", i % 23 - 5)}}, dir.File(wxString::Format("n%d.xml", i))});
    for (int run = 0; run < 2; ++run)
    {
        ASSERT_EQ(xslt.TransformAll(xml, pages, "page", outputs, {}), 0) << xslt.GetLastError();
        // Comparing one page in seven keeps the test short and still meets all 23 values of p, as
        // 7 and 23 share no factor and 29 pages are visited.
        for (size_t i = 0; i < outputs.size(); i += 7)
        {
            ASSERT_EQ(xslt.Transform(outputs[i].expressions, xml, pages, out), 0) << xslt.GetLastError();
            EXPECT_EQ(TempDir::Read(outputs[i].path), TempDir::Read(out)) << i << ", run " << run;
        }
    }
    // Page 19 has p = 14: divided by 7 it is 2, and times 1234.5 it is 17283, written with the
    // separators of each format. Not a number is none in the eu format and NaN in the default one.
    EXPECT_NE(TempDir::Read(outputs[19].path).find("<c>2,000</c><d>17,283.00</d><e>17.283,00</e><f>none</f><h>NaN</h>"),
              std::string::npos)
        << TempDir::Read(outputs[19].path);
    // The four others are in.xml and page.xsl from SetUp, numbers.xsl and out.txt.
    EXPECT_EQ(Files().size(), outputs.size() + 4); // the inputs, out.txt and the pages: no spare left
}

TEST_F(XsltTransform, SetsOfSeveralStylesheetsAreWrittenSideBySideAndReportedSetAfterSet)
{
    const wxString first = dir.Write("first.xsl", kPageStylesheet);
    const wxString second = dir.Write("second.xsl", kPageStylesheet);
    std::vector<CXSLTTransform::Output> many, one{{{{"p", "'one'"}}, dir.File("one.xml")}};
    for (int i = 0; i < kManyPages; ++i)
        many.push_back({{{"p", wxString::Format("%d", i)}}, dir.File(wxString::Format("page%d.xml", i))});
    std::vector<std::pair<int, size_t>> reported;
    // The second set has one page and may be done long before the 200 of the first, yet its report
    // has to wait for all of them. Page indexes start at 0 again in each set.
    ASSERT_EQ(xslt.TransformAll(xml, "page",
                                {{first, many, [&](size_t page) { reported.emplace_back(0, page); }},
                                 {second, one, [&](size_t page) { reported.emplace_back(1, page); }}}),
              0)
        << xslt.GetLastError();
    ASSERT_EQ(reported.size(), many.size() + 1);
    for (size_t i = 0; i < many.size(); ++i)
        EXPECT_EQ(reported[i], std::make_pair(0, i));
    EXPECT_EQ(reported.back(), std::make_pair(1, size_t(0)));
    ASSERT_EQ(xslt.Transform({{"p", "'one'"}}, xml, second, out), 0) << xslt.GetLastError();
    EXPECT_EQ(TempDir::Read(one[0].path), TempDir::Read(out));
    ASSERT_EQ(xslt.Transform({{"p", "7"}}, xml, first, out), 0) << xslt.GetLastError();
    EXPECT_EQ(TempDir::Read(many[7].path), TempDir::Read(out));
}

TEST_F(XsltTransform, ManyOutputsStopAtTheFirstFailureInOrder)
{
    const wxString pages = dir.Write("pages.xsl", kPageStylesheet);
    std::vector<CXSLTTransform::Output> outputs;
    for (int i = 0; i < kManyPages; ++i)
        outputs.push_back({{{"p", "1"}}, dir.File(wxString::Format("page%d.xml", i))});
    // Page 150 of 200, with its folder missing. Pages 0 to 149 must be reported, and nothing from
    // the failing one on.
    const size_t failing = kManyPages * 3 / 4;
    outputs[failing].path = dir.File("missing/page.xml");
    size_t reported = 0;
    EXPECT_NE(xslt.TransformAll(xml, pages, "page", outputs, [&](size_t page) { EXPECT_EQ(page, reported++); }), 0);
    EXPECT_EQ(reported, failing);
    EXPECT_TRUE(xslt.GetLastError().StartsWith(ErrorPrefix(xml, pages))) << xslt.GetLastError();
    EXPECT_FALSE(wxFileExists(outputs[failing].path));

    // Nothing is written when a page cannot be, whatever its place: its parameter is no
    // expression, the template is missing, or so is the source.
    outputs[failing].path = dir.File("page-failing.xml");
    outputs[failing - 5].expressions = {{"p", "1 +"}};
    // The earlier run has left its pages here, but page-failing.xml does not exist yet, so writing
    // it would change the list. The bad expression of page 145 stays in place through all four
    // combinations of source and template name.
    const wxArrayString before = Files();
    for (const wxString &source : {xml, dir.File("none.xml")})
        for (const char *name : {"page", "none"})
        {
            EXPECT_NE(xslt.TransformAll(source, pages, name, outputs, [](size_t) { FAIL(); }), 0) << name;
            EXPECT_TRUE(xslt.GetLastError().StartsWith(ErrorPrefix(source, pages))) << xslt.GetLastError();
            EXPECT_EQ(Files(), before);
        }
}

TEST_F(XsltTransform, KeptFilesServeUntilTheyChangeOrAreForgotten)
{
    EXPECT_EQ(Run(), "[unset][unset][src]");

    // Same size and time, other content: the kept documents serve, nothing is read again.
    const struct timespec sourceTime = Modified(xml), stylesheetTime = Modified(xsl);
    std::string other = kStylesheet;
    // Swaps the first bracket of the template for a parenthesis, which keeps the length. With new
    // and src equally long too, size and time give no hint that either file changed.
    other.replace(other.find("[<xsl"), 1, "(");
    dir.Write("in.xml", "<r>new</r>");
    dir.Write("page.xsl", other);
    SetModified(xml, sourceTime);
    SetModified(xsl, stylesheetTime);
    EXPECT_EQ(Run(), "[unset][unset][src]");

    // A changed time makes the file read again.
    SetModified(xml, {sourceTime.tv_sec + 1, sourceTime.tv_nsec});
    EXPECT_EQ(Run(), "[unset][unset][new]");
    SetModified(xsl, {stylesheetTime.tv_sec + 1, stylesheetTime.tv_nsec});
    EXPECT_EQ(Run(), "(unset][unset][new]");

    // A changed size too, whatever the time.
    dir.Write("in.xml", "<r>newer</r>");
    SetModified(xml, {sourceTime.tv_sec + 1, sourceTime.tv_nsec});
    EXPECT_EQ(Run(), "(unset][unset][newer]");

    // Forgotten files are read again.
    dir.Write("in.xml", "<r>other</r>");
    // The words other and newer are equally long and the time is the same, so the kept document
    // serves until ForgetFiles drops it.
    SetModified(xml, {sourceTime.tv_sec + 1, sourceTime.tv_nsec});
    EXPECT_EQ(Run(), "(unset][unset][newer]");
    xslt.ForgetFiles();
    EXPECT_EQ(Run(), "(unset][unset][other]");
}

TEST_F(XsltTransform, NoExternalDtdOrEntityIsRead)
{
    dir.Write("secret.txt", "SECRET");
    dir.Write("ext.dtd", "<!ENTITY y 'SECRET'>");
    dir.Write("param.dtd", "<!ENTITY z 'SECRET'>");
    // The entity takes the place of the opening bracket, so its text would land in the output if
    // the file were read.
    const std::string stylesheetEntity = std::string("<!DOCTYPE xsl:stylesheet [<!ENTITY x SYSTEM 'secret.txt'>]>") +
                                         std::string(kStylesheet).replace(std::string(kStylesheet).find("[<xsl"), 1, "&x;");
    struct Case
    {
        const char *name;
        std::string source, stylesheet;
    };
    const std::vector<Case> cases = {
        {"external DTD", "<!DOCTYPE r SYSTEM 'ext.dtd'><r>a&y;</r>", kStylesheet},
        {"external entity", "<!DOCTYPE r [<!ENTITY x SYSTEM 'secret.txt'>]><r>a&x;</r>", kStylesheet},
        {"external parameter entity", "<!DOCTYPE r [<!ENTITY % p SYSTEM 'param.dtd'> %p;]><r>a&z;</r>", kStylesheet},
        {"entity in the stylesheet", "<r>a</r>", stylesheetEntity},
    };
    for (const Case &c : cases)
    {
        dir.Write("in.xml", c.source);
        dir.Write("page.xsl", c.stylesheet);
        ::unlink(out.fn_str());
        // Either outcome will do: a page without the text, or a failure that leaves no output. The
        // test does not fix which of them an entity gives, and the error message must not quote
        // the file either.
        if (xslt.Transform({}, xml, xsl, out) == 0)
            EXPECT_EQ(TempDir::Read(out).find("SECRET"), std::string::npos) << c.name;
        else
            EXPECT_FALSE(wxFileExists(out)) << c.name;
        EXPECT_EQ(xslt.GetLastError().find("SECRET"), wxString::npos) << c.name;
    }
    // The last case left its own stylesheet in place, so the usual one is put back first.
    dir.Write("page.xsl", kStylesheet);
    // Internal entities still work: stylesheets declare their own (&nbsp; and the like).
    dir.Write("in.xml", "<!DOCTYPE r [<!ENTITY own 'mine'>]><r>&own;</r>");
    EXPECT_EQ(Run(), "[unset][unset][mine]");
}

TEST_F(XsltTransform, IncludesResolveBesideTheStylesheet)
{
    dir.Write("parts/named.xsl", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                 "<xsl:template name='n'>included</xsl:template></xsl:stylesheet>");
    dir.Write("page.xsl", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                          "<xsl:include href='parts/named.xsl'/><xsl:output method='text'/>"
                          "<xsl:template match='/'><xsl:call-template name='n'/>,"
                          "<xsl:value-of select=\"document('in.xml')/r\"/></xsl:template></xsl:stylesheet>");
    // Both the included file and the one opened by document() are given relative to the
    // stylesheet, and both must be found from its folder.
    EXPECT_EQ(Run(), "included,src");
}

TEST_F(XsltTransform, RecordsHoldTheOwnTextOfTheFirstElementOnEachFieldsPath)
{
    const wxString list = dir.Write("list.xml", "<root><item><a><b>one</b><b>two</b></a>"
                                                "<c>x<i>inner</i>y<![CDATA[<z>]]> &amp;</c></item>"
                                                "<other><a><b>not an item</b></a></other><item><c> \n </c></item></root>");
    std::vector<std::vector<wxString>> records;
    // Own text means the text and CDATA directly inside the element: c gives x, y, <z> and the
    // ampersand, without the inner element. The first b wins over the second. A missing path gives
    // an empty field, and so does text of blanks alone. The item name keeps the other element out.
    ASSERT_EQ(xslt.ReadRecords(list, "item", {"a/b", "c", "missing/b"},
                               [&](const std::vector<wxString> &fields, const std::string &) { records.push_back(fields); }),
              0)
        << xslt.GetLastError();
    const std::vector<std::vector<wxString>> expected{{"one", "xy<z> &", ""}, {"", "", ""}};
    EXPECT_EQ(records, expected);
}

TEST_F(XsltTransform, RecordsHaveTheSameDigestExactlyWhenTheirTreesReadAlike)
{
    // Each item against the first: the same tree written otherwise, then trees that differ in one way.
    const wxString list = dir.Write(
        "list.xml", "<root><item a='1'><t>x</t><u>y</u></item>"
                    "<item a=\"1\"><t><![CDATA[x]]></t><u>y</u></item>"
                    "<item a='2'><t>x</t><u>y</u></item><item a='1'><t>x</t><u>z</u></item>"
                    "<item a='1'><u>y</u><t>x</t></item><item a='1'><t>x<u>y</u></t></item>"
                    "<item a='1'><t>xy</t><u/></item><item a='1'><t>x</t><u>y</u><!--c--></item></root>");
    std::vector<std::string> digests;
    // No fields are asked for; the digest covers the item's tree regardless.
    ASSERT_EQ(xslt.ReadRecords(list, "item", {},
                               [&](const std::vector<wxString> &, const std::string &digest) {
                                   digests.push_back(digest);
                               }),
              0)
        << xslt.GetLastError();
    ASSERT_EQ(digests.size(), 8u);
    EXPECT_EQ(digests[0].size(), 16u);
    // Item 1 differs in quote style and CDATA, which leave the tree the same. The others change an
    // attribute, a text, the order or the nesting, or add a comment. Item 6 has the same joined
    // text as the first, xy, but split differently between its elements, so a digest of the text
    // alone would not do.
    for (size_t i = 1; i < digests.size(); ++i)
        EXPECT_EQ(digests[i] == digests[0], i == 1) << "item " << i;
}

TEST_F(XsltTransform, RecordsOfAFileThatIsNoXmlFailNamingIt)
{
    const wxString broken = dir.Write("broken.xml", "<root><item>");
    // No record may be handed out before the failure. There is no stylesheet here, so the message
    // is checked for the path and not for ErrorPrefix.
    EXPECT_NE(xslt.ReadRecords(broken, "item", {"a"},
                               [](const std::vector<wxString> &, const std::string &) { ADD_FAILURE(); }),
              0);
    EXPECT_NE(xslt.GetLastError().Find(broken), wxNOT_FOUND) << xslt.GetLastError();
}

// A prefetched file serves the transformations as one read by them would, the kept document of
// its earlier bytes included; other files are read meanwhile, and a file that changes after its
// prefetch or does not parse is read again and reported by the operation.
TEST_F(XsltTransform, PrefetchedFilesServeAsFilesReadByTheOperation)
{
    EXPECT_EQ(Run(), "[unset][unset][src]");
    dir.Write("in.xml", "<r>prefetched</r>");
    // The first Run left a kept document of the old bytes, which the prefetched one must replace.
    xslt.Prefetch(xml);
    const wxString list = dir.Write("list.xml", "<root><item><a>one</a></item></root>");
    std::vector<wxString> read;
    // Reading another file between a prefetch and its use must neither consume the prefetched
    // document nor mix with it.
    ASSERT_EQ(xslt.ReadRecords(list, "item", {"a"},
                               [&](const std::vector<wxString> &fields, const std::string &) { read.push_back(fields[0]); }),
              0)
        << xslt.GetLastError();
    EXPECT_EQ(read, std::vector<wxString>{"one"});
    EXPECT_EQ(Run(), "[unset][unset][prefetched]");

    xslt.Prefetch(xml);
    dir.Write("in.xml", "<r>written after</r>");
    // The file changed after its prefetch, so the prefetched document is out of date and the new
    // bytes must be read.
    EXPECT_EQ(Run(), "[unset][unset][written after]");

    dir.Write("in.xml", "<r>cut off");
    // Prefetch itself reports nothing about the broken file; the error appears in the Transform
    // that needs it, with the usual prefix.
    xslt.Prefetch(xml);
    EXPECT_NE(xslt.Transform({}, xml, xsl, out), 0);
    EXPECT_TRUE(xslt.GetLastError().StartsWith(ErrorPrefix(xml, xsl))) << xslt.GetLastError();
    dir.Write("in.xml", "<r>mended</r>");
    xslt.Prefetch(xml);
    // Forgetting straight after a prefetch must leave the instance usable, with the next call
    // still getting the file's current content.
    xslt.ForgetFiles();
    EXPECT_EQ(Run(), "[unset][unset][mended]");
}
