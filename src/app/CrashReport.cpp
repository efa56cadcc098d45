/*
 * Gathers a crash report, shows it to the user, and ends either with a started mail or with a zip
 * the user can find. GenerateCrashReport fills a DebugReporter, whose Process compresses the files
 * and tries the mail program; WasSent then decides whether KeepInDocuments must run. Declining the
 * preview or failing to compress ends quietly, and the reporter's destructor tidies its folder.
 */
#include "app/CrashReport.h"

#include "app/DebugReporter.h"
#include "foundation/TraceLog.h"
#include "settings/ConfigWLM.h"
#include "settings/RedactedSettingsCopy.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

namespace {
const char kProductCode[] = "WLMPRO";
const int kBuildNumber = 4296;

// Hands the zip over to the user when no mail went: a copy in the documents folder, and no
// folder of the report left behind.
void KeepInDocuments(const DebugReporter &report)
{
    // The name is fixed and the copy overwrites, so a later report takes the place of an earlier
    // one.
    const wxString copy = wxFileName(wxStandardPaths::Get().GetDocumentsDir(), "WLM_Crash_Report.zip").GetFullPath();
    wxCopyFile(report.GetCompressedFile(), copy, true);
    wxRemoveFile(report.GetCompressedFile());
    const wxString folder = report.GetZipFolder();
    if (!wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE))
        TraceLog::Get()->Write(TraceLog::CurrentThreadId(), __FILE__, "WareloomApp::GenerateReport", __LINE__,
                               TS_WARNING, wxString::Format("Failed to delete dir: %s", folder));
    wxMessageBox(wxString::Format(wxGetTranslation("The crash report is written to disk as:\n%s"), copy), "Message",
                 wxOK | wxICON_INFORMATION, nullptr);
}
}

void GenerateCrashReport(wxDebugReport::Context context)
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    DebugReporter report(kProductCode, kBuildNumber, config->GetCrashReportMailbox());
    report.AddAll(context);
    const wxString log = TraceLog::Get()->GetLogFilePath();
    if (!log.empty() && wxFileExists(log))
        report.AddFile(log, "Log file");
    // The settings hold server, proxy and payment credentials: only a copy without them leaves.
    const wxString settings = config->GetConfigFilePath();
    // AddFile treats the two files differently: the log comes with a full path and is copied into
    // the report's directory, while the settings copy is already written there and goes in by bare
    // name.
    const wxString copyName = wxFileName(settings).GetFullName();
    if (!settings.empty() && wxFileExists(settings) &&
        WriteRedactedSettingsCopy(settings, wxFileName(report.GetDirectory(), copyName).GetFullPath()))
        report.AddFile(copyName, "Configuration file");
    wxDebugReportPreviewStd preview;
    if (!preview.Show(report))
        return;
    if (!report.Process())
        return;
    if (report.WasSent())
        wxLogMessage("Report successfully send.");
    else
        KeepInDocuments(report);
}
