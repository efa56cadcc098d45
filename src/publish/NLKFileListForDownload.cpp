/*
 * Turns manifest entries into download items below the request's local target. Build unwraps a
 * whole reply and passes its "files" array to AddEntries, which the folder-download handler calls
 * directly for its pages. Calls add up: each appends its items and their sizes to what the list
 * already holds.
 */
#include "publish/NLKFileListForDownload.h"

#include "foundation/TraceLog.h"
#include "publish/FileItemDL.h"
#include "publish/ManifestName.h"
#include "publish/NLKJsonParser.h"
#include "publish/Netlocker.h"

void NLKFileListForDownload::Build(const wxString &text, const wxString &subFolder)
{
    NLKJsonParser parser;
    parser.ParseText(text.utf8_string());
    const Json::Value &root = parser.Root();
    AddEntries(root.isObject() && root["response"].isObject() ? root["response"]["files"] : Json::Value(),
               subFolder);
}

void NLKFileListForDownload::AddEntries(const Json::Value &files, const wxString &subFolder)
{
    if (!Owner())
        return;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    wxFileName base = wxFileName::DirName(Owner()->Request().target);
    wxArrayString subParts;
    SplitManifestName(subFolder, subParts);
    for (const wxString &part : subParts)
        base.AppendDir(part);
    if (files.isArray()) {
        for (const Json::Value &entry : files) {
            const wxString name = NLKJsonParser::Text(entry["name"]);
            const wxString type = NLKJsonParser::Text(entry["type"]);
            wxArrayString parts;
            // An entry of another type or with a refused name is logged and skipped; the rest of
            // the page still counts.
            if ((type != "file" && type != "dir") || !SplitManifestName(name, parts)) {
                WL_TRACE_WRITE(TS_WARNING, wxString::Format("Manifest entry \"%s\" left out.", name));
                continue;
            }
            wxFileName path = base;
            wxString folder;
            // The parts before the last become folders: "a/b/c.txt" gives the folder "a/b" and
            // leaves c.txt for the step below.
            for (size_t i = 0; i + 1 < parts.size(); ++i) {
                path.AppendDir(parts[i]);
                folder += (folder.empty() ? "" : "/") + parts[i];
            }
            int kind = ItemLocalFile;
            if (type == "file") {
                path.SetFullName(parts.Last());
                WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("adding: %s", parts.Last()));
            } else {
                path.AppendDir(parts.Last());
                kind = ItemFolder;
            }
            auto item = std::make_unique<FileItemDL>(FileItem::NextId(), path, kind, std::string());
            item->SetRemoteFolder(subFolder, folder);
            item->remoteSize = NLKJsonParser::Integer(entry["size"]);
            // Seconds become milliseconds: an mtime of 5 is stored as 5000.
            item->modifiedMs = NLKJsonParser::Integer(entry["mtime"]) * 1000;
            item->permissions = NLKJsonParser::Text(entry["permissions"]).utf8_string();
            // Without a hash the handler cannot tell that a local copy is current, and downloads
            // the file.
            if (entry.isMember("hash"))
                item->serverHash = NLKJsonParser::Text(entry["hash"]).utf8_string();
            // The size is read while the item is still held here; Add takes it over.
            AddBytes(item->remoteSize);
            Add(std::move(item));
        }
    }
    // Rebuilt over the whole list, because the total and the items have grown.
    BuildPositions();
}
