/*
 * Turns form fields into a request body in two steps: a value is trimmed and encoded when it
 * enters a field, and Encode later only joins the stored pieces. Body() therefore shows a changed
 * field only after the next Encode.
 */
#include "transfer/HttpPostForm.h"

HttpFormField::HttpFormField(const wxString &fieldKey, const std::string &valueBytes) : key(fieldKey)
{
    SetValue(valueBytes);
}

void HttpFormField::SetValue(const std::string &valueBytes)
{
    size_t end = valueBytes.size();
    while (end > 0 && (valueBytes[end - 1] == '\n' || valueBytes[end - 1] == '\t' || valueBytes[end - 1] == ' '))
        --end;
    static const char hex[] = "0123456789abcdef";
    value.clear();
    for (size_t i = 0; i < end; ++i) {
        // Unsigned, because a negative char would make c >> 4 a negative index into hex. The byte
        // 0xC3 becomes "%c3", a blank inside the value "%20".
        const unsigned char c = static_cast<unsigned char>(valueBytes[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            value += char(c);
        } else {
            value += '%';
            value += hex[c >> 4];
            value += hex[c & 0xf];
        }
    }
    encoded = true;
}

bool HttpPostForm::Add(const HttpFormField &field)
{
    auto it = m_fields.find(field.key);
    if (it == m_fields.end()) {
        m_fields.emplace(field.key, field);
        return true;
    }
    it->second.fieldName = field.fieldName;
    it->second.value = field.value;
    it->second.encoded = field.encoded;
    return true;
}

void HttpPostForm::Clear()
{
    m_fields.clear();
    m_body.clear();
    m_body.shrink_to_fit();
}

const std::string &HttpPostForm::Encode()
{
    m_body.clear();
    for (const auto &field : m_fields) {
        // Each pair adds at least "=", so the body is empty only before the first one.
        if (!m_body.empty())
            m_body += '&';
        m_body += field.first.utf8_string();
        m_body += '=';
        m_body += field.second.value;
    }
    return m_body;
}
