/*
 * Holds a project as a map from relative path to whole contents, which can be written to another
 * folder and compared with another such map. The constructor and CopyTo both fill it through
 * ReadTree, so the keys have the same form and a project can be compared with its copy.
 */
#include "road/ProjectFiles.h"

#include "road/Road.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RoadError("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Start may be a file or a folder. Keys are relative to base, not to start, so a folder's own name
// stays in them.
void ReadTree(const fs::path &base, const fs::path &start, std::map<std::string, std::string> &files)
{
    if (fs::is_regular_file(start)) {
        files[fs::relative(start, base).generic_string()] = ReadWhole(start);
        return;
    }
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(start))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), base).generic_string()] = ReadWhole(entry.path());
}

} // namespace

ProjectFiles::ProjectFiles(const std::string &projectFile)
{
    const fs::path file(projectFile);
    if (!fs::is_regular_file(file))
        throw RoadError("no project file " + projectFile);
    const std::string stem = file.stem().string();
    const fs::path base = file.parent_path();
    for (const fs::directory_entry &entry : fs::directory_iterator(base)) {
        const std::string name = entry.path().filename().string();
        // For "Road_Test.wlm" this takes the file itself and the folder "Road_Test_files", but not
        // "Road_Test2_files", as the underscore must follow the stem.
        if (name == file.filename().string() || (entry.is_directory() && name.rfind(stem + "_", 0) == 0))
            ReadTree(base, entry.path(), m_files);
    }
}

ProjectFiles ProjectFiles::CopyTo(const std::string &folder) const
{
    const fs::path base(folder);
    for (const auto &[name, bytes] : m_files) {
        const fs::path target = base / name;
        // Opening a file for writing does not make its folders.
        fs::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << bytes;
    }
    ProjectFiles copy;
    // Reads the whole folder, not just the names written, so files that lay there before come into
    // the copy too.
    ReadTree(base, base, copy.m_files);
    return copy;
}

std::vector<std::string> ProjectFiles::Differences(const ProjectFiles &other) const
{
    std::vector<std::string> names;
    for (const auto &[name, bytes] : m_files) {
        const auto found = other.m_files.find(name);
        if (found == other.m_files.end() || found->second != bytes)
            names.push_back(name);
    }
    // Only names missing here are added, so no path is listed twice.
    for (const auto &[name, bytes] : other.m_files)
        if (m_files.count(name) == 0)
            names.push_back(name);
    return names;
}
