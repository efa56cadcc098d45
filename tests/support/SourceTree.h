#pragma once
// Files of the source checkout that tests read (the settings template script, the sources the
// layering check walks). The folder is fixed when the tests are built, so a test program finds it
// however it is started.
#include <wx/string.h>

// The full path of a file or folder given relative to the top of the source checkout.
wxString SourcePath(const wxString &relative);
