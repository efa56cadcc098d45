#pragma once
// Answers the next WarningDialog that a test's code opens: checks its caption and message and
// returns the raw answer (2 Yes/OK, 8 No, 16 Cancel), as the box's own buttons do. Use it inside
// wxTEST_DIALOG(call, ExpectWarning("Warning", "text", wxNO)).
#include "widgets/WarningDialog.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/testing.h>

class ExpectWarning : public wxExpectModalBase<WarningDialog, ExpectWarning>
{
public:
    ExpectWarning(const wxString &caption, const wxString &message, int answer)
        : m_caption(caption), m_message(message), m_answer(answer)
    {
    }

protected:
    int OnInvoked(WarningDialog *dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), m_caption);
        EXPECT_EQ(dlg->GetMessage(), m_message);
        return m_answer;
    }

private:
    wxString m_caption;
    wxString m_message;
    int m_answer;
};
