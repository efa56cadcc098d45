#pragma once
// The file name (without extension) that a page of the store is written under, on disk and on the
// server. Page names can be long: the file name is held to kPageFileNameBytes bytes of UTF-8, so
// that with an extension, a folder's ".inc.php" and a transfer's temporary suffix it stays far
// below the 255 bytes that file systems take.
#include <wx/string.h>

constexpr size_t kPageFileNameBytes = 100;

// A name within the limit stays as it is. A longer one is cut after a whole character and ends in
// "-" and the page's id: the file names made from page names hold no "-", and page ids differ, so
// a cut name is taken by no other page.
wxString PageFileName(const wxString &fileName, int pageId);
