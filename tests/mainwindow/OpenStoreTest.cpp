// What the window shows once File > Open has read a store: the grid's columns of the store's
// chosen report, the progress of the grid's loading and the list ready for the keyboard.
#include "CommandsFixture.h"

#include "support/CaseName.h"
#include "support/RunUntil.h"
#include "views/CategoryListCanvas.h"
#include "views/ItemsGrid.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/CWLMGaugeDlg.h"

#include <algorithm>

namespace {
struct ReportCase
{
    const char *name;
    const char *chosen;              // the store's chosen report
    std::vector<int> hiddenBefore;   // the columns the grid hid before the store was opened
    std::vector<int> shown;          // the columns shown afterwards; empty: every one
};

const ReportCase kReports[] = {
    {"TheChosenReportsColumnsOnly", "Prices", {}, {0, 13, 14, 16}},
    {"EveryColumnWithoutAReport", "", {1, 2, 13}, {}},
    {"EveryColumnWhenTheChosenReportIsGone", "Gone", {1, 2, 13}, {}},
};

class OpenStore : public CommandsWindow, public ::testing::WithParamInterface<ReportCase>
{
protected:
    // The store saved with its reports, then opened through File > Open.
    void Open(const wxString &path)
    {
        dialogs.answers = {{wxID_OK, path}};
        Command(13);
        ASSERT_EQ(ProjectManager::GetInstance()->GetProjectFilePath(), path) << dialogs.Described();
    }
};
}

TEST_P(OpenStore, TheGridShowsTheColumnsOfTheStoresReport)
{
    const ReportCase &c = GetParam();
    ChangeShop([&](ShopSettingsRecord &s) {
        s.gridfieldsets["Prices"] = {0, 13, 14, 16};
        s.gridfieldset = c.chosen;
    });
    const wxString path = SaveAs("Shop.wlm");
    ItemsGrid *grid = window().GetItemsGrid();
    grid->HideColumns(c.hiddenBefore);

    Open(path);
    for (int column = 0; column < grid->GetNumberCols(); ++column) {
        const bool listed = c.shown.empty() || std::count(c.shown.begin(), c.shown.end(), column) != 0;
        EXPECT_EQ(grid->IsColShown(column), listed) << column;
    }
    grid->HideColumns({});
}

INSTANTIATE_TEST_SUITE_P(Reports, OpenStore, ::testing::ValuesIn(kReports), NameFromField<&ReportCase::name>());

using OpenedStore = CommandsWindow;

TEST_F(OpenedStore, LoadingStepsThroughTheGridAndLeavesTheFocusInTheList)
{
    AddProducts(2);
    const wxString path = SaveAs("Shop.wlm");
    window().Frame().searchText->SetFocus();
    ASSERT_EQ(ProjectManager::GetInstance()->LoadProject(path), WL_OK);
    EXPECT_TRUE(RunUntil([] { return wxWindow::FindFocus() == window().Frame().itemListPage; }, 20000))
        << wxWindow::FindFocus();

    // The progress window listing its steps, as a long run shows them.
    CWLMGaugeDlg *gauge = window().GetGaugeDialog();
    gauge->Start(-1, "Loading Shop...", "Load shop", -1, true);
    ASSERT_EQ(ProjectManager::GetInstance()->LoadProject(path), WL_OK);
    std::vector<wxString> steps;
    for (size_t row = 0; row < gauge->MessageCount(); ++row)
        steps.push_back(gauge->Message(row));
    window().FinishGauge(true);
    const auto loading = std::find(steps.begin(), steps.end(), "Loading Items Grid");
    ASSERT_NE(loading, steps.end());
    EXPECT_NE(std::find(loading, steps.end(), "Updating Grid."), steps.end());
}
