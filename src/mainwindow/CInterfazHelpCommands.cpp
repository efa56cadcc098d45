// The Help menu's commands: the manual, the online help, the tips of the day (also shown once the
// splash has closed), the update check and the about box.
#include "mainwindow/CInterfaz.h"

#include "core/ProjectManager.h"
#include "foundation/DataArchive.h"
#include "foundation/ProgramLauncher.h"
#include "foundation/TraceLog.h"
#include "foundation/UserPrompt.h"
#include "foundation/VersionNumber.h"
#include "mainwindow/CAboutDialog.h"
#include "mainwindow/CDailyTips.h"
#include "mainwindow/DailyTipsFile.h"
#include "registry/RegistryFile.h"
#include "settings/ConfigWLM.h"
#include "settings/ProgramSettings.h"
#include "widgets/WarningBoldedDialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/cmdline.h>
#include <wx/settings.h>

namespace {
// Where a PDF viewer left its open command; "@" names a key's default value in the registry file.
const char *const kViewerKey = "HKEY_CLASSES_ROOT\\acrobat\\shell\\open\\command";
const char *const kDefaultValue = "@";

void StoreShowDailyTips(void *, bool show)
{
    ConfigWLM::GetInstance()->SetShowDailyTips(show);
}
}

void CInterfaz::OnHelp(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    const wxString path = GetProgramFolder() + "WLMPRO_Help.pdf";
    if (ShowPDFUsingMimeTypes(path) || ShowPDFNotUsingMimeTypes(path)) {
        WL_TRACE_RETURN(1, "");
        return;
    }
    WarningBoldedDialog box(this, "", wxSize(400, 300));
    box.SetContents("Vantorell Wareloom Pro", "",
                    wxGetTranslation("Whoops! We couldn't find a PDF viewer on your computer.\n\nWould you like to "
                                     "open your browser to the Vantorell Website for information about how to open "
                                     "the Help File?"),
                    "", wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX));
    box.ShowButtons(true, false, false, true);
    box.SetButtonLabels(wxGetTranslation("Yes"), box.getHelpButton->GetLabel(), box.editButton->GetLabel(),
                        wxGetTranslation("No"));
    box.SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    if (box.ShowModal() == wxID_CANCEL)
        ProgramLauncher::OpenWebPage(ConfigWLM::GetInstance()->GetHelpArticleUrl());
    WL_TRACE_RETURN(0, "");
}

bool CInterfaz::ShowPDFUsingMimeTypes(const wxString &path)
{
    // xdg-open finds the viewer the desktop has for the file's type.
    if (!ProgramLauncher::Get().Start({"xdg-open", path}))
        return false;
    WL_TRACE_WRITE(TS_VERBOSE, "Found this command Mime Types: xdg-open " + path);
    return true;
}

bool CInterfaz::ShowPDFNotUsingMimeTypes(const wxString &path)
{
    RegistryFile registry;
    wxString command;
    if (!registry.Load() || !registry.GetValue(kViewerKey, kDefaultValue, command))
        return false;
    // Split before the path goes in: a path with blanks or quotes stays one argument, and no shell
    // ever reads the command. The viewer's "/u" switch goes as a whole argument only, so that a
    // program under /usr keeps its path.
    std::vector<wxString> argv;
    for (wxString arg : wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX)) {
        if (arg == "/u")
            continue;
        arg.Replace("%1", path);
        argv.push_back(arg);
    }
    if (argv.empty() || !ProgramLauncher::Get().Start(argv))
        return false;
    WL_TRACE_WRITE(TS_VERBOSE, "Found this command for Acrobat: " + command);
    return true;
}

void CInterfaz::OnOnlineHelp(wxCommandEvent &event)
{
    // The built-in address is a stand-in that leads nowhere: the manual shipped beside the program
    // is the help then. An address set in the settings opens as given.
    const wxString url = ConfigWLM::GetInstance()->GetOnlineHelpUrl();
    if (url == ProgramSettings::OnlineHelpUrl.defaultValue)
        OnHelp(event);
    else
        ProgramLauncher::OpenWebPage(url);
}

void CInterfaz::OnSplashClosed(void *window)
{
    // The start-up's warning (a project that could not be opened) over the main window, now that
    // the splash is gone, and before the tips.
    const wxString warning = ProjectManager::GetInstance()->TakeStartupWarning();
    if (!warning.empty())
        UserPrompt::Get().Ask(_("Warning"), warning, UserPrompt::OkOnly);
    static_cast<CInterfaz *>(window)->ShowDailyTips(true);
}

void CInterfaz::OnTipOfTheDay(wxCommandEvent &)
{
    ShowDailyTips(false);
}

bool CInterfaz::ShowDailyTips(bool atStartup)
{
    WL_TRACE_ENTRY();
    ConfigWLM *config = ConfigWLM::GetInstance();
    if (atStartup && !config->GetShowDailyTips()) {
        WL_TRACE_RETURN(0, "Don't show again daily tips.");
        return false;
    }
    const bool firstRun = MarkDailyTipsSeen();
    std::vector<wxString> tips;
    if (!LoadDailyTips(GetProgramFolder() + "Tips.xml", tips)) {
        WL_TRACE_RETURN(0, "Cannot read Tips.xml.");
        return false;
    }
    wxBitmap picture;
    if (!GetSkinBitmap("TipOfTheDayImage.png", picture)) {
        WL_TRACE_RETURN(0, "Failed loading the image TipOfTheDayImage.png");
        return false;
    }
    CDailyTips dialog(this, picture, tips, firstRun);
    dialog.SetUpCallbacks(&StoreShowDailyTips, this);
    dialog.SetUpCheckBoxState(!config->GetShowDailyTips());
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    WL_TRACE_RETURN(1, "");
    return true;
}

void CInterfaz::OnCheckForUpdates(wxCommandEvent &)
{
    OnCheckForUpdates();
}

void CInterfaz::OnAbout(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    wxBitmap picture;
    if (!GetSkinBitmap("About&SplashImage.png", picture)) {
        WL_TRACE_RETURN(0, "Failed loading the image About&SplashImage.png");
        return;
    }
    CAboutDialog dialog(this, picture, GetVersionText(false));
    dialog.SetUpCloseButton(wxPoint(495, 260), wxSize(85, 25), wxGetTranslation("Close"));
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    WL_TRACE_RETURN(1, "");
}
