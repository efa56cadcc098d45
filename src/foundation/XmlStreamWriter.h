#pragma once
// Writes an XML document straight into bytes, element by element, giving exactly the bytes that
// the toolkit's document writer gives for the same tree with the same indentation step. A large
// file thus never needs to exist as a tree of nodes, and a tree is written without the toolkit's
// conversion of every piece: each text is cleaned, escaped and encoded as UTF-8 in one pass.
#include <wx/string.h>

#include <string>
#include <vector>

class XmlStreamWriter
{
public:
    // Starts the bytes with the XML declaration; each level indents by the step of spaces.
    explicit XmlStreamWriter(std::string &bytes, int indentStep = 1);

    // An element inside the one open now (the first is the root).
    void Open(const char *name);
    void Open(const wxString &name);
    // An attribute of the element just opened, before any child.
    void Attribute(const wxString &name, const wxString &value);
    // Ends the innermost open element: one without children is written as an empty element.
    void Close();
    // A text child, without the characters XML cannot hold (a tab and a line feed stay); a text
    // with nothing left adds no child.
    void Text(const wxString &text);
    // A text node of a tree: a child even when it is empty.
    void TextNode(const wxString &text);
    // A text that is known to need neither cleaning nor escaping, such as a number.
    void Plain(const char *text, size_t length);
    // A CDATA section as KryptoXmlNode::AddCData adds it.
    void CData(const wxString &text);

    // A writer of elements inside the element open now, into bytes of its own and without the
    // declaration, so that parts of a large file can be written side by side: the pieces that
    // Adopt takes back in order are the bytes this writer would have written. The first piece
    // begins where this writer stands; a later one after the elements of the pieces before it.
    XmlStreamWriter Piece(std::string &bytes, bool first) const;
    // Appends a piece's elements as if this writer had written them.
    void Adopt(const std::string &piece) { Adopt(piece.data(), piece.size()); }
    void Adopt(const char *piece, size_t length);

private:
    XmlStreamWriter(std::string &bytes, int indentStep, std::vector<std::string> open);
    void OpenName();
    // Ends the start tag of the open element before its first child.
    void EndStartTag();
    void Indent(size_t depth);

    std::string &m_bytes;
    int m_indentStep;
    std::vector<std::string> m_open;
    bool m_startTagOpen = false;
    bool m_lastChildText = false;
};
