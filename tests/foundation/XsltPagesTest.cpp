/*
 * Tests how XsltPages prepares a stylesheet for making many pages in one run. ReadConstants turns
 * page parameters into numbers and strings and groups the pages by their parameter names; its
 * result feeds ConstantsDriver, which writes a driver stylesheet sized by the batch.
 * WithoutUncalledKeys works on stylesheet text alone and takes out key declarations that nothing
 * calls. The tests that read constants share a fixture that starts the XSLT libraries first; the
 * key tests need no such start.
 */
#include "foundation/CXSLTTransform.h"
#include "foundation/XalanText.h"
#include "foundation/XsltPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One parameter expression and what it must be read as. Where constant is false the test returns
// early, so the last three fields of such a case are never looked at.
struct ConstantCase
{
    const char *name;
    const char *expression;
    bool constant;
    bool isNumber;
    double number;
    const char *text;
};

// Xalan's strings need the libraries started, which the processor does once per process.
class XalanStarted : public ::testing::Test
{
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no Xalan string is touched
    // when Init fails.
    void SetUp() override { ASSERT_TRUE(xslt.Init()) << xslt.GetLastError(); }

    CXSLTTransform xslt;
};

class XsltPageConstants : public XalanStarted, public ::testing::WithParamInterface<ConstantCase>
{
};

// A page parameter is read as a constant only where XPath reads it as that number or string;
// anything else is left to the processor.
TEST_P(XsltPageConstants, AreTheNumbersAndStringLiteralsOfXPath)
{
    const ConstantCase c = GetParam();
    XsltPages::Constants constants;
    // The braces nest as the list of pages, the page's list of parameters, and one name and
    // expression pair: a single page with a single parameter "p".
    ASSERT_EQ(XsltPages::ReadConstants({{{"p", wxString::FromUTF8(c.expression)}}}, constants), c.constant);
    if (!c.constant)
        return;
    // One page with one parameter must give exactly one value; these are ASSERTs because the
    // indexing below depends on them.
    ASSERT_EQ(constants.values.size(), 1u);
    ASSERT_EQ(constants.values[0].size(), 1u);
    const XsltPages::Constants::Value &value = constants.values[0][0];
    EXPECT_EQ(value.isNumber, c.isNumber);
    // Exact comparison of doubles holds here because the listed numbers, 1.5 and 0.25 among them,
    // have exact binary forms.
    if (c.isNumber)
        EXPECT_EQ(value.number, c.number);
    else
        EXPECT_EQ(FromXalan(value.text.c_str()), wxString::FromUTF8(c.text));
}

// The rejected cases are near misses: "1e3" is a number in C++ but not in XPath 1.0, " 1" differs
// from a constant by a blank only, and 'a'b' has a quote inside its own quotes. The Unicode
// literals are split before "de" since d and e would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Expressions, XsltPageConstants,
    ::testing::Values(ConstantCase{"Integer", "12", true, true, 12, ""},
                      ConstantCase{"Negative", "-1", true, true, -1, ""},
                      ConstantCase{"LeadingZeros", "007", true, true, 7, ""},
                      ConstantCase{"Fraction", "1.5", true, true, 1.5, ""},
                      ConstantCase{"FractionOnly", ".25", true, true, 0.25, ""},
                      ConstantCase{"Quoted", "'list'", true, false, 0, "list"},
                      ConstantCase{"DoubleQuoted", "\"it's\"", true, false, 0, "it's"},
                      ConstantCase{"EmptyString", "''", true, false, 0, ""},
                      ConstantCase{"Unicode", "'\xc3\xbcnic\xc3\xb8"
                                              "de'",
                                   true, false, 0, "\xc3\xbcnic\xc3\xb8"
                                                   "de"},
                      ConstantCase{"Sum", "1 + 1", false, true, 0, ""},
                      ConstantCase{"Exponent", "1e3", false, true, 0, ""},
                      ConstantCase{"SignAlone", "-", false, true, 0, ""},
                      ConstantCase{"Nothing", "", false, true, 0, ""},
                      ConstantCase{"Variable", "$p", false, true, 0, ""},
                      ConstantCase{"QuoteInside", "'a'b'", false, true, 0, ""},
                      ConstantCase{"Unclosed", "'a", false, true, 0, ""},
                      ConstantCase{"Spaced", " 1", false, true, 0, ""}),
    [](const ::testing::TestParamInfo<ConstantCase> &info) { return std::string(info.param.name); });

// Pages of several kinds: each page has its kind's values in that kind's order of names.
using XsltPageConstantsOfPages = XalanStarted;

// The four pages have the name sets {groupID}, {groupID, productID}, {groupID} and {}. Kinds are
// numbered as they first appear, so the pages map to 0, 1, 0, 2, and a page without parameters is
// a kind of its own.
TEST_F(XsltPageConstantsOfPages, GroupPagesByTheirParameterNames)
{
    XsltPages::Constants constants;
    ASSERT_TRUE(XsltPages::ReadConstants({{{"groupID", "3"}},
                                          {{"groupID", "3"}, {"productID", "9"}},
                                          {{"groupID", "4"}},
                                          {}},
                                         constants));
    ASSERT_EQ(constants.kinds.size(), 3u);
    EXPECT_EQ(constants.kinds[0], std::vector<wxString>{"groupID"});
    EXPECT_EQ(constants.kinds[1], (std::vector<wxString>{"groupID", "productID"}));
    EXPECT_TRUE(constants.kinds[2].empty());
    EXPECT_EQ(constants.kindOf, (std::vector<size_t>{0, 1, 0, 2}));
    // Values are indexed by page, then by the position of the name in that page's kind: page 1 is
    // of kind 1, where productID is at position 1, hence 9.
    EXPECT_EQ(constants.values[1][1].number, 9);
    EXPECT_EQ(constants.values[2][0].number, 4);
}

// What compiling and keeping the driver costs grows with the batch, not with the store: a driver
// of ten thousand pages is the driver of ten.
using XsltPageConstantsDriver = XalanStarted;

// Compares drivers by their text: the number of pages must leave no trace in it, while the batch
// size must.
TEST_F(XsltPageConstantsDriver, GrowsWithTheBatchNotWithThePages)
{
    const std::string stylesheet = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                   "<xsl:template name='page'/></xsl:stylesheet>";
    // Every page made here has the same two names, so there is one kind and the page count and
    // batch are the only things that vary between calls.
    const auto driver = [&](int pages, size_t batch) {
        std::vector<std::vector<StringPair>> params;
        for (int page = 0; page < pages; ++page)
            params.push_back({{"groupID", wxString::Format("%d", page % 7)}, {"productID", wxString::Format("%d", page)}});
        XsltPages::Constants constants;
        EXPECT_TRUE(XsltPages::ReadConstants(params, constants));
        return XsltPages::ConstantsDriver(stylesheet, "page", constants, batch);
    };
    // Ten pages do not fill a batch of 16 and ten thousand fill many, yet the texts must be equal.
    // The check for an empty result comes first, as two failed drivers would also be equal.
    const std::string few = driver(10, 16), many = driver(10000, 16);
    ASSERT_FALSE(few.empty());
    EXPECT_EQ(few, many);
    EXPECT_LT(driver(10000, 16).size(), driver(10000, 64).size());
    // A stylesheet text in which the end tag cannot be found gives an empty string instead of a
    // driver.
    EXPECT_TRUE(XsltPages::ConstantsDriver("no closing tag", "page", {}, 16).empty());
}
} // namespace

namespace
{
// The stylesheet field is only a fragment: the test puts it after the declarations of the keys a,
// b and c.
struct KeysCase
{
    const char *name;
    const char *stylesheet;
    const char *kept; // the declarations' names left, in order
};

class XsltPageKeys : public ::testing::TestWithParam<KeysCase>
{
};

// The names of the keys the text declares, in order.
std::string Declared(const std::string &text)
{
    std::string names;
    // The colon and the trailing blank make this match declarations such as "<x:key name=" and not
    // calls such as "key('a', 1)".
    for (size_t at = text.find(":key "); at != std::string::npos; at = text.find(":key ", at + 1))
    {
        // The 6 is the length of "name='", so the position is that of the name's first letter.
        // This relies on each declaration having a name in single quotes, as those in these tests
        // do.
        const size_t name = text.find("name='", at) + 6;
        names += (names.empty() ? "" : " ") + text.substr(name, text.find('\'', name) - name);
    }
    return names;
}

// A driver builds the tables of the keys its pages call only; where a call or a part of the
// stylesheet cannot be read for sure, every key stays.
TEST_P(XsltPageKeys, OnlyUncalledDeclarationsGo)
{
    // The prefix is x and not the customary xsl, so the cases that drop keys pass only if
    // declarations are recognized under another prefix too.
    const std::string text = std::string("<x:stylesheet version='1.0' xmlns:x='http://www.w3.org/1999/XSL/Transform'>")
                             + "<x:key name='a' match='p' use='id'/><x:key name='b' match='p' use='g'/>"
                               "<x:key name='c' match='q' use='.'/>"
                             + GetParam().stylesheet + "</x:stylesheet>";
    const std::string without = XsltPages::WithoutUncalledKeys(text);
    EXPECT_EQ(Declared(without), GetParam().kept) << without;
    // Where no declaration goes, the text must come back byte for byte, not merely with the same
    // keys.
    if (Declared(without) == "a b c") {
        EXPECT_EQ(without, text);
    }
}

// In "CalledInMatchAndUse" nothing calls a or d, so both go, yet c stays although its only call is
// in the use of the removed d. "monkey(1)" ends in the letters of a call but is none. A variable
// or prefixed key name, an include or an import each keep all three keys.
INSTANTIATE_TEST_SUITE_P(
    Stylesheets, XsltPageKeys,
    ::testing::Values(
        KeysCase{"CalledInSelect", "<x:template name='t'><x:value-of select=\"key('a', 1)\"/></x:template>", "a"},
        KeysCase{"CalledInMatchAndUse",
                 "<x:key name='d' match='r' use=\"key('c', .)\"/><x:template match=\"key('b', 2)\"/>", "b c"},
        KeysCase{"CalledWithSpacesAndDoubleQuotes", "<x:template name='t'><x:if test='key( \"b\", 1)'/></x:template>", "b"},
        KeysCase{"CalledInAnAttributeWithEntities",
                 "<x:template name='t'><x:value-of select=\"key(&apos;c&apos;, 1)\"/></x:template>", "c"},
        KeysCase{"NoneCalled", "<x:template name='t'><x:value-of select='monkey(1)'/></x:template>", ""},
        KeysCase{"CalledByAVariable", "<x:template name='t'><x:value-of select='key($k, 1)'/></x:template>", "a b c"},
        KeysCase{"CalledWithAPrefix", "<x:template name='t'><x:value-of select=\"key('n:a', 1)\"/></x:template>",
                 "a b c"},
        KeysCase{"Including", "<x:include href='more.xsl'/>", "a b c"},
        KeysCase{"Importing", "<x:import href='more.xsl'/>", "a b c"}),
    [](const ::testing::TestParamInfo<KeysCase> &info) { return std::string(info.param.name); });

// Key a is uncalled here and would go under a prefix; with XSLT as the default namespace the text
// must stay as it is.
TEST(XsltPageKeysOfOtherStylesheets, StayWhenTheXsltNamespaceHasNoPrefix)
{
    const std::string text = "<stylesheet version='1.0' xmlns='http://www.w3.org/1999/XSL/Transform'>"
                             "<key name='a' match='p' use='id'/></stylesheet>";
    EXPECT_EQ(XsltPages::WithoutUncalledKeys(text), text);
}
} // namespace
