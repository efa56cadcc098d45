#pragma once
// The names (without extension) of the files that a generated store writes itself, in any of its
// modes: the root scripts, the page templates, the HTML pages of the built-in pages, categories and
// products. A page of the store takes none of them, whatever their case: many web servers do not
// tell "Cart.php" from "cart.php", and the mode can change after a page is named.
#include <wx/string.h>

// True for such a name in any case, and for a name that makes no file (empty, ".", "..").
bool StoreWritesFileName(const wxString &name);
