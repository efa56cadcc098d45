#pragma once
// Opens the tax locations dialog over the parent and, on OK, gives the project its chosen
// locations. True when the locations were changed.
class wxWindow;

bool EditTaxLocations(wxWindow *parent);
