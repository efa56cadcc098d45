#pragma once
// The URL-encoded form of an HTTP POST job: one field per key, each value trimmed and
// percent-encoded when it is set, the body written in key order as key=value pairs joined by "&".
#include <wx/string.h>

#include <map>
#include <string>

struct HttpFormField
{
    HttpFormField() = default;
    HttpFormField(const wxString &fieldKey, const std::string &valueBytes);

    // Trims trailing line feeds, tabs and blanks, then percent-encodes every byte but ASCII letters
    // and digits ("%" and two lower-case hexadecimal digits).
    void SetValue(const std::string &valueBytes);

    wxString key;
    wxString fieldName;
    std::string value;
    bool encoded = false;
};

class HttpPostForm
{
public:
    // A field with a key already in the form replaces that field's name, value and flag.
    bool Add(const HttpFormField &field);
    void Clear();
    // The body: key=value pairs in ascending key order, joined by "&"; empty without fields.
    const std::string &Encode();
    const std::string &Body() const { return m_body; }
    const std::map<wxString, HttpFormField> &Fields() const { return m_fields; }

private:
    std::map<wxString, HttpFormField> m_fields;
    std::string m_body;
};
