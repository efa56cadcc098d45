// What OK and Cancel do to the project: checks that keep the dialog open, the restoring Cancel,
// the saving OK and the products that follow their tax categories.
#include "ShopSettingsFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "shopsettings/CancelSnapshot.h"
#include "shopsettings/GeneralTab.h"
#include "shopsettings/ThemesPage.h"
#include "support/CaseName.h"
#include "support/RunUntil.h"
#include "support/ScriptedPrompt.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

namespace {
// Follows edits from the dialog's pages into the project and checks what remains of them after OK,
// Cancel, Return or Escape. CanClose decides whether OK may go on and SaveData writes; the tests
// call both directly or reach the buttons by keys typed inside ShowModal. Some edits, such as tax
// locations and weight ranges, change the project at once, so Cancel has to put the earlier values
// back. ScriptedPrompt supplies the user's answers and counts the questions. FillData must come
// before the edits, because it sets the state they are compared with.
TEST_F(ShopSettingsTest, OkIsRefusedWhileTheThemeCannotBeUsed)
{
    AddBrokenTheme("Pro Themes - 1024px/Old.wlt");
    ShopSettingsRecord shop = Settings();
    shop.style = "Old";
    shop.stylebasefolder = "Pro Themes - 1024px";
    ASSERT_EQ(project->SetProject(shop), 0);
    ASSERT_TRUE(dialog->FillData());
    // A theme that cannot be used is not chosen by filling; the user picks it in the tree.
    ThemesPage *themes = dialog->GetThemesPage();
    wxTreeItemId item;
    ASSERT_TRUE(themes->FindThemeItem("Old", "", item));
    // Selecting the item in the tree is the user's choice; the invalid state is read only after
    // it.
    themes->tree->SelectItem(item);
    EXPECT_TRUE(dialog->IsThemeInvalid());
    ScriptedPrompt prompt({UserPrompt::Cancel});
    EXPECT_FALSE(dialog->CanClose());
    // Exactly one question: the refusal is told, and not repeated.
    EXPECT_EQ(prompt.asked.size(), 1u);
}

TEST_F(ShopSettingsTest, ALogoThatIsNoPictureIsRefused)
{
    ASSERT_TRUE(dialog->FillData());
    // The name ends in .png but the content is text, so the refusal must come from reading the
    // file, not from its extension.
    Shop()->GetGeneral()->logoBox->SetValue(dir.Write("logo.png", "not a picture"));
    ScriptedPrompt prompt({UserPrompt::Ok});
    EXPECT_FALSE(dialog->CanClose());
    EXPECT_EQ(prompt.asked.size(), 1u);
}

TEST_F(ShopSettingsTest, CancelPutsBackTaxesWeightShippingAndUnit)
{
    ASSERT_TRUE(dialog->FillData());
    // Read after filling and before the edits: this is the state that Cancel has to bring back.
    const ShopSettingsRecord before = Settings();
    ASSERT_EQ(project->UpdateTaxCategory({"Books", "Food"}), 0);
    ASSERT_EQ(project->AddLocation("Mars"), 0);
    // 7000 with three decimals is 7.000. The -1 at the end stands for the open range.
    ASSERT_EQ(project->SetRangeForMethod("Normal Shipping", {FixedDecimal(7000, 3), FixedDecimal(-1, 3)}), 0);
    Shop()->GetGeneral()->weightUnit->SetStringSelection("g");
    Shop()->GetGeneral()->OnWeightUnitSelected();
    // The unit is in the project as soon as it is chosen, before any OK.
    EXPECT_EQ(Settings().weightunit, 3);
    // Asked whether to throw the edits away (the weight unit still chosen on the page counts as one).
    ScriptedPrompt prompt({UserPrompt::Yes, UserPrompt::Yes});
    // The first pass cancels by the button, the second by an event from the dialog itself. The
    // second starts from restored settings, so restoring twice must give the same result.
    for (bool escape : {false, true}) {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        // The casts are needed because the two branches have different pointer types, and the
        // conditional operator needs a common one.
        cancel.SetEventObject(escape ? static_cast<wxWindow *>(dialog) : static_cast<wxWindow *>(dialog->CancelButton()));
        dialog->ProcessWindowEvent(cancel);
        const ShopSettingsRecord after = Settings();
        EXPECT_EQ(after.taxcategories, before.taxcategories);
        EXPECT_EQ(after.taxlocations, before.taxlocations);
        EXPECT_EQ(after.taxvalues, before.taxvalues);
        EXPECT_EQ(after.weightranges, before.weightranges);
        EXPECT_EQ(after.weightprices, before.weightprices);
        EXPECT_EQ(after.weightunit, before.weightunit);
    }
}

TEST_F(ShopSettingsTest, OpenAndOkOnASavedStoreLeaveItUnmodified)
{
    // Saving first clears the modified flag, so a flag set at the end can only come from opening
    // the dialog and pressing OK.
    ASSERT_EQ(project->SaveProject(dir.File("Shop.wlm")), 0);
    ASSERT_FALSE(project->IsProjectModified());
    ASSERT_TRUE(dialog->FillData());
    const ShopSettingsRecord before = Settings();
    ASSERT_TRUE(dialog->SaveData());
    const ShopSettingsRecord after = Settings();
    EXPECT_TRUE(SameStoredSettings(before, after));
    EXPECT_EQ(before.style, after.style);
    EXPECT_EQ(before.stylebasefolder, after.stylebasefolder);
    EXPECT_EQ(before.currencysymbol, after.currencysymbol);
    EXPECT_EQ(before.name, after.name);
    EXPECT_EQ(before.weightunit, after.weightunit);
    EXPECT_FALSE(project->IsProjectModified());
}

TEST_F(ShopSettingsTest, TypingANameAndOkSavesIt)
{
    ASSERT_TRUE(dialog->FillData());
    dialog->SelectShopPage();
    auto *name = Shop()->GetGeneral()->nameBox;
    wxUIActionSimulator sim;
    int answer = 0;
    // Queued before ShowModal and run by its loop. The yields let each focus change and key be
    // handled before the next step.
    dialog->CallAfter([&] {
        name->SetFocus();
        // The typed text replaces whatever the field held instead of being added to it.
        name->SelectAll();
        wxYield();
        sim.Text("Corner");
        wxYield();
        dialog->OkButton()->SetFocus();
        wxYield();
        sim.Char(WXK_RETURN);
    });
    answer = dialog->ShowModal();
    ASSERT_EQ(answer, wxID_OK);
    // ShowModal only gives the answer; the settings are written by this separate call.
    ASSERT_TRUE(dialog->SaveData());
    EXPECT_EQ(Settings().name, "Corner");
}

namespace {
// One key and the answer the dialog must end with; the first field names the test.
struct KeyCase
{
    const char *what;
    int key;
    int answer;
};

const KeyCase kKeyCases[] = {{"ReturnPressesOk", WXK_RETURN, wxID_OK}, {"EscapePressesCancel", WXK_ESCAPE, wxID_CANCEL}};

class KeysInTheNameField : public ShopSettingsTest, public ::testing::WithParamInterface<KeyCase>
{
};
}

// A new shop owner clicks the hinted name field, types the name and ends with a key.
TEST_P(KeysInTheNameField, TypeTheNameAndEndTheDialog)
{
    const KeyCase &c = GetParam();
    ASSERT_TRUE(dialog->FillData());
    dialog->SelectShopPage();
    auto *name = Shop()->GetGeneral()->nameBox;
    ASSERT_TRUE(name->IsHintShown());
    // Escape after typing asks before the name is thrown away.
    ScriptedPrompt prompt(c.answer == wxID_CANCEL ? std::deque<UserPrompt::Answer>{UserPrompt::Yes}
                                                  : std::deque<UserPrompt::Answer>{});
    wxUIActionSimulator sim;
    wxString typed;
    dialog->CallAfter([&] {
        name->SetFocus();
        // The hint goes when the field gets the focus. Waiting for both keeps the first letters
        // from being lost.
        RunUntil([&] { return name->HasFocus() && !name->IsHintShown(); }, 20000);
        sim.Text("Hollow Oak Crafts");
        RunUntil([&] { return name->GetValue().EndsWith("Crafts"); }, 20000);
        typed = name->GetValue();
        sim.Char(c.key);
        RunUntil([&] { return !dialog->IsModal(); }, 20000);
        // Keeps a key that did nothing from hanging the test: -1 matches neither expected answer.
        if (dialog->IsModal())
            dialog->EndModal(-1);
    });
    EXPECT_EQ(dialog->ShowModal(), c.answer);
    EXPECT_EQ(typed, "Hollow Oak Crafts");
    if (c.answer == wxID_OK) {
        ASSERT_TRUE(dialog->SaveData());
        EXPECT_EQ(Settings().name, "Hollow Oak Crafts");
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysInTheNameField, ::testing::ValuesIn(kKeyCases), NameFromField<&KeyCase::what>());

namespace {
// Two kinds of edit that the question must notice: text still only in a page's field, and a change
// already made in the project.
enum class Edit { None, Name, TaxLocation };
struct DiscardCase
{
    const char *what;
    Edit edit;
    // The answer to the question, when one is asked.
    UserPrompt::Answer answer;
};

const DiscardCase kDiscardCases[] = {
    {"NothingChangedClosesUnasked", Edit::None, UserPrompt::Yes},
    {"TypedNameKeptOnNo", Edit::Name, UserPrompt::No},
    {"TypedNameDiscardedOnYes", Edit::Name, UserPrompt::Yes},
    {"NewTaxLocationKeptOnNo", Edit::TaxLocation, UserPrompt::No},
    {"NewTaxLocationDiscardedOnYes", Edit::TaxLocation, UserPrompt::Yes},
};

class EscapeAfterEdits : public ShopSettingsTest, public ::testing::WithParamInterface<DiscardCase>
{
};
}

// Escape typed on the keyboard: edits on any page are thrown away only when the user says so.
TEST_P(EscapeAfterEdits, AsksBeforeDiscarding)
{
    const DiscardCase &c = GetParam();
    ASSERT_TRUE(dialog->FillData());
    const ShopSettingsRecord before = Settings();
    dialog->SelectShopPage();
    auto *name = Shop()->GetGeneral()->nameBox;
    // ChangeValue sends no text event, so the edit must be noticed by the field's content.
    if (c.edit == Edit::Name)
        name->ChangeValue("Hollow Oak Crafts");
    if (c.edit == Edit::TaxLocation) {
        ASSERT_EQ(project->AddLocation("Mars"), 0);
    }
    // With no edit the script is empty, because no question may be asked.
    ScriptedPrompt prompt(c.edit == Edit::None ? std::deque<UserPrompt::Answer>{} : std::deque<UserPrompt::Answer>{c.answer});
    wxUIActionSimulator sim;
    bool stillOpen = false;
    dialog->CallAfter([&] {
        name->SetFocus();
        RunUntil([&] { return name->HasFocus(); }, 20000);
        sim.Char(WXK_ESCAPE);
        // Ends on either outcome, the dialog closing or a question being asked, since a "No"
        // leaves the dialog open.
        RunUntil([&] { return !dialog->IsModal() || !prompt.asked.empty(); }, 20000);
        // Lets the work that follows the answer finish before the dialog's state is read.
        wxTheApp->Yield(true);
        // Read before EndModal below, which would hide whether Escape had closed the dialog.
        stillOpen = dialog->IsModal();
        if (dialog->IsModal())
            dialog->EndModal(-1);
    });
    const int answer = dialog->ShowModal();
    const bool discard = c.edit == Edit::None || c.answer == UserPrompt::Yes;
    EXPECT_EQ(prompt.asked.size(), c.edit == Edit::None ? 0u : 1u);
    EXPECT_EQ(stillOpen, !discard);
    // -1 is the value passed to EndModal above, so it means that the dialog was still open after
    // Escape.
    EXPECT_EQ(answer, discard ? wxID_CANCEL : -1);
    if (discard) {
        EXPECT_EQ(Settings().taxlocations, before.taxlocations);
    } else {
        EXPECT_EQ(name->GetValue(), c.edit == Edit::Name ? "Hollow Oak Crafts" : name->GetValue());
        if (c.edit == Edit::TaxLocation) {
            // A "No" must not undo the location, which is already in the project.
            EXPECT_NE(Settings().taxlocations, before.taxlocations);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeAfterEdits, ::testing::ValuesIn(kDiscardCases),
                         NameFromField<&DiscardCase::what>());

TEST(WeightUnitChange, ConvertsFromTheRangesGivenAndKeepsTheOpenRange)
{
    const ShopSettingsRecord::WeightRanges lbs{{"M", {FixedDecimal(1125, 3), FixedDecimal(-1, 3)}}};
    const auto g = ConvertedWeightRanges(lbs, 2);
    // The second argument is the number of decimals, and the amount is not multiplied: 1.125
    // becomes 1.12. The -1 stays -1 and only takes the new number of decimals.
    EXPECT_EQ(g.at("M"), (std::vector<FixedDecimal>{FixedDecimal(112, 2), FixedDecimal(-1, 2)}));
    // Back from the snapshot, not from the converted ranges.
    EXPECT_EQ(ConvertedWeightRanges(lbs, 3), lbs);
}

}

namespace {
// One session in the categories dialog and the tax each of two products must have afterwards. An
// empty new name means that the category was removed.
struct FollowCase
{
    const char *what;
    // The categories dialog's answer: each category it was filled with against its name after.
    std::vector<std::pair<wxString, wxString>> renames;
    std::vector<wxString> categories; // then handed to the project
    const char *taxOfA;
    const char *taxOfB;
};

class ProductsFollow : public ShopSettingsTest, public ::testing::WithParamInterface<FollowCase>
{
};

TEST_P(ProductsFollow, TheirCategoryByIdentity)
{
    // The categories must exist before the products that name them are added.
    ASSERT_EQ(project->UpdateTaxCategory({"A", "B"}), 0);
    CProductManager *pm = CProductManager::GetInstance();
    int category = -1;
    CCategoriesManager::GetInstance()->GetNextFreeId(category);
    ASSERT_EQ(CCategoriesManager::GetInstance()->AddCategory(category, "Things", -1), 0);
    std::vector<int> ids;
    for (const char *tax : {"A", "B"}) {
        ProductRecord r;
        int id = -1;
        pm->GetNextFreeId(id);
        pm->GetNextFreeSKU(r.sku);
        r.tax = tax;
        r.title = tax;
        r.mainheaderisset = true;
        r.status = 1;
        ASSERT_EQ(pm->AddProduct(category, id, r), 0);
        // Kept in the order of the loop: ids[0] is the product taxed with A, ids[1] the one with
        // B.
        ids.push_back(id);
    }
    ASSERT_TRUE(dialog->FillData());
    // The renames are noted before the project gets its new list, and SaveData then applies them
    // to the products. In "Renamed", A is noted as X, so the first product ends with X. The new
    // list alone could not tell a rename from a removal with an addition.
    dialog->Snapshot().NoteCategoryRenames(GetParam().renames);
    ASSERT_EQ(project->UpdateTaxCategory(GetParam().categories), 0);
    ASSERT_TRUE(dialog->SaveData());
    ProductRecord a, b;
    ASSERT_EQ(pm->GetProduct(category, ids[0], a), 0);
    ASSERT_EQ(pm->GetProduct(category, ids[1], b), 0);
    EXPECT_EQ(a.tax, GetParam().taxOfA);
    EXPECT_EQ(b.tax, GetParam().taxOfB);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, ProductsFollow,
    ::testing::Values(FollowCase{"Unchanged", {{"A", "A"}, {"B", "B"}}, {"A", "B"}, "A", "B"},
                      FollowCase{"Renamed", {{"A", "X"}, {"B", "B"}}, {"X", "B"}, "X", "B"},
                      FollowCase{"RemovedTakesNone", {{"A", ""}, {"B", "B"}}, {"B"}, "None", "B"}),
    [](const auto &info) { return std::string(info.param.what); });
}

namespace {
TEST_F(ShopSettingsTest, ChangingTheUnitTwiceKeepsTheRangesAndTheOpenRange)
{
    const std::vector<FixedDecimal> ranges{FixedDecimal(1125, 3), FixedDecimal(-1, 3)};
    // Set before FillData, so that these ranges are the ones the dialog starts from.
    ASSERT_EQ(project->SetRangeForMethod("Normal Shipping", ranges), 0);
    ASSERT_TRUE(dialog->FillData());
    GeneralTab *general = Shop()->GetGeneral();
    std::vector<FixedDecimal> now;
    general->weightUnit->SetStringSelection("g");
    general->OnWeightUnitSelected();
    ASSERT_EQ(project->GetRangeForMethod("Normal Shipping", now), 0);
    EXPECT_EQ(now, (std::vector<FixedDecimal>{FixedDecimal(112, 2), FixedDecimal(-1, 2)}));
    general->weightUnit->SetStringSelection("lbs");
    general->OnWeightUnitSelected();
    ASSERT_EQ(project->GetRangeForMethod("Normal Shipping", now), 0);
    // Converting back from 1.12 would give 1.120. Getting 1.125 again shows that each change
    // starts from the ranges held when the dialog was filled.
    EXPECT_EQ(now, ranges);
}

TEST_F(ShopSettingsTest, AFailingSaveIsToldAndChangesNothing)
{
    ASSERT_TRUE(dialog->FillData());
    const ShopSettingsRecord before = Settings();
    // A valid edit beside the failing logo: it must not be stored either, as saving is all or
    // nothing.
    Shop()->GetGeneral()->nameBox->SetValue("Other");
    // The logo passed OK's check and was replaced by something else before the save.
    Shop()->GetGeneral()->logoBox->SetValue(dir.Write("gone.png", "not a picture any more"));
    ScriptedPrompt prompt({UserPrompt::Ok});
    // SaveData is called without CanClose, so it has to find the bad logo itself and report it
    // once.
    EXPECT_FALSE(dialog->SaveData());
    EXPECT_EQ(prompt.asked.size(), 1u);
    EXPECT_TRUE(SameStoredSettings(Settings(), before));
}
}
