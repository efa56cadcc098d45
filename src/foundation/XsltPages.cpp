#include "foundation/XsltPages.h"

#include "foundation/ReplacingFile.h"
#include "foundation/XalanText.h"
#include "foundation/XsltFileCache.h"
#include "foundation/XsltPageSplitter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sstream>
#include <thread>
#include <xalanc/XPath/Function.hpp>
#include <xalanc/XPath/XObjectFactory.hpp>
#include <xalanc/XalanTransformer/XalanCompiledStylesheet.hpp>

namespace
{
constexpr int kPending = 1; // no code of a finished page: those are 0 or negative
// The driver's function that hands its transformation the next batch.
const char *const kBatchNamespace = "urn:wareloom:pages";
const char *const kBatchFunction = "next-batch";

struct Shared
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> results;
    std::vector<wxString> errors;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    unsigned running = 0;

    void Finish(size_t page, int result, const wxString &why)
    {
        if (result != 0)
            stop = true;
        std::lock_guard<std::mutex> lock(mutex);
        results[page] = result;
        errors[page] = why;
        changed.notify_all();
    }
};

// Pages are saved one at a time, those of runs side by side too: threads creating files in one
// folder side by side wait for its lock in the kernel, which spins and costs more CPU time than
// the saves themselves.
std::mutex g_saving;

// The driver's next-batch(): the number of the next batch nobody took yet, whose pages join the
// calling worker's queue, or -1 when none is left or a page failed.
class NextBatch : public xalanc::Function
{
public:
    NextBatch(Shared &shared, size_t pages, size_t batchSize, std::deque<size_t> &queue)
        : m_shared(shared), m_pages(pages), m_batchSize(batchSize), m_queue(queue)
    {
    }

    xalanc::XObjectPtr execute(xalanc::XPathExecutionContext &context, xalanc::XalanNode *,
                               const XObjectArgVectorType &, const LocatorType *) const override
    {
        const size_t batches = (m_pages + m_batchSize - 1) / m_batchSize;
        size_t batch = 0;
        if (m_shared.stop || (batch = m_shared.next++) >= batches)
            return context.getXObjectFactory().createNumber(-1);
        for (size_t page = batch * m_batchSize; page < std::min(m_pages, (batch + 1) * m_batchSize); ++page)
            m_queue.push_back(page);
        return context.getXObjectFactory().createNumber(double(batch));
    }

    xalanc::Function *clone(xalanc::MemoryManager &memory) const override
    {
        return xalanc::XalanCopyConstruct(memory, *this);
    }

protected:
    const xalanc::XalanDOMString &getError(xalanc::XalanDOMString &buffer) const override
    {
        buffer = "next-batch() takes no arguments";
        return buffer;
    }

private:
    Shared &m_shared;
    size_t m_pages;
    size_t m_batchSize;
    std::deque<size_t> &m_queue;
};

// The text as an attribute value between double quotes.
std::string Attribute(const wxString &text)
{
    std::string escaped;
    for (const char c : text.utf8_string())
    {
        switch (c)
        {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Writes the page's bytes into the file, which appears only when complete: 0 or kFailed with the reason.
int Save(const std::string &bytes, const wxString &path, wxString &error)
{
    // It can be made again, so no wait for the disk.
    if (!ReplacingFile::WriteAll(path, bytes.data(), bytes.size(), ReplacingFile::KeepPermissions, false))
    {
        error = "Could not write the output file '" + path + "'.";
        return XsltFileCache::kFailed;
    }
    return 0;
}
}

int XsltPages::Write(xalanc::XalanTransformer &transformer, const xalanc::XalanParsedSource &source,
                     const xalanc::XalanCompiledStylesheet *stylesheet, const wxString &path, wxString &error)
{
    std::ostringstream page;
    const int result = transformer.transform(source, stylesheet, xalanc::XSLTResultTarget(page));
    if (result != 0)
    {
        error = wxString(transformer.getLastError(), wxConvWhateverWorks);
        return result;
    }
    return Save(page.str(), path, error);
}

size_t XsltPages::BatchSize(size_t pages, unsigned threads)
{
    // Small batches, so that threads finishing early find work; a thread's transformation goes on
    // with the next batch, so what it builds (keys, documents it loads) is built once a thread.
    const size_t batches = 8 * size_t(std::max(threads, 1u));
    return std::max<size_t>(1, (pages + batches - 1) / batches);
}

std::string XsltPages::Driver(const std::string &stylesheet, const wxString &pageTemplate,
                              const std::vector<std::vector<StringPair>> &pages, size_t batchSize)
{
    // Inside the stylesheet rather than importing it: the stylesheet is compiled as it always is,
    // and its root template gives way to the driver's by priority. The driver's loop asks for
    // batches until none is left.
    const size_t end = stylesheet.rfind("</");
    if (end == std::string::npos)
        return {};
    const std::string xsl = "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"";
    std::string text = stylesheet.substr(0, end) + "<xsl:template " + xsl + " match=\"/\" priority=\"1000\">"
                       "<xsl:call-template name=\"wl-pages-next\"/></xsl:template><xsl:template " + xsl
                       + " xmlns:wl-pages=\"" + kBatchNamespace + "\" name=\"wl-pages-next\">"
                       "<xsl:variable name=\"wl-pages-batch\" select=\"wl-pages:" + kBatchFunction + "()\"/>"
                       "<xsl:if test=\"$wl-pages-batch &gt;= 0\"><xsl:choose>";
    const std::string call = "<xsl:call-template name=\"" + Attribute(pageTemplate) + "\">";
    for (size_t first = 0; first < pages.size(); first += batchSize)
    {
        text += "<xsl:when test=\"$wl-pages-batch = " + std::to_string(first / batchSize) + "\">";
        for (size_t page = first; page < std::min(pages.size(), first + batchSize); ++page)
        {
            text += "<xsl:processing-instruction name=\"" + std::string(XsltPageSplitter::kMarker) + "\"/>" + call;
            for (const StringPair &param : pages[page])
                text += "<xsl:with-param name=\"" + Attribute(param.first) + "\" select=\"" + Attribute(param.second)
                        + "\"/>";
            text += "</xsl:call-template>";
        }
        text += "</xsl:when>";
    }
    return text + "</xsl:choose><xsl:call-template name=\"wl-pages-next\"/></xsl:if></xsl:template>"
           + stylesheet.substr(end);
}

struct XsltPages::Run::State
{
    const xalanc::XalanParsedSource &source;
    const xalanc::XalanCompiledStylesheet *driver;
    std::vector<wxString> paths;
    size_t batchSize;
    Shared shared;
    std::vector<std::thread> workers;

    void Work()
    {
        std::deque<size_t> queue; // pages this worker's transformation took and has not finished
        int result = 0;
        wxString why;
        try
        {
            xalanc::XalanTransformer transformer;
            transformer.installExternalFunction(xalanc::XalanDOMString(kBatchNamespace),
                                                xalanc::XalanDOMString(kBatchFunction),
                                                NextBatch(shared, paths.size(), batchSize, queue));
            try
            {
                XsltPageSplitter splitter(*driver->getStylesheetRoot(), [&](std::string &&bytes) {
                    if (result != 0 || queue.empty())
                        return;
                    {
                        std::lock_guard<std::mutex> lock(g_saving);
                        result = Save(bytes, paths[queue.front()], why);
                    }
                    if (result != 0)
                        shared.stop = true;
                    else
                    {
                        shared.Finish(queue.front(), 0, why);
                        queue.pop_front();
                    }
                });
                const int transformed = transformer.transform(source, driver, xalanc::XSLTResultTarget(splitter));
                if (transformed != 0 && result == 0)
                {
                    result = transformed;
                    why = wxString(transformer.getLastError(), wxConvWhateverWorks);
                }
            }
            catch (...)
            {
                why = DescribeCurrentXalanException();
                result = XsltFileCache::kFailed;
            }
        }
        catch (...)
        {
            // A worker whose transformer cannot be made takes no batch; the others go on.
        }
        if (result == 0 && !queue.empty())
        {
            result = XsltFileCache::kFailed;
            why = "The stylesheet wrote fewer pages than asked.";
        }
        for (const size_t page : queue)
            shared.Finish(page, result, why);
        std::lock_guard<std::mutex> lock(shared.mutex);
        --shared.running;
        shared.changed.notify_all();
    }
};

XsltPages::Run::Run(const xalanc::XalanParsedSource &source, const xalanc::XalanCompiledStylesheet *driver,
                    std::vector<wxString> paths, size_t batchSize, unsigned threads)
    : m_state(new State{source, driver, std::move(paths), batchSize, {}, {}})
{
    Shared &shared = m_state->shared;
    const size_t pages = m_state->paths.size();
    shared.results.assign(pages, kPending);
    shared.errors.resize(pages);
    const size_t batches = (pages + batchSize - 1) / batchSize;
    // Counted before any starts: a worker that ends at once lowers the shared count meanwhile.
    const unsigned workers = unsigned(std::max<size_t>(1, std::min<size_t>(threads, batches)));
    shared.running = workers;
    for (unsigned t = 0; t < workers; ++t)
        m_state->workers.emplace_back([state = m_state.get()] { state->Work(); });
}

XsltPages::Run::~Run()
{
    m_state->shared.stop = true;
    for (std::thread &worker : m_state->workers)
        worker.join();
}

int XsltPages::Run::Finish(const std::function<void(size_t)> &written, wxString &error)
{
    Shared &shared = m_state->shared;
    int result = 0;
    for (size_t i = 0; i < m_state->paths.size() && result == 0; ++i)
    {
        std::unique_lock<std::mutex> lock(shared.mutex);
        shared.changed.wait(lock, [&] { return shared.results[i] != kPending || shared.running == 0; });
        result = shared.results[i];
        if (result == kPending)
        {
            result = XsltFileCache::kFailed;
            error = "The XSLT processor could not start its threads.";
        }
        else if (result != 0)
            error = shared.errors[i];
        else
        {
            lock.unlock();
            if (written)
                written(i);
        }
    }
    shared.stop = true;
    return result;
}
