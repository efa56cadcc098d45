/*
 * Parses a text into a document this object owns and keeps a pointer to the part being read. Each
 * parse replaces the document and moves the pointer back to its root; selecting a member then
 * moves it inside. The static helpers convert single values leniently, giving a fallback or empty
 * text for a wrong type, so callers can read replies without checking each type first.
 */
#include "publish/NLKJsonParser.h"

#include "foundation/TraceLog.h"

#include <cstdlib>
#include <memory>
#include <sstream>

namespace
{
std::unique_ptr<Json::CharReader> NewReader()
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    builder["allowComments"] = true;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

std::unique_ptr<Json::StreamWriter> NewWriter()
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
}
} // namespace

bool NLKJsonParser::ParseText(const std::string &text)
{
    m_root = Json::Value();
    // The old pointer may lead into the document just replaced, so it returns to the root before
    // anything can fail.
    m_current = &m_root;
    m_error.clear();
    m_parsed = false;
    if (text.empty())
        return false;
    // One reader per thread, built at first use and kept, so parsing needs no lock.
    thread_local std::unique_ptr<Json::CharReader> reader = NewReader();
    const bool ok = reader->parse(text.data(), text.data() + text.size(), &m_root, &m_error);
    // "{}", "[]" and "null" are valid but empty: they give false with no error text.
    m_parsed = ok && !m_root.empty();
    if (!ok && m_error.empty())
        m_error = "Syntax error";
    return m_parsed;
}

bool NLKJsonParser::Parse(const std::string &text)
{
    if (ParseText(text))
        return true;
    WL_TRACE_WRITE(TS_WARNING, wxString::Format("Failed to parse message: %s", wxString::FromUTF8(m_error)));
    return false;
}

bool NLKJsonParser::SelectMember(const char *name)
{
    // The member test comes first because operator[] on a non-const value would insert a missing
    // name as null.
    if (m_root.isObject() && m_root.isMember(name)) {
        m_current = &m_root[name];
        return true;
    }
    m_current = &m_root;
    return false;
}

bool NLKJsonParser::ParseMember(const wxString &text, const char *name)
{
    return ParseText(text.utf8_string()) && SelectMember(name);
}

int NLKJsonParser::GetMessageId() const
{
    // JsonCpp's lookup by name accepts only an object or null, so the type is checked at both
    // levels before going deeper.
    if (!m_parsed || !m_root.isObject())
        return -1;
    const Json::Value &response = m_root["response"];
    if (!response.isObject() || !response.isMember("message_id"))
        return -1;
    return int(Integer(response["message_id"], -1));
}

bool NLKJsonParser::GetErrorText(std::string &out) const
{
    // An empty input also gives false here, since ParseText returns before the reader can
    // complain.
    if (m_parsed || m_error.empty()) {
        out.clear();
        return false;
    }
    out = m_error;
    return true;
}

NLKJsonParser::ReplyKind NLKJsonParser::Classify(const wxString &text)
{
    if (text.empty())
        return ReplyEmpty;
    // Case and the closing bracket count: "<HTML>" and "<html lang=" are both ReplyText.
    if (text.StartsWith("<html>") || text.StartsWith("<!DOCTYPE"))
        return ReplyHtml;
    return ReplyText;
}

wxString NLKJsonParser::ErrorLine(const Json::Value &error)
{
    // An element that is not an object is read as two nulls and yields the line "0 - " rather than
    // a failed lookup.
    const Json::Value &code = error.isObject() ? error["error_code"] : Json::Value::nullSingleton();
    const Json::Value &description = error.isObject() ? error["error_description"] : Json::Value::nullSingleton();
    return wxString::Format("%lld - %s\n", (long long)Integer(code), Text(description));
}

wxString NLKJsonParser::ErrorListText(const Json::Value &errors)
{
    wxString text;
    if (errors.isArray())
        for (const Json::Value &error : errors)
            text += ErrorLine(error);
    return text;
}

wxString NLKJsonParser::Text(const Json::Value &value)
{
    return value.isString() ? wxString::FromUTF8(value.asString()) : wxString();
}

bool NLKJsonParser::IsExactly(const Json::Value &value, int64_t number)
{
    // A missing member is null and so equals no number, whereas Integer would turn it into its
    // fallback, 0 by default. Use this where absence must not pass for zero.
    return value.isInt64() && value.asInt64() == number;
}

int64_t NLKJsonParser::Integer(const Json::Value &value, int64_t fallback)
{
    if (value.isIntegral())
        return value.asInt64();
    // The fraction is cut towards zero: 2.7 gives 2 and -2.7 gives -2.
    if (value.isDouble())
        return int64_t(value.asDouble());
    if (value.isString()) {
        const std::string text = value.asString();
        char *end = nullptr;
        const long long number = std::strtoll(text.c_str(), &end, 10);
        // An end pointer that has not moved means no digits were read: "abc" gives the fallback,
        // "12abc" gives 12.
        return end == text.c_str() ? fallback : int64_t(number);
    }
    return fallback;
}

std::string NLKJsonParser::Compact(const Json::Value &value)
{
    thread_local std::unique_ptr<Json::StreamWriter> writer = NewWriter();
    std::ostringstream out;
    writer->write(value, &out);
    return out.str();
}
