#pragma once
// Saves a store through the project manager as the program saves one: the project file with the
// folder of its catalogue files beside it. Needs open settings; leaves no core behind.
#include <wx/string.h>

#include <vector>

// The payment credentials and server password a store made with secrets holds.
const std::vector<wxString> &StoreSecrets();

// Saves the store with that many products in 20 categories, with pictures two to a product when
// asked (small PNGs, every tenth a camera-sized JPEG); false with the failing step in error.
bool MakeStore(const wxString &path, const wxString &name, bool withSecrets, int products, wxString &error,
               bool withPictures = false);
