// The weight ranges dialog over the live project: rows, starts, checks and what it reads back.
#include "editors/WeightRanges.h"

#include "WeightShipFixture.h"

#include "support/ExpectWarning.h"
#include "widgets/ModalRun.h"
#include "widgets/CCustomNumericalTextCtrl.h"

#include <wx/button.h>

namespace {
// PressOk expects this same message for every refusal, whichever rule the typed bounds break.
const wxString kInvalid = "\nInvalid ranges. Please make sure all values are incremental.";

class WeightRangesTest : public WeightShipTest
{
protected:
    // The dialog works on the live project, so it goes before the base fixture is torn down. The
    // pointer is still null if a test ended before making a dialog, and deleting null does
    // nothing.
    void TearDown() override
    {
        delete dialog;
        WeightShipTest::TearDown();
    }

    // The ranges are stored before FillData runs, since the dialog takes its rows from what the
    // project holds for the method.
    void Open(std::vector<FixedDecimal> stored)
    {
        ASSERT_EQ(project->SetRangeForMethod(kMethod, stored), 0);
        dialog = new WeightRanges(nullptr, "Weight Ranges", wxSize(400, 300));
        dialog->FillData(kMethod);
    }

    // Types into a row's field as the user does ("" empties it).
    void Type(size_t row, const wxString &text) { dialog->GetBoundField(row)->SetValue(text); }

    std::vector<wxString> Starts() const
    {
        std::vector<wxString> starts;
        for (size_t i = 0; i < dialog->GetRowCount(); ++i)
            starts.push_back(dialog->GetStartText(i));
        return starts;
    }

    // Sends the button's event straight to its handlers, so no mouse or visible window is needed.
    // The yield afterwards lets pending events run before the caller looks at the rows again.
    void Click(int id)
    {
        // The cast gives null both when no window in the dialog has the id and when that window is
        // not a button.
        auto *button = wxDynamicCast(wxWindow::FindWindowById(id, dialog), wxButton);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        wxYield();
    }

    // Presses OK on the dialog run modally: true when it ended with OK, false when a warning kept
    // it open.
    bool PressOk(bool expectWarning)
    {
        // Here the dialog is not run modally. The check is made by wxTEST_DIALOG, which fails the
        // test unless the expected warning comes up, so the returned false is fixed.
        if (expectWarning) {
            wxTEST_DIALOG(Click(wxID_OK), ExpectWarning("Warning", kInvalid, wxYES));
            return false;
        }
        // The click happens while the modal loop runs, because only then can OK end the dialog
        // with a result.
        return RunModal(*dialog, [&] { Click(wxID_OK); }) == wxID_OK;
    }

    // Reads the bounds back in stored form, with -1 for an open last row, and fails the test if
    // the dialog does not answer for this method.
    std::vector<FixedDecimal> Ranges()
    {
        std::vector<FixedDecimal> ranges;
        EXPECT_TRUE(dialog->GetRanges(kMethod, ranges));
        return ranges;
    }

    WeightRanges *dialog = nullptr;
};
}

TEST_F(WeightRangesTest, ShowsEveryStoredRangeAsARow)
{
    Open({FixedDecimal(5000, 3), FixedDecimal(10000, 3), FixedDecimal(-1, 3)});
    ASSERT_EQ(dialog->GetRowCount(), 3u);
    EXPECT_EQ(Starts(), (std::vector<wxString>{"0.000kg", "5.001kg", "10.001kg"}));
    // Fields count their ids from 11000 and remove buttons from 12000, so Click(12001) in the
    // other tests removes the second of the opened rows.
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(dialog->GetBoundField(size_t(n))->GetId(), 11000 + n);
        EXPECT_EQ(dialog->GetRemoveId(size_t(n)), 12000 + n);
    }
    // The open row holds no number. GetValue returns the hint text itself, so IsHintShown is what
    // tells it from typed text.
    CCustomNumericalTextCtrl *open = dialog->GetBoundField(2);
    EXPECT_TRUE(open->IsHintShown());
    EXPECT_EQ(open->GetValue(), "Unlimited");
    EXPECT_EQ(open->GetForegroundColour(), CCustomTextCtrlThreeClick::HintColour());
    EXPECT_EQ(Ranges(), (std::vector<FixedDecimal>{FixedDecimal(5000, 3), FixedDecimal(10000, 3), FixedDecimal(-1, 3)}));
    // An origin is the position a row had in the stored list. Here nothing has moved yet.
    EXPECT_EQ(dialog->GetOrigins(), (std::vector<int>{0, 1, 2}));
    // Asking for another method returns false and must leave the caller's list as it was, which
    // the one element put in beforehand shows.
    std::vector<FixedDecimal> untouched{FixedDecimal(1, 3)};
    EXPECT_FALSE(dialog->GetRanges("Other", untouched));
    EXPECT_EQ(untouched.size(), 1u);
}

TEST_F(WeightRangesTest, TypingABoundRenumbersTheStartsBelow)
{
    Open({FixedDecimal(5000, 3), FixedDecimal(10000, 3), FixedDecimal(-1, 3)});
    // 7.5 counts as 7500 thousandths, so the next row starts at 7.501. The third start depends on
    // the second bound alone and stays at 10.001.
    Type(0, "7.5");
    EXPECT_EQ(Starts(), (std::vector<wxString>{"0.000kg", "7.501kg", "10.001kg"}));
}

TEST_F(WeightRangesTest, RemovingAMiddleRowRenumbersAndReportsOrigins)
{
    Open({FixedDecimal(5000, 3), FixedDecimal(10000, 3), FixedDecimal(-1, 3)});
    // With the middle row gone, the last one follows the bound of 5.000 and starts at 5.001. Its
    // origin stays 2, so its old position is still known.
    Click(12001);
    ASSERT_EQ(dialog->GetRowCount(), 2u);
    EXPECT_EQ(Starts(), (std::vector<wxString>{"0.000kg", "5.001kg"}));
    EXPECT_EQ(dialog->GetOrigins(), (std::vector<int>{0, 2}));
    Click(WeightRanges::ID_ADD_MORE);
    ASSERT_EQ(dialog->GetRowCount(), 3u);
    // The new row gets 11003 although only two rows were left: 11002 still belongs to the last row
    // that stayed, and ids must not repeat. Its origin is -1, as it comes from no stored range.
    EXPECT_EQ(dialog->GetBoundField(2)->GetId(), 11003);
    EXPECT_EQ(dialog->GetOrigins(), (std::vector<int>{0, 2, -1}));
}

TEST_F(WeightRangesTest, TheOnlyRowStays)
{
    Open({FixedDecimal(-1, 3)});
    // A single open row is a valid set, so OK accepts it unchanged.
    EXPECT_TRUE(PressOk(false));
    EXPECT_EQ(Ranges(), std::vector<FixedDecimal>{FixedDecimal(-1, 3)});
    // The refusal comes from the remove button itself, before OK is pressed, and the row is still
    // there afterwards.
    wxTEST_DIALOG(Click(12000), ExpectWarning("Weight Ranges", "\nYou need to have at least one range defined.", wxYES));
    EXPECT_EQ(dialog->GetRowCount(), 1u);
}

TEST_F(WeightRangesTest, OkRefusesBoundsThatDoNotGrow)
{
    Open({FixedDecimal(5000, 3), FixedDecimal(10000, 3), FixedDecimal(-1, 3)});
    // The fields keep their text between the steps, so each refusal builds on the last: 10, 30, 20
    // falls; 10, 10 and empty repeats a bound; 10, empty, empty has a gap; 0, 5 and empty starts
    // with zero.
    Type(0, "10");
    Type(1, "30");
    Type(2, "20");
    EXPECT_FALSE(PressOk(true));
    Type(1, "10");
    Type(2, "");
    EXPECT_FALSE(PressOk(true));
    Type(1, "");
    EXPECT_FALSE(PressOk(true)) << "an empty middle field";
    Type(0, "0");
    Type(1, "5");
    EXPECT_FALSE(PressOk(true)) << "a first bound of zero";
    // The closest bounds that still pass, one thousandth apart. They are read back as 4 and 5, and
    // the field left empty becomes -1.
    Type(0, "0.004");
    Type(1, "0.005");
    EXPECT_TRUE(PressOk(false));
    EXPECT_EQ(Ranges(), (std::vector<FixedDecimal>{FixedDecimal(4, 3), FixedDecimal(5, 3), FixedDecimal(-1, 3)}));
}

TEST_F(WeightRangesTest, AStoredBoundKeepsItsAmountInTheUnitsDigits)
{
    Open({FixedDecimal(5000, 3), FixedDecimal(-1, 3)});
    // The unit changes while no dialog is open, and a new one is then filled from the ranges
    // already stored. The pointer is set again, so TearDown deletes the second dialog.
    delete dialog;
    UseUnit(3); // g, 2 digits
    dialog = new WeightRanges(nullptr, "Weight Ranges", wxSize(400, 300));
    dialog->FillData(kMethod);
    EXPECT_EQ(dialog->GetBoundField(0)->GetValue(), "5.00");
    // 5.000 kept as 5000 comes back as 5.00 kept as 500. The open mark keeps its -1 and takes only
    // the new digits.
    EXPECT_EQ(Ranges(), (std::vector<FixedDecimal>{FixedDecimal(500, 2), FixedDecimal(-1, 2)}));
}
