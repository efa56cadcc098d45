// The editors' dialogs with fields typed into as a person does, at every pace on a busy machine:
// Tab, Shift+Tab and Return between fields leave each field with what was typed into it.
#include "editors/TaxCategoriesDlg.h"
#include "editors/TaxRatesDlg.h"
#include "editors/WeightRanges.h"

#include "TaxRate.h"
#include "WeightShipFixture.h"

#include "support/DialogTyping.h"
#include "widgets/CCustomNumericalTextCtrl.h"

#include <memory>

namespace {
enum class Editor
{
    WeightRanges,
    TaxRates,
    TaxCategories,
};

struct EditorTyping
{
    Editor editor;
    DialogTyping typing;
};
// GoogleTest finds this overload through the argument's type and prints the label in failure
// messages instead of raw bytes.
void PrintTo(const EditorTyping &typing, std::ostream *out)
{
    *out << typing.typing.label;
}

// A Tab goes from a field to its row's remove button, a second one to the next row's field.
const std::vector<Keystroke> kNext{Press("Tab"), Press("Tab"), Press("ctrl+a")};
// The mirror of kNext: the first Shift+Tab lands on the remove button of the row above, the second
// on that row's field. Selecting all then lets the next text replace the old one.
const std::vector<Keystroke> kBack{Press("shift+Tab"), Press("shift+Tab"), Press("ctrl+a")};

// Joins the parts into one sequence. It begins with ctrl+a because typing starts in the first
// field, which already holds a value and has no kNext before it to select it.
std::vector<Keystroke> Strokes(std::initializer_list<std::vector<Keystroke>> parts)
{
    std::vector<Keystroke> strokes{Press("ctrl+a")};
    for (const auto &part : parts)
        strokes.insert(strokes.end(), part.begin(), part.end());
    return strokes;
}

// Each case gives the label, the keystrokes, the texts expected in the fields from top to bottom,
// and how the dialog ends. A number is formatted when its field is left: typing 2, 4.5 and 8 gives
// 2.000 and 4.500, but 8 stays as typed because the focus is still there. Return formats the last
// field as well, so 6 becomes 6.000. Tax rates show four decimals, category names stay plain text.
// The list uses kNext and kBack while it is being initialised, so it must stay below them.
const std::vector<EditorTyping> kCases{
    // Three ranges: up to 1 kg, up to 2 kg, the rest.
    {Editor::WeightRanges,
     {"weight ranges tab to each bound",
      Strokes({{Text("2")}, kNext, {Text("4.5")}, kNext, {Text("8")}}),
      {"2.000", "4.500", "8"},
      kStillOpenAfterTyping}},
    {Editor::WeightRanges,
     {"weight ranges shift tab back",
      Strokes({kNext, {Text("7")}, kBack, {Text("3")}}),
      {"3", "7.000", "0.000"},
      kStillOpenAfterTyping}},
    {Editor::WeightRanges,
     {"weight ranges return ends with ok",
      Strokes({{Text("1.25")}, kNext, {Text("6")}, {Press("Return")}}),
      {"1.250", "6.000", "0.000"},
      wxID_OK}},
    // Rates 5, 8 and 10 %.
    {Editor::TaxRates,
     {"tax rates tab to each rate",
      Strokes({{Text("6")}, kNext, {Text("9.5")}, kNext, {Text("12")}}),
      {"6.0000", "9.5000", "12"},
      kStillOpenAfterTyping}},
    {Editor::TaxRates,
     {"tax rates shift tab back then return",
      Strokes({kNext, kNext, {Text("20")}, kBack, {Text("15")}, kBack, {Text("7")}, {Press("Return")}}),
      {"7.0000", "15.0000", "20.0000"},
      wxID_OK}},
    // Categories Food and Books.
    {Editor::TaxCategories,
     {"tax categories tab to the next name",
      Strokes({{Text("Meals")}, kNext, {Text("Music & Film")}}),
      {"Meals", "Music & Film"},
      kStillOpenAfterTyping}},
    {Editor::TaxCategories,
     {"tax categories shift tab back then return",
      Strokes({kNext, {Text("Toys")}, kBack, {Text("Games")}, {Press("Return")}}),
      {"Games", "Toys"},
      wxID_OK}},
};

// The parameter pairs a case with a typing delay, so each sequence of keys runs at each pace.
class EditorDialogTyping : public WeightShipTest, public ::testing::WithParamInterface<std::tuple<EditorTyping, int>>
{
protected:
    // The base class goes first, because the lines after it already use the project. The rows
    // stored here are the ones the keystrokes in kCases count on, so changing their number changes
    // where each Tab lands.
    void SetUp() override
    {
        WeightShipTest::SetUp();
        ASSERT_EQ(project->SetRangeForMethod(kMethod, {FixedDecimal(1000, 3), FixedDecimal(2000, 3),
                                                       FixedDecimal(-1, 3)}),
                  0);
        ASSERT_EQ(project->UpdateTaxCategory({"Food", "Books"}), WL_OK);
        // Rates carry four decimals, so 50000 is 5.0000 percent.
        ASSERT_EQ(project->UpdateTaxRates({Rate(50000), Rate(80000), Rate(100000)}), WL_OK);
    }

    // Opens the editor; its fields and the one typed into first.
    std::unique_ptr<wxDialog> Open(Editor editor, std::function<std::vector<wxString>()> &read, wxWindow *&first)
    {
        // Each branch fills read with a closure over a plain pointer to the dialog. The closure
        // owns nothing and may be called only while the returned dialog is alive.
        switch (editor) {
        case Editor::WeightRanges: {
            auto dialog = std::make_unique<WeightRanges>(nullptr, "Weight Ranges", wxSize(400, 300));
            dialog->FillData(kMethod);
            // Kept under its own type, since the caller gets the dialog as a plain wxDialog. The
            // pointer stays valid when ownership moves out with the return.
            WeightRanges *ranges = dialog.get();
            read = [ranges] {
                std::vector<wxString> texts;
                for (size_t row = 0; row < ranges->GetRowCount(); ++row)
                    texts.push_back(ranges->GetBoundField(row)->GetRealValue());
                return texts;
            };
            first = ranges->GetBoundField(0);
            return dialog;
        }
        case Editor::TaxRates: {
            auto dialog = std::make_unique<TaxRatesDlg>(nullptr, "Tax Rates", wxSize(400, 300), project);
            TaxRatesDlg *rates = dialog.get();
            read = [rates] {
                std::vector<wxString> texts;
                // Field gives null past the last row, and that ends the loop without a separate
                // row count.
                for (size_t row = 0; rates->Field(row); ++row)
                    texts.push_back(rates->Field(row)->GetRealValue());
                return texts;
            };
            first = rates->Field(0);
            return dialog;
        }
        case Editor::TaxCategories: {
            auto dialog = std::make_unique<TaxCategoriesDlg>(nullptr, "Tax Categories", wxSize(400, 300), project);
            TaxCategoriesDlg *categories = dialog.get();
            read = [categories] {
                std::vector<wxString> texts;
                for (size_t row = 0; categories->Field(row); ++row)
                    texts.push_back(categories->Field(row)->GetRealValue());
                return texts;
            };
            first = categories->Field(0);
            return dialog;
        }
        }
        // For a value without a branch, first stays null too, and the test stops on that before it
        // uses the dialog.
        return nullptr;
    }
};
}

TEST_P(EditorDialogTyping, EndsWithWhatWasTyped)
{
    const auto &[typing, delay] = GetParam();
    std::function<std::vector<wxString>()> read;
    wxWindow *first = nullptr;
    const std::unique_ptr<wxDialog> dialog = Open(typing.editor, read, first);
    // Has to come before the next line, which dereferences both the dialog and the first field.
    ASSERT_NE(first, nullptr);
    // The dialog object lives until the end of the test, so its fields can still be read after
    // Return has ended it.
    ExpectTypedIntoDialog(*dialog, *first, typing.typing, delay, read);
}

// Seven cases times the number of typing delays; a new entry in kCases is run at each delay
// without further changes.
INSTANTIATE_TEST_SUITE_P(Paces, EditorDialogTyping,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kTypingDelays)),
                         TypingCaseName<EditorTyping>);
