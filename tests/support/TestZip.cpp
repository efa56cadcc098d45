#include "support/TestZip.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <zlib.h>

#include <stdexcept>
#include <sys/stat.h>

namespace {
void Put16(std::string &out, unsigned value)
{
    out += char(value & 0xFF);
    out += char(value >> 8 & 0xFF);
}

void Put32(std::string &out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Raw deflate of bytes; with a full flush the output is a block that needs nothing before it, so
// repeating it repeats the bytes, and an empty final block ends the stream.
std::string Deflate(const std::string &bytes, uint32_t repeat)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string block(deflateBound(&stream, bytes.size()) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = bytes.size();
    stream.next_out = reinterpret_cast<Bytef *>(block.data());
    stream.avail_out = block.size();
    const int result = deflate(&stream, Z_FULL_FLUSH);
    block.resize(block.size() - stream.avail_out);
    deflateEnd(&stream);
    if (result != Z_OK)
        throw std::runtime_error("deflate");
    std::string out;
    out.reserve(block.size() * repeat + 2);
    for (uint32_t i = 0; i < repeat; ++i)
        out += block;
    return out + std::string("\x03\x00", 2);
}
}

std::string MakeTestZip(const std::vector<TestZipEntry> &entries)
{
    std::string zip, directory;
    for (const TestZipEntry &item : entries) {
        const bool folder = !item.name.empty() && item.name.back() == '/';
        const bool stored = folder || item.bytes.empty();
        const unsigned method = stored ? 0 : Z_DEFLATED;
        std::string data = stored ? std::string() : Deflate(item.bytes, item.repeat);
        const uLong once = crc32(0, reinterpret_cast<const Bytef *>(item.bytes.data()), item.bytes.size());
        uLong crc = 0;
        for (uint32_t i = 0; i < item.repeat && !folder; ++i)
            crc = crc32_combine(crc, once, item.bytes.size());
        if (item.damaged && !data.empty())
            data[data.size() / 2] ^= 0x5A;
        const uint64_t size = folder ? 0 : uint64_t(item.bytes.size()) * item.repeat;
        const uint32_t declared = item.declaredSize >= 0 ? uint32_t(item.declaredSize) : uint32_t(size);
        if (size > 0xFFFFFFFFu)
            throw std::invalid_argument("test zip entry too large: " + item.name);
        const unsigned type = item.link ? S_IFLNK : folder ? S_IFDIR : S_IFREG;
        const uint32_t offset = zip.size();

        // The fields both headers share, from "version needed" to the name length.
        std::string common;
        Put16(common, 20);
        Put16(common, 0x0800);  // names in UTF-8
        Put16(common, method);
        Put32(common, 0);  // time and date
        Put32(common, crc);
        Put32(common, data.size());
        Put32(common, declared);
        Put16(common, item.name.size());
        Put16(common, 0);  // extra field

        Put32(zip, 0x04034b50);
        zip += common + item.name + data;

        Put32(directory, 0x02014b50);
        Put16(directory, 3 << 8 | 20);  // made on Unix
        directory += common;
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, (type | item.mode) << 16 | (folder ? 0x10 : 0));
        Put32(directory, offset);
        directory += item.name;
    }
    const uint32_t directoryOffset = zip.size();
    zip += directory;
    // More entries than the end record counts: the ZIP64 end record and its locator come first.
    const bool zip64 = entries.size() > 0xFFFF;
    if (zip64) {
        const uint32_t recordOffset = zip.size();
        Put32(zip, 0x06064b50);
        Put32(zip, 44);  // the record's size after this field, 64 bits
        Put32(zip, 0);
        Put16(zip, 3 << 8 | 45);
        Put16(zip, 45);
        Put32(zip, 0);  // disks
        Put32(zip, 0);
        for (const uint32_t value : {uint32_t(entries.size()), uint32_t(entries.size()), uint32_t(directory.size()),
                                     directoryOffset}) {
            Put32(zip, value);
            Put32(zip, 0);
        }
        Put32(zip, 0x07064b50);
        Put32(zip, 0);
        Put32(zip, recordOffset);
        Put32(zip, 0);
        Put32(zip, 1);
    }
    Put32(zip, 0x06054b50);
    Put32(zip, 0);  // disks
    Put16(zip, zip64 ? 0xFFFF : entries.size());
    Put16(zip, zip64 ? 0xFFFF : entries.size());
    Put32(zip, directory.size());
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    return zip;
}

std::string EncodedPicture(int width, int height, int type, unsigned char red, unsigned char green,
                           unsigned char blue)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, green, blue);
    wxMemoryOutputStream out;
    image.SaveFile(out, static_cast<wxBitmapType>(type));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}
