/*
 * Decides whether a transformation's output can be kept. Inputs digests all that goes into it,
 * Holds compares that digest and the output file's size and time with the last note, and Note
 * records them once the output is written. The notes live in memory only, so a new object holds
 * nothing.
 */
#include "site/TransformMemo.h"

#include "foundation/Md5Digest.h"
#include "foundation/RegularFile.h"

#include <wx/dir.h>
#include <wx/filename.h>


namespace {

// Each piece with its length first: no two different lists of pieces give the same bytes.
void AddPiece(Md5Digest &digest, const std::string &piece)
{
    // The pieces "ab" and "c" give "2:ab1:c", while "a" and "bc" give "1:a2:bc".
    const std::string length = std::to_string(piece.size()) + ":";
    digest.Update(length.data(), length.size());
    digest.Update(piece.data(), piece.size());
}

bool AddFile(Md5Digest &digest, const wxString &path)
{
    std::string bytes;
    wxString error;
    if (!ReadRegularFile(path, bytes, error, kMaxDocumentBytes))
        return false;
    AddPiece(digest, std::string(path.utf8_str()));
    AddPiece(digest, bytes);
    return true;
}

} // namespace

std::string TransformMemo::Inputs(const wxString &stylesheet, const wxString &source,
                                  const std::vector<StringPair> &parameters)
{
    Md5Digest digest;
    wxArrayString sheets;
    const wxString folder = wxFileName(stylesheet).GetPath();
    if (wxDir::Exists(folder))
        for (const char *pattern : {"*.xslt", "*.xsl"})
            wxDir::GetAllFiles(folder, &sheets, pattern, wxDIR_FILES);
    // The digest depends on the order of its pieces, and a folder listing promises none.
    sheets.Sort();
    // The listing misses a stylesheet with another extension, or one whose path is spelled
    // differently.
    if (sheets.Index(stylesheet) == wxNOT_FOUND)
        sheets.Add(stylesheet);
    for (const wxString &sheet : sheets)
        if (!AddFile(digest, sheet))
            return std::string();
    if (!AddFile(digest, source))
        return std::string();
    for (const StringPair &parameter : parameters) {
        AddPiece(digest, std::string(parameter.first.utf8_str()));
        AddPiece(digest, std::string(parameter.second.utf8_str()));
    }
    return digest.FinishHex();
}

bool TransformMemo::Holds(const wxString &output, const std::string &inputs) const
{
    const auto made = m_made.find(output);
    // Empty inputs mean a file could not be read, so they never match.
    if (inputs.empty() || made == m_made.end() || made->second.inputs != inputs)
        return false;
    int64_t size = -1, time = 0;
    return RegularFileStamp(output, size, time) && size == made->second.size && time == made->second.time;
}

void TransformMemo::Note(const wxString &output, const std::string &inputs)
{
    Made made{inputs};
    // Without a stamp the older note goes too, so Holds answers false until the next successful
    // Note.
    if (inputs.empty() || !RegularFileStamp(output, made.size, made.time))
        m_made.erase(output);
    else
        m_made[output] = made;
}
