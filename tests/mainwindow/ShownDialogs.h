#pragma once
// Counts the modal dialogs that a test's code opens and answers each through the test's function
// (Cancel without one), so that a dialog that should not show fails the count instead of waiting.
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>

class ShownDialogs : public wxModalDialogHook
{
public:
    explicit ShownDialogs(std::function<int(wxDialog *)> answer = {}) : m_answer(std::move(answer)) { Register(); }
    ~ShownDialogs() override { Unregister(); }

    int count = 0;

protected:
    int Enter(wxDialog *dialog) override
    {
        ++count;
        return m_answer ? m_answer(dialog) : wxID_CANCEL;
    }
    void Exit(wxDialog *) override {}

private:
    std::function<int(wxDialog *)> m_answer;
};
