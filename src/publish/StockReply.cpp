/*
 * Reads a tab-separated stock table into a map from product id to remaining units. Init must come
 * first, then Parse, then GetRemaining; each of the latter two returns NotReady without Init.
 * Parse goes line by line, splits with Fields and converts with ReadNumber, and one bad line
 * refuses the whole reply. The counts are handed out after a complete parse, and Problem holds the
 * reason for a refusal.
 */
#include "publish/StockReply.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// An optional sign and decimal digits, within 32 bits.
bool ReadNumber(const std::string &field, int32_t &value)
{
    size_t at = field[0] == '+' || field[0] == '-' ? 1 : 0;
    if (at == field.size())
        return false;
    int64_t number = 0;
    for (; at < field.size(); ++at) {
        const char c = field[at];
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
        // Checked at each digit, so the 64-bit number cannot overflow on a long field. The extra 1
        // lets "-2147483648" through; the same digits without the minus are refused after the sign
        // is applied.
        if (number > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return false;
    }
    if (field[0] == '-')
        number = -number;
    if (number > std::numeric_limits<int32_t>::max() || number < std::numeric_limits<int32_t>::min())
        return false;
    value = int32_t(number);
    return true;
}

// The non-empty fields of a line between tabs.
std::vector<std::string> Fields(const std::string &line)
{
    // "5", two tabs and "7" give two fields, not three: a gap between tabs shifts the later fields
    // forward.
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= line.size()) {
        size_t tab = line.find('\t', start);
        if (tab == std::string::npos)
            tab = line.size();
        if (tab > start)
            fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    return fields;
}
} // namespace

int StockReply::Init()
{
    m_parsed = false;
    m_remaining.clear();
    m_ready = true;
    return Ok;
}

int StockReply::Parse(const std::string &text)
{
    if (!m_ready)
        return NotReady;
    m_problem.clear();
    if (text.empty()) {
        m_problem = _("The stock reply is empty.");
        return BadReply;
    }
    // Bytes that are no text (a compressed body, say): the reply cannot be read.
    // A gzip stream begins 1f 8b; given one character a byte, the second is two bytes in UTF-8.
    const bool gzip = text.compare(0, 2, "\x1f\x8b") == 0 || text.compare(0, 3, "\x1f\xc2\x8b") == 0;
    // FromUTF8 returns an empty string for bytes that are not valid UTF-8, which is how other
    // binary data is noticed.
    if (gzip || text.find('\0') != std::string::npos || wxString::FromUTF8(text.data(), text.size()).empty()) {
        m_problem = _("The stock reply cannot be read: it is not text (it may be compressed or binary).");
        return BadReply;
    }
    // Stays false until the last line is accepted, so GetRemaining does not hand out the counts of
    // a half-read reply.
    m_parsed = false;
    m_remaining.clear();
    bool header = true;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        // The last line may lack a line break. Then end is the text's size, the comparison below
        // finds nothing there, and start moves past the end to finish the loop.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // A carriage return and line feed end one line, not two.
        start = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        ++lineNumber;
        if (line.empty())
            continue;
        if (header) {
            if (line != kHeader) {
                wxLogMessage("Stocks received from server bad formatted");
                m_problem = _("The stock reply does not begin with the line of column names: it is not the stock "
                              "script's answer.");
                return BadReply;
            }
            header = false;
            continue;
        }
        const std::vector<std::string> fields = Fields(line);
        int32_t id = 0, stock = 0, sold = 0;
        // Fields after the third are ignored.
        if (fields.size() < 3 || !ReadNumber(fields[0], id) || !ReadNumber(fields[1], stock) ||
            !ReadNumber(fields[2], sold)) {
            wxLogMessage("Stocks received from server bad formatted:\n%s", wxString::FromUTF8(text));
            m_problem = wxString::Format(_("Line %d of the stock reply is not a product id, units in stock and units "
                                           "sold: %s"),
                                         lineNumber, wxString::FromUTF8(line));
            return BadReply;
        }
        // A store never sells less than nothing, nor more than it could ever hold: such a count
        // would set the product's units to nonsense.
        if (sold < 0 || sold > kMostUnits || stock > kMostUnits || stock < -kMostUnits) {
            m_problem = wxString::Format(_("Line %d of the stock reply holds a count of units that no store sells: "
                                           "%s"),
                                         lineNumber, wxString::FromUTF8(line));
            wxLogMessage("%s", m_problem);
            return BadReply;
        }
        // Stock 12 with 5 sold leaves 7; stock 5 with 7 sold leaves 0, as does a negative stock. A
        // failed emplace means that the id is already in the map.
        if (!m_remaining.emplace(id, stock > sold ? stock - sold : 0).second) {
            m_problem = wxString::Format(_("Line %d of the stock reply names product %d a second time: %s"),
                                         lineNumber, int(id), wxString::FromUTF8(line));
            wxLogMessage("%s", m_problem);
            m_remaining.clear();
            return BadReply;
        }
    }
    // Still true when the text held nothing but line breaks.
    if (header) {
        m_problem = _("The stock reply is empty.");
        return BadReply;
    }
    m_parsed = true;
    return Ok;
}

// The caller's map is replaced on Ok and left untouched otherwise.
int StockReply::GetRemaining(std::map<int, int> &remaining) const
{
    if (!m_ready)
        return NotReady;
    if (!m_parsed)
        return NotParsed;
    remaining = m_remaining;
    return Ok;
}
