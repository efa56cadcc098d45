#include "foundation/TextFileLines.h"

#include "foundation/ReplacingFile.h"

#include <wx/ffile.h>
#include <wx/strconv.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// The byte-order marks we recognise, longest first so that UTF-32LE is not taken for UTF-16LE.
struct Encoding
{
    std::string bom;
    std::unique_ptr<wxMBConv> conv;
};

Encoding DetectEncoding(const std::string &bytes)
{
    const std::pair<const char *, size_t> boms[] = {
        {"\xFF\xFE\x00\x00", 4}, {"\x00\x00\xFE\xFF", 4}, {"\xEF\xBB\xBF", 3}, {"\xFF\xFE", 2}, {"\xFE\xFF", 2}};
    for (size_t i = 0; i < std::size(boms); ++i) {
        const std::string bom(boms[i].first, boms[i].second);
        if (bytes.compare(0, bom.size(), bom) != 0)
            continue;
        switch (i) {
        case 0: return {bom, std::make_unique<wxMBConvUTF32LE>()};
        case 1: return {bom, std::make_unique<wxMBConvUTF32BE>()};
        case 2: return {bom, std::make_unique<wxMBConvUTF8>()};
        case 3: return {bom, std::make_unique<wxMBConvUTF16LE>()};
        default: return {bom, std::make_unique<wxMBConvUTF16BE>()};
        }
    }
    if (wxConvUTF8.ToWChar(nullptr, 0, bytes.data(), bytes.size()) != wxCONV_FAILED)
        return {"", std::make_unique<wxMBConvUTF8>()};
    return {"", std::make_unique<wxCSConv>(wxFONTENCODING_ISO8859_1)};
}

// Lines with their own ends ("\r\n", "\n" or "\r"; the last may have none).
std::vector<wxString> SplitKeepingEnds(const wxString &text)
{
    std::vector<wxString> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        if (text[i] == '\r' && i + 1 < text.length() && text[i + 1] == '\n')
            ++i;
        lines.push_back(text.Mid(start, i + 1 - start));
        start = i + 1;
    }
    if (start < text.length())
        lines.push_back(text.Mid(start));
    return lines;
}

bool ReadBytes(const wxString &path, std::string &bytes)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.resize(size_t(length));
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}

// The file's text in its own encoding; false when it cannot be read or decoded.
bool ReadText(const wxString &path, Encoding &encoding, wxString &text)
{
    std::string bytes;
    if (!ReadBytes(path, bytes))
        return false;
    encoding = DetectEncoding(bytes);
    const std::string body = bytes.substr(encoding.bom.size());
    text = wxString(body.data(), *encoding.conv, body.size());
    return !text.empty() || body.empty();
}
}

std::vector<wxString> ReadTextFileLines(const wxString &path)
{
    Encoding encoding;
    wxString text;
    std::vector<wxString> lines;
    if (!ReadText(path, encoding, text))
        return lines;
    lines = SplitKeepingEnds(text);
    for (wxString &line : lines)
        line.Truncate(line.find_last_not_of("\r\n") + 1);
    return lines;
}

bool InsertLineInTextFile(const wxString &path, const wxString &line, size_t index)
{
    Encoding encoding;
    wxString text;
    if (!ReadText(path, encoding, text))
        return false;

    std::vector<wxString> lines = SplitKeepingEnds(text);
    if (index > lines.size())
        return false;
    // A last line without an end gets one, so that a line appended after it stays a line of its own.
    if (index == lines.size() && index > 0 && !lines.back().EndsWith("\n") && !lines.back().EndsWith("\r"))
        lines.back() += "\r\n";
    lines.insert(lines.begin() + index, line + "\r\n");

    wxString joined;
    for (const wxString &l : lines)
        joined += l;
    // A character the encoding cannot hold fails the whole write.
    const wxWCharBuffer wide = joined.wc_str();
    const size_t size = encoding.conv->FromWChar(nullptr, 0, wide.data(), joined.length());
    if (size == wxCONV_FAILED)
        return false;
    std::string out = encoding.bom + std::string(size, '\0');
    encoding.conv->FromWChar(&out[encoding.bom.size()], size, wide.data(), joined.length());
    return ReplacingFile::WriteAll(path, out.data(), out.size());
}
