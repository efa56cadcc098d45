#pragma once
// The dimensions a picture file declares in its header, read before anything is decoded, so that
// a small file claiming an enormous picture is refused instead of filling the memory.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>

// Largest picture the program decodes: each side, and the pixels in all.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 40LL * 1000 * 1000;

// The width and height a PNG, JPEG, GIF, BMP or TIFF file's header declares; false for another
// format or a header cut short.
bool ReadPictureSize(const std::string &head, wxSize &size);
// Whether the file's header declares a picture within the limits; a format whose header is not
// read here counts as within them.
bool IsPictureSizeAcceptable(const wxString &path);
