/*
 * Finds or makes the settings file, opens it and connects the inherited table classes to its
 * database. OpenSettings takes the path, lets UsableSettingsFile decide which file to use and
 * passes that to CfgAppCommon::Init; InitConfig gives each table class the database and an
 * application id, then upgrades an old layout. The remaining methods combine calls to those base
 * classes, for example to drop a server's favourites or to move a project to the newest place. The
 * weight digits live in a separate file and do not depend on the database.
 */
#include "settings/ConfigWLM.h"

#include "foundation/DataArchive.h"
#include "foundation/ReplacingFile.h"
#include "foundation/TraceLog.h"
#include "foundation/UserPrompt.h"
#include "settings/DBaseUpgrader.h"
#include "settings/SettingsTemplate.h"
#include "settings/SharedSettsDB.h"
#include "settings/UserFolders.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>

const char ConfigWLM::AppName[] = "Vantorell Wareloom Pro";
const char ConfigWLM::SettingsFileName[] = "SharedSettings.vts";
const char ConfigWLM::WeightFileName[] = "config_weight.ini";

ConfigWLM *ConfigWLM::s_instance = nullptr;

namespace {
// Makes the settings file from the archive's template, through a checked private copy; the file
// is private to the user, as it carries (enciphered) credentials.
bool PlaceTemplate(const wxString &path)
{
    // Must outlive the reading below, because the extracted copy lies in it.
    PrivateTempFolder folder;
    const wxString copy = ExtractSettingsTemplate(GetDataArchivePath(), folder);
    if (copy.empty())
        return false;
    std::ifstream in(copy.fn_str(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that could not be opened also yields no bytes, so the emptiness test covers that
    // failure and keeps an empty settings file from being placed.
    return !bytes.empty() && ReplacingFile::WriteAll(path, bytes.data(), bytes.size(), 0600);
}
}

ConfigWLM::ConfigWLM()
{
    LoadWeightUnitDigits();
}

ConfigWLM::~ConfigWLM() = default;

ConfigWLM *ConfigWLM::GetInstance()
{
    if (!s_instance)
        s_instance = new ConfigWLM();
    return s_instance;
}

void ConfigWLM::DeleteInstance()
{
    delete s_instance;
    // GetInstance tests this pointer, so without the reset it would hand out the deleted object.
    s_instance = nullptr;
}

wxString ConfigWLM::GetSettingsFilePath()
{
    const wxString folder = UserConfigFolder();
    return folder.empty() ? wxString() : folder + SettingsFileName;
}

wxString ConfigWLM::GetAppDataFolder()
{
    return UserDataFolder();
}

wxString ConfigWLM::GetProgramFolder()
{
    // The leading :: is needed: without it the name would mean this method, which would call
    // itself without end.
    return ::GetProgramFolder();
}

wxString ConfigWLM::UsableSettingsFile(const wxString &path)
{
    m_settingsWarning.clear();
    struct stat info;
    if (::stat(path.fn_str(), &info) != 0)
        return PlaceTemplate(path) ? path : wxString();
    const auto sessionCopy = [&](const wxString &why) {
        // Never written over: this session runs on a copy of the template that it drops at exit.
        m_settingsWarning = wxString::Format(_("The settings file \"%s\" cannot be read: %s.\n\nThe program starts "
                                               "with its default settings and leaves the file as it is; settings "
                                               "changed now are not kept."),
                                             path, why);
        // Held by a member rather than a local variable, because the settings are opened from this
        // copy after the method has returned.
        m_sessionFolder = std::make_unique<PrivateTempFolder>();
        const wxString copy = m_sessionFolder->File(SettingsFileName);
        return !copy.empty() && PlaceTemplate(copy) ? copy : wxString();
    };
    // Tested before size and content, so that a folder or a pipe at this path is neither read nor
    // renamed.
    if (!S_ISREG(info.st_mode))
        return sessionCopy(_("it is not a regular file"));
    wxString why;
    if (info.st_size == 0)
        why = _("it is empty");
    else if (!ReadableSettingsFile(path, why))
        why = wxString::Format(_("it is damaged (%s)"), why);
    else
        return path;
    // The damaged file is kept for the user under a name of its own; a fresh one takes its place.
    wxString aside = path + ".damaged";
    // A rename can replace an existing file, so a free name is sought first: ".damaged", then
    // ".damaged-2", ".damaged-3" and so on. Earlier damaged files are thus kept too.
    for (int n = 2; wxFileName::Exists(aside); ++n)
        aside = wxString::Format("%s.damaged-%d", path, n);
    // When the file cannot be moved away, the session falls back to a temporary copy, as placing
    // the template here would overwrite the user's file.
    if (std::rename(path.fn_str(), aside.fn_str()) != 0)
        return sessionCopy(why);
    m_settingsWarning = wxString::Format(_("The settings file \"%s\" cannot be read: %s.\n\nIt was kept as \"%s\", "
                                           "and the program starts with its default settings."),
                                         path, why, aside);
    return PlaceTemplate(path) ? path : wxString();
}

bool ConfigWLM::OpenSettings()
{
    WL_TRACE_ENTRY();
    m_lastError.clear();
    const wxString path = GetSettingsFilePath();
    if (path.empty()) {
        m_lastError = UserConfigFolderProblem();
        if (m_lastError.empty()) // made meanwhile by another program
            m_lastError = _("The folder for the program's settings could not be made.");
        WL_TRACE_RETURN(WL_FAILED, m_lastError);
        return false;
    }
    const wxString opened = UsableSettingsFile(path);
    if (opened.empty()) {
        m_lastError = _("The program's data file \"Wareloom.dat\" holds no usable settings template.");
        WL_TRACE_RETURN(WL_FAILED, m_lastError);
        return false;
    }
    if (!CfgAppCommon::Init(AppName, opened)) {
        // A more exact reason already noted, such as the one InitConfig leaves when the user
        // declines to go on without a backup, is kept; the general text only fills a blank.
        if (m_lastError.empty())
            m_lastError = wxString::Format(_("The settings file could not be opened: %s"), opened);
        WL_TRACE_RETURN(WL_FAILED, m_lastError);
        return false;
    }
    // The folder is there now: its weight digits file is read again, with its fault if any.
    LoadWeightUnitDigits();
    WL_TRACE_RETURN(WL_OK, wxString());
    return true;
}

bool ConfigWLM::InitConfig()
{
    SharedSettsDB *db = GetSettingsDB();
    const wxString path = GetConfigFilePath();
    ApplicationInfo::Open(std::string(path.utf8_str()), AppName);
    WindowsInfo::SetDatabase(db, false, IDApp);
    ExtraSettings::SetDatabase(db, false, IDApp);
    RecentProjects::SetDatabase(db, false, IDApp);
    CfgAppServers::Init(IDApp, db);
    CfgAppProxies::SetDatabase(db, false, GetKeyAppId());
    CfgAppRemoteFavorites::SetDatabase(db, false, GetKeyAppId());
    CfgAppHybridFavorites::SetDatabase(db, false, GetKeyAppId());

    DBaseUpgrader upgrader(*db, db->GetGlobalSetting("DataBaseVersion", ""));
    if (!upgrader.IsOlder())
        return true;
    // The question is asked only when the backup fails. Any answer but OK stops here, before the
    // upgrade has touched the file.
    if (!upgrader.MakeBackup(path) &&
        UserPrompt::Get().Ask(_("Warning"),
                              _("The progam could not make a backup copy of your settings before upgrading them.\n "
                                "Select OK if you want to continue anyway or Cancel to exit the program."),
                              UserPrompt::OkCancel) != UserPrompt::Ok) {
        WL_TRACE_WRITE(TS_ERROR, "Failed to make backup copy of SharedSettings.css and user choose to exit.");
        m_lastError = _("The settings could not be backed up before their upgrade.");
        return false;
    }
    // Has to last until Upgrade has finished with the template extracted into it.
    PrivateTempFolder folder;
    const wxString templatePath = ExtractSettingsTemplate(GetDataArchivePath(), folder);
    // A failed upgrade is logged but does not stop the start: the method still returns true.
    if (templatePath.empty() || !upgrader.Upgrade(templatePath))
        WL_TRACE_WRITE(TS_ERROR, "The settings file keeps its old layout; the next start tries again.");
    return true;
}

int ConfigWLM::AddRecentProject(const wxString &path)
{
    RecentProjectEntry entry;
    entry.ProjectName = wxFileName(path).GetFullName().utf8_string();
    entry.ProjectPath = path.utf8_string();
    // A copy, so that DeleteProject cannot disturb the list while the loop walks it.
    const std::vector<RecentProjectEntry> listed = GetRecentProjects();
    // Removing the old entry before adding the new one moves a known project to the newest place
    // instead of listing it twice: A, B, C becomes B, C, A when A is opened again. Paths are
    // compared as exact text, so two spellings of one path count as two projects.
    for (const RecentProjectEntry &e : listed)
        if (e.ProjectPath == entry.ProjectPath)
            DeleteProject(e.IDProject);
    return AddProject(entry);
}

wxString ConfigWLM::GetLastProjectPath()
{
    const std::vector<RecentProjectEntry> &listed = GetRecentProjects();
    if (listed.empty())
        return wxString();
    const wxString path = wxString::FromUTF8(listed.back().ProjectPath);
    // Only the newest entry is considered: when its file is gone, the answer is empty and no older
    // project is tried.
    return wxFileName::FileExists(path) ? path : wxString();
}

void ConfigWLM::GetFtpServerList(std::vector<ServerRecord> &servers)
{
    servers.clear();
    // GetServers appends and sorts, so it fills a local list; picking from that in order keeps the
    // result sorted.
    std::vector<ServerRecord> all;
    GetServers(all);
    for (const ServerRecord &server : all)
        if (server.Protocol != 7 && !server.ServerName.empty())
            servers.push_back(server);
}

bool ConfigWLM::OnDeleteServer(int idServer)
{
    // The ids are collected before anything is deleted, since the hybrid rows are found by
    // favourite id and those ids leave the list once the remote favourites are removed. For
    // favourites 5 and 8 on the server, the hybrid rows of 5 and 8 go first, then both favourites
    // in one statement.
    std::vector<int> favorites;
    for (const RemoteFavoriteRecord &favorite : GetRemoteFavorites())
        if (favorite.IDServer == idServer)
            favorites.push_back(favorite.IDRemoteFavorite);
    if (favorites.empty())
        return true;
    for (const int id : favorites)
        OnDeleteRemoteFav(id);
    // The class name is required: this method hides the inherited one, so a plain call would come
    // back here.
    return CfgAppRemoteFavorites::OnDeleteServer(idServer);
}

void ConfigWLM::LoadWeightUnitDigits()
{
    const wxString folder = UserConfigFolder();
    // Without a folder nothing is loaded and the digits stay as they were.
    if (!folder.empty())
        m_weightDigits.Load(folder + WeightFileName);
}

bool ConfigWLM::SaveWeightUnitDigits()
{
    const wxString folder = UserConfigFolder();
    return !folder.empty() && m_weightDigits.Save(folder + WeightFileName);
}

bool ConfigWLM::GetWeightUnitDigits(int unit, int &digits) const
{
    return m_weightDigits.Get(unit, digits);
}

int WeightUnitDigits(int unit)
{
    // Starts at 0 because GetWeightUnitDigits leaves it untouched for a number that is not a
    // weight unit; its result therefore needs no check.
    int digits = 0;
    ConfigWLM::GetInstance()->GetWeightUnitDigits(unit, digits);
    return digits;
}
