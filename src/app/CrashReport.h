#pragma once
// What the program does on a fatal exception: a crash report with the program's version, the
// tracing log's file and a copy of the settings without secrets, previewed, then mailed to the
// crash-report mailbox; when no mail program starts, the zip goes to the documents folder as
// "WLM_Crash_Report.zip" and the user is told where.
#include <wx/debugrpt.h>

void GenerateCrashReport(wxDebugReport::Context context = wxDebugReport::Context_Exception);
