#include "foundation/XsltPages.h"

#include "foundation/ReplacingFile.h"
#include "foundation/XalanText.h"
#include "foundation/XsltFileCache.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

int XsltPages::Write(xalanc::XalanTransformer &transformer, const xalanc::XalanParsedSource &source,
                     const xalanc::XalanCompiledStylesheet *stylesheet, const wxString &path, wxString &error)
{
    // The page is written only once it is complete; it can be made again, so no wait for the disk.
    std::ostringstream page;
    const int result = transformer.transform(source, stylesheet, xalanc::XSLTResultTarget(page));
    if (result != 0)
    {
        error = wxString(transformer.getLastError(), wxConvWhateverWorks);
        return result;
    }
    const std::string bytes = page.str();
    ReplacingFile output(path);
    if (!output.Write(bytes.data(), bytes.size()) || !output.Commit(ReplacingFile::KeepPermissions, false))
    {
        error = "Could not write the output file '" + path + "'.";
        return XsltFileCache::kFailed;
    }
    return 0;
}

namespace
{
constexpr int kPending = 1; // no code of a finished page: those are 0 or negative

struct Shared
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> results;
    std::vector<wxString> errors;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    unsigned running = 0;
};
}

int XsltPages::WriteAll(const xalanc::XalanParsedSource &source, const xalanc::XalanCompiledStylesheet *stylesheet,
                        const std::vector<Page> &pages, unsigned threads, const std::function<void(size_t)> &written,
                        wxString &error)
{
    Shared shared;
    shared.results.assign(pages.size(), kPending);
    shared.errors.resize(pages.size());
    const auto work = [&] {
        try
        {
            xalanc::XalanTransformer transformer;
            for (size_t i; !shared.stop && (i = shared.next++) < pages.size();)
            {
                wxString why;
                int result;
                try
                {
                    for (const auto &param : pages[i].expressions)
                        transformer.setStylesheetParam(param.first, param.second);
                    result = Write(transformer, source, stylesheet, pages[i].path, why);
                }
                catch (...)
                {
                    why = DescribeCurrentXalanException();
                    result = XsltFileCache::kFailed;
                }
                transformer.clearStylesheetParams();
                if (result != 0)
                    shared.stop = true;
                std::lock_guard<std::mutex> lock(shared.mutex);
                shared.results[i] = result;
                shared.errors[i] = why;
                shared.changed.notify_all();
            }
        }
        catch (...)
        {
            // A worker whose transformer cannot be made takes no page; the others go on.
        }
        std::lock_guard<std::mutex> lock(shared.mutex);
        --shared.running;
        shared.changed.notify_all();
    };

    std::vector<std::thread> workers;
    shared.running = unsigned(std::max<size_t>(1, std::min<size_t>(threads, pages.size())));
    for (unsigned t = 0; t < shared.running; ++t)
        workers.emplace_back(work);
    int result = 0;
    for (size_t i = 0; i < pages.size() && result == 0; ++i)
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
