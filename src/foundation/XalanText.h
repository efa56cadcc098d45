#pragma once
// Text between the toolkit's strings and the UTF-16 strings of Xalan-C and Xerces-C, and the
// texts of their exceptions.
#include <wx/string.h>

#include <xalanc/XalanDOM/XalanDOMString.hpp>

xalanc::XalanDOMString ToXalan(const wxString &text);
wxString FromXalan(const XMLCh *text);

// The text of the exception being handled (call inside a catch block): Xerces's parse errors with
// their place, Xalan's own errors as Xalan formats them.
wxString DescribeCurrentXalanException();
