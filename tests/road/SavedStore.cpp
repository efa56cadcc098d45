#include "road/SavedStore.h"

#include "road/ProjectFiles.h"
#include "road/RoadSteps.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
const std::string kTips = "Tips Of The Day";
// The user's key that seals the secrets a project file carries, in the user's configuration
// folder: without it the store opens without its payment key and its back office's password.
const std::string kUserKey = "config/Wareloom/project-secrets.key";
} // namespace

std::string SavedStore::Folder()
{
    const char *folder = std::getenv("WL_ROAD_STORE");
    return folder ? folder : "";
}

void SavedStore::Keep(Road &road)
{
    const std::string folder = Folder();
    if (folder.empty())
        return;
    // The folder is the build's own: a root or a stranger's folder is refused before anything goes.
    if (fs::path(folder).lexically_normal() == "/" || folder.find("road-store") == std::string::npos)
        throw RoadError("unsafe folder for the saved store: " + folder);
    // What an earlier run kept there goes; nothing else the folder may hold.
    const std::string key = folder + "/" + fs::path(kUserKey).filename().string();
    fs::remove_all(folder + "/" + RoadStore::ProjectFolder);
    fs::remove(folder + "/" + RoadStore::ProjectFile);
    fs::remove(key);
    ProjectFiles(road.File(RoadStore::ProjectFile)).CopyTo(folder);
    fs::copy_file(road.Home() + "/" + kUserKey, key);
}

void SavedStore::OpenCopy(Road &road)
{
    // The same shop owner: the project and the user's key, but the user's servers are this run's
    // own, which the steps add to the servers dialog.
    ProjectFiles(Folder() + "/" + RoadStore::ProjectFile).CopyTo(road.File(""));
    const fs::path key = road.Home() + "/" + kUserKey;
    fs::create_directories(key.parent_path());
    fs::permissions(key.parent_path(), fs::perms::owner_all);
    fs::copy_file(Folder() + "/" + key.filename().string(), key);
    fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
    StartAndOpen(road, road.File(RoadStore::ProjectFile));
}

void SavedStore::StartAndOpen(Road &road, const std::string &project)
{
    const std::string title = road.Start();
    // The tips, if the user still has them at start-up, are up before the probe's first answer.
    if (road.HasWindow(kTips)) {
        road.Click(kTips, "=Close");
        road.WaitGone(kTips);
    }
    road.Menu(title, "File/Open Shop");
    road.ChooseFile("Choose a File to Open", project);
    road.WaitForWindow(RoadStore::MainTitle);
}
