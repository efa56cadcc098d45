#pragma once
// A throwaway system account with a random password and a home folder of its own, as the servers'
// logins need one; removed with its home when the object goes. Needs root (tests run as root).
#include <string>

class TestUser
{
public:
    TestUser();
    ~TestUser();
    TestUser(const TestUser &) = delete;
    TestUser &operator=(const TestUser &) = delete;

    const std::string &Name() const { return m_name; }
    const std::string &Password() const { return m_password; }
    // The home folder: where FTP and SFTP logins start.
    const std::string &Home() const { return m_home; }

    // Removes an account made here, with its home folder; quiet when it is gone already.
    static void Remove(const std::string &name);

private:
    void SetPassword();

    std::string m_name;
    std::string m_password;
    std::string m_home;
};
