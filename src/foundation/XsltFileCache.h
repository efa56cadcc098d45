#pragma once
// The stylesheets and XML sources of the XSLT wrapper, each read, parsed (and compiled) once and
// kept by absolute path; a kept file is reused while its size and modification time are those it
// was read with, and read again on its next use once they change. Parsing never reads an external
// DTD or entity (XsltSafeLiaison).
#include "foundation/XsltSafeLiaison.h"

#include <wx/string.h>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <xalanc/XalanSourceTree/XalanSourceTreeDOMSupport.hpp>
#include <xalanc/XalanTransformer/XalanTransformer.hpp>

class XsltFileCache
{
public:
    // The code of a failure found here or by the wrapper (a file that cannot be read, parsed or
    // written); the transformer's own codes are passed on as they are.
    static constexpr int kFailed = -2;

    explicit XsltFileCache(xalanc::XalanTransformer &transformer);
    ~XsltFileCache();
    XsltFileCache(const XsltFileCache &) = delete;
    XsltFileCache &operator=(const XsltFileCache &) = delete;

    // 0 and the stylesheet compiled from the file; otherwise a non-zero code and the reason.
    int Stylesheet(const wxString &path, const xalanc::XalanCompiledStylesheet *&stylesheet, wxString &error);
    // 0 and the stylesheet compiled from the file's text as `extend` changes it (empty: it
    // cannot), read as if from the file; kept until the next call for that file or Clear.
    // Otherwise a non-zero code and the reason.
    int ExtendedStylesheet(const wxString &path, const std::function<std::string(const std::string &)> &extend,
                           const xalanc::XalanCompiledStylesheet *&stylesheet, wxString &error);
    // 0 and the document parsed from the file; otherwise a non-zero code and the reason.
    int Source(const wxString &path, const xalanc::XalanParsedSource *&source, wxString &error);
    // Starts reading and parsing the XML file on a thread and a parser of its own, and dropping
    // the document kept of its earlier bytes, so that the caller's next steps (other files of this
    // cache too) run meanwhile: a large catalogue takes a noticeable part of a small change's run
    // to parse and to free. Source waits for it; a failure there is found again and reported.
    void Prefetch(const wxString &path);
    // Forgets every kept file.
    void Clear();

private:
    struct Stamp
    {
        long long size = -1;
        long long modifiedNs = -1;
        bool operator==(const Stamp &other) const { return size == other.size && modifiedNs == other.modifiedNs; }
    };
    static Stamp StampOf(const struct stat &info);
    // A parser and the DOM support of the documents it made; a document goes back to its own.
    struct Parser
    {
        XsltSafeLiaison liaison;
        xalanc::XalanSourceTreeDOMSupport domSupport{liaison};
    };
    struct Entry
    {
        Stamp stamp;
        Parser *parser = nullptr;
        xalanc::XalanDocument *document = nullptr;
        const xalanc::XalanCompiledStylesheet *stylesheet = nullptr;
        std::unique_ptr<xalanc::XalanParsedSource> source;
    };
    using Entries = std::map<wxString, Entry>;

    // The kept entry of the file (by absolute path) while it is current; otherwise the file is
    // parsed into a new entry that holds only its document. nullptr with the reason on failure.
    Entry *Current(Entries &entries, const wxString &key, wxString &error);
    // The entry of the bytes read from the file `key`, holding only their document; nullptr with the reason.
    Entry *Parse(Entries &entries, const wxString &key, const std::string &bytes, const Stamp &stamp, wxString &error);
    // The entry of the bytes as the parser reads them; without a document, and with the reason,
    // when they do not parse.
    static Entry ParseWith(Parser &parser, const wxString &key, const std::string &bytes, const Stamp &stamp,
                           wxString &error);
    // Compiles the entry's document unless done: 0, or the transformer's code and the reason
    // (the entry is forgotten).
    int Compile(Entries &entries, const wxString &key, Entry &entry, wxString &error);
    void Forget(Entries &entries, const wxString &key);
    void Drop(Entry &entry);
    // Takes the prefetched file's entry into the sources once its thread has ended.
    void Settle();

    xalanc::XalanTransformer &m_transformer;
    Parser m_parser;
    // Only the prefetching thread uses this one while a prefetch runs.
    Parser m_prefetchParser;
    wxString m_prefetchKey;
    std::future<Entry> m_prefetch;
    Entries m_stylesheets;
    Entries m_sources;
    Entries m_extended;
};
