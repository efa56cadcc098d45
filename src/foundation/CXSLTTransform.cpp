#include "foundation/CXSLTTransform.h"

#include "foundation/TraceReturn.h"
#include "foundation/XalanText.h"
#include "foundation/XsltFileCache.h"
#include "foundation/XsltPages.h"

#include <algorithm>
#include <thread>
#include <xalanc/XPath/XObjectFactory.hpp>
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
    struct Libraries
    {
        Libraries()
        {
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
}

struct CXSLTTransform::Engine
{
    xalanc::XalanTransformer transformer;
    XsltFileCache files{transformer}; // declared last: its stylesheets go back to the transformer
};

CXSLTTransform *CXSLTTransform::s_instance = nullptr;

CXSLTTransform *CXSLTTransform::GetInstance()
{
    if (!s_instance)
        s_instance = new CXSLTTransform;
    return s_instance;
}

CXSLTTransform::CXSLTTransform() = default;

CXSLTTransform::~CXSLTTransform()
{
    if (s_instance == this)
        s_instance = nullptr;
}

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
    const int result = Guarded(xmlPath, xslPath, [&](wxString &error) {
        return Run(expressions, texts, xmlPath, xslPath, outputPath, error);
    });
    WL_RETURN(result, result == 0 ? wxString() : m_lastError);
}

int CXSLTTransform::TransformAll(const wxString &xmlPath, const wxString &xslPath, const wxString &pageTemplate,
                                 const std::vector<Output> &outputs, const std::function<void(size_t)> &written)
{
    WL_TRACE_ENTRY();
    const int result = Guarded(xmlPath, xslPath, [&](wxString &error) {
        const xalanc::XalanCompiledStylesheet *stylesheet = nullptr, *driver = nullptr;
        const xalanc::XalanParsedSource *source = nullptr;
        if (const int found = m_engine->files.Stylesheet(xslPath, stylesheet, error))
            return found;
        if (const int found = m_engine->files.Source(xmlPath, source, error))
            return found;
        if (outputs.empty())
            return 0;
        const unsigned threads = unsigned(std::clamp<size_t>(
            std::min<size_t>(std::thread::hardware_concurrency(), outputs.size() / kPagesPerThread), 1, kMaxThreads));
        const size_t batchSize = XsltPages::BatchSize(outputs.size(), threads);
        std::vector<std::vector<StringPair>> expressions;
        // Copied here: the workers touch no string that another thread may convert too.
        std::vector<wxString> paths;
        for (const Output &output : outputs)
        {
            expressions.push_back(output.expressions);
            paths.emplace_back(output.path.wc_str());
        }
        const auto driverText = [&](const std::string &text) {
            return XsltPages::Driver(text, pageTemplate, expressions, batchSize);
        };
        if (const int compiled = m_engine->files.ExtendedStylesheet(xslPath, driverText, driver, error))
            return compiled;
        return XsltPages::WriteAll(*source, driver, paths, batchSize, threads, written, error);
    });
    WL_RETURN(result, result == 0 ? wxString() : m_lastError);
}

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
    if (result != 0)
        m_lastError = "Error while parsing:\n \nXML: \n\t" + xmlPath + "\n XSLT: \n\t" + xslPath + "\nWith this error: \n" + error;
    return result;
}

int CXSLTTransform::Run(const std::vector<StringPair> &expressions, const std::vector<StringPair> &texts,
                        const wxString &xmlPath, const wxString &xslPath, const wxString &outputPath, wxString &error)
{
    xalanc::XalanTransformer &transformer = m_engine->transformer;
    transformer.clearStylesheetParams();
    const xalanc::XalanCompiledStylesheet *stylesheet = nullptr;
    const xalanc::XalanParsedSource *source = nullptr;
    if (const int result = m_engine->files.Stylesheet(xslPath, stylesheet, error))
        return result;
    if (const int result = m_engine->files.Source(xmlPath, source, error))
        return result;
    for (const StringPair &param : expressions)
        transformer.setStylesheetParam(ToXalan(param.first), ToXalan(param.second));
    for (const StringPair &param : texts)
        transformer.setStylesheetParam(ToXalan(param.first),
                                       transformer.getXObjectFactory().createString(ToXalan(param.second)));

    return XsltPages::Write(transformer, *source, stylesheet, outputPath, error);
}

void CXSLTTransform::ForgetFiles()
{
    if (m_engine)
        m_engine->files.Clear();
}
