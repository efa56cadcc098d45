/*
 * Prepares a folder that PHP's mail command fills, and reads its .eml files back as whole strings
 * sorted by modification time. The constructor does the groundwork, making the folder and copying
 * the script that SendmailPath names in the command line.
 */
#include "support/MailRecorder.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

MailRecorder::MailRecorder(std::string folder) : m_folder(std::move(folder))
{
    fs::create_directories(m_folder);
    // Set separately because the umask cuts the mode of a newly made folder. The sticky bit lets
    // users add files but not delete each other's.
    chmod(m_folder.c_str(), 01777);
    // A copy beside the folder: a web server's user may not reach the source tree, which can lie
    // in a folder of root's own.
    const std::string script = Script();
    fs::copy_file(WL_TEST_SUPPORT_DIR "/mail_recorder.py", script, fs::copy_options::overwrite_existing);
    chmod(script.c_str(), 0755);
}

std::string MailRecorder::Script() const
{
    return m_folder + "-recorder.py";
}

std::string MailRecorder::SendmailPath() const
{
    return "/usr/bin/python3 " + Script() + " " + m_folder;
}

std::vector<std::string> MailRecorder::Mails() const
{
    std::vector<std::pair<fs::file_time_type, std::string>> files;
    for (const auto &entry : fs::directory_iterator(m_folder))
        if (entry.path().extension() == ".eml")
            files.emplace_back(entry.last_write_time(), entry.path().string());
    // Pairs compare by time first, so files with equal times fall back to path order.
    std::sort(files.begin(), files.end());
    std::vector<std::string> mails;
    for (const auto &[time, path] : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        mails.push_back(text.str());
    }
    return mails;
}

void MailRecorder::Clear() const
{
    // The script's copy lies beside the folder, so it survives.
    for (const auto &entry : fs::directory_iterator(m_folder))
        fs::remove(entry.path());
}
