#pragma once
// The store's stock key: the stock script that the site generator publishes and the inventory
// download that asks it must agree on it. Made from the program's key word and the shop's hint on
// every use; never stored, traced or shown.
#include <wx/string.h>

wxString StockKey(const wxString &stockshint);
