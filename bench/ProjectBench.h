#pragma once
// What the project benchmarks share: a throwaway folder of the run's own for the project files,
// the settings and the sealed secrets' key, and xmllint as the reader to compare against.
#include <wx/filename.h>
#include <wx/string.h>

#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char **environ;

class BenchFolder
{
public:
    // False when the folder cannot be made.
    bool Make()
    {
        const char *base = std::getenv("TMPDIR");
        m_path = std::string(base && *base ? base : "/tmp") + "/wareloom-bench-XXXXXX";
        if (!mkdtemp(m_path.data()))
            return false;
        setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
        setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
        return true;
    }
    ~BenchFolder()
    {
        if (!m_path.empty())
            wxFileName::Rmdir(wxString::FromUTF8(m_path), wxPATH_RMDIR_RECURSIVE);
    }
    std::string Path(const char *name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Whether `xmllint --noout` reads the file without complaint.
inline bool XmllintReads(const std::string &file)
{
    const char *argv[] = {"xmllint", "--noout", file.c_str(), nullptr};
    pid_t child;
    int status = -1;
    return posix_spawnp(&child, "xmllint", nullptr, nullptr, const_cast<char **>(argv), environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}
