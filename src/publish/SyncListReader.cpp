/*
 * Turns a list document into entries through expat's callbacks, building no tree. Load reads the
 * file into memory and feeds it to the parser, whose handlers share one Reading through the user
 * data pointer. StartElement follows the depth and opens an entry or a field, Characters and
 * StartCdata gather the field's text, and EndElement stores that text and appends the finished
 * entry. The result is settled after the parse: on failure the entries gathered so far are thrown
 * away.
 */
#include "publish/SyncListReader.h"

#include "foundation/KryptoXmlDoc.h"
#include "foundation/RegularFile.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

enum class Field { None, Name, Size, Modification, Hash };

struct Reading
{
    XML_Parser parser = nullptr;
    SyncFileList &list;
    int depth = 0;
    bool tooDeep = false;
    bool rootIsList = false;
    bool inFiles = false;
    bool inFile = false;
    SyncFileEntry entry;
    // The field being read, at depth 4: its first text and whether that text still grows.
    Field field = Field::None;
    std::string text;
    bool haveText = false;
    bool textOpen = false;
    bool inCdata = false;
    // A store's files share few modification times, and parsing a date costs more than the rest
    // of an entry.
    std::unordered_map<std::string, wxDateTime> times;

    explicit Reading(SyncFileList &into) : list(into) {}

    // Runs at the end of each field element, with or without text, so a repeated field overwrites
    // the earlier one. A size that is no whole number, such as "12a", becomes 0.
    void Store()
    {
        switch (field) {
        case Field::Name:
            entry.filename = wxString::FromUTF8(text);
            break;
        case Field::Size: {
            unsigned long long size = 0;
            entry.filesize = wxString::FromUTF8(text).ToULongLong(&size) ? size : 0;
            break;
        }
        case Field::Modification: {
            auto known = times.find(text);
            if (known == times.end()) {
                wxDateTime parsed;
                parsed.ParseFormat(wxString::FromUTF8(text), "%c");
                // Kept even when the text does not parse, so a bad date too is tried once per
                // document.
                known = times.emplace(text, parsed).first;
            }
            entry.modification = known->second;
            break;
        }
        case Field::Hash:
            entry.hash = wxString::FromUTF8(text);
            break;
        case Field::None:
            break;
        }
    }
};

Field FieldNamed(const XML_Char *name)
{
    if (!std::strcmp(name, "filename"))
        return Field::Name;
    if (!std::strcmp(name, "filesize"))
        return Field::Size;
    if (!std::strcmp(name, "modification"))
        return Field::Modification;
    if (!std::strcmp(name, "hash"))
        return Field::Hash;
    return Field::None;
}

void XMLCALL StartElement(void *data, const XML_Char *name, const XML_Char **)
{
    auto &r = *static_cast<Reading *>(data);
    r.textOpen = false;
    // The count goes up before the test because EndElement takes one off for each element closed.
    // The flag prevents a second stop, as expat may still call handlers after XML_StopParser.
    if (++r.depth > KryptoXmlDoc::kMaxDepth && !r.tooDeep) {
        r.tooDeep = true;
        XML_StopParser(r.parser, XML_FALSE);
        return;
    }
    if (r.depth == 1) {
        r.rootIsList = !std::strcmp(name, "root");
    } else if (r.depth == 2) {
        r.inFiles = r.rootIsList && !std::strcmp(name, "files");
    } else if (r.depth == 3) {
        r.inFile = r.inFiles && !std::strcmp(name, "file");
        // The last entry was moved into the list, and fields this element lacks must hold their
        // defaults.
        if (r.inFile)
            r.entry = SyncFileEntry();
    } else if (r.depth == 4 && r.inFile) {
        r.field = FieldNamed(name);
        r.text.clear();
        r.haveText = false;
    }
}

void XMLCALL EndElement(void *data, const XML_Char *)
{
    auto &r = *static_cast<Reading *>(data);
    r.textOpen = false;
    // The depth still counts the element being closed, so it is compared before the decrement
    // below.
    if (r.depth == 4 && r.inFile) {
        r.Store();
        r.field = Field::None;
    } else if (r.depth == 3 && r.inFile) {
        r.list.push_back(std::move(r.entry));
        r.inFile = false;
    } else if (r.depth == 2) {
        r.inFiles = false;
    }
    --r.depth;
}

bool WhiteOnly(const XML_Char *s, int length)
{
    return std::all_of(s, s + length, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// Text directly inside a field. Like the toolkit, runs of text between other nodes are one text,
// and a run whose first piece is white space alone is no text at all.
void XMLCALL Characters(void *data, const XML_Char *s, int length)
{
    auto &r = *static_cast<Reading *>(data);
    if (r.depth != 4 || r.field == Field::None)
        return;
    // Expat may deliver one run in pieces: "a&b", its ampersand escaped, comes as "a", "&" and
    // "b", taken by one assign and two appends.
    if (r.textOpen) {
        r.text.append(s, size_t(length));
    } else if (!r.haveText && (r.inCdata || !WhiteOnly(s, length))) {
        r.text.assign(s, size_t(length));
        r.haveText = r.textOpen = true;
    }
}

void XMLCALL StartCdata(void *data)
{
    auto &r = *static_cast<Reading *>(data);
    r.inCdata = true;
    // Text before the section is closed here, so "ab" followed by a section holding "cd" leaves
    // "ab".
    r.textOpen = false;
    // An empty section is a text of its own, and the first one.
    if (r.depth == 4 && r.field != Field::None && !r.haveText) {
        r.text.clear();
        r.haveText = r.textOpen = true;
    }
}

void XMLCALL EndCdata(void *data)
{
    auto &r = *static_cast<Reading *>(data);
    r.inCdata = false;
    r.textOpen = false;
}

void XMLCALL OtherNode(void *data, const XML_Char *)
{
    // Without this handler, "ab", a comment and "cd" would join into "abcd"; closing the text
    // keeps "ab".
    static_cast<Reading *>(data)->textOpen = false;
}

void XMLCALL Instruction(void *data, const XML_Char *, const XML_Char *)
{
    static_cast<Reading *>(data)->textOpen = false;
}

} // namespace

SyncListReader::Result SyncListReader::Load(const wxString &path, SyncFileList &list)
{
    list.clear();
    std::string bytes;
    wxString error;
    if (!ReadRegularFile(path, bytes, error, kMaxDocumentBytes))
        return Failed;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return Failed;
    Reading reading(list);
    reading.parser = parser;
    XML_SetUserData(parser, &reading);
    XML_SetElementHandler(parser, StartElement, EndElement);
    XML_SetCharacterDataHandler(parser, Characters);
    XML_SetCdataSectionHandler(parser, StartCdata, EndCdata);
    XML_SetCommentHandler(parser, OtherNode);
    XML_SetProcessingInstructionHandler(parser, Instruction);
    // The parser takes at most INT_MAX bytes a call.
    constexpr size_t kChunk = size_t(1) << 30;
    bool parsed = true;
    size_t at = 0;
    // The body runs once even for an empty file, so the parser gets its final call and reports the
    // missing root. A size of 2^30 + 5 bytes would go as 2^30, then 5 with the final flag set.
    do {
        const size_t chunk = std::min(bytes.size() - at, kChunk);
        at += chunk;
        parsed = XML_Parse(parser, bytes.data() + at - chunk, int(chunk), at == bytes.size()) == XML_STATUS_OK;
    } while (parsed && at < bytes.size());
    // The error code lives in the parser, so it is read before the parser is freed.
    const bool unknownEncoding = !parsed && XML_GetErrorCode(parser) == XML_ERROR_UNKNOWN_ENCODING;
    XML_ParserFree(parser);
    if (parsed && !reading.tooDeep && reading.rootIsList)
        return Read;
    list.clear();
    return unknownEncoding ? UnknownEncoding : Failed;
}
