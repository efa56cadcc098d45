/*
 * Converts by way of UTF-16 in the machine's byte order, which both libraries' strings can be read
 * from and written to, and turns the exception in flight into a message by rethrowing it.
 */
#include "foundation/XalanText.h"

#include <wx/strconv.h>

#include <new>
#include <xalanc/PlatformSupport/XSLException.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

xalanc::XalanDOMString ToXalan(const wxString &text)
{
    const wxScopedCharBuffer utf16 = text.mb_str(wxMBConvUTF16());
    // The buffer's length is in bytes, the string's in UTF-16 units: a character outside the basic
    // plane takes 4 bytes and counts as 2.
    return xalanc::XalanDOMString(reinterpret_cast<const XMLCh *>(utf16.data()),
                                  xalanc::XalanMemMgrs::getDefaultXercesMemMgr(), utf16.length() / sizeof(XMLCh));
}

wxString FromXalan(const XMLCh *text)
{
    if (!text)
        return {};
    return wxString(reinterpret_cast<const char *>(text), wxMBConvUTF16(),
                    xercesc::XMLString::stringLen(text) * sizeof(XMLCh));
}

wxString DescribeCurrentXalanException()
{
    try
    {
        // Rethrows the current exception to sort it by type; with none being handled this would
        // end the program. SAXParseException derives from SAXException, so its handler must come
        // first or the place would be lost.
        throw;
    }
    catch (const xercesc::SAXParseException &e)
    {
        return wxString::Format("SAXParseException: %s (Occurred in entity '%s', at line %llu, column %llu.)",
                                FromXalan(e.getMessage()), FromXalan(e.getSystemId()),
                                static_cast<unsigned long long>(e.getLineNumber()),
                                static_cast<unsigned long long>(e.getColumnNumber()));
    }
    catch (const xercesc::SAXException &e)
    {
        return "SAXException: " + FromXalan(e.getMessage());
    }
    catch (const xercesc::XMLException &e)
    {
        return "XMLException: " + FromXalan(e.getMessage());
    }
    catch (const xalanc::XSLException &e)
    {
        xalanc::XalanDOMString text;
        e.defaultFormat(text);
        return FromXalan(text.c_str());
    }
    catch (const std::bad_alloc &)
    {
        return "Out of memory.";
    }
    catch (...)
    {
        return "Unknown exception.";
    }
}
