#pragma once
// A prompt that answers from a script and records every question; installed for its lifetime. A
// question beyond the script fails the test: a test states every answer it relies on.
#include "foundation/UserPrompt.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

class ScriptedPrompt : public UserPrompt
{
public:
    explicit ScriptedPrompt(std::deque<Answer> answers = {}) : m_answers(std::move(answers)) { m_old = Set(this); }
    ~ScriptedPrompt() override { Set(m_old); }

    Answer Ask(const wxString &caption, const wxString &message, Buttons buttons) override
    {
        asked.push_back(message);
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected question \"" << caption.utf8_string() << "\": " << message.utf8_string();
            return buttons == OkOnly ? Ok : Cancel;
        }
        Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }

    void Push(Answer a) { m_answers.push_back(a); }
    std::vector<wxString> asked;

private:
    std::deque<Answer> m_answers;
    UserPrompt *m_old = nullptr;
};
