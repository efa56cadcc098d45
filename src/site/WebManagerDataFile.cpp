// The hosted store's database: the store's JSON export rendered from the run's XML files and
// turned into "store/shop.dat".
#include "site/WebManager.h"

#include "foundation/CXSLTTransform.h"
#include "foundation/ReplacingFile.h"
#include "foundation/TraceReturn.h"
#include "site/storedb/StoreDataFileBuilder.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filename.h>

namespace {

// The whole file as UTF-8 bytes: a byte-order mark says the encoding, UTF-8 without one.
bool ReadUtf8(const wxString &path, std::string &text)
{
    wxFile file(path);
    wxMemoryBuffer bytes;
    const wxFileOffset length = file.IsOpened() ? file.Length() : wxInvalidOffset;
    if (length == wxInvalidOffset)
        return false;
    const size_t size = static_cast<size_t>(length);
    if (file.Read(bytes.GetWriteBuf(size), size) != static_cast<ssize_t>(size))
        return false;
    bytes.UngetWriteBuf(size);
    const wxString decoded(static_cast<const char *>(bytes.GetData()), wxConvAuto(), size);
    const wxScopedCharBuffer utf8 = decoded.utf8_str();
    text.assign(utf8.data(), utf8.length());
    return true;
}

} // namespace

int WebManager::GenerateNimbrelDataFile()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::GenerateNimbrelDataFile -> The Object is not initialized");
    if (UnpackDataGen() != WL_OK)
        WL_RETURN(WL_FAILED, m_serverMessage);

    const wxString json = m_paths.dataHosted + "/data.inc";
    CXSLTTransform *xslt = CXSLTTransform::GetInstance();
    if (xslt->Transform({{"proversion", "1"}}, m_paths.xml + "/products.xml", m_paths.xml + "/DataGen/data_json.xslt",
                        json) != 0) {
        m_sLastError = xslt->GetLastError();
        WL_RETURN(WL_FAILED, m_sLastError);
    }
    std::string text;
    if (!ReadUtf8(json, text)) {
        m_sLastError = "Cannot read " + json;
        WL_RETURN(WL_FAILED, m_sLastError);
    }

    // Built beside its place and moved there whole, where it stays untouched when its bytes are
    // those of the last run; a failed build leaves no database.
    const wxString database = m_paths.siteData + "/store/shop.dat";
    const wxString building = m_paths.siteData + "/store/.shop.dat.building";
    wxRemoveFile(building);
    StoreDataFileBuilder builder(std::move(text), std::string(building.utf8_str()));
    if (!builder.Build()) {
        wxRemoveFile(building);
        if (wxFileName::FileExists(database))
            wxRemoveFile(database);
        m_sLastError = "The database could not be created:\n" + wxString::FromUTF8(builder.GetError());
        WL_RETURN(WL_FAILED, m_sLastError);
    }
    if (!ReplacingFile::TakePlace(building, database, ReplacingFile::KeepPermissions, false)) {
        wxRemoveFile(building);
        m_sLastError = "The database could not be put in place: " + database;
        WL_RETURN(WL_FAILED, m_sLastError);
    }
    wxRemoveFile(json);
    WL_RETURN(WL_OK, "");
}
