/*
 * Carries out XSLT transformations and record reading over stylesheets and sources that a file
 * cache keeps. Init starts the libraries and builds the Engine, which pairs one transformer with
 * that cache. Transform, TransformAll and ReadRecords then do their work inside Guarded, which
 * refuses to run without an Engine and turns failures and exceptions into a result code and
 * m_lastError. A single page goes through Run on the shared transformer, many pages go through
 * driver stylesheets and XsltPages::Run, and records are read straight from the parsed tree
 * without a stylesheet.
 */
#include "foundation/CXSLTTransform.h"

#include "foundation/Md5Digest.h"
#include "foundation/ParallelFor.h"
#include "foundation/TraceReturn.h"
#include "foundation/XalanText.h"
#include "foundation/XsltFileCache.h"
#include "foundation/XsltPages.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <array>
#include <string>
#include <xalanc/XPath/XObjectFactory.hpp>
#include <xalanc/XalanDOM/XalanDocument.hpp>
#include <xalanc/XalanDOM/XalanNamedNodeMap.hpp>
#include <xalanc/XalanDOM/XalanNode.hpp>
#include <xalanc/XalanTransformer/XalanParsedSource.hpp>
#include <xalanc/XalanTransformer/XalanTransformer.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace
{
// Pages a thread of TransformAll writes at the least: each thread builds the keys of the source and
// loads the documents the stylesheet reads for itself, which costs about as much as a few pages.
constexpr size_t kPagesPerThread = 32;

// Xerces and Xalan are started once per process and ended at its exit: they allow one start per
// process, while processor objects may come and go (a core made again, tests).
void StartLibraries()
{
    // The static below is built on the first call and destroyed at process exit. If its
    // constructor throws, it counts as not built, so the next call tries again.
    struct Libraries
    {
        Libraries()
        {
            // Xalan works on top of Xerces, so Xerces starts first and, in the destructor, ends
            // after Xalan.
            xercesc::XMLPlatformUtils::Initialize();
            xalanc::XalanTransformer::initialize();
        }
        ~Libraries()
        {
            xalanc::XalanTransformer::terminate();
            xercesc::XMLPlatformUtils::Terminate();
            xalanc::XalanTransformer::ICUCleanUp();
        }
    };
    static Libraries libraries;
}

// The first element child of the node with that name, if any.
const xalanc::XalanNode *Child(const xalanc::XalanNode *node, const xalanc::XalanDOMString &name)
{
    // A null node gives null, so calls can be chained along a path without a check at each step.
    for (const xalanc::XalanNode *child = node ? node->getFirstChild() : nullptr; child; child = child->getNextSibling())
        if (child->getNodeType() == xalanc::XalanNode::ELEMENT_NODE && child->getNodeName() == name)
            return child;
    return nullptr;
}

// The node's own text and CDATA; white space alone is no text, as the program's XML documents read it.
wxString OwnText(const xalanc::XalanNode *node)
{
    xalanc::XalanDOMString text;
    for (const xalanc::XalanNode *child = node ? node->getFirstChild() : nullptr; child; child = child->getNextSibling())
        if (child->getNodeType() == xalanc::XalanNode::TEXT_NODE
            || child->getNodeType() == xalanc::XalanNode::CDATA_SECTION_NODE)
            text += child->getNodeValue();
    const wxString own = FromXalan(text.c_str());
    // Only blank text is dropped; other text keeps its outer white space, so " 5 " comes back as "
    // 5 " and not "5".
    return own.find_first_not_of(" \t\r\n") == wxString::npos ? wxString() : own;
}

// A text with its length before it, so that no two sequences of texts run together alike.
void AppendText(std::basic_string<XMLCh> &out, const xalanc::XalanDOMString &text)
{
    // The length takes two 16-bit units, high half first: "abc" gives 0, 3, a, b, c, and a length
    // of 70000 gives 1, 4464 before the text. "ab" then "c" thus differs from "a" then "bc".
    const auto length = text.length();
    out.push_back(XMLCh(length >> 16));
    out.push_back(XMLCh(length & 0xFFFF));
    out.append(text.c_str(), length);
}

// The node's tree as a digest reads it: each node's kind (CDATA is text to a stylesheet),
// namespace, name and value, an element's attributes, then its children and a mark where they end.
void AppendTree(std::basic_string<XMLCh> &out, const xalanc::XalanNode *node,
                const std::vector<xalanc::XalanDOMString> &unread = {})
{
    // Closes the attributes and then the children. Without it, an element b inside a and an
    // element b following a would give the same units.
    constexpr XMLCh kEnd = 0xFFFF;
    const auto type = node->getNodeType();
    out.push_back(XMLCh(type == xalanc::XalanNode::CDATA_SECTION_NODE ? xalanc::XalanNode::TEXT_NODE : type));
    AppendText(out, node->getNamespaceURI());
    AppendText(out, node->getNodeName());
    AppendText(out, node->getNodeValue());
    if (const xalanc::XalanNamedNodeMap *attributes = node->getAttributes())
        for (xalanc::XalanSize_t a = 0; a < attributes->getLength(); ++a)
            AppendTree(out, attributes->item(a));
    out.push_back(kEnd);
    // The unread names are not handed down to the recursive call: they leave out direct children
    // of the starting node, while an element of the same name deeper in the tree still counts.
    for (const xalanc::XalanNode *child = node->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() != xalanc::XalanNode::ELEMENT_NODE
            || std::find(unread.begin(), unread.end(), child->getNodeName()) == unread.end())
            AppendTree(out, child);
    out.push_back(kEnd);
}
}

// Built by Init after StartLibraries, since the transformer needs the libraries running. Members
// are destroyed in reverse order, so the cache goes while the transformer still exists.
struct CXSLTTransform::Engine
{
    xalanc::XalanTransformer transformer;
    XsltFileCache files{transformer}; // declared last: its stylesheets go back to the transformer
};

CXSLTTransform *CXSLTTransform::s_instance = nullptr;

// Takes no lock, in keeping with use from one thread. A new object comes back without an Engine,
// so Init has to follow before any file work.
CXSLTTransform *CXSLTTransform::GetInstance()
{
    if (!s_instance)
        s_instance = new CXSLTTransform;
    return s_instance;
}

// Defined here, as is the destructor, because the unique_ptr member needs the complete Engine
// type, which the header only declares.
CXSLTTransform::CXSLTTransform() = default;

CXSLTTransform::~CXSLTTransform()
{
    // The constructor is public, so objects beside the shared one can exist; deleting one of those
    // must leave the slot alone.
    if (s_instance == this)
        s_instance = nullptr;
}

// A second call answers false but leaves the existing Engine usable. When starting fails, m_engine
// stays empty, so Init may be called again.
bool CXSLTTransform::Init()
{
    WL_TRACE_ENTRY();
    m_lastError.clear();
    if (m_engine)
        m_lastError = "CXSLTTransform already initialized.";
    else
    {
        try
        {
            StartLibraries();
            m_engine = std::make_unique<Engine>();
        }
        catch (...)
        {
            m_lastError = DescribeCurrentXalanException();
        }
    }
    WL_TRACE_RETURN(m_lastError.empty() ? 0 : -1, m_lastError);
    return m_lastError.empty();
}

int CXSLTTransform::Transform(const std::vector<StringPair> &expressions, const wxString &xmlPath,
                              const wxString &xslPath, const wxString &outputPath, const std::vector<StringPair> &texts)
{
    WL_TRACE_ENTRY();
    // Run puts its failure text into Guarded's local string, from which Guarded composes
    // m_lastError.
    const int result = Guarded(xmlPath, xslPath, [&](wxString &error) {
        return Run(expressions, texts, xmlPath, xslPath, outputPath, error);
    });
    WL_RETURN(result, result == 0 ? wxString() : m_lastError);
}

// Wraps the arguments as a list of one set. PageSet refers to the outputs instead of copying them,
// so they must live until the call returns.
int CXSLTTransform::TransformAll(const wxString &xmlPath, const wxString &xslPath, const wxString &pageTemplate,
                                 const std::vector<Output> &outputs, const std::function<void(size_t)> &written)
{
    return TransformAll(xmlPath, pageTemplate, {{xslPath, outputs, written}});
}

int CXSLTTransform::TransformAll(const wxString &xmlPath, const wxString &pageTemplate, const std::vector<PageSet> &sets)
{
    WL_TRACE_ENTRY();
    // Guarded holds this string by reference and reads it after the work has ended, so the path
    // assigned last is the one the error names.
    wxString xslPath; // the stylesheet of the set that failed
    const int result = Guarded(xmlPath, xslPath, [&](wxString &error) {
        // Just the result code matters in this loop; the pointer is overwritten by each set and
        // not used afterwards. A stylesheet that cannot be had ends the call before the source is
        // asked for.
        const xalanc::XalanCompiledStylesheet *stylesheet = nullptr;
        for (const PageSet &set : sets)
        {
            xslPath = set.xslPath;
            if (const int found = m_engine->files.Stylesheet(set.xslPath, stylesheet, error))
                return found;
        }
        const xalanc::XalanParsedSource *source = nullptr;
        if (const int found = m_engine->files.Source(xmlPath, source, error))
            return found;
        // Every driver is compiled before any set starts: the compiler's parser is the one that
        // made the source, which the workers read.
        struct Prepared
        {
            const xalanc::XalanCompiledStylesheet *driver;
            std::vector<wxString> paths;
            size_t batchSize;
            unsigned threads;
            XsltPages::Constants constants; // of a driver of constants
        };
        // Has one entry per set, in the sets' order, empty sets included; the loops below rely on
        // equal indexes.
        std::vector<Prepared> prepared;
        for (const PageSet &set : sets)
        {
            xslPath = set.xslPath;
            // Stays null for a set without outputs, which gets no driver here and no run later.
            const xalanc::XalanCompiledStylesheet *driver = nullptr;
            // Each thread builds the source's key tables and loads the documents the stylesheet
            // reads for itself: more threads cost CPU time for little gain in time.
            const unsigned threads =
                unsigned(std::clamp<size_t>(set.outputs.size() / kPagesPerThread, 1, ParallelThreads()));
            // With 32 pages per thread, 20 outputs give 20 / 32 = 0, raised to 1 thread; 100
            // outputs give 3, if ParallelThreads() allows that many.
            const size_t batchSize = XsltPages::BatchSize(set.outputs.size(), threads);
            std::vector<std::vector<StringPair>> expressions;
            // Copied here: the workers touch no string that another thread may convert too.
            std::vector<wxString> paths;
            for (const Output &output : set.outputs)
            {
                expressions.push_back(output.expressions);
                paths.emplace_back(output.path.wc_str());
            }
            XsltPages::Constants constants;
            const bool constant = XsltPages::ReadConstants(expressions, constants);
            if (!set.outputs.empty())
            {
                // Receives the stylesheet's text and answers the driver's. It captures locals of
                // this loop pass by reference, so it must not be kept beyond the call below.
                const auto driverText = [&](const std::string &text) {
                    return constant ? XsltPages::ConstantsDriver(text, pageTemplate, constants, batchSize)
                                    : XsltPages::Driver(text, pageTemplate, expressions, batchSize);
                };
                if (const int compiled = m_engine->files.ExtendedStylesheet(set.xslPath, driverText, driver, error))
                    return compiled;
            }
            // The run receives constants only when the driver was made for them; whatever a
            // negative ReadConstants left behind is dropped.
            if (!constant)
                constants = {};
            prepared.push_back({driver, std::move(paths), batchSize, threads, std::move(constants)});
        }
        // All runs are created before the first is finished, so that the sets can overlap. A null
        // entry stands for an empty set and keeps the indexes in step with sets.
        std::vector<std::unique_ptr<XsltPages::Run>> runs;
        for (Prepared &set : prepared)
            runs.push_back(set.paths.empty() ? nullptr
                                             : std::make_unique<XsltPages::Run>(*source, set.driver, std::move(set.paths),
                                                                                set.batchSize, set.threads,
                                                                                std::move(set.constants)));
        // Finishing in the sets' order keeps the written calls in that order and makes the
        // earliest failing set the one answered.
        for (size_t set = 0; set < runs.size(); ++set)
        {
            xslPath = sets[set].xslPath;
            if (!runs[set])
                continue;
            if (const int written = runs[set]->Finish(sets[set].written, error))
                return written;
        }
        return 0;
    });
    WL_RETURN(result, result == 0 ? wxString() : m_lastError);
}

int CXSLTTransform::ReadRecords(const wxString &xmlPath, const wxString &element, const std::vector<wxString> &fields,
                                const Record &record, const std::vector<wxString> &unread)
{
    WL_TRACE_ENTRY();
    const int result = Guarded(xmlPath, wxString(), [&](wxString &error) {
        const xalanc::XalanParsedSource *source = nullptr;
        if (const int found = m_engine->files.Source(xmlPath, source, error))
            return found;
        // Names are converted once, before the walk, because each record compares against them
        // again.
        std::vector<std::vector<xalanc::XalanDOMString>> paths;
        for (const wxString &field : fields)
        {
            paths.emplace_back();
            // The '\0' turns off wxSplit's escape character, so a backslash in a field stays an
            // ordinary character. "internal/id" becomes the steps "internal" and "id".
            for (const wxString &step : wxSplit(field, '/', '\0'))
                paths.back().push_back(ToXalan(step));
        }
        const xalanc::XalanDOMString name = ToXalan(element);
        std::vector<xalanc::XalanDOMString> unreadNames;
        for (const wxString &child : unread)
            unreadNames.push_back(ToXalan(child));
        // Reused for each record: a callback that wants to keep the texts must copy them.
        std::vector<wxString> texts(fields.size());
        std::basic_string<XMLCh> tree;
        Md5Digest md5;
        const xalanc::XalanDocument *document = source->getDocument();
        const xalanc::XalanNode *root = document ? document->getDocumentElement() : nullptr;
        for (const xalanc::XalanNode *node = root ? root->getFirstChild() : nullptr; node; node = node->getNextSibling())
        {
            if (node->getNodeType() != xalanc::XalanNode::ELEMENT_NODE || node->getNodeName() != name)
                continue;
            for (size_t f = 0; f < paths.size(); ++f)
            {
                // Follows the first match at each step and never goes back: if the first
                // "internal" has no "id", a second "internal" is not tried. A missing step leaves
                // null, which OwnText answers with an empty text.
                const xalanc::XalanNode *found = node;
                for (const xalanc::XalanDOMString &step : paths[f])
                    found = Child(found, step);
                texts[f] = OwnText(found);
            }
            tree.clear();
            AppendTree(tree, node, unreadNames);
            // The digest is taken over the units as they lie in memory, so its value depends on
            // the machine's byte order. One Md5Digest serves all records, so Finish must leave it
            // ready for the next.
            md5.Update(tree.data(), tree.size() * sizeof(XMLCh));
            const std::array<unsigned char, 16> digest = md5.Finish();
            record(texts, std::string(digest.begin(), digest.end()));
        }
        return 0;
    });
    WL_RETURN(result, result == 0 ? wxString() : m_lastError);
}

// Gives -1 without an Engine, kFailed for an exception, and otherwise the work's own code.
// Exceptions from a callback that the work calls are caught here too.
int CXSLTTransform::Guarded(const wxString &xmlPath, const wxString &xslPath, const std::function<int(wxString &)> &work)
{
    if (!m_engine)
    {
        m_lastError = " CXSLTTransform not initialized ";
        return -1;
    }
    wxString error;
    int result;
    try
    {
        result = work(error);
    }
    catch (...)
    {
        error = DescribeCurrentXalanException();
        result = XsltFileCache::kFailed;
    }
    // A success leaves m_lastError as it was, so callers must judge by the result code and not by
    // whether the text is empty.
    if (result != 0)
        m_lastError = "Error while parsing:\n \nXML: \n\t" + xmlPath + "\n XSLT: \n\t" + xslPath + "\nWith this error: \n" + error;
    return result;
}

int CXSLTTransform::Run(const std::vector<StringPair> &expressions, const std::vector<StringPair> &texts,
                        const wxString &xmlPath, const wxString &xslPath, const wxString &outputPath, wxString &error)
{
    xalanc::XalanTransformer &transformer = m_engine->transformer;
    // The transformer is shared by successive calls; without this, parameters of an earlier page
    // would still be set for this one.
    transformer.clearStylesheetParams();
    const xalanc::XalanCompiledStylesheet *stylesheet = nullptr;
    const xalanc::XalanParsedSource *source = nullptr;
    if (const int result = m_engine->files.Stylesheet(xslPath, stylesheet, error))
        return result;
    if (const int result = m_engine->files.Source(xmlPath, source, error))
        return result;
    for (const StringPair &param : expressions)
        transformer.setStylesheetParam(ToXalan(param.first), ToXalan(param.second));
    // Passed as string objects, the values are not parsed as XPath: a name such as O'Brien needs
    // no quoting, whereas as an expression its apostrophe would be a syntax error.
    for (const StringPair &param : texts)
        transformer.setStylesheetParam(ToXalan(param.first),
                                       transformer.getXObjectFactory().createString(ToXalan(param.second)));

    return XsltPages::Write(transformer, *source, stylesheet, outputPath, error);
}

// Must not be called from a record or written callback, as the source being read there belongs to
// the cache.
void CXSLTTransform::ForgetFiles()
{
    if (m_engine)
        m_engine->files.Clear();
}

// Without an Engine this does nothing and reports nothing.
void CXSLTTransform::Prefetch(const wxString &xmlPath)
{
    if (m_engine)
        m_engine->files.Prefetch(xmlPath);
}
