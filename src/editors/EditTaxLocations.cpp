#include "editors/EditTaxLocations.h"

// The tax locations dialog comes with the tax editors; until they are joined here the weight grid's
// " + Edit Location" label changes nothing.
bool EditTaxLocations(wxWindow *)
{
    return false;
}
