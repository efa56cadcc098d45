#pragma once
// Many outputs of one stylesheet over one source, written by worker threads that each have their
// own transformer and share the compiled stylesheet and the parsed source (which Xalan allows).
// Also the one way a transformer writes an output file, for the single transformations too.
#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>
#include <xalanc/XalanTransformer/XalanTransformer.hpp>

class XsltPages
{
public:
    using Params = std::vector<std::pair<xalanc::XalanDOMString, xalanc::XalanDOMString>>;
    struct Page
    {
        Params expressions; // XPath expressions, as CXSLTTransform::Transform takes them
        wxString path;
    };

    // Transforms into the file, which appears (or is replaced) only when complete: 0, or the
    // transformer's code or XsltFileCache::kFailed with the reason.
    static int Write(xalanc::XalanTransformer &transformer, const xalanc::XalanParsedSource &source,
                     const xalanc::XalanCompiledStylesheet *stylesheet, const wxString &path, wxString &error);

    // Writes every page on up to `threads` threads; `written` is called on this thread for each
    // page, in the given order, once it is on disk. Stops handing out pages at the first failure
    // (pages already under way are finished): 0 when all were written, otherwise the code of the
    // first page in order that failed, with its reason.
    static int WriteAll(const xalanc::XalanParsedSource &source, const xalanc::XalanCompiledStylesheet *stylesheet,
                        const std::vector<Page> &pages, unsigned threads, const std::function<void(size_t)> &written,
                        wxString &error);
};
