/*
 * Appends markup to the caller's string as the calls come, remembering only the names of the open
 * elements and two flags. A start tag stays without its '>' until a child or Close shows how it
 * must end, and m_lastChildText tells Close whether the end tag follows directly or takes its own
 * line. Calls to Open and Close must pair up, since Close takes the last name off the stack.
 */
#include "foundation/XmlStreamWriter.h"

#include "foundation/TextConversions.h"

#include <utility>

namespace {

enum class Escape { None, Text, Attribute };

// The writable characters of the text as UTF-8, escaped as the toolkit escapes texts or attributes.
void AppendCleaned(std::string &out, const wxString &text, Escape escape)
{
    for (const wxUniChar ch : text) {
        const wxUint32 c = ch.GetValue();
        if (!IsKeptXmlTextChar(ch))
            continue;
        // Inside attributes a tab or line feed becomes a character reference, because an XML
        // parser would turn the bare character into a space.
        if (escape != Escape::None && (c == '<' || c == '>' || c == '&'))
            out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : "&amp;";
        else if (escape == Escape::Attribute && (c == '"' || c == '\t' || c == '\n'))
            out += c == '"' ? "&quot;" : c == '\t' ? "&#x9;" : "&#xA;";
        else
            AppendUtf8Char(out, c);
    }
}

} // namespace

XmlStreamWriter::XmlStreamWriter(std::string &bytes, int indentStep) : m_bytes(bytes), m_indentStep(indentStep)
{
    m_bytes += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

XmlStreamWriter::XmlStreamWriter(std::string &bytes, int indentStep, std::vector<std::string> open)
    : m_bytes(bytes), m_indentStep(indentStep), m_open(std::move(open))
{
}

XmlStreamWriter XmlStreamWriter::Piece(std::string &bytes, bool first) const
{
    XmlStreamWriter piece(bytes, m_indentStep, m_open);
    // Only the first piece may have to write the '>' that this writer still owes; later ones start
    // after an element, where both flags are false.
    piece.m_startTagOpen = first && m_startTagOpen;
    piece.m_lastChildText = first && m_lastChildText;
    return piece;
}

void XmlStreamWriter::Adopt(const char *piece, size_t length)
{
    // An empty piece must leave the flags alone, so that an element without children can still end
    // as "/>".
    if (length == 0)
        return;
    m_bytes.append(piece, length);
    m_startTagOpen = false;
    m_lastChildText = false;
}

void XmlStreamWriter::EndStartTag()
{
    if (m_startTagOpen)
        m_bytes += '>';
    m_startTagOpen = false;
}

void XmlStreamWriter::Indent(size_t depth)
{
    m_bytes += '\n';
    m_bytes.append(depth * size_t(m_indentStep), ' ');
}

void XmlStreamWriter::Open(const char *name)
{
    if (!m_open.empty()) {
        EndStartTag();
        Indent(m_open.size());
    }
    m_open.emplace_back(name);
    OpenName();
}

void XmlStreamWriter::Open(const wxString &name)
{
    if (!m_open.empty()) {
        EndStartTag();
        Indent(m_open.size());
    }
    m_open.emplace_back();
    AppendCleaned(m_open.back(), name, Escape::None);
    OpenName();
}

void XmlStreamWriter::OpenName()
{
    m_bytes += '<';
    m_bytes += m_open.back();
    m_startTagOpen = true;
    m_lastChildText = false;
}

void XmlStreamWriter::Attribute(const wxString &name, const wxString &value)
{
    m_bytes += ' ';
    AppendCleaned(m_bytes, name, Escape::None);
    m_bytes += "=\"";
    AppendCleaned(m_bytes, value, Escape::Attribute);
    m_bytes += '"';
}

void XmlStreamWriter::Close()
{
    if (m_startTagOpen) {
        m_bytes += "/>";
    } else {
        // After a text the end tag follows at once, as in <a>x</a>, since a line break would
        // become part of the content. Otherwise it is indented like its start tag; the element is
        // still on the stack, hence the minus one.
        if (!m_lastChildText)
            Indent(m_open.size() - 1);
        m_bytes += "</";
        m_bytes += m_open.back();
        m_bytes += '>';
    }
    m_open.pop_back();
    m_startTagOpen = false;
    // The element just closed is now the last child of its parent, and it is not a text.
    m_lastChildText = false;
    if (m_open.empty())
        m_bytes += '\n';
}

void XmlStreamWriter::Text(const wxString &text)
{
    const size_t before = m_bytes.size();
    // The start tag's end goes first; taken back when nothing of the text was writable.
    const bool wasOpen = m_startTagOpen;
    EndStartTag();
    AppendCleaned(m_bytes, text, Escape::Text);
    // With "<a" written, before is 2; a text of unwritable characters alone leaves 3 bytes, the
    // third being '>', and the bytes are cut back to 2.
    if (m_bytes.size() == before + (wasOpen ? 1 : 0)) {
        m_bytes.resize(before);
        m_startTagOpen = wasOpen;
        return;
    }
    m_lastChildText = true;
}

void XmlStreamWriter::TextNode(const wxString &text)
{
    // The start tag is ended even for an empty text, which gives <a></a> and not <a/>.
    EndStartTag();
    AppendCleaned(m_bytes, text, Escape::Text);
    m_lastChildText = true;
}

void XmlStreamWriter::Plain(const char *text, size_t length)
{
    if (length == 0)
        return;
    EndStartTag();
    m_bytes.append(text, length);
    m_lastChildText = true;
}

void XmlStreamWriter::CData(const wxString &text)
{
    std::string cleaned;
    // The search for the section's end runs on the cleaned text, since dropping a character can
    // bring "]]>" together.
    AppendCleaned(cleaned, text, Escape::None);
    // No section can hold its end: such a text goes as escaped text, as the tree has it.
    if (cleaned.find("]]>") != std::string::npos) {
        Text(text);
        return;
    }
    EndStartTag();
    Indent(m_open.size());
    m_bytes += "<![CDATA[";
    m_bytes += cleaned;
    m_bytes += "]]>";
    m_lastChildText = false;
}
