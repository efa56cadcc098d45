// The grid's field-set dialog over a started core: what a project's sets show, and how the boxes,
// the add and the delete buttons change the dialog's sets.
#include "editors/GridSettingsDlg.h"

#include "mainwindow/ShownDialogs.h"
#include "support/CaseName.h"
#include "support/DialogAnswers.h"
#include "support/ProjectFixture.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/choice.h>
#include <wx/statbox.h>

#include <set>

namespace {
using Fields = std::vector<int>;

Fields AllFields()
{
    Fields all;
    for (int field = 1; field <= 37; ++field)
        all.push_back(field);
    return all;
}

// Each test gets its own dialog, built without a parent window on top of the project the base
// fixture sets up. The dialog is a top-level window, so it is released with Destroy and not with
// delete: wxWidgets may put the deletion off until pending events have been handled.
class GridSettingsTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        dialog = new GridSettingsDlg(nullptr, "Grid Settings", wxSize(400, 300));
    }
    void TearDown() override
    {
        dialog->Destroy();
        ProjectTest::TearDown();
    }

    // Starts from the record the project already has, so settings other than the two set here keep
    // their values. The project has to hold the sets before LoadFromProject reads them. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void Load(const GridSettingsDlg::FieldSets &sets, const wxString &current)
    {
        ShopSettingsRecord shop = Settings();
        shop.gridfieldsets = sets;
        shop.gridfieldset = current;
        ASSERT_EQ(project->SetProject(shop), 0);
        ASSERT_TRUE(dialog->LoadFromProject());
    }
    // Walks the boxes by rising field number, so the result is ascending whatever order a set is
    // stored in: Prices, held as {0, 13, 14, 1}, comes out as {1, 13, 14}. Field 0 has no box and
    // cannot appear.
    Fields Ticked() const
    {
        Fields ticked;
        for (int field = 1; field <= 37; ++field)
            if (dialog->Box(field)->GetValue())
                ticked.push_back(field);
        return ticked;
    }
    // SetValue changes a box without sending wxEVT_CHECKBOX, so the event a user's click would
    // send is built by hand. The value is set first, because a handler may look at the box as well
    // as at the event.
    void ClickBox(int field, bool value)
    {
        wxCheckBox *box = dialog->Box(field);
        box->SetValue(value);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        click.SetInt(value);
        box->GetEventHandler()->ProcessEvent(click);
    }

    GridSettingsDlg *dialog = nullptr;
};

TEST_F(GridSettingsTest, ThirtySevenBoxesStandInFiveGroupsUnderTheReports)
{
    // A set folds the repeated labels together, so comparing it with five names also shows that no
    // box stands in a sixth group.
    std::set<wxString> groups;
    for (int field = 1; field <= 37; ++field) {
        ASSERT_NE(dialog->Box(field), nullptr) << field;
        groups.insert(static_cast<wxStaticBox *>(dialog->Box(field)->GetParent())->GetLabel());
    }
    // The numbers just outside 1 to 37 give a null pointer. Field 0 is part of every stored set in
    // these tests, yet it has no box of its own.
    EXPECT_EQ(dialog->Box(0), nullptr);
    EXPECT_EQ(dialog->Box(38), nullptr);
    EXPECT_EQ(groups, (std::set<wxString>{"Information", "Pricing", "Quantity", "Options", "Images"}));
    EXPECT_EQ(static_cast<wxStaticBox *>(dialog->ReportList()->GetParent())->GetLabel(), "Reports");
    EXPECT_EQ(dialog->Box(1)->GetLabel(), "Title");
    EXPECT_EQ(dialog->Box(37)->GetLabel(), "Image 5");
}

// One stored state and what the dialog makes of it. The ticked fields are listed ascending, as
// Ticked returns them, while the hidden ones are in the grid's column order. An empty selected
// name stands for no selection, for which GetStringSelection returns an empty string.
struct LoadCase
{
    const char *name;
    GridSettingsDlg::FieldSets sets;
    const char *current;
    Fields ticked;
    const char *selected;
    Fields hidden;
};

class Loading : public GridSettingsTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(Loading, TheProjectsSetsGiveBoxesSelectionAndHiddenColumns)
{
    const LoadCase &c = GetParam();
    Load(c.sets, c.current);
    EXPECT_EQ(Ticked(), c.ticked);
    EXPECT_EQ(dialog->ReportList()->GetStringSelection(), c.selected);
    EXPECT_EQ(dialog->ReportList()->GetCount(), c.sets.size());
    EXPECT_EQ(dialog->GetHiddenColumns(), c.hidden);
}

// The fields of Prices are out of ascending order on purpose, so that a test can tell a set left
// alone from one the dialog has written again. Images counts as the first set although Prices is
// written first here.
const GridSettingsDlg::FieldSets kTwoSets = {{"Prices", {0, 13, 14, 1}}, {"Images", {0, 33}}};
// All 37 fields with a box, in the order GetHiddenColumns is expected to use. It differs from the
// numeric order: 11 and 12 come before 2 and 3, and 26 to 32 before 20 to 25.
const Fields kGridOrder = {1,  4,  5,  8,  9,  10, 6,  7,  11, 12, 2,  3,  13, 14, 15, 16, 17, 19, 18,
                           26, 27, 28, 29, 30, 31, 32, 20, 21, 22, 23, 24, 25, 33, 34, 35, 36, 37};

// Keeps the order of the fields that stay, so it serves for the ascending lists and for kGridOrder
// alike. The list is taken by value, which leaves the shared constants as they are.
Fields Without(Fields fields, const std::set<int> &gone)
{
    fields.erase(std::remove_if(fields.begin(), fields.end(), [&](int field) { return gone.count(field) > 0; }),
                 fields.end());
    return fields;
}
Fields WithSku(Fields fields)
{
    fields.insert(fields.begin(), 0);
    return fields;
}

// Ticked and hidden fields complete each other: with only 33 ticked, the other 36 are hidden. No
// sets at all means every box ticked and nothing hidden. A current name that matches no set gives
// the opposite, nothing ticked and everything hidden, whereas an empty current name falls back to
// the first set.
const LoadCase kLoads[] = {
    {"no sets", {}, "", AllFields(), "", {}},
    {"current set", kTwoSets, "Images", {33}, "Images", Without(kGridOrder, {33})},
    // Stored in the dialog's order, handed to the grid in its own.
    {"hidden in the grids order",
     {{"Most", WithSku(Without(AllFields(), {3, 13, 20}))}},
     "Most",
     Without(AllFields(), {3, 13, 20}),
     "Most",
     {3, 13, 20}},
    {"only the sku", {{"Sku", {0}}}, "Sku", {}, "Sku", kGridOrder},
    {"current names no set", kTwoSets, "Gone", {}, "", kGridOrder},
    // The first set is selected, and its boxes are shown.
    {"no current name", kTwoSets, "", {33}, "Images", Without(kGridOrder, {33})},
};
INSTANTIATE_TEST_SUITE_P(GridSettings, Loading, ::testing::ValuesIn(kLoads), NameFromField<&LoadCase::name>());

TEST_F(GridSettingsTest, ABoxClickStoresTheSelectedSetInTheStoredOrderAndSavingHandsItToTheProject)
{
    Load(kTwoSets, "Prices");
    ClickBox(20, true);
    ClickBox(14, false);
    // The set starts as {0, 13, 14, 1}. Ticking 20 and clearing 14 rewrites it whole as {0, 1, 20,
    // 13}, which is neither the old order, nor the order of the clicks, nor ascending.
    EXPECT_EQ(dialog->Sets().at("Prices"), (Fields{0, 1, 20, 13}));
    // The click has changed only the dialog's copy; the project keeps its old set until
    // SaveToProject.
    EXPECT_EQ(Settings().gridfieldsets.at("Prices"), (Fields{0, 13, 14, 1}));
    dialog->SaveToProject();
    EXPECT_EQ(Settings().gridfieldsets.at("Prices"), (Fields{0, 1, 20, 13}));
    EXPECT_EQ(Settings().gridfieldset, "Prices");
}

struct AddCase
{
    const char *name;
    const char *typed;
    bool added;
    const char *warning;
};

class Adding : public GridSettingsTest, public ::testing::WithParamInterface<AddCase>
{
};

TEST_P(Adding, ANewReportNeedsANameNeitherEmptyNorListed)
{
    const AddCase &c = GetParam();
    Load(kTwoSets, "Images");
    // Has to exist before AddSet runs, so that a warning is collected from it. Without a warning
    // Only gives an empty string, which is what the accepted names expect.
    WarningMessages warnings;
    EXPECT_EQ(dialog->AddSet(c.typed), c.added);
    EXPECT_EQ(warnings.Only(), c.warning);
    if (c.added) {
        // The new set copies the boxes as they are, and the boxes go on changing it.
        EXPECT_EQ(dialog->ReportList()->GetStringSelection(), "Titles");
        EXPECT_EQ(dialog->Sets().at("Titles"), (Fields{0, 33}));
        ClickBox(1, true);
        EXPECT_EQ(dialog->Sets().at("Titles"), (Fields{0, 1, 33}));
        // The new set is a copy, so the click on box 1 must not reach Images, the set it was
        // copied from.
        EXPECT_EQ(dialog->Sets().at("Images"), (Fields{0, 33}));
    } else {
        EXPECT_EQ(dialog->Sets(), kTwoSets);
        EXPECT_EQ(dialog->ReportList()->GetStringSelection(), "Images");
    }
}

// Names are trimmed before they are judged: "  Titles " is added as "Titles", and blanks alone get
// the same message as an empty name.
const AddCase kAdds[] = {
    {"new name", "Titles", true, ""},
    {"blanks around", "  Titles ", true, ""},
    {"empty", "", false, "\nPlease enter a name for the report."},
    {"blanks only", "   ", false, "\nPlease enter a name for the report."},
    {"listed", "Prices", false, "\nA report with this name already exists."},
};
INSTANTIATE_TEST_SUITE_P(GridSettings, Adding, ::testing::ValuesIn(kAdds), NameFromField<&AddCase::name>());

TEST_F(GridSettingsTest, DeletingShowsTheFieldsOfTheReportThenSelected)
{
    Load(kTwoSets, "Images");
    dialog->DeleteSelectedSet();
    EXPECT_EQ(dialog->Sets().count("Images"), 0u);
    EXPECT_EQ(dialog->ReportList()->GetStringSelection(), "Prices");
    EXPECT_EQ(Ticked(), (Fields{1, 13, 14}));
    // Without a selection nothing goes; the first report is selected and shown.
    dialog->ReportList()->SetSelection(wxNOT_FOUND);
    dialog->DeleteSelectedSet();
    EXPECT_EQ(dialog->Sets().size(), 1u);
    EXPECT_EQ(Ticked(), (Fields{1, 13, 14}));
    dialog->DeleteSelectedSet();
    // With the last set gone the dialog shows the same as a project loaded without sets: every box
    // ticked.
    EXPECT_TRUE(dialog->Sets().empty());
    EXPECT_EQ(Ticked(), AllFields());
}

TEST_F(GridSettingsTest, TheDeleteButtonAsksFirst)
{
    Load(kTwoSets, "Images");
    int answer = wxNO;
    // The lambda holds answer by reference, so assigning wxYES below changes what the next dialog
    // is answered without building a second ShownDialogs.
    ShownDialogs shown([&](wxDialog *) { return answer; });
    wxCommandEvent click(wxEVT_BUTTON, GridSettingsDlg::ID_DELETE);
    dialog->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dialog->Sets().size(), 2u);
    answer = wxYES;
    dialog->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dialog->Sets().size(), 1u);
    // Two dialogs for two clicks: the refused deletion was asked about as well as the one carried
    // out.
    EXPECT_EQ(shown.count, 2);
}
}
