/*
 * Finds the width and height a picture declares from its first bytes. ReadPictureSize tells the
 * format by its signature; PNG, GIF and BMP hold the sides at fixed offsets, while Jpeg walks the
 * marker segments and Tiff the first image directory. IsPictureSizeAcceptable reads up to 64 KiB
 * of a file, passes them on and holds the answer against the limits.
 */
#include "foundation/PictureHeader.h"

#include <wx/ffile.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {
// Enough of the file for every header read here (a JPEG's frame header may follow large
// metadata blocks: their lengths are followed through the file itself).
constexpr size_t kHeadBytes = 64 * 1024;

// The caller makes sure that at + bytes lies within b; four bytes are the most that fit the
// result.
uint32_t Big(const std::string &b, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | uint8_t(b[at + i]);
    return value;
}

uint32_t Little(const std::string &b, size_t at, int bytes)
{
    uint32_t value = 0;
    // Starts at the last byte, the most significant one: 2C 01 gives 300.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | uint8_t(b[at + i]);
    return value;
}

bool Jpeg(const std::string &b, wxSize &size)
{
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xFF)
            return false;
        const uint8_t marker = uint8_t(b[at + 1]);
        if (marker == 0xFF) {
            // FF may be repeated as padding before a marker, so only one byte is skipped.
            ++at;
            continue;
        }
        // These markers (TEM, restarts, start and end of image) have no length field to step over.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
            at += 2;
            continue;
        }
        const uint32_t length = Big(b, at + 2, 2);
        // C4, C8 and CC lie in the range of the frame headers but are Huffman tables, a reserved
        // code and arithmetic coding conditions.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size())
                return false;
            // A precision byte follows the length, then the height, then the width.
            size = wxSize(int(Big(b, at + 7, 2)), int(Big(b, at + 5, 2)));
            return true;
        }
        // The length counts its own two bytes but not the two of the marker.
        at += 2 + length;
    }
    return false;
}

bool Tiff(const std::string &b, wxSize &size)
{
    const bool little = b[0] == 'I';
    auto read = [&](size_t at, int bytes) { return little ? Little(b, at, bytes) : Big(b, at, bytes); };
    const size_t ifd = read(4, 4);
    if (ifd + 2 > b.size())
        return false;
    const size_t entries = read(ifd, 2);
    int width = -1, height = -1;
    for (size_t i = 0; i < entries; ++i) {
        const size_t at = ifd + 2 + 12 * i;
        if (at + 12 > b.size())
            return false;
        const uint32_t tag = read(at, 2), type = read(at + 2, 2);
        // A 16-bit value (type 3) fills only the first half of its field: big-endian 00 64 00 00
        // is 100, but would read as 6553600 over four bytes.
        const int value = int(type == 3 ? read(at + 8, 2) : read(at + 8, 4));
        if (tag == 256)
            width = value;
        else if (tag == 257)
            height = value;
    }
    // Catches a missing tag, still -1, and a value of 2^31 or more, which turns negative as an
    // int.
    if (width < 0 || height < 0)
        return false;
    size = wxSize(width, height);
    return true;
}
}

bool ReadPictureSize(const std::string &b, wxSize &size)
{
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0) {
        const uint32_t w = Big(b, 16, 4), h = Big(b, 20, 4);
        size = wxSize(int(std::min<uint32_t>(w, INT32_MAX)), int(std::min<uint32_t>(h, INT32_MAX)));
        return true;
    }
    if (b.size() >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8)
        return Jpeg(b, size);
    if (b.size() >= 10 && b.compare(0, 4, "GIF8") == 0) {
        size = wxSize(int(Little(b, 6, 2)), int(Little(b, 8, 2)));
        return true;
    }
    if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
        // A 12-byte header is the old kind with 16-bit sides; later ones have signed 32-bit sides,
        // where a negative height means rows stored from the top down.
        if (Little(b, 14, 4) == 12) {
            size = wxSize(int(Little(b, 18, 2)), int(Little(b, 20, 2)));
        } else {
            const int32_t w = int32_t(Little(b, 18, 4)), h = int32_t(Little(b, 22, 4));
            // INT32_MIN has no positive counterpart, so std::abs must not see it.
            size = wxSize(w == INT32_MIN ? INT32_MAX : std::abs(w), h == INT32_MIN ? INT32_MAX : std::abs(h));
        }
        return true;
    }
    if (b.size() >= 8 && (b.compare(0, 4, "II*\0", 4) == 0 || b.compare(0, 4, "MM\0*", 4) == 0))
        return Tiff(b, size);
    return false;
}

bool IsPictureSizeAcceptable(const wxString &path)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    std::string head(kHeadBytes, '\0');
    head.resize(file.Read(head.data(), head.size()));
    wxSize size;
    if (!ReadPictureSize(head, size))
        return true;
    // Sides within the limit are not enough: 16384 by 16384 makes 268435456 pixels, far over 40
    // million.
    return size.x > 0 && size.y > 0 && size.x <= kMaxPictureSide && size.y <= kMaxPictureSide &&
           (long long)size.x * size.y <= kMaxPicturePixels;
}
