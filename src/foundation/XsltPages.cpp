#include "foundation/XsltPages.h"

#include "foundation/ReplacingFile.h"
#include "foundation/XalanText.h"
#include "foundation/XsltFileCache.h"
#include "foundation/XsltPageSplitter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>
#include <xalanc/XalanTransformer/XalanCompiledStylesheet.hpp>

namespace
{
constexpr int kPending = 1; // no code of a finished page: those are 0 or negative
const char *const kBatchParam = "wl-pages-batch";

struct Shared
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> results;
    std::vector<wxString> errors;
    // Pages are saved one at a time: threads creating files in one folder side by side wait
    // for its lock in the kernel, which spins and costs more CPU time than the saves themselves.
    std::mutex saving;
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
    ReplacingFile output(path);
    if (!output.Write(bytes.data(), bytes.size()) || !output.Commit(ReplacingFile::KeepPermissions, false))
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
    // Two batches a thread, so that threads finishing early find work: each batch builds the
    // keys of the source anew.
    const size_t batches = 2 * size_t(std::max(threads, 1u));
    return std::max<size_t>(1, (pages + batches - 1) / batches);
}

std::string XsltPages::Driver(const std::string &stylesheet, const wxString &pageTemplate,
                              const std::vector<std::vector<StringPair>> &pages, size_t batchSize)
{
    // Inside the stylesheet rather than importing it: the stylesheet is compiled as it always is,
    // and its root template gives way to the driver's by priority.
    const size_t end = stylesheet.rfind("</");
    if (end == std::string::npos)
        return {};
    std::string text = stylesheet.substr(0, end) + "<xsl:param xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" name=\""
                       + kBatchParam + "\" select=\"-1\"/><xsl:template xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\""
                       " match=\"/\" priority=\"1000\">";
    const std::string call = "<xsl:call-template name=\"" + Attribute(pageTemplate) + "\">";
    for (size_t first = 0; first < pages.size(); first += batchSize)
    {
        text += "<xsl:if test=\"$" + std::string(kBatchParam) + " = " + std::to_string(first / batchSize) + "\">";
        for (size_t page = first; page < std::min(pages.size(), first + batchSize); ++page)
        {
            text += "<xsl:processing-instruction name=\"" + std::string(XsltPageSplitter::kMarker) + "\"/>" + call;
            for (const StringPair &param : pages[page])
                text += "<xsl:with-param name=\"" + Attribute(param.first) + "\" select=\"" + Attribute(param.second)
                        + "\"/>";
            text += "</xsl:call-template>";
        }
        text += "</xsl:if>";
    }
    return text + "</xsl:template>" + stylesheet.substr(end);
}

int XsltPages::WriteAll(const xalanc::XalanParsedSource &source, const xalanc::XalanCompiledStylesheet *driver,
                        const std::vector<wxString> &paths, size_t batchSize, unsigned threads,
                        const std::function<void(size_t)> &written, wxString &error)
{
    Shared shared;
    shared.results.assign(paths.size(), kPending);
    shared.errors.resize(paths.size());
    const size_t batches = (paths.size() + batchSize - 1) / batchSize;
    const auto work = [&] {
        try
        {
            xalanc::XalanTransformer transformer;
            const xalanc::XalanDOMString batchParam(kBatchParam);
            for (size_t batch; !shared.stop && (batch = shared.next++) < batches;)
            {
                const size_t end = std::min(paths.size(), (batch + 1) * batchSize);
                size_t page = batch * batchSize;
                wxString why;
                int result = 0;
                try
                {
                    XsltPageSplitter splitter(*driver->getStylesheetRoot(), [&](std::string &&bytes) {
                        if (result != 0 || page == end)
                            return;
                        {
                            std::lock_guard<std::mutex> lock(shared.saving);
                            result = Save(bytes, paths[page], why);
                        }
                        if (result == 0)
                            shared.Finish(page++, 0, why);
                    });
                    transformer.setStylesheetParam(batchParam, xalanc::XalanDOMString(std::to_string(batch).c_str()));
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
                transformer.clearStylesheetParams();
                if (result == 0 && page != end)
                {
                    result = XsltFileCache::kFailed;
                    why = "The stylesheet wrote fewer pages than asked.";
                }
                for (; page < end; ++page)
                    shared.Finish(page, result, why);
            }
        }
        catch (...)
        {
            // A worker whose transformer cannot be made takes no batch; the others go on.
        }
        std::lock_guard<std::mutex> lock(shared.mutex);
        --shared.running;
        shared.changed.notify_all();
    };

    std::vector<std::thread> workers;
    shared.running = unsigned(std::max<size_t>(1, std::min<size_t>(threads, batches)));
    for (unsigned t = 0; t < shared.running; ++t)
        workers.emplace_back(work);
    int result = 0;
    for (size_t i = 0; i < paths.size() && result == 0; ++i)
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
    for (std::thread &worker : workers)
        worker.join();
    return result;
}
