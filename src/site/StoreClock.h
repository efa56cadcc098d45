#pragma once
// The time a generated store stamps into its data (the shop file's "timestamp" and "datesync", the
// copyright year): the time of the run, unless a test fixed it to compare two runs byte for byte.
#include <wx/datetime.h>

namespace StoreClock {

wxDateTime Now();
// A valid time fixes the stamp; an invalid one (the default) lets the clock run again.
void Fix(const wxDateTime &when);

} // namespace StoreClock
