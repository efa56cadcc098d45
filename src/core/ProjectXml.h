#pragma once
// The element writer and readers that the project's XML files share: one value form each, so
// that every file writes and reads a flag, a number or an amount the same way.
#include "catalogue/CatalogueIds.h"
#include "foundation/FixedDecimal.h"
#include "foundation/KryptoXmlDoc.h"
#include "foundation/MessageText.h"
#include "foundation/Money.h"
#include "foundation/TextConversions.h"
#include "foundation/XmlReadTree.h"
#include "foundation/XmlStreamWriter.h"
#include "settings/UserSecretBox.h"

#include <wx/intl.h>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace ProjectXml {

// Appends child elements to one parent, each value in its file form.
class ElementWriter
{
public:
    explicit ElementWriter(KryptoXmlNode *parent) : m_parent(parent), m_appender(parent) {}

    KryptoXmlNode *Parent() const { return m_parent; }

    KryptoXmlNode *Group(const wxString &key)
    {
        auto *node = new KryptoXmlNode(wxXML_ELEMENT_NODE, key);
        m_appender.Append(node);
        return node;
    }
    // A text child; an empty value leaves the element without content. Characters that XML
    // cannot hold are dropped so that no text breaks the file.
    KryptoXmlNode *Text(const wxString &key, const wxString &value)
    {
        KryptoXmlNode *node = Group(key);
        const wxString kept = KeepXmlTextChars(value);
        if (!kept.empty())
            node->AddChild(new KryptoXmlNode(wxXML_TEXT_NODE, wxEmptyString, kept));
        return node;
    }
    // The values that the shop settings dialog and the generator take as one line.
    void Filtered(const wxString &key, const wxString &value) { Text(key, RemoveInvalidXmlChars(value, false)); }
    void CData(const wxString &key, const wxString &value) { Group(key)->AddCData(value); }
    void Flag(const wxString &key, bool value) { Text(key, BoolToOneZero(value)); }
    void Integer(const wxString &key, long value) { Text(key, LongToText(value)); }
    void Amount(const wxString &key, int64_t value) { Text(key, ZeroPad3(value)); }
    void Decimal(const FixedDecimal &value)
    {
        Text("value", Int64ToText(value.GetValue()));
        Integer("digits", value.GetDecimals());
    }
    // Sealed for this user; false when it cannot be sealed (then nothing may be written).
    bool Secret(const wxString &key, const wxString &value)
    {
        wxString sealed;
        if (!UserSecretBox::Seal(value, sealed))
            return false;
        Text(key, sealed);
        return true;
    }

private:
    KryptoXmlNode *m_parent;
    XmlChildAppender m_appender;
};

// Writes child elements straight into a file's bytes, each value in the file form ElementWriter
// gives it: for the files too large to be built as a tree first.
class ElementStream
{
public:
    explicit ElementStream(XmlStreamWriter &xml) : m_xml(xml) {}

    // An element open for the lifetime of the scope.
    class Scope
    {
    public:
        Scope(XmlStreamWriter &xml, const char *key) : m_xml(xml) { m_xml.Open(key); }
        ~Scope() { m_xml.Close(); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        XmlStreamWriter &m_xml;
    };
    [[nodiscard]] Scope Group(const char *key) { return Scope(m_xml, key); }
    // An element holding what fill writes into the stream.
    template <class Fill>
    void Group(const char *key, const Fill &fill)
    {
        const Scope scope(m_xml, key);
        fill();
    }

    void Text(const char *key, const wxString &value)
    {
        m_xml.Open(key);
        m_xml.Text(value);
        m_xml.Close();
    }
    void Filtered(const char *key, const wxString &value) { Text(key, RemoveInvalidXmlChars(value, false)); }
    void CData(const char *key, const wxString &value)
    {
        m_xml.Open(key);
        m_xml.CData(value);
        m_xml.Close();
    }
    void Flag(const char *key, bool value) { Number(key, value ? 1 : 0); }
    void Integer(const char *key, long value) { Number(key, value); }
    // As ZeroPad3 writes it.
    void Amount(const char *key, int64_t value)
    {
        if (value > 0 && value < 100) {
            const char padded[] = {'0', char('0' + value / 10), char('0' + value % 10)};
            m_xml.Open(key);
            m_xml.Plain(padded, 3);
            m_xml.Close();
            return;
        }
        Number(key, value);
    }

private:
    void Number(const char *key, long long value)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_xml.Open(key);
        m_xml.Plain(digits, size_t(end - digits));
        m_xml.Close();
    }

    XmlStreamWriter &m_xml;
};

// A new document of the project's files: its element "root", to be filled.
inline KryptoXmlNode *NewRoot(KryptoXmlDoc &doc)
{
    auto *root = new KryptoXmlNode(wxXML_ELEMENT_NODE, "root");
    doc.SetRoot(root);
    return root;
}

// The element "root" of a project file with an element inside it; nullptr, with the failure text
// of the file that is not XML, whose element has another name, or that holds nothing.
struct RootFailures
{
    const char *missing;
    const char *misnamed;
    const char *empty;
};
inline const XmlReadNode *LoadRoot(XmlReadTree &doc, const wxString &path, const RootFailures &texts,
                                   const char *&failure)
{
    doc.Load(path);
    const XmlReadNode *root = doc.GetRoot();
    failure = !root                   ? texts.missing
              : !root->IsNamed("root")  ? texts.misnamed
              : !root->GetChildren()    ? texts.empty
                                        : nullptr;
    return failure ? nullptr : root;
}

inline wxString Text(const XmlReadNode *node)
{
    wxString text;
    node->GetAllText(text);
    return text;
}

// Runs the reader of each child whose name it knows, in document order; where two readers take one
// name, the first. Names are plain ASCII literals, compared as they are: a large store's load
// builds its readers hundreds of thousands of times.
using Readers = std::vector<std::pair<const char *, std::function<void(const XmlReadNode *)>>>;
inline void Walk(const XmlReadNode *parent, const Readers &readers)
{
    for (const XmlReadNode *child = parent->GetChildren(); child; child = child->GetNext())
        for (const auto &reader : readers)
            if (child->IsNamed(reader.first)) {
                reader.second(child);
                break;
            }
}

// Readers of one value form into a member; an element without text leaves the member alone.
inline auto AsText(wxString &member)
{
    return [&member](const XmlReadNode *node) { node->GetAllText(member); };
}
inline auto AsTrimmed(wxString &member, bool bothEnds = true)
{
    return [&member, bothEnds](const XmlReadNode *node) {
        if (node->GetAllText(member)) {
            member.Trim(true);
            if (bothEnds)
                member.Trim(false);
        }
    };
}
// Written as CDATA: an element whose empty section the parser dropped still means an empty text.
inline auto AsCData(wxString &member, bool bothEnds = true)
{
    return [&member, bothEnds](const XmlReadNode *node) {
        member = Text(node);
        member.Trim(true);
        if (bothEnds)
            member.Trim(false);
    };
}
inline auto AsFlag(bool &member)
{
    return [&member](const XmlReadNode *node) {
        wxString text;
        if (node->GetAllText(text))
            member = TextToBoolNumeric(text);
    };
}
template <class Int>
auto AsInteger(Int &member)
{
    return [&member](const XmlReadNode *node) {
        wxString text;
        if (node->GetAllText(text))
            member = Int(TextToLong(text));
    };
}
// An id or counter, which must lie from lowest to highest: a value outside leaves the member alone
// and, while failure is empty, puts there which value it was, for a message that refuses the file.
inline auto AsId(int &member, wxString &failure, long lowest = 0, long highest = kLargestCatalogueId)
{
    return [&member, &failure, lowest, highest](const XmlReadNode *node) {
        wxString text;
        if (!node->GetAllText(text))
            return;
        const long long value = std::strtoll(text.utf8_str(), nullptr, 10);
        if (value >= lowest && value <= highest) {
            member = int(value);
        } else if (failure.empty()) {
            text.Trim(true).Trim(false);
            failure = wxString::Format(_("its element \"%s\" holds %s, outside %ld to %ld"), node->GetName(),
                                       ShortForMessage(text, 40), lowest, highest);
        }
    };
}
// The counters of the next free ids and SKU number: one above the largest id.
constexpr long kLargestCounter = kLargestCatalogueId + 1L;

// The message of a project's file that cannot be read, with the reason as a phrase.
inline wxString FileFailure(const wxString &path, const wxString &reason)
{
    return wxString::Format(_("The file \"%s\" cannot be read: %s."), path, reason);
}

inline auto AsAmount(int64_t &member)
{
    return [&member](const XmlReadNode *node) {
        wxString text;
        if (node->GetAllText(text))
            member = TextToLongNoSeparators(text);
    };
}

} // namespace ProjectXml
