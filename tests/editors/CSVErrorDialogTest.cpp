// The CSV error dialog walks its list one error at a time.
#include "editors/CSVErrorDialog.h"

#include "support/DialogAnswers.h"

#include <gtest/gtest.h>
#include <wx/button.h>

namespace {
struct Shown
{
    std::string counter;
    bool previous, next;
};

// Takes the counter text and the state of both buttons in one go, so a step of the walk can be
// compared with a single braced value.
Shown State(const CSVErrorDialog &dialog)
{
    return {dialog.GetCounter().utf8_string(), dialog.PreviousButton()->IsEnabled(),
            dialog.NextButton()->IsEnabled()};
}

// The button checks print the expected counter, which tells the steps apart when one test calls
// this several times.
void ExpectState(const CSVErrorDialog &dialog, const Shown &expected)
{
    const Shown shown = State(dialog);
    EXPECT_EQ(shown.counter, expected.counter);
    EXPECT_EQ(shown.previous, expected.previous) << expected.counter;
    EXPECT_EQ(shown.next, expected.next) << expected.counter;
}

TEST(CSVErrorDialog, NextAndPreviousWalkThreeErrorsWithTheDetailsFromTheirFirstVisibleCharacter)
{
    CSVErrorDialog dialog(nullptr, "Import Error", wxSize(400, 300));
    // Only the second error has blanks, a line break and a tab before its text; its details are
    // expected without them.
    dialog.SetErrors({{"Field number 1 is wrong:", "Column 1 not valid."},
                      {"Field number 2 is wrong:", " \n\t Column 2 not valid."},
                      {"Field number 3 is wrong:", "Column 3 not valid."}});
    ExpectState(dialog, {"Error: 1 / 3", false, true});
    EXPECT_EQ(dialog.GetHeading(), "Field number 1 is wrong:");
    Press(dialog.NextButton());
    EXPECT_EQ(dialog.GetDetails(), "Column 2 not valid.");
    Press(dialog.NextButton());
    // At the last error Next is disabled, and at the first one Previous; in the middle both are
    // enabled.
    ExpectState(dialog, {"Error: 3 / 3", true, false});
    EXPECT_EQ(dialog.GetHeading(), "Field number 3 is wrong:");
    Press(dialog.PreviousButton());
    ExpectState(dialog, {"Error: 2 / 3", true, true});
}

TEST(CSVErrorDialog, OneErrorOrNoneLeavesNothingToWalkTo)
{
    CSVErrorDialog dialog(nullptr, "Import Error", wxSize(400, 300));
    // Checked before any SetErrors call: a fresh dialog must already cope with an empty list and
    // show 0 / 0, not 1 / 0.
    ExpectState(dialog, {"Error: 0 / 0", false, false});
    dialog.SetErrors({{"Error parsing file header.", "Reason: SKU field is not present in the file header."}});
    ExpectState(dialog, {"Error: 1 / 1", false, false});
    // Emptying a list that was filled has to clear the counter again, not leave it at 1 / 1.
    dialog.SetErrors({});
    ExpectState(dialog, {"Error: 0 / 0", false, false});
}

TEST(CSVErrorDialog, ResizingGrowsTheDetailsNotTheButtons)
{
    CSVErrorDialog dialog(nullptr, "Import Error", wxSize(400, 300));
    wxWindow *details = dialog.FindWindow(CSVErrorDialog::ID_DETAILS);
    // Sizes are copied before the resize, because the window pointers always report the current
    // size.
    const wxSize detailsBefore = details->GetSize(), buttonBefore = dialog.NextButton()->GetSize();
    dialog.SetSize(dialog.GetSize() + wxSize(120, 80));
    // Lays the controls out at once, so the sizes read below do not depend on a size event having
    // been handled.
    dialog.Layout();
    EXPECT_GT(details->GetSize().x, detailsBefore.x);
    EXPECT_GT(details->GetSize().y, detailsBefore.y);
    EXPECT_EQ(dialog.NextButton()->GetSize(), buttonBefore);
}
}
