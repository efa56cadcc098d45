#include "foundation/XsltSafeLiaison.h"

#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLUni.hpp>

XsltSafeLiaison::XsltSafeLiaison()
{
    setErrorHandler(this);
    // Xalan gathers a text node's pieces at a cost that grows with the square of their number, so
    // nested entities are cut off well before they could keep a parse busy for minutes.
    m_limits.setEntityExpansionLimit(10000);
    // Pooling every text keeps one copy of each distinct text at the cost of a hash lookup for
    // each: a large catalogue's texts are nearly all distinct, so that only costs time.
    setPoolAllText(false);
}

xercesc::SAX2XMLReaderImpl *XsltSafeLiaison::createReader()
{
    xercesc::SAX2XMLReaderImpl *reader = XalanSourceTreeParserLiaison::createReader();
    reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &m_limits);
    return reader;
}

void XsltSafeLiaison::warning(const xercesc::SAXParseException &)
{
}

void XsltSafeLiaison::error(const xercesc::SAXParseException &e)
{
    throw e;
}

void XsltSafeLiaison::fatalError(const xercesc::SAXParseException &e)
{
    throw e;
}

void XsltSafeLiaison::resetErrors()
{
}
