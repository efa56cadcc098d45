#pragma once
// Many pages of one stylesheet over one source, written by worker threads that each have their
// own transformer and share a compiled driver and the parsed source (which Xalan allows). The
// driver is the stylesheet with a root template that writes batch after batch of pages through
// the page template in one transformation a thread, taking batches as it goes, so that what a
// transformation builds once (keys, documents it loads) serves all of its thread's pages. Also
// the one way a transformer writes an output file, for the single transformations too.
#include "foundation/StringPair.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <xalanc/XalanTransformer/XalanTransformer.hpp>

class XsltPages
{
public:
    // Transforms into the file, which appears (or is replaced) only when complete: 0, or the
    // transformer's code or XsltFileCache::kFailed with the reason.
    static int Write(xalanc::XalanTransformer &transformer, const xalanc::XalanParsedSource &source,
                     const xalanc::XalanCompiledStylesheet *stylesheet, const wxString &path, wxString &error);

    // Pages of a batch: several batches a thread.
    static size_t BatchSize(size_t pages, unsigned threads);

    // The stylesheet's text with the driver added: a transformation asks its processor's
    // next-batch() (namespace "urn:wareloom:pages") for a batch number b until it answers -1, and
    // writes pages b × batchSize onwards, at most batchSize of them, each by calling the template
    // named `pageTemplate` with the page's XPath expressions as its parameters. Empty when the
    // text ends in no closing tag.
    static std::string Driver(const std::string &stylesheet, const wxString &pageTemplate,
                              const std::vector<std::vector<StringPair>> &pages, size_t batchSize);

    // The stylesheet's text without the declarations of keys that nothing in it calls by name:
    // each transformation builds every declared key's table over the source when it first calls
    // key(), and the drivers' transformations run on several threads, a table each. The text as
    // it is when that cannot be told for sure: a key called by an expression rather than a name,
    // a name with a prefix, an imported or included stylesheet, no prefix for the XSLT namespace.
    static std::string WithoutUncalledKeys(const std::string &stylesheet);

    // The pages' parameters when every one is a constant: a number ("12", "-1.5") or a string
    // literal ("'list'"). Each kind of page has its own parameter names; a page has a kind and
    // its values in that kind's order.
    struct Constants
    {
        struct Value
        {
            bool isNumber = true;
            double number = 0;
            xalanc::XalanDOMString text;
        };
        std::vector<std::vector<wxString>> kinds;
        std::vector<size_t> kindOf;
        std::vector<std::vector<Value>> values;
    };
    // True, with the pages' constants, when every parameter of every page is one.
    static bool ReadConstants(const std::vector<std::vector<StringPair>> &pages, Constants &constants);
    // The driver of pages whose parameters are constants: as Driver, but its size grows with the
    // batch size rather than with the pages, which compiling and keeping a large store's driver
    // would otherwise cost; each page's kind and values come from the processor (next-page() and
    // value(i)).
    static std::string ConstantsDriver(const std::string &stylesheet, const wxString &pageTemplate,
                                       const Constants &constants, size_t batchSize);

    // Writes the driver's pages into the paths on up to `threads` threads, started at once, so
    // that runs of several drivers over one source go side by side. A driver of ConstantsDriver
    // is given the constants it was made from.
    class Run
    {
    public:
        Run(const xalanc::XalanParsedSource &source, const xalanc::XalanCompiledStylesheet *driver,
            std::vector<wxString> paths, size_t batchSize, unsigned threads, Constants constants = {});
        // Stops handing out batches and waits for the pages under way.
        ~Run();
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;

        // Waits for the pages: `written` is called on this thread for each page, in the given
        // order, once it is on disk. Stops handing out batches at the first failure (those under
        // way are finished, without writing pages after their failure): 0 when all were written,
        // otherwise the code of the first page in order that failed, with its reason.
        int Finish(const std::function<void(size_t)> &written, wxString &error);

    private:
        struct State;
        std::unique_ptr<State> m_state;
    };
};
