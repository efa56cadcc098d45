#include "foundation/XsltPageSplitter.h"

#include <sstream>
#include <xalanc/PlatformSupport/XalanOutputStreamPrintWriter.hpp>
#include <xalanc/PlatformSupport/XalanStdOutputStream.hpp>
#include <xalanc/XMLSupport/XalanXMLSerializerFactory.hpp>
#include <xercesc/util/XMLString.hpp>

const char *const XsltPageSplitter::kMarker = "wl-next-page";

namespace
{
const XMLCh kMarkerText[] = u"wl-next-page";
}

// One page's serialiser, made as the processor makes it for a transformation into a stream.
struct XsltPageSplitter::Page
{
    explicit Page(const xalanc::StylesheetRoot &settings) : stream(bytes), writer(stream)
    {
        xalanc::MemoryManager &memory = xalanc::XalanMemMgrs::getDefaultXercesMemMgr();
        xalanc::XalanDOMString version(memory), encoding(memory), mediaType(memory), doctypeSystem(memory),
            doctypePublic(memory), standalone(memory);
        settings.getOutputVersion(version);
        settings.getOutputEncoding(encoding);
        settings.getOutputMediaType(mediaType);
        settings.getOutputDoctypeSystem(doctypeSystem);
        settings.getOutputDoctypePublic(doctypePublic);
        settings.getOutputStandalone(standalone);
        formatter.reset(xalanc::XalanXMLSerializerFactory::create(
            memory, writer, version, settings.getOutputIndent(), 0, encoding, mediaType, doctypeSystem, doctypePublic,
            !settings.getOmitOutputXMLDecl(), standalone));
    }

    std::ostringstream bytes;
    xalanc::XalanStdOutputStream stream;
    xalanc::XalanOutputStreamPrintWriter writer;
    std::unique_ptr<xalanc::FormatterListener> formatter;
};

XsltPageSplitter::XsltPageSplitter(const xalanc::StylesheetRoot &settings, std::function<void(std::string &&page)> finished)
    : FormatterListener(OUTPUT_METHOD_XML), m_settings(settings), m_finished(std::move(finished))
{
}

XsltPageSplitter::~XsltPageSplitter() = default;

xalanc::FormatterListener &XsltPageSplitter::Formatter()
{
    return *m_page->formatter;
}

void XsltPageSplitter::Finish()
{
    if (!m_page)
        return;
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
    m_page = std::make_unique<Page>(m_settings);
    m_page->formatter->setPrefixResolver(getPrefixResolver());
    m_page->formatter->startDocument();
}

void XsltPageSplitter::endDocument()
{
    Finish();
}

void XsltPageSplitter::startDocument()
{
}

void XsltPageSplitter::resetDocument()
{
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
