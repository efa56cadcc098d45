#pragma once
// The files below a folder as a visitor compares them: every regular file's path relative to the
// folder ("/" between folders) with the SHA-256 of its bytes.
#include <map>
#include <set>
#include <string>

class FileTree
{
public:
    // Reads the folder now; names in leftOut (relative paths) are not taken in.
    explicit FileTree(const std::string &folder, const std::set<std::string> &leftOut = {});

    const std::map<std::string, std::string> &Files() const { return m_files; }
    bool Has(const std::string &path) const { return m_files.count(path) != 0; }
    // The paths whose bytes differ between the two trees, or that only one of them has.
    std::set<std::string> ChangedSince(const FileTree &before) const;
    // One line per path that the two trees do not share with the same bytes, for a failure text.
    std::string Differences(const FileTree &other) const;

    // The hexadecimal SHA-256 of a file's bytes; empty when it cannot be read.
    static std::string Sha256(const std::string &path);

private:
    void Read(const std::string &folder, const std::string &prefix, const std::set<std::string> &leftOut);

    std::map<std::string, std::string> m_files;
};
