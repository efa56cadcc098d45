#include "publish/StockReply.h"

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
    if (text.empty())
        return BadReply;
    m_parsed = false;
    m_remaining.clear();
    bool header = true;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        if (header) {
            if (line.find("productid") == std::string::npos) {
                wxLogMessage("Stocks received from server bad formatted");
                return BadReply;
            }
            header = false;
            continue;
        }
        const std::vector<std::string> fields = Fields(line);
        int32_t id = 0, stock = 0, sold = 0;
        if (fields.size() < 3 || !ReadNumber(fields[0], id) || !ReadNumber(fields[1], stock) ||
            !ReadNumber(fields[2], sold)) {
            wxLogMessage("Stocks received from server bad formatted:\n%s", wxString::FromUTF8(text));
            return BadReply;
        }
        // In 64 bits: stock minus sold may leave the 32-bit range either way.
        const int64_t left = int64_t(stock) - int64_t(sold);
        m_remaining[id] = left < 0 ? 0 : left > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                                      : int(left);
    }
    if (header)
        return BadReply;
    m_parsed = true;
    return Ok;
}

int StockReply::GetRemaining(std::map<int, int> &remaining) const
{
    if (!m_ready)
        return NotReady;
    if (!m_parsed)
        return NotParsed;
    remaining = m_remaining;
    return Ok;
}
