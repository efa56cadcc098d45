/*
 * Reads separated text through a buffer, one record at a time. Init opens the file and resets the
 * format, so the setters have to follow it. Reading a record collects its raw bytes and the places
 * of its separators, then skips ahead to the next record, so that MoreRows is already known when
 * the caller asks. Fields keep their enclosures until they are cleared. The guess of terminator
 * and separator uses a reader of its own and does not disturb the file being read. Failures answer
 * false and leave a message in m_lastError.
 */
#include "foundation/CSVHelper.h"

#include "foundation/MessageText.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <sys/stat.h>

namespace {
constexpr int CR = '\r';
constexpr int LF = '\n';
constexpr size_t BufferSize = 64 * 1024;

// Copies a field's characters, the doubled enclosures halved; answers how many it wrote.
template <class Char>
size_t HalveDoubled(const Char *in, size_t length, Char enclosure, Char *out)
{
    // Characters are dropped but never added, so room for `length` characters is enough. Of three
    // enclosures in a row two remain: the first two make one, the third stands alone.
    size_t kept = 0;
    for (size_t i = 0; i < length; ++i) {
        out[kept++] = in[i];
        if (in[i] == enclosure && i + 1 < length && in[i + 1] == enclosure)
            ++i;
    }
    return kept;
}

// Messages given untranslated.
const char *const NotInitialized = "The Object is not initialized.";
const char *const NoLineTerminator = "Line terminator could not be auto-detected.";
}

bool CCSVHelper::ByteReader::Open(const wxString &filename)
{
    Close();
    // Keeps wxWidgets from logging the failure itself, as the caller reports it through
    // m_lastError.
    wxLogNull quiet;
    return m_file.Open(filename, wxFile::read);
}

void CCSVHelper::ByteReader::Close()
{
    if (m_file.IsOpened())
        m_file.Close();
    m_position = m_length = 0;
    m_lineFeeds = 0;
}

bool CCSVHelper::ByteReader::Rewind()
{
    // The buffer must be forgotten along with the seek, or Peek would go on serving bytes from the
    // old place.
    m_position = m_length = 0;
    m_lineFeeds = 0;
    return m_file.Seek(0) == 0;
}

int CCSVHelper::ByteReader::Peek()
{
    // The file is read only when the buffer is used up, so a pointer from Data stays good until a
    // Peek that finds nothing left. End is not remembered: the next Peek asks the file again.
    if (m_position == m_length) {
        m_buffer.resize(BufferSize);
        wxLogNull quiet;
        const ssize_t got = m_file.Read(m_buffer.data(), m_buffer.size());
        if (got == wxInvalidOffset)
            return Failed;
        m_position = 0;
        m_length = got;
        if (got == 0)
            return End;
    }
    return m_buffer[m_position];
}

void CCSVHelper::ByteReader::Take(size_t count)
{
    const unsigned char *taken = Data();
    m_lineFeeds += long(std::count(taken, taken + count, LF));
    m_position += count;
}

int CCSVHelper::ByteReader::Next()
{
    const int byte = Peek();
    // End and Failed are negative and move nothing.
    if (byte >= 0)
        ++m_position;
    if (byte == LF)
        ++m_lineFeeds;
    return byte;
}

bool CCSVHelper::ByteReader::StartsWithUtf16()
{
    // Peek comes first because it fills the buffer that the rest of the test looks into; the
    // length test covers a file of a single byte.
    const bool utf16 = Peek() >= 0 && m_length >= 2
                       && ((m_buffer[0] == 0xFF && m_buffer[1] == 0xFE) || (m_buffer[0] == 0xFE && m_buffer[1] == 0xFF));
    Rewind();
    return utf16;
}

bool CCSVHelper::OpenFile(const wxString &filename, ByteReader &reader)
{
    // Only a regular file is opened: a FIFO would wait for a writer.
    struct stat info;
    // The order matters: the file type is known only after stat has succeeded. stat follows
    // symbolic links, so a link to a regular file is accepted.
    if (filename.empty())
        m_lastError = _("Bad filename.");
    else if (::stat(filename.fn_str(), &info) != 0)
        m_lastError = _("File does not exist.");
    else if (S_ISDIR(info.st_mode))
        m_lastError = _("It is a folder, not a file.");
    else if (!S_ISREG(info.st_mode))
        m_lastError = _("It is not a regular file but a pipe or a device.");
    else if (!reader.Open(filename))
        m_lastError = _("Can't open file.");
    else if (reader.StartsWithUtf16()) {
        reader.Close();
        m_lastError = _("Its text is in UTF-16, an encoding that cannot be read: save it as UTF-8 and try again.");
    } else
        return true;
    return false;
}

bool CCSVHelper::Init(const wxString &filename)
{
    // The old file is given up before the new one is checked. After a failed Init nothing is open,
    // and reading answers that the object is not initialized.
    m_reader.Close();
    m_open = false;
    if (!OpenFile(filename, m_reader))
        return false;
    m_current = ' ';
    m_lineTerminator = CrLf;
    m_fieldSeparator = ';';
    m_enclosure = '"';
    // The check depends on the terminator set just above. Its own message is replaced by one that
    // covers its different reasons.
    if (!CheckBeginningFile()) {
        m_reader.Close();
        m_lastError = _("File is not valid because it is empty or starts with a line terminator.");
        return false;
    }
    m_atEndOfLine = m_atEndOfFile = false;
    m_moreRows = true;
    m_utf8 = false;
    m_lastError.clear();
    m_open = true;
    return true;
}

bool CCSVHelper::CheckBeginningFile()
{
    if (!m_reader.Rewind() || m_reader.IsEmpty()) {
        m_lastError = _("File is Empty.");
        return false;
    }
    const int first = m_reader.Next();
    if (first == ByteReader::Failed) {
        m_lastError = _("Error reading file.");
        return false;
    }
    // A file that holds nothing but one CR is treated as empty.
    if (m_lineTerminator == CrLf && first == CR) {
        const int second = m_reader.Peek();
        if (second == ByteReader::End) {
            m_lastError = _("File is Empty.");
            return false;
        }
        if (second == LF) {
            m_lastError = _("Line terminator.");
            return false;
        }
    } else if (m_lineTerminator == Lf && first == LF) {
        m_lastError = _("Line terminator.");
        return false;
    }
    // Gives back the byte read for the check, which belongs to the first record.
    return m_reader.Rewind();
}

bool CCSVHelper::SetLineTerminator(int kind)
{
    if (!m_open) {
        m_lastError = NotInitialized;
        return false;
    }
    // The kind is not checked. With one that is neither constant, such as the 0 of a failed
    // detection, no byte ends a record and the rest of the file is read as one.
    m_lineTerminator = kind;
    return true;
}

bool CCSVHelper::SetFieldTerminator(char separator)
{
    if (!m_open) {
        m_lastError = NotInitialized;
        return false;
    }
    m_fieldSeparator = separator;
    return true;
}

bool CCSVHelper::IsEndOfLine(bool &keep)
{
    keep = true;
    // Three outcomes for a CR: followed by LF, both are consumed and the record ends; as the last
    // byte, it ends the record and the file; before anything else, it is dropped and the record
    // goes on, so "a", CR, "b" reads as "ab".
    if (m_lineTerminator == CrLf && m_current == CR) {
        const int next = m_reader.Peek();
        if (next == ByteReader::Failed) {
            m_lastError = _("Error reading file.");
            return false;
        }
        keep = false;
        if (next == ByteReader::End) {
            m_atEndOfLine = m_atEndOfFile = true;
        } else if (next == LF) {
            m_reader.Next();
            m_atEndOfLine = true;
        }
        // A CR not followed by LF is dropped.
    } else if (m_lineTerminator == Lf && m_current == LF) {
        keep = false;
        m_atEndOfLine = true;
    }
    return true;
}

bool CCSVHelper::ReadRecord()
{
    if (!m_open) {
        m_lastError = NotInitialized;
        return false;
    }
    if (!m_moreRows) {
        m_lastError = _("There are not more registers.");
        return false;
    }
    m_record.clear();
    m_fieldEnds.clear();
    m_recordLine = m_reader.LineFeeds() + 1;
    // Lives outside the loop because an enclosed field may run past the end of the buffer and must
    // still count as enclosed after the next fill.
    bool enclosed = false;
    m_atEndOfLine = m_atEndOfFile = false;
    while (!m_atEndOfLine && !m_atEndOfFile) {
        const int peeked = m_reader.Peek();
        if (peeked == ByteReader::Failed) {
            m_lastError = _("Error reading file.");
            return false;
        }
        if (peeked == ByteReader::End) {
            m_atEndOfFile = true;
            break;
        }
        TakeRecordBytes(enclosed);
        // With bytes left over, the scan can only have stopped at a terminator byte, which the
        // code below consumes.
        if (m_reader.Available() == 0)
            continue; // the buffer is read again
        // The first byte of a line terminator: the end of the record or, in CR LF files, a CR
        // on its own, dropped.
        m_current = m_reader.Next();
        bool keep = false;
        if (!IsEndOfLine(keep)) {
            m_lastError = _("Error in IsEndOfLine.");
            return false;
        }
    }
    // Looks ahead now, so that empty lines at the end of the file do not make MoreRows promise
    // another record.
    if (!HasMoreRows()) {
        m_lastError = _("Error in HasMoreRows.");
        return false;
    }
    return true;
}

void CCSVHelper::TakeRecordBytes(bool &enclosed)
{
    const unsigned char *begin = m_reader.Data(), *end = begin + m_reader.Available();
    const int enclosure = static_cast<unsigned char>(m_enclosure);
    const int separator = static_cast<unsigned char>(m_fieldSeparator);
    // The -1 equals no byte, so an unknown kind never stops the scan.
    const int terminator = m_lineTerminator == CrLf ? CR : m_lineTerminator == Lf ? LF : -1;
    // Separator places count from the start of the record, not of this buffer: with 100 bytes
    // already held, a separator at offset 5 is noted as 105.
    const size_t base = m_record.size();
    const unsigned char *p = begin;
    while (p != end) {
        // Inside an enclosure only the enclosure character counts: most bytes of a field.
        if (enclosed) {
            // A doubled enclosure needs no special case: its first character closes the enclosure
            // and its second opens it again at once, so no separator can slip in between.
            const void *found = std::memchr(p, enclosure, size_t(end - p));
            p = found ? static_cast<const unsigned char *>(found) + 1 : end;
            enclosed = !found;
            continue;
        }
        const int c = *p;
        if (c == enclosure)
            enclosed = true;
        else if (c == terminator)
            break;
        else if (c == separator)
            m_fieldEnds.push_back(base + size_t(p - begin));
        ++p;
    }
    // The terminator byte at p is neither appended nor taken; ReadRecord reads it next.
    m_record.append(reinterpret_cast<const char *>(begin), size_t(p - begin));
    m_reader.Take(size_t(p - begin));
}

bool CCSVHelper::HasMoreRows()
{
    // Line terminators before the next record are empty lines: skipped.
    for (;;) {
        // Stops in front of the first byte that is no terminator without taking it, so calling
        // this again changes nothing. In CR LF files a CR on its own is skipped here as well.
        const int byte = m_reader.Peek();
        if (byte == ByteReader::Failed) {
            m_lastError = _("Error reading file.");
            return false;
        }
        if (byte == ByteReader::End) {
            m_atEndOfFile = m_atEndOfLine = true;
            m_moreRows = false;
            return true;
        }
        if (m_lineTerminator == CrLf && byte == CR) {
            m_reader.Next();
            if (m_reader.Peek() == LF)
                m_reader.Next();
        } else if (m_lineTerminator == Lf && byte == LF) {
            m_reader.Next();
        } else {
            m_moreRows = true;
            m_atEndOfLine = m_atEndOfFile = false;
            return true;
        }
    }
}

bool CCSVHelper::GetNextRegisterFields(std::vector<wxString> &fields)
{
    if (!ReadRecord()) {
        // Replaces the more exact message that ReadRecord left.
        m_lastError = _("Failure reading next field.");
        return false;
    }
    fields.clear();
    if (m_record.empty() && m_fieldEnds.empty())
        return true;
    // Each text made in its place: a text of this toolkit is copied, never moved.
    fields.resize(m_fieldEnds.size() + 1);
    // The record "a;;b" has separators at 1 and 2 and gives "a", "" and "b". For "a;" the loop
    // leaves begin at 2, the record's length, and the last field is empty.
    size_t begin = 0;
    for (size_t i = 0; i < m_fieldEnds.size(); ++i) {
        FieldText(m_record.data() + begin, m_fieldEnds[i] - begin, fields[i]);
        begin = m_fieldEnds[i] + 1; // after the separator
    }
    // Also the empty field after a separator that ends the record.
    FieldText(m_record.data() + begin, m_record.size() - begin, fields.back());
    return true;
}

bool CCSVHelper::GetNextRegisterBytes(std::string &bytes, std::vector<size_t> &separators)
{
    if (!ReadRecord()) {
        m_lastError = _("Failure reading next field.");
        return false;
    }
    // Copies instead of swapping, so the caller's buffers and the reader's own both keep their
    // room for the next record.
    bytes.assign(m_record);
    separators.assign(m_fieldEnds.begin(), m_fieldEnds.end());
    return true;
}

void CCSVHelper::FieldText(const char *bytes, size_t length, wxString &text)
{
    if (length == 0) {
        text.clear();
        return;
    }
    const unsigned char *begin = reinterpret_cast<const unsigned char *>(bytes), *end = begin + length;
    // Most fields are ASCII, the same in both readings.
    if (m_utf8 && std::any_of(begin, end, [](unsigned char c) { return c >= 0x80; })) {
        text = wxString::FromUTF8(bytes, length);
        return;
    }
    // Only ever grows, so after the longest field no more memory is asked for.
    if (m_wide.size() < length)
        m_wide.resize(length);
    // Copied from unsigned bytes: 0xE9 becomes the character 0xE9, where a signed char would widen
    // to a negative value.
    std::copy(begin, end, m_wide.begin());
    text.assign(m_wide.data(), length);
}

bool CCSVHelper::ClearedFieldText(const char *bytes, size_t length, wxString &text)
{
    const char enclosure = m_enclosure;
    // A lone enclosure character counts as a start but not as an end. It is thus refused as
    // unbalanced, and the subtraction of two enclosures below cannot go under zero.
    const bool starts = length > 0 && bytes[0] == enclosure;
    const bool ends = length > 1 && bytes[length - 1] == enclosure;
    // The failing cases go through ClearField, which sets the message and leaves the text as read.
    if (!m_open || starts != ends) {
        FieldText(bytes, length, text);
        return ClearField(text);
    }
    // The enclosure is ASCII: a byte of its code is the character in both readings.
    const size_t skip = starts ? 1 : 0;
    const char *inner = bytes + skip;
    const size_t count = length - 2 * skip;
    if (!std::memchr(inner, enclosure, count)) {
        FieldText(inner, count, text);
        return true;
    }
    // Sized first for the worst case, then cut to what was kept: "a""b" with its outer quotes has
    // 4 inner bytes, of which 3 remain.
    m_cleared.resize(count);
    m_cleared.resize(HalveDoubled(inner, count, enclosure, m_cleared.data()));
    FieldText(m_cleared.data(), m_cleared.size(), text);
    return true;
}

bool CCSVHelper::ClearField(wxString &field)
{
    if (!m_open) {
        m_lastError = NotInitialized;
        return false;
    }
    if (field.empty())
        return true;
    const wchar_t enclosure = static_cast<unsigned char>(m_enclosure);
    const wchar_t *chars = field.wc_str();
    const size_t length = field.length();
    const bool starts = chars[0] == enclosure;
    const bool ends = length > 1 && chars[length - 1] == enclosure;
    // Both or neither is accepted. A field without outer enclosures still has doubled ones inside
    // halved below, and a refused field is not changed.
    if (starts != ends) {
        const wxString shown = ShortForMessage(field);
        m_lastError = wxString::Format(
            starts ? _("The field \"%s\" starts with an enclosure character but does not end with the same character.")
                   : _("The field \"%s\" ends with an enclosure character but does not start with the same character."),
            shown);
        return false;
    }
    // Most fields hold no enclosure but the outer two, which go without a copy.
    const size_t skip = starts ? 1 : 0, last = length - skip;
    if (!std::wmemchr(chars + skip, enclosure, last - skip)) {
        // The end is cut first, because `last` counts from the old beginning and would be off
        // after the erase.
        field.Truncate(last);
        field.erase(0, skip);
        return true;
    }
    // Built apart from the field, since chars points to the field's own text, which the assignment
    // replaces.
    std::wstring kept(last - skip, L'\0');
    kept.resize(HalveDoubled(chars + skip, last - skip, enclosure, kept.data()));
    field.assign(kept.data(), kept.size());
    return true;
}

bool CCSVHelper::GetAmountEnclosure(const std::vector<wxString> &fields, int &count)
{
    if (!m_open) {
        m_lastError = NotInitialized;
        return false;
    }
    const wxUniChar enclosure(static_cast<unsigned char>(m_enclosure));
    // Outer and doubled enclosures are counted alike: "a""b" with its outer quotes counts 4.
    count = 0;
    for (const wxString &field : fields)
        count += std::count(field.begin(), field.end(), enclosure);
    return true;
}

bool CCSVHelper::AutoDetectLineFieldTerminator(const wxString &filename, int &kind, char &separator)
{
    ByteReader reader;
    if (!OpenFile(filename, reader))
        return false;
    kind = 0;
    separator = ' ';
    if (reader.IsEmpty()) {
        m_lastError = _("File is Empty.");
        return false;
    }
    const char candidates[] = {',', ';', '|'};  // in the order that wins a tie
    int counts[3] = {0, 0, 0};
    int previous = ByteReader::End;
    for (;;) {
        int byte = reader.Next();
        if (byte == '"') {
            // Passes over a quoted part whole, so separators and line feeds in it do not count. An
            // End or Failed inside it leaves this loop too and is handled just below.
            do
                byte = reader.Next();
            while (byte >= 0 && byte != '"');
        }
        if (byte == ByteReader::Failed) {
            m_lastError = _("Error reading file.");
            return false;
        }
        if (byte == ByteReader::End)
            break;
        if (byte == LF) {
            // Only the byte before the LF tells the two kinds apart, which is why `previous` is
            // kept.
            kind = previous == CR ? CrLf : Lf;
            break;
        }
        const char *found = std::find(candidates, candidates + 3, static_cast<char>(byte));
        if (found != candidates + 3)
            ++counts[found - candidates];
        previous = byte;
    }
    // max_element gives the first of equal maxima, so the order of the candidates decides. The
    // line "a;b;c,d" counts 1, 2 and 0 and gives ";"; with all counts 0 the comma is taken.
    separator = candidates[std::max_element(counts, counts + 3) - counts];
    if (kind == 0)
        m_lastError = NoLineTerminator;
    return true;
}
