#pragma once
// The folder tree that a generation run keeps between its runs and makes again each time. While a
// run's OutputTree lives, every file written under its root through ReplacingFile or StagedTree is
// output that can be made again: it is written without waiting for the disk (the write still goes
// to a temporary name and is renamed into place, so no reader sees half a file), a file that holds
// the same bytes already is left as it is (its bytes and its time), and each path is noted as
// made. At the end of a run that succeeded, RemoveUnmade takes away what the run no longer makes,
// so the tree is what a run into an empty folder would have left. One run at a time; the notes
// may come from any thread.
#include <wx/string.h>

#include <cstddef>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class OutputTree
{
public:
    explicit OutputTree(const wxString &root);
    ~OutputTree();
    OutputTree(const OutputTree &) = delete;
    OutputTree &operator=(const OutputTree &) = delete;

    // Whether the path lies inside the tree of a run in progress.
    static bool Covers(const wxString &path);
    // Notes the file as made by the run in progress (made anew or found already right).
    static void Made(const wxString &path);
    // Notes the files together, under one hold of the notes.
    static void Made(const std::vector<wxString> &paths);
    // Whether the regular file at path holds exactly these bytes.
    static bool Holds(const wxString &path, const void *data, size_t size);
    // As above, for a path given as the bytes of the system's file calls (see FileNameBytes).
    static bool Covers(const std::string &path);
    static void Made(const std::string &path);
    static void Made(std::vector<std::string> &&paths);
    static bool Holds(const std::string &path, const void *data, size_t size);
    // Whether two regular files hold the same bytes.
    static bool SameBytes(const wxString &first, const wxString &second);

    // Removes every file, link and other entry of the tree that the run did not note, then the
    // folders this leaves empty, except the folders named in kept (full paths). Links are removed
    // as links, never followed.
    void RemoveUnmade(const std::set<wxString> &kept);

private:
    static std::string Key(const wxString &path);
    static std::string Key(std::string path);
    // Notes the keys (taken) under one hold of the notes.
    static void Note(std::vector<std::string> &keys);

    std::string m_root;
    // Hashed: a large store's run notes and looks up tens of thousands of long paths that share
    // their beginning.
    std::unordered_set<std::string> m_made;
};
