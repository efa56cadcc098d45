#pragma once
// A user's answers to dialogs in window tests: a button pressed, a name typed into a text prompt,
// and the warnings a step shows, recorded and answered.
#include "widgets/WarningDialog.h"

#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include <vector>

// As if the user clicked the button: its click goes to its handlers.
inline void Press(wxWindow *button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// A text prompt answered with the text typed and OK.
class TypeText : public wxExpectModalBase<wxTextEntryDialog, TypeText>
{
public:
    explicit TypeText(const wxString &text) : m_text(text) {}

protected:
    int OnInvoked(wxTextEntryDialog *prompt) const override
    {
        prompt->SetValue(m_text);
        return wxID_OK;
    }

private:
    wxString m_text;
};

// Records the message of every warning shown while it lives, answering each with the answer given;
// any other modal dialog is cancelled and recorded as an empty message.
class WarningMessages : public wxModalDialogHook
{
public:
    explicit WarningMessages(int answer = wxID_OK) : m_answer(answer) { Register(); }
    ~WarningMessages() override { Unregister(); }

    // The one message shown, or empty when none was.
    wxString Only() const { return messages.size() == 1 ? messages[0] : wxString(); }

    std::vector<wxString> messages;

protected:
    int Enter(wxDialog *dialog) override
    {
        auto *box = dynamic_cast<WarningDialog *>(dialog);
        messages.push_back(box ? box->message->GetLabel() : wxString());
        return box ? m_answer : wxID_CANCEL;
    }
    void Exit(wxDialog *) override {}

private:
    int m_answer;
};
