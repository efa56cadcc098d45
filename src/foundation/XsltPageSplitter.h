#pragma once
// The result of one transformation that writes many pages, cut into the pages: a marker processing
// instruction starts each page, and every page is serialised on its own, as if it were the whole
// result of its own transformation with the stylesheet's XML output settings.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <xalanc/PlatformSupport/FormatterListener.hpp>
#include <xalanc/XSLT/StylesheetRoot.hpp>

class XsltPageSplitter : public xalanc::FormatterListener
{
public:
    // The target of the processing instruction that starts a page.
    static const char *const kMarker;

    // `finished` gets each page's bytes, in order, once the next page starts or the result ends.
    // The pages' serialisers take their memory from `memory`.
    XsltPageSplitter(const xalanc::StylesheetRoot &settings, xalanc::MemoryManager &memory,
                     std::function<void(std::string &&page)> finished);
    ~XsltPageSplitter() override;

    void charactersRaw(const XMLCh *const chars, const size_type length) override;
    void comment(const XMLCh *const data) override;
    void cdata(const XMLCh *const ch, const size_type length) override;
    void entityReference(const XMLCh *const name) override;
    void characters(const XMLCh *const chars, const size_type length) override;
    void endDocument() override;
    void endElement(const XMLCh *const name) override;
    void ignorableWhitespace(const XMLCh *const chars, const size_type length) override;
    void processingInstruction(const XMLCh *const target, const XMLCh *const data) override;
    void resetDocument() override;
    void setDocumentLocator(const xercesc::Locator *const locator) override;
    void startDocument() override;
    void startElement(const XMLCh *const name, xercesc::AttributeList &attrs) override;

private:
    struct Page;
    void Finish();
    // Passes the event on to the page under way, if any.
    template <typename... Params, typename... Args>
    void Forward(void (xalanc::FormatterListener::*event)(Params...), Args &&...args)
    {
        if (m_page)
            (Formatter().*event)(std::forward<Args>(args)...);
    }
    xalanc::FormatterListener &Formatter();

    struct Settings;
    std::unique_ptr<Settings> m_settings; // read once: every page has the same
    std::function<void(std::string &&)> m_finished;
    std::unique_ptr<Page> m_page; // none before the first marker: what comes there is dropped
};
