/*
 * Performs the run in OnInit and keeps its status for OnRun to return.
 */
#include "installer/ui/UnpackingApp.h"

#include "foundation/DataArchive.h"
#include "installer/ui/ResultDialogs.h"

UnpackingApp::UnpackingApp(const UnpackingOptions &options)
    : m_options(options)
{
}

bool UnpackingApp::OnInit()
{
    ResultDialogs dialogs;
    m_status = RunUnpacking(m_options, GetProgramFolder(), m_options.silent ? nullptr : &dialogs);
    // True even after a failed run: false would make the toolkit quit without calling OnRun, and
    // the status would be lost.
    return true;
}

int UnpackingApp::OnRun()
{
    return m_status;
}
