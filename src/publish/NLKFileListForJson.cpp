/*
 * Fills the list from a JSON listing: the text passed in or, when that is empty, the request's own
 * text. Files and folders are placed below the request's folder, and entries of other types become
 * resources. Text that does not parse to an object, or has no "files" array, adds nothing.
 */
#include "publish/NLKFileListForJson.h"

#include "foundation/TraceLog.h"
#include "publish/ManifestName.h"
#include "publish/NLKJsonParser.h"
#include "publish/Netlocker.h"

void NLKFileListForJson::Build(const wxString &text, const wxString &subFolder)
{
    if (!Owner())
        return;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    const TransferRequest &request = Owner()->Request();
    NLKJsonParser parser;
    if (!parser.ParseText((text.empty() ? request.text : text).utf8_string()) || !parser.Root().isObject())
        return;
    const Json::Value &root = parser.Root();
    // The array may stand at the top level or inside "response"; the top level wins.
    const Json::Value &files = root["files"].isArray() ? root["files"] : root["response"]["files"];
    if (!files.isArray())
        return;
    wxFileName base = wxFileName::DirName(request.folder);
    wxArrayString subParts;
    SplitManifestName(subFolder, subParts);
    for (const wxString &part : subParts)
        base.AppendDir(part);
    for (const Json::Value &entry : files) {
        const wxString name = NLKJsonParser::Text(entry["name"]);
        const wxString type = NLKJsonParser::Text(entry["type"]);
        wxArrayString parts;
        std::unique_ptr<FileItem> item;
        wxString relative;
        // The counterpart of MessageFactory::WriteFileEntry, which reports "0666" as writable; a
        // value other than 1 leaves the permissions empty.
        const std::string permissions = NLKJsonParser::Integer(entry["writable"]) == 1 ? "0666" : "";
        if (type == "file" || type == "dir") {
            if (!SplitManifestName(name, parts)) {
                WL_TRACE_WRITE(TS_WARNING, wxString::Format("Listing entry \"%s\" left out.", name));
                continue;
            }
            wxFileName path = base;
            // For "css/a.css" the path gains the folder css and relative becomes "css".
            for (size_t i = 0; i + 1 < parts.size(); ++i) {
                path.AppendDir(parts[i]);
                relative += (relative.empty() ? "" : "/") + parts[i];
            }
            if (type == "file") {
                path.SetFullName(parts.Last());
                item = std::make_unique<FileItem>(FileItem::NextId(), path, ItemLocalFile, permissions);
            } else {
                path.AppendDir(parts.Last());
                item = std::make_unique<FileItem>(FileItem::NextId(), path, ItemFolder, permissions);
            }
        } else {
            // A resource keeps its name as its path, apart from the base folder, and relative
            // stays empty.
            item = std::make_unique<FileItem>(FileItem::NextId(), wxFileName(name), ItemResource, permissions);
        }
        // The listed size is preferred; without one the item's own size counts, and a folder adds
        // nothing.
        if (entry.isMember("size")) {
            item->remoteSize = NLKJsonParser::Integer(entry["size"]);
            AddBytes(item->remoteSize);
        } else if (item->kind != ItemFolder) {
            AddBytes(item->GetSize());
        }
        item->SetRemoteFolder(subFolder, relative);
        if (item->kind != ItemFolder)
            MarkArchive(*item);
        Add(std::move(item));
    }
    // Done once after the loop, when the total covers the added items.
    BuildPositions();
}
