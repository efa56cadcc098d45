// The catalogue tools' commands in the real main window over the real managers, their dialogs and
// the file choosers answered as a user would: CSV export and import, the grid's columns and the
// option-list names.
#include "PropertiesFixture.h"

#include "editors/CSVErrorDialog.h"
#include "editors/ExportCSVDlg.h"
#include "editors/GridSettingsDlg.h"
#include "editors/OptionsLabelDlg.h"
#include "mainwindow/MainWindowIds.h"
#include "support/CaseName.h"
#include "support/DialogAnswers.h"
#include "support/RunUntil.h"
#include "support/TempDir.h"
#include "views/ItemsGrid.h"
#include "widgets/CWLMGaugeDlg.h"
#include "widgets/WarningDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include <string>

namespace {
using CatalogueTools = PropertiesWindow;

void Click(wxWindow *dialog, int id)
{
    Press(dialog->FindWindow(id));
}

void Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    CatalogueTools::window().GetEventHandler()->ProcessEvent(event);
}

wxString Contents(const wxString &path)
{
    wxString text;
    wxFFile(path, "rb").ReadAll(&text, wxConvUTF8);
    return text;
}

// The file chooser answered with a path once it has taken it (it reads the folder first).
class ChooseFile : public wxExpectModalBase<wxFileDialog, ChooseFile>
{
public:
    ChooseFile(const wxString &message, const wxString &path) : m_message(message), m_path(path) {}

protected:
    int OnInvoked(wxFileDialog *dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_message);
        dialog->SetPath(m_path);
        EXPECT_TRUE(RunUntil([&] { return dialog->GetPath() == m_path; }));
        return wxID_OK;
    }

private:
    wxString m_message, m_path;
};

// The CSV dialog: browse (the chooser is the next expectation), the separator and the system by
// position, then OK.
class FillCsvDialog : public wxExpectModalBase<ExportCSVDlg, FillCsvDialog>
{
public:
    FillCsvDialog(bool import, int separator = 0, int system = ExportCSVDlg::Windows)
        : m_import(import), m_separator(separator), m_system(system)
    {
    }

protected:
    int OnInvoked(ExportCSVDlg *dialog) const override
    {
        EXPECT_EQ(dialog->IsImport(), m_import);
        Click(dialog, ExportCSVDlg::ID_BROWSE);
        if (!m_import) {
            dialog->SeparatorChoice()->SetSelection(m_separator);
            dialog->SystemChoice()->SetSelection(m_system);
        }
        return dialog->ActionButton()->IsEnabled() ? wxID_OK : wxID_CANCEL;
    }

private:
    bool m_import;
    int m_separator, m_system;
};

// The error dialog as the user walks it; what it showed goes to the test.
struct ErrorWalk
{
    wxString caption, counterAfterTwoNext, details;
    bool nextEnabled = true, previousEnabled = false;
};

class WalkErrors : public wxExpectModalBase<CSVErrorDialog, WalkErrors>
{
public:
    explicit WalkErrors(ErrorWalk *walk) : m_walk(walk) {}

protected:
    int OnInvoked(CSVErrorDialog *dialog) const override
    {
        m_walk->caption = dialog->GetTitle();
        m_walk->details = dialog->GetDetails();
        Click(dialog, CSVErrorDialog::ID_NEXT);
        Click(dialog, CSVErrorDialog::ID_NEXT);
        m_walk->counterAfterTwoNext = dialog->GetCounter();
        m_walk->nextEnabled = dialog->NextButton()->IsEnabled();
        m_walk->previousEnabled = dialog->PreviousButton()->IsEnabled();
        return wxID_OK;
    }

private:
    ErrorWalk *m_walk;
};

// The save prompt answered with the button given.
class AnswerSavePrompt : public wxExpectModalBase<WarningDialog, AnswerSavePrompt>
{
public:
    explicit AnswerSavePrompt(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(WarningDialog *prompt) const override
    {
        EXPECT_EQ(prompt->GetMessage(), "Do you want to save the current project?");
        return m_answer;
    }

private:
    int m_answer;
};

void ModifyShopName(const wxString &name)
{
    ShopSettingsRecord shop;
    ProjectManager::GetInstance()->GetProject(shop);
    shop.name = name;
    ProjectManager::GetInstance()->SetProject(shop);
}

TEST_F(CatalogueTools, AStoreExportedAndImportedIntoAnEmptyStoreGivesTheSameCatalogue)
{
    const int cups = NewCategory("Cups"), plates = NewCategory("Plates");
    ProductRecord r;
    r.title = "Tea Cup";
    r.retailprice = 1250;
    NewProduct(cups, r);
    r.title = "Mug; large";
    NewProduct(cups, r);
    r.title = "Plate";
    NewProduct(plates, r);
    TempDir dir;
    const wxString first = dir.File("first.csv"), second = dir.File("second.csv");
    wxTEST_DIALOG(Command(102), FillCsvDialog(false, 2, ExportCSVDlg::Windows), ChooseFile("Save File As", first));
    ASSERT_TRUE(wxFileExists(first));
    EXPECT_TRUE(Contents(first).Contains("|\"Tea Cup\"|"));
    EXPECT_TRUE(Contents(first).Contains("\r\n"));

    // An empty store with a change: the save prompt asks first, and No goes on without saving.
    ASSERT_EQ(ProjectManager::GetInstance()->NewProject(true), WL_OK);
    EmptyCatalogue();
    ModifyShopName("Empty");
    ASSERT_TRUE(ProjectManager::GetInstance()->IsProjectModified());
    wxTEST_DIALOG(Command(103), AnswerSavePrompt(wxNO), FillCsvDialog(true),
                  ChooseFile("Select File", first));
    EXPECT_TRUE(RunUntil([] { return !window().IsGaugeShown(); }));

    wxTEST_DIALOG(Command(102), FillCsvDialog(false, 2, ExportCSVDlg::Windows), ChooseFile("Save File As", second));
    EXPECT_EQ(Contents(second), Contents(first));
}

TEST_F(CatalogueTools, ACsvWithThreeFaultyRowsOpensTheImportErrorWalk)
{
    NewCategory("Cups");
    TempDir dir;
    dir.Write("faulty.csv", "sku;category;featured\r\nA1;Cups;2\r\nA2;Cups;3\r\nA3;Cups;4\r\n");
    ErrorWalk walk;
    wxTEST_DIALOG(Command(103), AnswerSavePrompt(wxNO), FillCsvDialog(true),
                  ChooseFile("Select File", dir.File("faulty.csv")), WalkErrors(&walk));
    EXPECT_EQ(walk.caption, "Import Error");
    EXPECT_EQ(walk.counterAfterTwoNext, "Error: 3 / 3");
    EXPECT_FALSE(walk.nextEnabled);
    EXPECT_TRUE(walk.previousEnabled);
    EXPECT_TRUE(walk.details.StartsWith("Column \"featured\"")) << walk.details;

    dir.Write("one.csv", "sku;category;featured\nA1;Cups;2\n");
    ErrorWalk one;
    wxTEST_DIALOG(Command(103), AnswerSavePrompt(wxNO), FillCsvDialog(true), ChooseFile("Select File", dir.File("one.csv")),
                  WalkErrors(&one));
    EXPECT_EQ(one.counterAfterTwoNext, "Error: 1 / 1");
    EXPECT_FALSE(one.nextEnabled);
    EXPECT_FALSE(one.previousEnabled);
}

// A long import shows the progress window with its Cancel; pressed, the import stops, the
// catalogue is as it was and no error is shown.
TEST_F(CatalogueTools, ALongImportCanBeCancelledFromTheProgressWindowChangingNothing)
{
    NewCategory("Cups");
    TempDir dir;
    std::string rows = "sku;title;category\n";
    for (int i = 0; i < 20000; ++i)
        rows += "N" + std::to_string(i) + ";Cup " + std::to_string(i) + ";Cups\n";
    dir.Write("long.csv", rows);
    const std::string before = CatalogueState();

    // Pressed as soon as the progress window offers it, as a person would. The window's idle
    // event comes with every look the import gives the window, however slow the machine: a
    // timer could miss them all, and the import would go on to refuse the file's size.
    wxString title;
    bool okEnabled = true;
    CWLMGaugeDlg *gauge = window().GetGaugeDialog();
    auto press = [&](wxIdleEvent &event) {
        event.Skip();
        if (!title.empty() || !gauge->IsShown() || !gauge->CancelButton()->IsShownOnScreen() ||
            !gauge->CancelButton()->IsEnabled())
            return;
        title = gauge->GetTitle();
        okEnabled = gauge->FindWindow(wxID_OK)->IsEnabled();
        Press(gauge->CancelButton());
    };
    gauge->Bind(wxEVT_IDLE, press);
    wxTEST_DIALOG(Command(103), AnswerSavePrompt(wxNO), FillCsvDialog(true),
                  ChooseFile("Select File", dir.File("long.csv")));
    gauge->Unbind(wxEVT_IDLE, press);
    EXPECT_EQ(title, "Import Products");
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(RunUntil([] { return !window().IsGaugeShown(); }, 3000));
    EXPECT_EQ(CatalogueState(), before);
}

// Cancel pressed while the import is in one of its phases, told by the progress window's text:
// reading the rows, checking each record, checking the records as a whole, adding the products,
// and the window laying the catalogue out.
struct CancelPhase
{
    const char *name;
    const char *text; // the start of the progress text that shows the phase
};

const CancelPhase kCancelPhases[] = {
    {"reading rows", "Loading Products..."},
    {"checking each record", "Verifying Product: "},
    {"checking the records as a whole", "Checking Products..."},
    {"importing products", "Importing Product: "},
    {"setting up the interface", "Setting up the interface..."},
    {"loading the items grid", "Loading Items Grid"},
};

class CancelledImport : public CatalogueTools, public ::testing::WithParamInterface<CancelPhase>
{
};

// Whatever the phase, the import stops, the catalogue and the products grid are as they were, and
// no error is shown (an unexpected dialog would fail the test).
TEST_P(CancelledImport, StopsInThatPhaseChangingNothing)
{
    const CancelPhase &phase = GetParam();
    NewCategory("Cups");
    TempDir dir;
    // A file that passes every check: half its rows go to a category the import makes.
    std::string rows = "sku;title;category\n";
    for (int i = 0; i < 1500; ++i)
        rows += "N" + std::to_string(i) + ";Cup " + std::to_string(i) + (i % 2 ? ";Mugs\n" : ";Cups\n");
    dir.Write("phases.csv", rows);
    const std::string before = CatalogueState();
    const int rowsBefore = window().GetItemsGrid()->GetNumberRows();

    // The idle event comes with every look the import gives the window: the press lands in the
    // phase whose text the window shows, however fast or slow the machine.
    wxString pressedAt;
    CWLMGaugeDlg *gauge = window().GetGaugeDialog();
    auto press = [&](wxIdleEvent &event) {
        event.Skip();
        if (!pressedAt.empty() || !gauge->IsShown() || !gauge->CancelButton()->IsEnabled() ||
            !gauge->MainMessage().StartsWith(phase.text))
            return;
        pressedAt = gauge->MainMessage();
        Press(gauge->CancelButton());
    };
    gauge->Bind(wxEVT_IDLE, press);
    wxTEST_DIALOG(Command(103), AnswerSavePrompt(wxNO), FillCsvDialog(true),
                  ChooseFile("Select File", dir.File("phases.csv")));
    gauge->Unbind(wxEVT_IDLE, press);
    EXPECT_TRUE(pressedAt.StartsWith(phase.text)) << pressedAt;
    EXPECT_TRUE(RunUntil([] { return !window().IsGaugeShown(); }));
    EXPECT_EQ(CatalogueState(), before);
    EXPECT_EQ(window().GetItemsGrid()->GetNumberRows(), rowsBefore);
    int mugs = -1;
    EXPECT_FALSE(CCategoriesManager::GetInstance()->FindCategoryByLabel("Mugs", mugs));
}

INSTANTIATE_TEST_SUITE_P(Phases, CancelledImport, ::testing::ValuesIn(kCancelPhases),
                         NameFromField<&CancelPhase::name>());

TEST_F(CatalogueTools, CancellingTheSavePromptImportsNothing)
{
    ModifyShopName("Changed");
    const std::string before = CatalogueState();
    wxTEST_DIALOG(Command(103), AnswerSavePrompt(wxCANCEL));
    EXPECT_EQ(CatalogueState(), before);
}

// The grid settings as the user leaves them: a report added, Title unticked, then OK or Cancel.
class AddPricesReport : public wxExpectModalBase<GridSettingsDlg, AddPricesReport>
{
public:
    explicit AddPricesReport(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(GridSettingsDlg *dialog) const override
    {
        Click(dialog, GridSettingsDlg::ID_ADD);
        wxCheckBox *title = dialog->Box(1);
        title->SetValue(false);
        wxCommandEvent untick(wxEVT_CHECKBOX, title->GetId());
        untick.SetEventObject(title);
        title->GetEventHandler()->ProcessEvent(untick);
        return m_answer;
    }

private:
    int m_answer;
};

TEST_F(CatalogueTools, TheColumnsCommandHidesTheUntickedColumnsAndTheProjectKeepsTheReport)
{
    ItemsGrid *grid = window().GetItemsGrid();
    ASSERT_NE(grid, nullptr);
    GridSettingsDlg *settings = window().GetGridSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->InitBitmaps(nullptr));
    EXPECT_TRUE(settings->InitBitmaps(&window()));
    const ShopSettingsRecord before = [] {
        ShopSettingsRecord shop;
        ProjectManager::GetInstance()->GetProject(shop);
        return shop;
    }();
    auto configure = [] {
        wxCommandEvent click(wxEVT_BUTTON, MainWindowId::ConfigureColumns);
        window().GetEventHandler()->ProcessEvent(click);
    };
    wxTEST_DIALOG(configure(), AddPricesReport(wxID_CANCEL), TypeText("Prices"));
    ShopSettingsRecord shop;
    ProjectManager::GetInstance()->GetProject(shop);
    EXPECT_TRUE(shop == before);
    EXPECT_TRUE(grid->IsColShown(1));

    wxTEST_DIALOG(configure(), AddPricesReport(wxID_OK), TypeText("Prices"));
    for (int column = 0; column < grid->GetNumberCols(); ++column)
        EXPECT_EQ(grid->IsColShown(column), column != 1) << column;
    TempDir dir;
    const wxString path = dir.File("Shop.wlm");
    ASSERT_EQ(ProjectManager::GetInstance()->SaveProject(path), WL_OK);
    ASSERT_EQ(ProjectManager::GetInstance()->NewProject(true), WL_OK);
    ASSERT_EQ(ProjectManager::GetInstance()->LoadProject(path), WL_OK);
    ProjectManager::GetInstance()->GetProject(shop);
    EXPECT_EQ(shop.gridfieldset, "Prices");
    const std::vector<int> &prices = shop.gridfieldsets["Prices"];
    EXPECT_EQ(std::count(prices.begin(), prices.end(), 1), 0);
    EXPECT_EQ(std::count(prices.begin(), prices.end(), 4), 1);
    grid->HideColumns({});
}

// The option labels renamed, then OK or Cancel.
class RenameFirstLabel : public wxExpectModalBase<OptionsLabelDlg, RenameFirstLabel>
{
public:
    explicit RenameFirstLabel(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(OptionsLabelDlg *dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Optional Fields");
        dialog->RenameLabel(0, "Shade");
        dialog->LabelList()->SetSelection(0);
        dialog->MoveDown();
        return m_answer;
    }

private:
    int m_answer;
};

TEST_F(CatalogueTools, TheOptionLabelsCommandAppliesOnOKOnly)
{
    const int shirts = NewCategory("Shirts");
    ProductRecord r;
    r.title = "Shirt";
    const int shirt = NewProduct(shirts, r);
    ASSERT_EQ(pm()->SetProductOptionList(shirts, shirt, "Colour", {{"Red", 0}}, -1), WL_OK);
    ASSERT_EQ(pm()->SetProductOptionList(shirts, shirt, "Size", {{"S", 0}}, -1), WL_OK);
    ASSERT_EQ(pm()->AddSelectedProduct(shirts, shirt), WL_OK);
    const std::string before = CatalogueState();
    wxTEST_DIALOG(window().OnEditOptionLabels(), RenameFirstLabel(wxID_CANCEL));
    EXPECT_EQ(CatalogueState(), before);
    wxTEST_DIALOG(window().OnEditOptionLabels(), RenameFirstLabel(wxID_OK));
    const ProductRecord after = Product(shirts, shirt);
    EXPECT_EQ(after.optionslots[0], "Size");
    EXPECT_EQ(after.optionslots[1], "Shade");
    EXPECT_EQ(after.options.at("Shade").size(), 1u);
}
}
