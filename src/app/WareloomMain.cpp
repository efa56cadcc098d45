// Entry point of the Wareloom program: the toolkit makes the application object and runs it.
#include "app/WareloomApp.h"

wxIMPLEMENT_APP(WareloomApp);
