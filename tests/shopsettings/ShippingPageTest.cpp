// The Shipping page: money fields, the default description, the two areas and the weight-based
// methods that change the live project until Cancel puts them back.
#include "ShopSettingsFixture.h"

#include "editors/WeightShipGrid.h"
#include "foundation/LanguageManager.h"
#include "foundation/Money.h"
#include "shopsettings/ShippingPage.h"
#include "AnswerQuestion.h"
#include "support/ExpectWarning.h"
#include "support/ScreenShot.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include <cstring>

namespace {
const wxString kWeightWarning = "Any products you want to apply weight-based shipping to must use the default weight "
                                "unit. To set the default weight unit, go to the Your Shop tab > General subtab.";

// Answers a text entry dialog with a text, or leaves it.
class EnterText : public wxExpectModalBase<wxTextEntryDialog, EnterText>
{
public:
    explicit EnterText(const wxString &text, int answer = wxID_OK) : m_text(text), m_answer(answer) {}

protected:
    // Runs in place of the modal loop. The returned value is what ShowModal gives the page, which
    // then reads the text back from the dialog, so the text must be set before returning.
    int OnInvoked(wxTextEntryDialog *dlg) const override
    {
        dlg->SetValue(m_text);
        return m_answer;
    }

private:
    wxString m_text;
    int m_answer;
};

// The tests set a control and then call the page's handler themselves, because a value set by code
// doesn't send the event a user's choice would. The methods' list and the project are then
// compared with what is expected.
class ShippingTest : public ShopSettingsTest
{
protected:
    ShippingPage *Page() const { return dialog->GetShippingPage(); }
    std::vector<wxString> Methods() const
    {
        const wxArrayString names = Page()->methods->GetStrings();
        return std::vector<wxString>(names.begin(), names.end());
    }
    // Expects the text entry and no other dialog. A name that is already taken brings a refusal as
    // well, so such a test lists both dialogs itself.
    void AddMethod(const wxString &name) { wxTEST_DIALOG(Page()->OnAddMethod(), EnterText(name)); }
    // Writes a number the way a user of the current locale would: "12.5" becomes "12,5" where the
    // decimal character is a comma.
    wxString Typed(const char *text) const
    {
        wxString typed(text);
        typed.Replace(".", wxString(InterfaceDecimalCharacter()));
        return typed;
    }
};

// The stored amount is in hundredths, so "12.5" typed gives 1250.
struct MoneyCase
{
    const char *name;
    const char *typed;
    int64_t stored;
};

class MoneyFields : public ShippingTest, public ::testing::WithParamInterface<MoneyCase>
{
};

TEST_P(MoneyFields, StoreHundredthsAndShowThemAgain)
{
    ASSERT_TRUE(dialog->FillData());
    // One text goes through the three general fields and the first and last option, so a field
    // that reads or limits its amount differently from the others is caught.
    for (CCustomTextCtrl *field : {Page()->minimumCharge, Page()->shippingPerProduct, Page()->handlingPerProduct,
                                   Page()->optionAmounts[0], Page()->optionAmounts[2]})
        field->SetValue(Typed(GetParam().typed));
    ASSERT_TRUE(dialog->SaveData());
    const ShopSettingsRecord saved = Settings();
    for (int64_t amount : {saved.defaultshipamount, saved.defaultshipprod, saved.defaulthandprod,
                           saved.extrashippings[0].amount, saved.extrashippings[2].amount})
        EXPECT_EQ(amount, GetParam().stored);
    // Filling the dialog again replaces the typed text with the stored amount, so "12" has to come
    // back in the form FormatMoney gives 1200.
    ASSERT_TRUE(dialog->FillData());
    EXPECT_EQ(Page()->minimumCharge->GetValue(), FormatMoney(GetParam().stored));
}

// The largest amount is 999999.99, or 99999999 hundredths. A text above it ends up as 0 and is not
// cut down to the largest.
INSTANTIATE_TEST_SUITE_P(Texts, MoneyFields,
                         ::testing::Values(MoneyCase{"Whole", "12", 1200}, MoneyCase{"OneDecimal", "12.5", 1250},
                                           MoneyCase{"Largest", "999999.99", 99999999},
                                           MoneyCase{"AboveTheLargestIsRefused", "1000000", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// The default description's rules: what the fields hold, what is done, what the description then is.
struct DescriptionCase
{
    const char *name;
    const char *description;
    // The box's state before the action. For ClickRequire the test sets the opposite, since the
    // handler finds the box already changed: false here means the handler sees it ticked.
    bool requireTicked;
    std::array<const char *, 3> options;
    enum Action { LeaveDescription, LeaveOption, ClickRequire } action;
    const char *descriptionAfter;
    const char *firstOptionAfter;
};

class DefaultDescription : public ShippingTest, public ::testing::WithParamInterface<DescriptionCase>
{
};

TEST_P(DefaultDescription, FollowsItsRules)
{
    const DescriptionCase &c = GetParam();
    ASSERT_TRUE(dialog->FillData());
    Page()->defaultDescription->SetValue(c.description);
    // The click has happened already when the handler runs.
    Page()->requireOption->SetValue(c.action == DescriptionCase::ClickRequire ? !c.requireTicked : c.requireTicked);
    for (int i = 0; i < 3; ++i)
        Page()->optionDescriptions[i]->SetValue(c.options[i]);
    switch (c.action) {
    case DescriptionCase::LeaveDescription:
        Page()->OnDefaultDescriptionLeft();
        break;
    case DescriptionCase::LeaveOption:
        Page()->OnOptionDescriptionLeft();
        break;
    case DescriptionCase::ClickRequire:
        Page()->OnRequireOptionClicked();
        break;
    }
    EXPECT_EQ(Page()->defaultDescription->GetValue(), c.descriptionAfter);
    EXPECT_EQ(Page()->optionDescriptions[0]->GetValue(), c.firstOptionAfter);
    // The page counts the description as the default name exactly when the text is "Normal
    // Shipping"; an empty field doesn't count.
    EXPECT_EQ(Page()->ShowsDefaultName(), wxString(c.descriptionAfter) == "Normal Shipping");
    ASSERT_TRUE(dialog->SaveData());
    // An empty description may stay in the field while an option is required, but the record still
    // gets "Normal Shipping".
    EXPECT_EQ(Settings().defaultname, *c.descriptionAfter ? c.descriptionAfter : "Normal Shipping");
}

using D = DescriptionCase;
// Ticking the box names the first option when it is empty, even if another has a text, as with
// "Air" in the second. Leaving an option's field while the box is ticked does so only when all
// three are empty. Unticking with no options replaces even an own text: "Parcel" turns into
// "Normal Shipping". With the box unticked, an emptied description comes back as soon as its own
// field or an option's is left.
INSTANTIATE_TEST_SUITE_P(
    Rules, DefaultDescription,
    ::testing::Values(
        D{"EmptiedComesBack", "", false, {"", "", ""}, D::LeaveDescription, "Normal Shipping", ""},
        D{"EmptiedStaysWhileRequired", "", true, {"", "", ""}, D::LeaveDescription, "", ""},
        D{"OwnTextStays", "Parcel", false, {"", "", ""}, D::LeaveDescription, "Parcel", ""},
        D{"RequiringNamesTheFirstOption", "Parcel", false, {"", "Air", ""}, D::ClickRequire, "Parcel",
          "Default Shipping Option"},
        D{"ReleasingWithoutOptionsRestoresTheDefault", "Parcel", true, {"", "", ""}, D::ClickRequire,
          "Normal Shipping", ""},
        D{"LeavingAnOptionWhileRequiredFillsTheFirstOnlyWhenAllAreEmpty", "Parcel", true, {"", "", ""},
          D::LeaveOption, "Parcel", "Default Shipping Option"},
        D{"LeavingAnOptionKeepsOthers", "Parcel", true, {"", "", "Air"}, D::LeaveOption, "Parcel", ""},
        D{"LeavingAnOptionRestoresAnEmptyDescription", "", false, {"", "", ""}, D::LeaveOption, "Normal Shipping",
          ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ShippingTest, WeightWarnsEachTimeAndSwapsTheAreas)
{
    ASSERT_TRUE(dialog->FillData());
    EXPECT_TRUE(Page()->defaultArea->IsShown());
    EXPECT_FALSE(Page()->weightArea->IsShown());
    // The second round shows that the warning isn't limited to the first switch.
    for (int round = 0; round < 2; ++round) {
        wxString asked;
        Page()->calculation->SetSelection(1);
        wxTEST_DIALOG(Page()->OnCalculationSelected(), AnswerQuestion(wxOK, asked));
        EXPECT_EQ(Squeezed(asked), Squeezed(kWeightWarning));
        EXPECT_FALSE(Page()->defaultArea->IsShown());
        EXPECT_TRUE(Page()->weightArea->IsShown());
        Page()->calculation->SetSelection(0);
        // Going back to the default calculation must ask nothing, so no dialog is expected around
        // this call.
        Page()->OnCalculationSelected();
        EXPECT_TRUE(Page()->defaultArea->IsShown());
    }
}

TEST_F(ShippingTest, ARecordWithFewerOptionsOpensWithTheMissingOnesEmpty)
{
    ShopSettingsRecord shop = Settings();
    // The page has three option rows and the record only one. The rows without an entry must open
    // empty, and OK then writes all three while the first keeps its amount and type.
    shop.extrashippings = {ExtraShippingMethod{"Air", 500, 2}};
    ASSERT_EQ(project->SetProject(shop), 0);
    ASSERT_TRUE(dialog->FillData());
    EXPECT_EQ(Page()->optionDescriptions[0]->GetValue(), "Air");
    EXPECT_EQ(Page()->optionTypes[0]->GetSelection(), 2);
    EXPECT_TRUE(Page()->optionDescriptions[2]->GetValue().empty());
    ASSERT_TRUE(dialog->SaveData());
    ASSERT_EQ(Settings().extrashippings.size(), 3u);
    EXPECT_EQ(Settings().extrashippings[0], (ExtraShippingMethod{"Air", 500, 2}));
}

TEST_F(ShippingTest, ANewMethodGoesLastSelectedWithDefaultRangesAndAShortName)
{
    ASSERT_TRUE(dialog->FillData());
    // One method is left, and the last one can't be deleted. A second method enables the button.
    EXPECT_FALSE(Page()->deleteMethod->IsEnabled());
    const wxString longName(wxString('z', 60));
    AddMethod(longName);
    // A name is cut to 50 characters, so the last 10 of the 60 typed are dropped. The project
    // knows the method by the short name, which is why the ranges are asked for under it.
    const wxString cut(wxString('z', 50));
    EXPECT_EQ(Methods(), (std::vector<wxString>{"Normal Shipping", cut}));
    EXPECT_EQ(Page()->methods->GetStringSelection(), cut);
    std::vector<FixedDecimal> ranges, defaults;
    FillDefaultWeightRanges(defaults);
    ASSERT_EQ(project->GetRangeForMethod(cut, ranges), 0);
    EXPECT_EQ(ranges, defaults);
    // The grid has one column more than there are ranges, the one for editing.
    EXPECT_EQ(Page()->grid->GetNumberCols() - 1, int(defaults.size()));
    EXPECT_TRUE(Page()->deleteMethod->IsEnabled());
}

TEST_F(ShippingTest, ANameAnotherMethodHasIsRefused)
{
    // Gives the existing method a price of its own, so a refused name that overwrote the method
    // after all would show in the price at the end.
    ASSERT_EQ(project->SetPriceForWeightMethod("Normal Shipping", "International", 0, FixedDecimal(700, 2)), 0);
    ASSERT_TRUE(dialog->FillData());
    // The new method is also the selected one, so OnEditMethod below tries to rename "Express".
    AddMethod("Express");
    const wxString refusal = "There is already a shipping method named \"Normal Shipping\". Please choose another name.";
    // Adding and renaming share the rule, so both handlers get the same name and must answer with
    // the same refusal. The two dialogs are expected in this order: the text entry, then the
    // message.
    for (auto handler : {&ShippingPage::OnAddMethod, &ShippingPage::OnEditMethod}) {
        wxString told;
        wxTEST_DIALOG((Page()->*handler)(), EnterText("Normal Shipping"), AnswerQuestion(wxOK, told));
        EXPECT_EQ(Squeezed(told), Squeezed(refusal));
    }
    EXPECT_EQ(Methods(), (std::vector<wxString>{"Normal Shipping", "Express"}));
    FixedDecimal price;
    ASSERT_EQ(project->GetPriceForWeightMethod("Normal Shipping", "International", 0, price), 0);
    EXPECT_EQ(price, FixedDecimal(700, 2));
}

TEST_F(ShippingTest, DeletingDownToOneMethodTurnsTheButtonGrey)
{
    ASSERT_TRUE(dialog->FillData());
    AddMethod("Express");
    // Deletes "Express", which adding has just selected.
    wxTEST_DIALOG(Page()->OnDeleteMethod(),
                  ExpectWarning("Warning", "This will remove the current shipping method.\nAre you sure you want to "
                                           "continue?",
                                wxYES));
    EXPECT_EQ(Methods(), (std::vector<wxString>{"Normal Shipping"}));
    EXPECT_FALSE(Page()->deleteMethod->IsEnabled());
    wxBitmap grey;
    ASSERT_TRUE(dialog->SkinPicture("MinusGrey", grey));
    const wxImage shown = Page()->deleteMethod->GetBitmap().ConvertToImage();
    const wxImage expected = grey.ConvertToImage();
    // The comparison below takes its length from the shown picture, so with different sizes it
    // could read past the end of the expected one.
    ASSERT_EQ(shown.GetSize(), expected.GetSize());
    // wxImage keeps three bytes of colour per pixel, and transparency apart from them, so only the
    // colours are compared. The cast makes the multiplication run in size_t rather than int.
    EXPECT_EQ(std::memcmp(shown.GetData(), expected.GetData(), size_t(shown.GetWidth()) * shown.GetHeight() * 3), 0);
}

TEST_F(ShippingTest, CancelPutsBackMethodsRangesPricesAndUnit)
{
    // Set before the dialog is filled, so the price belongs to the state Cancel has to bring back.
    ASSERT_EQ(project->SetPriceForWeightMethod("Normal Shipping", "International", 1, FixedDecimal(350, 2)), 0);
    ASSERT_TRUE(dialog->FillData());
    const ShopSettingsRecord before = Settings();
    AddMethod("Express");
    Page()->methods->SetStringSelection("Normal Shipping");
    // Tells the page about the new selection, so the rename applies to "Normal Shipping" and not
    // to the method just added.
    Page()->OnMethodSelected();
    wxTEST_DIALOG(Page()->OnEditMethod(), EnterText("Ground"));
    // The handler isn't called this time: the delete goes by the list's own selection, as "Ground"
    // being left over shows.
    Page()->methods->SetStringSelection("Express");
    wxTEST_DIALOG(Page()->OnDeleteMethod(), ExpectWarning("Warning", "This will remove the current shipping method.\n"
                                                                     "Are you sure you want to continue?",
                                                          wxYES));
    EXPECT_EQ(Methods(), (std::vector<wxString>{"Ground"}));
    // Proves that the steps above changed the live project; without a change Cancel would have
    // nothing to put back and the checks after it would prove nothing.
    EXPECT_NE(Settings().weightranges, before.weightranges);
    PressCancel();
    const ShopSettingsRecord after = Settings();
    EXPECT_EQ(after.weightranges, before.weightranges);
    EXPECT_EQ(after.weightprices, before.weightprices);
    EXPECT_EQ(after.weightunit, before.weightunit);
    // Fills the page from the restored project, so the list must show the old name again.
    ASSERT_TRUE(dialog->FillData());
    EXPECT_EQ(Methods(), (std::vector<wxString>{"Normal Shipping"}));
}

TEST_F(ShippingTest, ALanguageChangeRelabelsAndChangesNoData)
{
    CLanguageManager *languages = CLanguageManager::GetInstance();
    ASSERT_EQ(languages->Init(GetProgramFolder() + "Languages", "English", {}), 0);
    ASSERT_TRUE(dialog->FillData());
    ASSERT_TRUE(Page()->ShowsDefaultName());
    // Saving clears the project's modified state, so the check after the language change can tell
    // whether the change touched the data.
    ASSERT_EQ(project->SaveProject(dir.File("Shop.wlm")), 0);
    const ShopSettingsRecord before = Settings();
    ASSERT_EQ(languages->ChangeLanguage("German"), 0);
    ASSERT_TRUE(dialog->ChangeLanguage());
    // The German text appears in the field only; the record keeps its name.
    EXPECT_EQ(Settings().defaultname, before.defaultname);
    EXPECT_FALSE(project->IsProjectModified());
    const wxString german = _("Normal Shipping");
    // Without a German translation the text would stay English, and the check of the field would
    // pass without anything having been relabelled.
    EXPECT_NE(german, "Normal Shipping");
    EXPECT_EQ(Page()->defaultDescription->GetValue(), german);
    ShopSettingsRecord saved = Settings();
    // Save writes into the local copy, so the field's German text reaches a record only through
    // OK's path, and the project stays as it was.
    ASSERT_TRUE(Page()->Save(saved));
    EXPECT_EQ(saved.defaultname, german);
    // The language manager is a singleton, so it is deleted here to keep German out of the tests
    // that follow.
    CLanguageManager::DeleteInstance();
}

TEST_F(ShippingTest, TheWeightAreaShowsTheMethodsRangesByInternational)
{
    ShopSettingsRecord shop = Settings();
    // The shop opens with the weight area already chosen. The calculation's handler isn't called,
    // so no warning has to be answered.
    shop.weightmanual = 1;
    ASSERT_EQ(project->SetProject(shop), 0);
    ASSERT_TRUE(dialog->FillData());
    dialog->SelectShippingPage();
    dialog->Show();
    EXPECT_TRUE(Page()->weightArea->IsShown());
    EXPECT_EQ(Page()->methods->GetStringSelection(), "Normal Shipping");
    WeightShipGrid *grid = Page()->grid;
    // The five ranges and the edit column, International and the edit row.
    EXPECT_EQ(grid->GetNumberCols(), 6);
    EXPECT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetRowLabelValue(0), "International");
    const wxImage shot = GrabScreen(dialog);
    // The picture starts at the dialog's corner, so the grid's place in it is the difference of
    // the two screen positions: a grid at (130, 240) in a dialog at (100, 50) begins at (30, 190).
    const wxRect gridArea(grid->GetScreenPosition() - dialog->GetScreenPosition(), grid->GetSize());
    // Asks for white on more than a quarter of the grid's pixels, a rough sign that its cells were
    // drawn, which leaves room for labels, lines and fonts.
    const bool seen = CountColour(shot.GetSubImage(gridArea), *wxWHITE) > gridArea.width * gridArea.height / 4;
    // The streamed call runs only when the check fails; the one after it runs in either case.
    EXPECT_TRUE(seen) << KeepScreenshot(shot, "shipping_weight.png", !seen);
    KeepScreenshot(shot, "shipping_weight.png", false);
    dialog->Hide();
}

TEST_F(ShippingTest, ASwitchToThePageRebuildsTheGridOnlyWhenItsMethodChanged)
{
    ASSERT_TRUE(dialog->FillData());
    WeightShipGrid *grid = Page()->grid;
    // The selection serves as a marker: a rebuilt grid loses it, so its presence tells whether the
    // switch to the page left the grid alone.
    grid->SelectBlock(0, 0, 0, 1);
    PageChanged(CShopSettings::PageShipping);
    EXPECT_TRUE(grid->IsSelection());
    // The weight unit's change converts the ranges behind the grid's back.
    ASSERT_EQ(project->SetRangeForMethod("Normal Shipping", {FixedDecimal(7000, 3), FixedDecimal(-1, 3)}), 0);
    PageChanged(CShopSettings::PageShipping);
    EXPECT_FALSE(grid->IsSelection());
    // Two ranges and the edit column make three, so the grid was rebuilt from the project's new
    // ranges and not just cleared.
    EXPECT_EQ(grid->GetNumberCols(), 3);
}
}
