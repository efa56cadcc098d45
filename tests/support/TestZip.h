#pragma once
// ZIP files made at test time, written byte by byte so that an entry can be anything a hostile
// package holds: absolute names, ".." components, link entries, a false declared size, damaged
// data, or a zip bomb (a few bytes repeated into gigabytes that cost only kilobytes).
#include <cstdint>
#include <string>
#include <vector>

struct TestZipEntry
{
    std::string name;   // stored as given; a name ending in "/" is a folder
    std::string bytes;
    int mode = 0644;    // Unix permissions
    bool link = false;  // a symbolic link whose target is bytes
    int64_t declaredSize = -1;  // the length the headers claim; -1: the true one
    bool damaged = false;       // one byte of the compressed data flipped
    uint32_t repeat = 1;        // the entry holds bytes this many times over
};

// The bytes of a ZIP file holding the entries in order (deflated).
std::string MakeTestZip(const std::vector<TestZipEntry> &entries);

// The bytes of a one-colour picture file of that size and type (wxBitmapType), for entries.
std::string EncodedPicture(int width, int height, int type, unsigned char red = 10, unsigned char green = 20,
                           unsigned char blue = 30);
