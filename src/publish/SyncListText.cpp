/*
 * Builds the list document by appending to strings. AppendFile adds one file's element to the
 * caller's buffer, and Document then wraps that buffer in the header and root. Formatted times are
 * remembered in the object, so one object should serve a whole list.
 */
#include "publish/SyncListText.h"

#include "foundation/TextConversions.h"

#include <algorithm>
#include <charconv>

namespace
{
// Appends the characters, each a byte, with the markup escaped.
template <typename Char>
void AppendEscaped(std::string &bytes, const Char *chars, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // Bytes of a multi-byte UTF-8 character are 0x80 or above, so none is mistaken for markup.
        // "a&b" grows from three bytes to seven.
        const char c = char(chars[i]);
        if (c != '<' && c != '>' && c != '&')
            bytes += c;
        else
            bytes += c == '<' ? "&lt;" : c == '>' ? "&gt;" : "&amp;";
    }
}

// The text as the toolkit's writer puts it in an element: the characters XML cannot hold dropped,
// the markup escaped, UTF-8.
void AppendText(std::string &bytes, const wxString &text)
{
    // Most names, and every digest, are printable ASCII: their characters are their bytes.
    const wxStringCharType *chars = text.wx_str();
    if (std::all_of(chars, chars + text.length(), [](wxStringCharType c) { return c >= 0x20 && c < 0x80; })) {
        AppendEscaped(bytes, chars, text.length());
        return;
    }
    // A carriage return fails this test, so such text takes the filtered copy; other text is
    // converted without one.
    const bool writable = std::all_of(text.begin(), text.end(), [](wxUniChar c) {
        const wxUint32 code = c.GetValue();
        return (code >= 0x20 || code == '\t' || code == '\n') && code != 0xFFFE && code != 0xFFFF;
    });
    const wxString kept = writable ? wxString() : KeepXmlTextChars(text);
    const wxScopedCharBuffer utf8 = (writable ? text : kept).utf8_str();
    AppendEscaped(bytes, utf8.data(), utf8.length());
}
} // namespace

const std::string &SyncListText::TimeText(const wxDateTime &when)
{
    const auto key = when.GetValue().GetValue();
    auto known = m_times.find(key);
    if (known == m_times.end()) {
        std::string text;
        AppendText(text, when.Format("%c", wxDateTime::UTC));
        known = m_times.emplace(key, std::move(text)).first;
    }
    // The reference outlives later insertions, since a rehash of the map does not move its
    // elements.
    return known->second;
}

void SyncListText::AppendFile(std::string &bytes, const SyncFileEntry &entry)
{
    bytes += "\n  <file>\n   <filename>";
    AppendText(bytes, entry.filename);
    bytes += "</filename>\n   <filesize>";
    // The largest unsigned 64-bit number has 20 digits, so it fits. No terminator is written: the
    // returned pointer marks the end.
    char digits[24];
    bytes.append(digits, std::to_chars(digits, digits + sizeof digits, entry.filesize).ptr);
    bytes += "</filesize>\n   <modification>";
    // An invalid date has no value to look up, so its element stays empty.
    if (entry.modification.IsValid())
        bytes += TimeText(entry.modification);
    bytes += "</modification>\n   <hash>";
    AppendText(bytes, entry.hash);
    bytes += "</hash>\n  </file>";
}

std::string SyncListText::Document(const std::string &elements)
{
    static const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n <info>\n  <hashtype>1</hashtype>\n </info>";
    std::string bytes;
    // The closing pieces take 9 + 10 + 9 = 28 bytes, within the 32 allowed, so the string is
    // allocated once.
    bytes.reserve(sizeof kHead + elements.size() + 32);
    bytes += kHead;
    if (elements.empty()) {
        bytes += "\n <files/>";
    } else {
        bytes += "\n <files>";
        bytes += elements;
        bytes += "\n </files>";
    }
    bytes += "\n</root>\n";
    return bytes;
}
