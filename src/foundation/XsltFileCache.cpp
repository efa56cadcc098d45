/*
 * Keeps parsed documents and compiled stylesheets by absolute path and reuses them while the
 * file's size and modification time stay the same. Stylesheet and Source get their entry from
 * Current, which parses again after a change; ExtendedStylesheet parses edited bytes on every
 * call. Prefetch parses one source on another thread with m_prefetchParser, and Settle waits for
 * it and moves the result into m_sources. That parser belongs to the thread while it runs, so
 * Settle comes before any other use of its documents. Pointers handed out die with their entry.
 */
#include "foundation/XsltFileCache.h"

#include "foundation/XalanText.h"

#include <wx/filename.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <xalanc/XalanDOM/XalanDocument.hpp>
#include <xalanc/XalanTransformer/XalanSourceTreeWrapperParsedSource.hpp>
#include <xalanc/XalanTransformer/XalanTransformer.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>

namespace
{
// Reads the whole file and the size and modification time of what was read.
bool ReadFile(const wxString &path, std::string &bytes, struct stat &info, wxString &error)
{
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fstat(fd, &info) == 0;
    if (ok)
    {
        // The reported size is only a first guess, and reading goes on until the end of the file.
        // For 100 bytes the first read fills the buffer, which then grows to 65636; the next read
        // gives 0 and the buffer is cut back to 100.
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        for (;;)
        {
            if (done == bytes.size())
                bytes.resize(bytes.size() + 65536);
            const ssize_t got = ::read(fd, &bytes[done], bytes.size() - done);
            // A read interrupted by a signal has taken nothing and is simply tried again.
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
            {
                ok = got == 0;
                break;
            }
            done += static_cast<size_t>(got);
        }
        bytes.resize(done);
    }
    // The message is made before close, which could change errno.
    if (!ok)
        error = wxString::Format("Could not read the file '%s': %s", path, std::strerror(errno));
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// Makes the key of an entry: a relative path is resolved against the current directory, so it
// finds the same entry as the absolute one.
wxString AbsolutePath(const wxString &path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}
}

XsltFileCache::XsltFileCache(xalanc::XalanTransformer &transformer)
    : m_transformer(transformer)
{
}

XsltFileCache::~XsltFileCache()
{
    Clear();
}

void XsltFileCache::Clear()
{
    // Settling first puts a prefetched document into m_sources, where the loop frees it, and keeps
    // the Settle inside Drop from changing the map during the walk.
    Settle();
    for (Entries *entries : {&m_stylesheets, &m_sources, &m_extended})
    {
        for (auto &kept : *entries)
            Drop(kept.second);
        entries->clear();
    }
}

void XsltFileCache::Drop(Entry &entry)
{
    // The prefetching thread may be using the parser of such an entry.
    if (entry.parser == &m_prefetchParser)
        Settle();
    if (entry.stylesheet)
        m_transformer.destroyStylesheet(entry.stylesheet);
    // The source wraps the document and goes before it; the document goes back to the liaison that
    // made it.
    entry.source.reset();
    if (entry.document)
        entry.parser->liaison.destroyDocument(entry.document);
    // An emptied entry can be dropped again without freeing anything twice.
    entry = Entry();
}

XsltFileCache::Stamp XsltFileCache::StampOf(const struct stat &info)
{
    // The time is counted in nanoseconds: 5 s and 7 ns give 5000000007.
    return Stamp{info.st_size, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
}

void XsltFileCache::Forget(Entries &entries, const wxString &key)
{
    auto kept = entries.find(key);
    if (kept == entries.end())
        return;
    Drop(kept->second);
    entries.erase(kept);
}

XsltFileCache::Entry *XsltFileCache::Current(Entries &entries, const wxString &key, wxString &error)
{
    struct stat info;
    if (::stat(key.fn_str(), &info) == 0)
    {
        auto kept = entries.find(key);
        if (kept != entries.end() && kept->second.stamp == StampOf(info))
            return &kept->second;
    }
    // A changed file and one that stat cannot find both lose their old entry here; in the second
    // case ReadFile then gives the error.
    Forget(entries, key);

    std::string bytes;
    if (!ReadFile(key, bytes, info, error))
        return nullptr;
    // The stamp comes from the descriptor that was read, not from the stat above, as the path may
    // have been given another file in between.
    return Parse(entries, key, bytes, StampOf(info), error);
}

XsltFileCache::Entry *XsltFileCache::Parse(Entries &entries, const wxString &key, const std::string &bytes,
                                           const Stamp &stamp, wxString &error)
{
    Entry entry = ParseWith(m_parser, key, bytes, stamp, error);
    if (!entry.document)
        return nullptr;
    // Callers have forgotten the key already; assigning over a live entry would lose its document
    // and stylesheet without freeing them.
    return &(entries[key] = std::move(entry));
}

XsltFileCache::Entry XsltFileCache::ParseWith(Parser &parser, const wxString &key, const std::string &bytes,
                                              const Stamp &stamp, wxString &error)
{
    const xalanc::XalanDOMString systemId = ToXalan(key);
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte *>(bytes.data()), bytes.size(), systemId.c_str());
    // Read where they are: a copy of a large catalogue's bytes would only add to the parse's peak.
    input.setCopyBufToStream(false);
    Entry entry;
    try
    {
        entry.document = parser.liaison.parseXMLStream(input, systemId);
        entry.parser = &parser;
        entry.stamp = stamp;
    }
    catch (...)
    {
        error = DescribeCurrentXalanException();
        // Without a document an entry means failure, which is what the callers test.
        entry = Entry();
    }
    return entry;
}

int XsltFileCache::Compile(Entries &entries, const wxString &key, Entry &entry, wxString &error)
{
    // A stylesheet is compiled once per parse and then reused until its entry is dropped.
    if (entry.stylesheet)
        return 0;
    xalanc::XSLTInputSource input(entry.document);
    // Relative addresses in xsl:import and xsl:include are resolved against this identifier.
    input.setSystemId(ToXalan(key).c_str());
    const int result = m_transformer.compileStylesheet(input, entry.stylesheet);
    if (result != 0)
    {
        error = wxString(m_transformer.getLastError(), wxConvWhateverWorks);
        // This destroys the entry that the caller passed by reference, so the caller must return
        // without using it again.
        Forget(entries, key);
    }
    return result;
}

int XsltFileCache::Stylesheet(const wxString &path, const xalanc::XalanCompiledStylesheet *&stylesheet, wxString &error)
{
    const wxString key = AbsolutePath(path);
    Entry *entry = Current(m_stylesheets, key, error);
    if (!entry)
        return kFailed;
    if (const int result = Compile(m_stylesheets, key, *entry, error))
        return result;
    stylesheet = entry->stylesheet;
    return 0;
}

int XsltFileCache::ExtendedStylesheet(const wxString &path, const std::function<std::string(const std::string &)> &extend,
                                      const xalanc::XalanCompiledStylesheet *&stylesheet, wxString &error)
{
    const wxString key = AbsolutePath(path);
    // Each call ends the stylesheet that an earlier call gave for the same path, even when the
    // file has not changed.
    Forget(m_extended, key);
    std::string bytes;
    struct stat info;
    if (!ReadFile(key, bytes, info, error))
        return kFailed;
    bytes = extend(bytes);
    // An empty result is how the callback says that it cannot extend the text.
    if (bytes.empty())
    {
        error = "The stylesheet '" + key + "' cannot be extended.";
        return kFailed;
    }
    Entry *entry = Parse(m_extended, key, bytes, StampOf(info), error);
    if (!entry)
        return kFailed;
    if (const int result = Compile(m_extended, key, *entry, error))
        return result;
    stylesheet = entry->stylesheet;
    return 0;
}

int XsltFileCache::Source(const wxString &path, const xalanc::XalanParsedSource *&source, wxString &error)
{
    const wxString key = AbsolutePath(path);
    // A document of the prefetching parser is read only once its thread has ended.
    const auto kept = m_sources.find(key);
    // Sources of the other parser are served without waiting for the thread.
    if (key == m_prefetchKey || (kept != m_sources.end() && kept->second.parser == &m_prefetchParser))
        Settle();
    Entry *entry = Current(m_sources, key, error);
    if (!entry)
        return kFailed;
    // The wrapper is made on first use and then kept, so later calls return the same pointer while
    // the entry lasts.
    if (!entry->source) {
        Parser &parser = *entry->parser;
        entry->source = std::make_unique<xalanc::XalanSourceTreeWrapperParsedSource>(
            parser.liaison.mapDocument(entry->document), parser.liaison, parser.domSupport, ToXalan(key));
    }
    source = entry->source.get();
    return 0;
}

void XsltFileCache::Prefetch(const wxString &path)
{
    // One prefetch runs at a time; a second call waits here for the first to end.
    Settle();
    // The thread's strings are its own: no two threads convert one string.
    const wxString key(AbsolutePath(path).wc_str());
    Entry old;
    if (const auto kept = m_sources.find(key); kept != m_sources.end()) {
        // The entry is taken out of the map before the thread starts, so only the calling thread
        // touches m_sources. It is erased without Drop because old now carries its document.
        old = std::move(kept->second);
        m_sources.erase(kept);
    }
    // A document of the other parser goes back to it here, while this thread still owns it.
    if (old.parser != &m_prefetchParser)
        Drop(old);
    m_prefetchKey = key;
    // A failure leaves no document: Source parses the file again and reports why it fails.
    m_prefetch = std::async(std::launch::async, [this, key, old = std::move(old)]() mutable {
        // The old document is freed before the new parse, so the two trees are not in memory
        // together.
        old.source.reset();
        if (old.document)
            m_prefetchParser.liaison.destroyDocument(old.document);
        std::string bytes;
        struct stat info;
        wxString error;
        return ReadFile(key, bytes, info, error) ? ParseWith(m_prefetchParser, key, bytes, StampOf(info), error)
                                                 : Entry();
    });
}

void XsltFileCache::Settle()
{
    if (!m_prefetch.valid())
        return;
    Entry entry;
    try {
        // Waits for the thread to end. The future is no longer valid afterwards, so a Settle
        // reached through Forget and Drop below returns at once.
        entry = m_prefetch.get();
    } catch (...) {
        entry = Entry(); // read again by Source, which reports what fails
    }
    if (entry.document) {
        Forget(m_sources, m_prefetchKey);
        m_sources[m_prefetchKey] = std::move(entry);
    }
    // With the key empty, Source no longer takes a file for one being prefetched.
    m_prefetchKey.clear();
}
