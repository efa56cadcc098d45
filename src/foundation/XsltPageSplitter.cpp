/*
 * Receives the processor's result events and turns them into separate XML texts, one a page. A
 * marker instruction closes the page under way and opens a new serialiser over a string buffer.
 * Content events go through Forward to that serialiser, and the next marker or the end of the
 * document hands the buffered bytes to the callback. The settings are read from the stylesheet
 * once, in the constructor, and shared by the pages, while m_page holds what belongs to one page.
 */
#include "foundation/XsltPageSplitter.h"

#include <sstream>
#include <xalanc/PlatformSupport/XalanOutputStreamPrintWriter.hpp>
#include <xalanc/PlatformSupport/XalanStdOutputStream.hpp>
#include <xalanc/XMLSupport/XalanXMLSerializerFactory.hpp>
#include <xercesc/util/XMLString.hpp>

const char *const XsltPageSplitter::kMarker = "wl-next-page";

namespace
{
// The same text as kMarker in the parser's character type. The two must stay equal: a stylesheet
// writes kMarker, but the comparison uses this one, and with no match no page would start.
const XMLCh kMarkerText[] = u"wl-next-page";
}

// The stylesheet's XML output settings, as the processor reads them for a transformation.
struct XsltPageSplitter::Settings
{
    Settings(const xalanc::StylesheetRoot &root, xalanc::MemoryManager &memory)
        : memory(memory), version(memory), encoding(memory), mediaType(memory), doctypeSystem(memory),
          doctypePublic(memory), standalone(memory), indent(root.getOutputIndent()),
          declaration(!root.getOmitOutputXMLDecl())
    {
        root.getOutputVersion(version);
        root.getOutputEncoding(encoding);
        root.getOutputMediaType(mediaType);
        root.getOutputDoctypeSystem(doctypeSystem);
        root.getOutputDoctypePublic(doctypePublic);
        root.getOutputStandalone(standalone);
    }

    xalanc::MemoryManager &memory;
    xalanc::XalanDOMString version, encoding, mediaType, doctypeSystem, doctypePublic, standalone;
    bool indent, declaration;
};

// One page's serialiser, made as the processor makes it for a transformation into a stream.
struct XsltPageSplitter::Page
{
    explicit Page(const Settings &settings) : memory(settings.memory), stream(bytes, memory), writer(stream)
    {
        formatter = xalanc::XalanXMLSerializerFactory::create(
            settings.memory, writer, settings.version, settings.indent, 0, settings.encoding, settings.mediaType,
            settings.doctypeSystem, settings.doctypePublic, settings.declaration, settings.standalone);
    }
    // Runs before the members are destroyed, so the formatter goes while the writer it was made on
    // still exists.
    ~Page() { xalanc::XalanDestroy(memory, formatter); }
    Page(const Page &) = delete;
    Page &operator=(const Page &) = delete;

    // The order matters: the writer is built on the stream and the stream on the bytes, so each
    // must be declared after what it uses.
    xalanc::MemoryManager &memory;
    std::ostringstream bytes;
    xalanc::XalanStdOutputStream stream;
    xalanc::XalanOutputStreamPrintWriter writer;
    xalanc::FormatterListener *formatter; // made in `memory`, which takes it back
};

XsltPageSplitter::XsltPageSplitter(const xalanc::StylesheetRoot &settings, xalanc::MemoryManager &memory,
                                   std::function<void(std::string &&page)> finished)
    : FormatterListener(OUTPUT_METHOD_XML), m_settings(std::make_unique<Settings>(settings, memory)),
      m_finished(std::move(finished))
{
}

// Defined here, where Page and Settings are complete types, as unique_ptr needs. A page still
// under way is discarded, not handed over.
XsltPageSplitter::~XsltPageSplitter() = default;

xalanc::FormatterListener &XsltPageSplitter::Formatter()
{
    return *m_page->formatter;
}

void XsltPageSplitter::Finish()
{
    // True at the first marker, and at the end of a result without markers. With two markers
    // Finish runs three times and delivers two pages.
    if (!m_page)
        return;
    // The document is ended and the writer flushed before the bytes are taken, or the page could
    // lack its tail.
    m_page->formatter->endDocument();
    m_page->writer.flush();
    std::string page = m_page->bytes.str();
    m_page.reset();
    m_finished(std::move(page));
}

void XsltPageSplitter::processingInstruction(const XMLCh *const target, const XMLCh *const data)
{
    if (!xercesc::XMLString::equals(target, kMarkerText))
        return Forward(&FormatterListener::processingInstruction, target, data);
    Finish();
    m_page = std::make_unique<Page>(*m_settings);
    // Taken from the splitter at each marker, since the new formatter has no resolver of its own
    // yet.
    m_page->formatter->setPrefixResolver(getPrefixResolver());
    m_page->formatter->startDocument();
}

void XsltPageSplitter::endDocument()
{
    // The last page has no marker after it, so it is finished here.
    Finish();
}

void XsltPageSplitter::startDocument()
{
}

void XsltPageSplitter::resetDocument()
{
    // Drops the page under way without calling the callback.
    m_page.reset();
}

void XsltPageSplitter::setDocumentLocator(const xercesc::Locator *const)
{
}

void XsltPageSplitter::charactersRaw(const XMLCh *const chars, const size_type length)
{
    Forward(&FormatterListener::charactersRaw, chars, length);
}

void XsltPageSplitter::comment(const XMLCh *const data)
{
    Forward(&FormatterListener::comment, data);
}

void XsltPageSplitter::cdata(const XMLCh *const ch, const size_type length)
{
    Forward(&FormatterListener::cdata, ch, length);
}

void XsltPageSplitter::entityReference(const XMLCh *const name)
{
    Forward(&FormatterListener::entityReference, name);
}

void XsltPageSplitter::characters(const XMLCh *const chars, const size_type length)
{
    Forward(&FormatterListener::characters, chars, length);
}

void XsltPageSplitter::endElement(const XMLCh *const name)
{
    // An element must open and close within one page: a marker between the two would send this end
    // to a serialiser that never saw the start.
    Forward(&FormatterListener::endElement, name);
}

void XsltPageSplitter::ignorableWhitespace(const XMLCh *const chars, const size_type length)
{
    Forward(&FormatterListener::ignorableWhitespace, chars, length);
}

void XsltPageSplitter::startElement(const XMLCh *const name, xercesc::AttributeList &attrs)
{
    Forward(&FormatterListener::startElement, name, attrs);
}
