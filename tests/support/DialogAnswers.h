#pragma once
// A user's answers to dialogs in window tests: a button pressed, a name typed into a text prompt,
// and the warnings a step shows, recorded and answered.
#include "widgets/WarningDialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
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

// Whether a text of the dialog reads the message (blanks at the ends aside): dialogs that lay their
// message out themselves give it back only through their texts.
inline bool ShowsText(wxWindow *dialog, const wxString &message)
{
    for (wxWindow *child : dialog->GetChildren())
        if (auto *text = dynamic_cast<wxStaticText *>(child))
            if (text->GetLabel().Strip(wxString::both) == message.Strip(wxString::both))
                return true;
    return false;
}

// The toolkit's message box with this caption and message, answered with the button given.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
public:
    ExpectMessage(const wxString &caption, const wxString &message, int answer = wxID_OK)
        : m_caption(caption), m_message(message), m_answer(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog *box) const override
    {
        EXPECT_EQ(box->GetCaption(), m_caption);
        EXPECT_EQ(box->GetMessage(), m_message);
        return m_answer;
    }

private:
    wxString m_caption, m_message;
    int m_answer;
};

// A text prompt with this caption, message and offered text, answered with the typed text and
// the button given.
class ExpectTextEntry : public wxExpectModalBase<wxTextEntryDialog, ExpectTextEntry>
{
public:
    ExpectTextEntry(const wxString &caption, const wxString &message, const wxString &offered, const wxString &typed,
                    int answer = wxID_OK)
        : m_caption(caption), m_message(message), m_offered(offered), m_typed(typed), m_answer(answer)
    {
    }

protected:
    int OnInvoked(wxTextEntryDialog *prompt) const override
    {
        EXPECT_EQ(prompt->GetTitle(), m_caption);
        EXPECT_TRUE(ShowsText(prompt, m_message)) << m_message;
        EXPECT_EQ(prompt->GetValue(), m_offered);
        prompt->SetValue(m_typed);
        return m_answer;
    }

private:
    wxString m_caption, m_message, m_offered, m_typed;
    int m_answer;
};

// A list to choose from with this caption and message, offering exactly these entries; the entry
// at the position is chosen with OK, or the list is cancelled for a position below 0.
class ExpectChoice : public wxExpectModalBase<wxSingleChoiceDialog, ExpectChoice>
{
public:
    ExpectChoice(const wxString &caption, const wxString &message, std::vector<wxString> entries, int choice)
        : m_caption(caption), m_message(message), m_entries(std::move(entries)), m_choice(choice)
    {
    }

protected:
    int OnInvoked(wxSingleChoiceDialog *list) const override
    {
        EXPECT_EQ(list->GetTitle(), m_caption);
        std::vector<wxString> shown;
        for (wxWindow *child : list->GetChildren())
            if (auto *box = dynamic_cast<wxListBox *>(child))
                for (unsigned i = 0; i < box->GetCount(); ++i)
                    shown.push_back(box->GetString(i));
        EXPECT_EQ(shown, m_entries);
        EXPECT_TRUE(ShowsText(list, m_message)) << m_message;
        if (m_choice < 0)
            return wxID_CANCEL;
        list->SetSelection(m_choice);
        return wxID_OK;
    }

private:
    wxString m_caption, m_message;
    std::vector<wxString> m_entries;
    int m_choice;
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
        messages.push_back(box ? box->GetMessage() : wxString());
        return box ? m_answer : wxID_CANCEL;
    }
    void Exit(wxDialog *) override {}

private:
    int m_answer;
};
