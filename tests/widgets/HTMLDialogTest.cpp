// The raw HTML dialog as a person sees it, answered by the tests.
#include "widgets/HTMLDialog.h"

#include "support/ExpectWarning.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {
// Types the text into the dialog's field and answers with the button.
class TypeHtml : public wxExpectModalBase<HTMLDialog, TypeHtml>
{
public:
    TypeHtml(const wxString &text, int answer) : m_text(text), m_answer(answer) {}

protected:
    int OnInvoked(HTMLDialog *dlg) const override
    {
        // ChangeValue sets the text without sending a text event, unlike SetValue.
        dlg->text->ChangeValue(m_text);
        // The returned id becomes the result of ShowModal, so no button is really pressed.
        return m_answer;
    }

private:
    wxString m_text;
    int m_answer;
};

const wxString kUnclosed = "\nYou have some unclosed tags. Please check your source.";
}

TEST(HTMLDialog, ShowsItsPromptFieldAndButtons)
{
    HTMLDialog dlg(nullptr, "HTML", wxSize(400, 300));
    EXPECT_EQ(dlg.GetId(), 10000);
    EXPECT_EQ(dlg.GetName(), "dialog");
    EXPECT_EQ(dlg.GetTitle(), "HTML");
    auto *prompt = dynamic_cast<wxStaticText *>(dlg.FindWindow("staticText"));
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->GetLabel(), "Insert your HTML code here:");
    wxWindow *field = dlg.FindWindow(10001);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetName(), "text");
    EXPECT_TRUE(field->HasFlag(wxTE_MULTILINE));
    // 5100 and 5101 are the values of wxID_OK and wxID_CANCEL, the ids that wxDialog handles by
    // itself.
    auto *ok = dynamic_cast<wxButton *>(dlg.FindWindow(5100));
    auto *cancel = dynamic_cast<wxButton *>(dlg.FindWindow(5101));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->GetLabel(), "&OK");
    EXPECT_EQ(cancel->GetLabel(), "&Cancel");
}

TEST(HTMLDialog, CancelGivesNothingEvenWithTextTyped)
{
    HTMLDialog dlg(nullptr, "HTML", wxSize(400, 300));
    // Starts filled, so the empty string checked below can only have come from GetHtml.
    wxString html = "stale";
    wxTEST_DIALOG(html = dlg.GetHtml(), TypeHtml("<b>x</b>", wxID_CANCEL));
    EXPECT_EQ(html, "");
}

TEST(HTMLDialog, BalancedTagsAcrossLinesReturnWithoutAWarning)
{
    HTMLDialog dlg(nullptr, "HTML", wxSize(400, 300));
    wxString html;
    // The tag is broken across two lines and still has to count as closed. Only one dialog is
    // expected, so a warning would fail the test.
    wxTEST_DIALOG(html = dlg.GetHtml(), TypeHtml("<p\n>x</p>", wxID_OK));
    EXPECT_EQ(html, "<p\n>x</p>");
}

TEST(HTMLDialog, AnUnclosedTagWarnsAndIsStillReturned)
{
    HTMLDialog dlg(nullptr, "HTML", wxSize(400, 300));
    wxString html;
    // The expectations are met in this order: first the HTML dialog, then the warning. The closing
    // tag lacks its last bracket, and the text comes back just as it was typed.
    wxTEST_DIALOG(html = dlg.GetHtml(), TypeHtml("<b>x</b", wxID_OK), ExpectWarning("Warning", kUnclosed, 2));
    EXPECT_EQ(html, "<b>x</b");
}
