#pragma once
// A private temporary folder for one test, removed with everything in it when the test ends.
#include <wx/string.h>

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const wxString &Path() const { return m_path; }
    // The full path of a name inside the folder.
    wxString File(const wxString &name) const;
    // Writes a file (bytes as given) inside the folder and answers its full path.
    wxString Write(const wxString &name, const std::string &bytes) const;
    // Reads a whole file; an empty string when it cannot be read.
    static std::string Read(const wxString &path);

private:
    wxString m_path;
};
