#pragma once
// Xalan's source-tree parser with the Xerces reader locked down: no external DTD is read, no
// external entity is fetched, entity expansion is capped, and parse errors and warnings are never
// printed: an error or fatal error ends the parse with its exception.
#include <xalanc/XalanSourceTree/XalanSourceTreeParserLiaison.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/util/SecurityManager.hpp>

class XsltSafeLiaison : public xalanc::XalanSourceTreeParserLiaison, private xercesc::ErrorHandler
{
public:
    XsltSafeLiaison();

protected:
    xercesc::SAX2XMLReaderImpl *createReader() override;

private:
    void warning(const xercesc::SAXParseException &) override;
    void error(const xercesc::SAXParseException &e) override;
    void fatalError(const xercesc::SAXParseException &e) override;
    void resetErrors() override;

    xercesc::SecurityManager m_limits;
};
