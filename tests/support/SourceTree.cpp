#include "support/SourceTree.h"

wxString SourcePath(const wxString &relative)
{
    return wxString::FromUTF8(WL_SOURCE_DIR) + "/" + relative;
}
