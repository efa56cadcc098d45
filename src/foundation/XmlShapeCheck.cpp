#include "foundation/XmlShapeCheck.h"

#include <wx/intl.h>

#include <algorithm>
#include <expat.h>

namespace {
struct Shape
{
    XML_Parser parser;
    int maxDepth;
    int depth = 0;
    bool tooDeep = false;
};

void XMLCALL StartElement(void *data, const XML_Char *, const XML_Char **)
{
    auto *shape = static_cast<Shape *>(data);
    if (++shape->depth > shape->maxDepth && !shape->tooDeep) {
        shape->tooDeep = true;
        XML_StopParser(shape->parser, XML_FALSE);
    }
}

void XMLCALL EndElement(void *data, const XML_Char *)
{
    --static_cast<Shape *>(data)->depth;
}

// The toolkit reads encodings that the parser does not know through tables of its own. The markup
// that this pass looks at is ASCII in every such encoding, so any single-byte reading will do.
int XMLCALL AnyEncoding(void *, const XML_Char *, XML_Encoding *info)
{
    for (int byte = 0; byte < 256; ++byte)
        info->map[byte] = byte;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}
}

bool CheckXmlShape(const char *bytes, size_t size, int maxDepth, wxString &reason)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        reason = _("there is not enough memory to read it");
        return false;
    }
    Shape shape{parser, maxDepth};
    XML_SetUserData(parser, &shape);
    XML_SetElementHandler(parser, StartElement, EndElement);
    XML_SetUnknownEncodingHandler(parser, AnyEncoding, nullptr);
    // The parser takes at most INT_MAX bytes a call.
    constexpr size_t kChunk = size_t(1) << 30;
    bool parsed = true;
    size_t at = 0;
    do {
        const size_t chunk = std::min(size - at, kChunk);
        at += chunk;
        parsed = XML_Parse(parser, bytes + at - chunk, int(chunk), at == size) == XML_STATUS_OK;
    } while (parsed && at < size);
    if (shape.tooDeep)
        reason = wxString::Format(_("its elements nest deeper than %d levels"), maxDepth);
    else if (!parsed)
        reason = wxString::Format(_("it is not well-formed XML (%s, line %lu)"),
                                  XML_ErrorString(XML_GetErrorCode(parser)),
                                  static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)));
    XML_ParserFree(parser);
    return parsed && !shape.tooDeep;
}
