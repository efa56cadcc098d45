#pragma once
// Every modal dialog answered OK without being shown, and counted: a store loaded past the list's
// limits warns once, and a benchmark must not wait on a person for it.
#include <wx/modalhook.h>

class AnswerDialogs : public wxModalDialogHook
{
public:
    AnswerDialogs() { Register(); }
    ~AnswerDialogs() override { Unregister(); }
    int answered = 0;

protected:
    int Enter(wxDialog *) override
    {
        ++answered;
        return wxID_OK;
    }
    void Exit(wxDialog *) override {}
};
