#pragma once
// Mail that PHP sends, caught through php.ini's sendmail_path: every message becomes one file in a
// folder, which tests read back in the order the messages were sent.
#include <string>
#include <vector>

class MailRecorder
{
public:
    // Records into folder (made when missing, open to the web server's user).
    explicit MailRecorder(std::string folder);

    // The value for sendmail_path.
    std::string SendmailPath() const;
    // Every message recorded so far, headers and body, oldest first.
    std::vector<std::string> Mails() const;
    void Clear() const;

private:
    // The recording script's copy that PHP runs.
    std::string Script() const;

    std::string m_folder;
};
