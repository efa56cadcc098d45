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

    // Recorded as the headline, a line feed and the body; answered from the same script.
    Answer AskWithHeadline(const wxString &caption, const wxString &headline, const wxString &body,
                           Buttons buttons) override
    {
        captions.push_back(caption);
        return Ask(caption, headline + "\n" + body, buttons);
    }

    // Answers from the folder script; a choice beyond it fails the test.
    wxString ChooseFolder(const wxString &message) override
    {
        asked.push_back(message);
        if (m_folders.empty()) {
            ADD_FAILURE() << "unexpected folder choice: " << message.utf8_string();
            return wxString();
        }
        wxString folder = m_folders.front();
        m_folders.pop_front();
        return folder;
    }

    void Push(Answer a) { m_answers.push_back(a); }
    // An empty folder cancels the chooser.
    void PushFolder(const wxString &folder) { m_folders.push_back(folder); }
    std::vector<wxString> asked;
    std::vector<wxString> captions; // of the headline questions

private:
    std::deque<Answer> m_answers;
    std::deque<wxString> m_folders;
    UserPrompt *m_old = nullptr;
};
