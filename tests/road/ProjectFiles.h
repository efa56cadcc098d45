#pragma once
// The files a saved project is made of, as they lie on the disk: the project file and every file
// of the folders beside it that carry its name ("Road_Test.wlm", "Road_Test_files/..."), read
// whole, by their paths relative to the project's folder.
#include <map>
#include <string>
#include <vector>

class ProjectFiles
{
public:
    // Reads the project that the project file names.
    explicit ProjectFiles(const std::string &projectFile);

    const std::map<std::string, std::string> &Files() const { return m_files; }
    // Copies the files, as read, into a folder (made when missing) and reads that copy back.
    ProjectFiles CopyTo(const std::string &folder) const;
    // The relative paths that differ between the two, missing ones included.
    std::vector<std::string> Differences(const ProjectFiles &other) const;

private:
    ProjectFiles() = default;

    std::map<std::string, std::string> m_files;
};
