// The data file of an own-server store: "products.xml" with the other store files turned into
// "data.php", one PHP array the store's scripts read instead of the XML files.
#include "site/WebManager.h"

#include "foundation/CXSLTTransform.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/ZipExtractor.h"

int WebManager::UnpackDataGen()
{
    if (!DecompressArchiveFolder(DataArchive(), "DataGen", m_paths.xml, true))
        return ServerFailure("Failed decompressing DataGen folder");
    ServerProgress("Generating data scripts.");
    return WL_OK;
}

int WebManager::TransformServerFile(const wxString &stylesheet, const wxString &source, const wxString &output,
                                    const std::vector<StringPair> &parameters)
{
    CXSLTTransform *xslt = CXSLTTransform::GetInstance();
    if (!xslt->IsInitialized() && !xslt->Init())
        return ServerFailure(xslt->GetLastError());
    if (xslt->Transform(parameters, source, stylesheet, output) != 0)
        return ServerFailure(xslt->GetLastError());
    return WL_OK;
}

int WebManager::GenerateServerDataFile()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::GenerateServerDataFile -> The Object is not initialized");
    int result = UnpackDataGen();
    if (result == WL_OK)
        result = TransformServerFile(m_paths.xml + "/DataGen/data_php.xslt", m_paths.xml + "/products.xml",
                                     m_paths.data + "/data.php", {{"proversion", "1"}});
    WL_RETURN(result, ServerTrace(result));
}
