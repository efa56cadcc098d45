#pragma once
// Answers the next WarningDialog and keeps its message, which the dialog may have wrapped: compare
// it with Squeezed.
#include "widgets/WarningDialog.h"

#include <wx/stattext.h>
#include <wx/testing.h>

class AnswerQuestion : public wxExpectModalBase<WarningDialog, AnswerQuestion>
{
public:
    AnswerQuestion(int answer, wxString &message) : m_answer(answer), m_message(message) {}

protected:
    int OnInvoked(WarningDialog *dlg) const override
    {
        m_message = dlg->GetMessage();
        return m_answer;
    }

private:
    int m_answer;
    wxString &m_message;
};

// A text without its blanks and line breaks: wrapping keeps the rest.
inline wxString Squeezed(wxString text)
{
    for (const char *blank : {" ", "\n", "\t"})
        text.Replace(blank, "");
    return text;
}
