#pragma once
// A credentials prompt that answers from a script and records the servers it was asked about;
// installed for its lifetime. With no answer left it cancels.
#include "settings/CredentialsPrompt.h"

#include <deque>
#include <vector>

class ScriptedCredentials : public CredentialsPrompt
{
public:
    struct Answer
    {
        bool ok;
        wxString user;
        wxString password;
    };

    explicit ScriptedCredentials(std::deque<Answer> answers = {}) : m_answers(std::move(answers))
    {
        m_old = Set(this);
    }
    ~ScriptedCredentials() override { Set(m_old); }

    bool Ask(const wxString &serverName, wxString &user, wxString &password) override
    {
        asked.push_back(serverName);
        if (m_answers.empty())
            return false;
        const Answer a = m_answers.front();
        m_answers.pop_front();
        if (a.ok) {
            user = a.user;
            password = a.password;
        }
        return a.ok;
    }

    std::vector<wxString> asked;

private:
    std::deque<Answer> m_answers;
    CredentialsPrompt *m_old = nullptr;
};
