#pragma once
// ZIP files made at test time. Entries may carry names that the toolkit refuses to write (absolute
// names, ".." components) and link entries, as hostile packages do.
#include <string>
#include <vector>

struct TestZipEntry
{
    std::string name;   // stored as given; a name ending in "/" is a folder
    std::string bytes;
    int mode = 0644;    // Unix permissions
    bool link = false;  // a symbolic link whose target is bytes
};

// The bytes of a ZIP file holding the entries in order (deflated).
std::string MakeTestZip(const std::vector<TestZipEntry> &entries);

// The bytes of a one-colour picture file of that size and type (wxBitmapType), for entries.
std::string EncodedPicture(int width, int height, int type);
