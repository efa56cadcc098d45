#pragma once
// Reads the hosting service's JSON replies (and remembered request texts): parses a text, selects
// a member, and tells the reply's message id and the reader's complaint.
#include <json/json.h>

#include <wx/string.h>

#include <string>

class NLKJsonParser
{
public:
    // What a reply text is before it is parsed.
    enum ReplyKind { ReplyEmpty, ReplyHtml, ReplyText };

    // Empties the document; true when the text parsed (comments kept) to a non-empty value.
    bool ParseText(const std::string &text);
    // ParseText, with a warning in the tracing log when it fails.
    bool Parse(const std::string &text);
    // current := the member of the document (true), or the document itself (false).
    bool SelectMember(const char *name);
    bool ParseMember(const wxString &text, const char *name);
    // "response"."message_id"; -1 when there is none.
    int GetMessageId() const;
    Json::Value GetCurrent() const { return *m_current; }
    const Json::Value &Current() const { return *m_current; }
    const Json::Value &Root() const { return m_root; }
    // True with the reader's text when the last parse failed.
    bool GetErrorText(std::string &out) const;

    // An empty text; a page that begins with "<html>" or "<!DOCTYPE" (from its first character);
    // anything else.
    static ReplyKind Classify(const wxString &text);
    // One line per element of an "errors" array: code, " - ", description, line break. A code
    // given as text counts by its leading digits.
    static wxString ErrorListText(const Json::Value &errors);
    static wxString ErrorLine(const Json::Value &error);
    // The compact JSON text (UTF-8, no white space) of a value.
    static std::string Compact(const Json::Value &value);
    // Text of a member as wide text (UTF-8); empty when it is not a string.
    static wxString Text(const Json::Value &value);
    // An integer member, or a text holding one (its leading digits); fallback otherwise.
    static int64_t Integer(const Json::Value &value, int64_t fallback = 0);
    // Whether the value is that whole number itself (not a text, not one beyond 64 bits).
    static bool IsExactly(const Json::Value &value, int64_t number);

private:
    bool m_parsed = false;
    Json::Value m_root;
    const Json::Value *m_current = &m_root;
    std::string m_error;
};
