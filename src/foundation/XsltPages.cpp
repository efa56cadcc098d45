#include "foundation/XsltPages.h"

#include "foundation/CachedNumberFormat.h"
#include "foundation/FileNameBytes.h"
#include "foundation/ReplacingFile.h"
#include "foundation/XalanLocalHeap.h"
#include "foundation/XalanText.h"
#include "foundation/XsltFileCache.h"
#include "foundation/XsltPageSplitter.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <xalanc/XPath/Function.hpp>
#include <xalanc/XPath/XObjectFactory.hpp>
#include <xalanc/XalanTransformer/XalanCompiledStylesheet.hpp>

namespace
{
constexpr int kPending = 1; // no code of a finished page: those are 0 or negative
// The driver's functions, in its processor's namespace: the next batch, its next page, a value.
const char *const kBatchNamespace = "urn:wareloom:pages";
const char *const kBatchFunction = "next-batch";
const char *const kPageFunction = "next-page";
const char *const kValueFunction = "value";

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

// A worker's place in its batch: the pages [next, end) are still to come, `current` is under way.
struct Cursor
{
    size_t next = 0, end = 0, current = 0;
};

// A function of the driver in its processor's namespace; each transformer holds its own copy,
// which works on the worker's state that the function was made with.
template <typename Self>
class DriverFunction : public xalanc::Function
{
public:
    xalanc::Function *clone(xalanc::MemoryManager &memory) const override
    {
        return xalanc::XalanCopyConstruct(memory, static_cast<const Self &>(*this));
    }

protected:
    explicit DriverFunction(const char *usage) : m_usage(usage) {}

    const xalanc::XalanDOMString &getError(xalanc::XalanDOMString &buffer) const override
    {
        buffer = m_usage;
        return buffer;
    }

private:
    const char *m_usage;
};

// next-batch(): the number of the next batch nobody took yet, whose pages join the calling
// worker's queue and cursor, or -1 when none is left or a page failed. The first call puts the
// worker's number texts in front of its transformation's formatter.
class NextBatch : public DriverFunction<NextBatch>
{
public:
    NextBatch(Shared &shared, size_t pages, size_t batchSize, std::deque<size_t> &queue, Cursor &cursor,
              CachedNumberFormat &numbers)
        : DriverFunction("next-batch() takes no arguments"), m_shared(shared), m_pages(pages),
          m_batchSize(batchSize), m_queue(queue), m_cursor(cursor), m_numbers(numbers)
    {
    }

    xalanc::XObjectPtr execute(xalanc::XPathExecutionContext &context, xalanc::XalanNode *,
                               const XObjectArgVectorType &, const LocatorType *) const override
    {
        m_numbers.Install(context);
        const size_t batches = (m_pages + m_batchSize - 1) / m_batchSize;
        size_t batch = 0;
        if (m_shared.stop || (batch = m_shared.next++) >= batches)
            return context.getXObjectFactory().createNumber(-1);
        m_cursor.next = batch * m_batchSize;
        m_cursor.end = std::min(m_pages, (batch + 1) * m_batchSize);
        for (size_t page = m_cursor.next; page < m_cursor.end; ++page)
            m_queue.push_back(page);
        return context.getXObjectFactory().createNumber(double(batch));
    }

private:
    Shared &m_shared;
    size_t m_pages;
    size_t m_batchSize;
    std::deque<size_t> &m_queue;
    Cursor &m_cursor;
    CachedNumberFormat &m_numbers;
};

// next-page(), the kind of the batch's next page, which is then the current one, or -1 when the
// batch has no more; value(i), the current page's parameter i in its kind's order.
class PageFunction : public DriverFunction<PageFunction>
{
public:
    enum Answer { NextPage, Value };

    PageFunction(Answer answer, const XsltPages::Constants &constants, Cursor &cursor)
        : DriverFunction(answer == NextPage ? "next-page() takes no arguments" : "value() takes a parameter's number"),
          m_answer(answer), m_constants(constants), m_cursor(cursor)
    {
    }

    xalanc::XObjectPtr execute(xalanc::XPathExecutionContext &context, xalanc::XalanNode *,
                               const XObjectArgVectorType &args, const LocatorType *locator) const override
    {
        xalanc::XObjectFactory &factory = context.getXObjectFactory();
        if (m_answer == NextPage)
        {
            if (m_cursor.next >= m_cursor.end)
                return factory.createNumber(-1);
            m_cursor.current = m_cursor.next++;
            return factory.createNumber(double(m_constants.kindOf[m_cursor.current]));
        }
        const std::vector<XsltPages::Constants::Value> &values = m_constants.values[m_cursor.current];
        const double index = args.size() == 1 ? args[0]->num(context) : -1;
        if (!(index >= 0 && index < double(values.size())))
        {
            generalError(context, nullptr, locator); // throws
            return factory.createNumber(-1);
        }
        const XsltPages::Constants::Value &value = values[size_t(index)];
        return value.isNumber ? factory.createNumber(value.number) : factory.createStringReference(value.text);
    }

private:
    Answer m_answer;
    const XsltPages::Constants &m_constants;
    Cursor &m_cursor;
};

// The expression as a constant: a number of digits with a sign and a fraction, or a string literal.
bool ReadConstant(const wxString &expression, XsltPages::Constants::Value &value)
{
    const std::string text = expression.utf8_string();
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front()
        && text.find(text.front(), 1) == text.size() - 1)
    {
        value.isNumber = false;
        value.text = ToXalan(wxString::FromUTF8(text.substr(1, text.size() - 2)));
        return true;
    }
    const size_t digits = text.find_first_not_of("0123456789", text.compare(0, 1, "-") == 0 ? 1 : 0);
    const size_t end = digits != std::string::npos && text[digits] == '.'
                           ? text.find_first_not_of("0123456789", digits + 1)
                           : digits;
    if (end != std::string::npos || text.find_first_of("0123456789") == std::string::npos)
        return false;
    value.isNumber = true;
    return std::from_chars(text.data(), text.data() + text.size(), value.number).ec == std::errc();
}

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

const char *const kXsl = "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"";

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':'
           || static_cast<unsigned char>(c) >= 0x80;
}

// The prefix that the text binds to the XSLT namespace, with its colon; empty when none.
std::string XsltPrefix(const std::string &text)
{
    for (const char quote : {'"', '\''})
    {
        const std::string binding = std::string("=") + quote + "http://www.w3.org/1999/XSL/Transform" + quote;
        for (size_t at = text.find(binding); at != std::string::npos; at = text.find(binding, at + 1))
        {
            size_t start = at;
            while (start > 0 && IsNameChar(text[start - 1]))
                --start;
            const std::string attribute = text.substr(start, at - start);
            if (attribute.compare(0, 6, "xmlns:") == 0 && attribute.size() > 6 && start > 0
                && std::isspace(static_cast<unsigned char>(text[start - 1])))
                return attribute.substr(6) + ":";
        }
    }
    return {};
}

// The names of the keys that key() calls in the text name with a string literal; false when a
// call names its key otherwise or with a prefix.
bool CalledKeys(const std::string &text, std::set<std::string> &names)
{
    for (size_t at = text.find("key("); at != std::string::npos; at = text.find("key(", at + 4))
    {
        if (at > 0 && IsNameChar(text[at - 1]))
            continue; // another function's name ends in "key"
        size_t name = at + 4;
        while (name < text.size() && std::isspace(static_cast<unsigned char>(text[name])))
            ++name;
        // A literal between quotes, or one written as an entity inside an attribute.
        std::string quote;
        for (const char *q : {"'", "\"", "&apos;", "&quot;"})
            if (text.compare(name, std::strlen(q), q) == 0)
                quote = q;
        if (quote.empty())
            return false;
        const size_t end = text.find(quote, name + quote.size());
        if (end == std::string::npos)
            return false;
        const std::string called = text.substr(name + quote.size(), end - name - quote.size());
        if (called.find_first_of(":&") != std::string::npos)
            return false;
        names.insert(called);
    }
    return true;
}


// The stylesheet up to its closing tag (which begins at `end`) and the start of the driver: its
// root template, inside the stylesheet rather than importing it, so that the stylesheet is
// compiled as it always is and its own root template gives way by priority, then the start of
// the batch loop "wl-pages-next". Empty when the text ends in no closing tag.
std::string DriverHead(const std::string &stylesheet, size_t &end)
{
    end = stylesheet.rfind("</");
    if (end == std::string::npos)
        return {};
    return XsltPages::WithoutUncalledKeys(stylesheet.substr(0, end)) + "<xsl:template " + kXsl + " match=\"/\" priority=\"1000\">"
           "<xsl:call-template name=\"wl-pages-next\"/></xsl:template><xsl:template " + kXsl + " xmlns:wl-pages=\""
           + kBatchNamespace + "\" name=\"wl-pages-next\">";
}

// A page's start in the driver: its marker and the call of the page template, its parameters next.
std::string PageStart(const wxString &pageTemplate)
{
    return "<xsl:processing-instruction name=\"" + std::string(XsltPageSplitter::kMarker)
           + "\"/><xsl:call-template name=\"" + Attribute(pageTemplate) + "\">";
}

// The reason a page's file could not be written.
wxString NotWritten(const wxString &path)
{
    return "Could not write the output file '" + path + "'.";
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
    // It can be made again, so no wait for the disk.
    const std::string bytes = page.str();
    if (!ReplacingFile::WriteAll(path, bytes.data(), bytes.size(), ReplacingFile::KeepPermissions, false))
    {
        error = NotWritten(path);
        return XsltFileCache::kFailed;
    }
    return 0;
}

size_t XsltPages::BatchSize(size_t pages, unsigned threads)
{
    // Small batches, so that threads finishing early find work; a thread's transformation goes on
    // with the next batch, so what it builds (keys, documents it loads) is built once a thread.
    const size_t batches = 8 * size_t(std::max(threads, 1u));
    return std::max<size_t>(1, (pages + batches - 1) / batches);
}

std::string XsltPages::WithoutUncalledKeys(const std::string &stylesheet)
{
    const std::string prefix = XsltPrefix(stylesheet);
    std::set<std::string> called;
    if (prefix.empty() || stylesheet.find("<" + prefix + "import") != std::string::npos
        || stylesheet.find("<" + prefix + "include") != std::string::npos || !CalledKeys(stylesheet, called))
        return stylesheet;
    std::string text;
    const std::string open = "<" + prefix + "key";
    size_t copied = 0;
    for (size_t at = stylesheet.find(open); at != std::string::npos; at = stylesheet.find(open, at + 1))
    {
        const size_t after = at + open.size();
        const size_t end = stylesheet.find('>', after);
        if (after >= stylesheet.size() || !std::isspace(static_cast<unsigned char>(stylesheet[after]))
            || end == std::string::npos || stylesheet[end - 1] != '/')
            continue;
        const std::string element = stylesheet.substr(at, end + 1 - at);
        std::string name;
        for (const char quote : {'"', '\''})
        {
            const std::string attribute = std::string(" name=") + quote;
            const size_t value = element.find(attribute);
            if (value != std::string::npos && value == element.rfind(attribute))
                name = element.substr(value + attribute.size(),
                                      element.find(quote, value + attribute.size()) - value - attribute.size());
        }
        if (name.empty() || called.count(name))
            continue;
        text.append(stylesheet, copied, at - copied);
        copied = end + 1;
    }
    return text.append(stylesheet, copied, std::string::npos);
}

std::string XsltPages::Driver(const std::string &stylesheet, const wxString &pageTemplate,
                              const std::vector<std::vector<StringPair>> &pages, size_t batchSize)
{
    // The driver's loop asks for batches until none is left.
    size_t end = 0;
    std::string text = DriverHead(stylesheet, end);
    if (text.empty())
        return {};
    text += "<xsl:variable name=\"wl-pages-batch\" select=\"wl-pages:" + std::string(kBatchFunction) + "()\"/>"
            "<xsl:if test=\"$wl-pages-batch &gt;= 0\"><xsl:choose>";
    const std::string call = PageStart(pageTemplate);
    for (size_t first = 0; first < pages.size(); first += batchSize)
    {
        text += "<xsl:when test=\"$wl-pages-batch = " + std::to_string(first / batchSize) + "\">";
        for (size_t page = first; page < std::min(pages.size(), first + batchSize); ++page)
        {
            text += call;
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

bool XsltPages::ReadConstants(const std::vector<std::vector<StringPair>> &pages, Constants &constants)
{
    constants = {};
    std::map<std::vector<wxString>, size_t> kinds;
    for (const std::vector<StringPair> &page : pages)
    {
        std::vector<wxString> names;
        std::vector<Constants::Value> &values = constants.values.emplace_back();
        for (const auto &[name, expression] : page)
        {
            names.push_back(name);
            if (!ReadConstant(expression, values.emplace_back()))
                return false;
        }
        const auto kind = kinds.emplace(names, kinds.size());
        if (kind.second)
            constants.kinds.push_back(names);
        constants.kindOf.push_back(kind.first->second);
    }
    return true;
}

std::string XsltPages::ConstantsDriver(const std::string &stylesheet, const wxString &pageTemplate,
                                       const Constants &constants, size_t batchSize)
{
    // As Driver's, with one place a page of the batch: each asks for its page's kind, and a page
    // of that kind calls the page template with the page's values.
    size_t end = 0;
    std::string text = DriverHead(stylesheet, end);
    if (text.empty())
        return {};
    text += "<xsl:if test=\"wl-pages:" + std::string(kBatchFunction) + "() &gt;= 0\">";
    std::string kinds;
    for (size_t kind = 0; kind < constants.kinds.size(); ++kind)
    {
        kinds += "<xsl:when test=\"$wl-pages-kind = " + std::to_string(kind) + "\">" + PageStart(pageTemplate);
        for (size_t param = 0; param < constants.kinds[kind].size(); ++param)
            kinds += "<xsl:with-param name=\"" + Attribute(constants.kinds[kind][param]) + "\" select=\"wl-pages:"
                     + kValueFunction + "(" + std::to_string(param) + ")\"/>";
        kinds += "</xsl:call-template></xsl:when>";
    }
    // Each place in a template of its own, so that its variable is gone when the next asks.
    for (size_t place = 0; place < batchSize; ++place)
        text += "<xsl:call-template name=\"wl-pages-place\"/>";
    text += "<xsl:call-template name=\"wl-pages-next\"/></xsl:if></xsl:template><xsl:template " + std::string(kXsl)
            + " xmlns:wl-pages=\"" + kBatchNamespace + "\" name=\"wl-pages-place\"><xsl:variable name=\"wl-pages-kind\" "
            "select=\"wl-pages:" + kPageFunction + "()\"/><xsl:choose>" + kinds + "</xsl:choose></xsl:template>";
    return text + stylesheet.substr(end);
}

struct XsltPages::Run::State
{
    const xalanc::XalanParsedSource &source;
    const xalanc::XalanCompiledStylesheet *driver;
    std::vector<wxString> paths;
    size_t batchSize;
    Constants constants;
    std::vector<std::string> files; // the paths as the system's calls take them
    Shared shared;
    std::vector<std::thread> workers;

    void Work()
    {
        std::deque<size_t> queue; // pages this worker's transformation took and has not finished
        Cursor cursor;
        int result = 0;
        wxString why;
        try
        {
            XalanLocalHeap heap; // before the transformer, which frees into it as it ends
            xalanc::XalanTransformer transformer(heap);
            CachedNumberFormat numbers; // after the transformer, whose formatter it gives back as it ends
            const xalanc::XalanDOMString space(kBatchNamespace);
            transformer.installExternalFunction(space, xalanc::XalanDOMString(kBatchFunction),
                                                NextBatch(shared, paths.size(), batchSize, queue, cursor, numbers));
            transformer.installExternalFunction(space, xalanc::XalanDOMString(kPageFunction),
                                                PageFunction(PageFunction::NextPage, constants, cursor));
            transformer.installExternalFunction(space, xalanc::XalanDOMString(kValueFunction),
                                                PageFunction(PageFunction::Value, constants, cursor));
            try
            {
                ReplacingFile::Series saved;
                XsltPageSplitter splitter(*driver->getStylesheetRoot(), heap, [&](std::string &&bytes) {
                    if (result != 0 || queue.empty())
                        return;
                    {
                        std::lock_guard<std::mutex> lock(g_saving);
                        if (!saved.Write(files[queue.front()], bytes.data(), bytes.size()))
                        {
                            result = XsltFileCache::kFailed;
                            why = NotWritten(paths[queue.front()]);
                        }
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
                    std::vector<wxString> paths, size_t batchSize, unsigned threads, Constants constants)
    : m_state(new State{source, driver, std::move(paths), batchSize, std::move(constants), {}, {}, {}})
{
    for (const wxString &path : m_state->paths)
        m_state->files.push_back(FileNameBytes(path));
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
