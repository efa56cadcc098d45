/*
 * Reads the installer's four settings from a small text file. Read loads the file with a size
 * limit, decodes it and passes the text to Parse, which keeps the fields of the last data line and
 * accepts them only if all four are filled.
 */
#include "installer/UnpackingConfig.h"

#include "foundation/RegularFile.h"

#include <wx/convauto.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

bool UnpackingConfig::Parse(const wxString &text)
{
    wxString values[4];
    // This mode skips empty tokens, so "\r\n" counts as one line end.
    wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        // The "#" must be the first character; an indented one makes a data line.
        if (line.StartsWith("#") || line.Strip(wxString::both).empty())
            continue;
        // Empty fields are kept so that later values do not shift: "a;;c;d" leaves the second
        // value empty and is refused, instead of taking "c" as the themes key.
        wxStringTokenizer fields(line, ";", wxTOKEN_RET_EMPTY);
        // Each data line replaces all four values, so a short last line blanks the rest instead of
        // keeping those of an earlier line. Fields after the fourth are ignored.
        for (wxString &value : values)
            value = fields.HasMoreTokens() ? fields.GetNextToken() : wxString();
    }
    firstValue = values[0];
    themesKey = values[1];
    versionKey = values[2];
    applicationName = values[3];
    // The members are already assigned here, so after false they may hold part of a line.
    return !firstValue.empty() && !themesKey.empty() && !versionKey.empty() && !applicationName.empty();
}

bool UnpackingConfig::Read(const wxString &path)
{
    std::string bytes;
    wxString error;
    if (!ReadRegularFile(path, bytes, error, kMaxSettingsFileBytes))
        return false;
    wxLogNull quiet;
    // Bytes that cannot be decoded give an empty text, which Parse refuses.
    const wxString text(bytes.data(), wxConvAuto(), bytes.size());
    return Parse(text);
}
