#include "foundation/ProductRecord.h"

#include <wx/intl.h>

ProductRecord::ProductRecord() : tax(_("None"))
{
}
