#include "support/TestUser.h"

#include "support/CleanupGuard.h"
#include "support/ServerProcess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace
{
std::string RandomText(size_t length)
{
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device rd;
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += alphabet[rd() % (sizeof alphabet - 1)];
    return text;
}

// useradd and userdel lock /etc/passwd; suites running side by side may meet there, so retry.
void RunRetrying(const std::vector<std::string> &argv, const std::string &input = "/dev/null")
{
    for (int attempt = 0;; ++attempt) {
        try {
            ServerProcess::Run(argv, "/dev/null", input);
            return;
        } catch (const std::runtime_error &) {
            if (attempt == 20)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}
} // namespace

TestUser::TestUser()
{
    if (geteuid() != 0)
        throw std::runtime_error("the server fixtures need root to make a throwaway user");
    std::string lower = RandomText(6);
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    m_name = "wlt" + lower;
    m_password = RandomText(20);
    m_home = "/tmp/" + m_name + "-home";
    RunRetrying({"/usr/sbin/useradd", "-m", "-d", m_home, "-s", "/bin/bash", m_name});
    CleanupGuard::Watch(CleanupGuard::User, m_name);
    try {
        SetPassword();
    } catch (const std::runtime_error &) {
        Remove(m_name);
        throw;
    }
}

void TestUser::SetPassword()
{
    // chpasswd reads "name:password" from its input: hand it through a private file.
    const std::string input = m_home + "/.pw";
    const int fd = open(input.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string line = m_name + ":" + m_password + "\n";
    const bool written = fd >= 0 && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (fd >= 0)
        close(fd);
    if (!written)
        throw std::runtime_error("cannot write " + input);
    RunRetrying({"/usr/sbin/chpasswd"}, input);
    unlink(input.c_str());
}

TestUser::~TestUser()
{
    Remove(m_name);
}

void TestUser::Remove(const std::string &name)
{
    try {
        RunRetrying({"/usr/sbin/userdel", "-r", "-f", name});
    } catch (const std::runtime_error &) {
    }
    CleanupGuard::Forget(CleanupGuard::User, name);
}
