// The Your Shop page's General and Custom Markup tabs: filling, saving, counters and warnings.
#include "ShopSettingsFixture.h"

#include "shopsettings/CustomMarkupTab.h"
#include "shopsettings/GeneralTab.h"
#include "shopsettings/TypingLimit.h"
#include "widgets/CCustomTextCtrlThreeClick.h"
#include "widgets/ShowFlagWarning.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

namespace {
// Answers the header-content warning with the button given.
class ExpectHeaderWarning : public wxExpectModalBase<HeaderContentWarningDlg, ExpectHeaderWarning>
{
public:
    explicit ExpectHeaderWarning(int answer) : m_answer(answer) {}

protected:
    // Replaces the modal loop; the value returned reaches the caller as if that button had ended
    // the dialog.
    int OnInvoked(HeaderContentWarningDlg *dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), "Header Content Warning");
        return m_answer;
    }

private:
    int m_answer;
};

class YourShopTest : public ShopSettingsTest
{
protected:
    GeneralTab *General() const { return Shop()->GetGeneral(); }
    CustomMarkupTab *Markup() const { return Shop()->GetMarkup(); }
    // Saves the page into a fresh record without touching the project, so a value in it comes from
    // the controls or from the record's own defaults.
    ShopSettingsRecord Saved()
    {
        ShopSettingsRecord record;
        EXPECT_TRUE(Shop()->Save(record));
        return record;
    }
};

TEST_F(YourShopTest, ChosenValuesAreSavedAndFilledBack)
{
    ASSERT_TRUE(dialog->FillData());
    General()->nameBox->SetValue("My Shop");
    General()->currency->SetStringSelection("Euro (EUR)");
    General()->weightUnit->SetStringSelection("kg");
    General()->stayOnPage->SetValue(true);
    General()->publishCatalog->SetValue(true);
    // Setting a radio button from code sends no event, so the handler that reacts to the choice is
    // called directly.
    General()->OnPublishAsCatalog();
    General()->hidePrices->SetValue(true);
    General()->htaccess->SetValue(true);
    Markup()->headerBox->SetValue("<meta>");
    Markup()->footerBox->SetValue("(c)");
    Markup()->showCopyright->SetValue(false);
    const ShopSettingsRecord saved = Saved();
    EXPECT_EQ(saved.name, "My Shop");
    // Currency and weight unit are saved as numbers, not as the texts chosen above.
    EXPECT_EQ(saved.currency, 1);
    EXPECT_EQ(saved.weightunit, 0);
    EXPECT_TRUE(saved.navigate_stayonpage);
    EXPECT_TRUE(saved.iscatalog);
    // The tick says "hide" and the record says "show", so the value is inverted on the way out.
    EXPECT_FALSE(saved.showprice);
    EXPECT_FALSE(saved.showaddcart);
    EXPECT_TRUE(saved.apachesecurity);
    EXPECT_EQ(saved.headercontent, "<meta>");
    EXPECT_EQ(saved.footer, "(c)");
    EXPECT_FALSE(saved.showcopyright);

    // Goes from the record straight back into the page. Saving again must give the same values,
    // which tests filling as the reverse of saving.
    ASSERT_TRUE(Shop()->Fill(saved));
    const ShopSettingsRecord again = Saved();
    EXPECT_EQ(again.name, saved.name);
    EXPECT_EQ(again.currency, saved.currency);
    EXPECT_EQ(again.weightunit, saved.weightunit);
    EXPECT_EQ(again.iscatalog, saved.iscatalog);
    EXPECT_EQ(again.showprice, saved.showprice);
    EXPECT_EQ(again.headercontent, saved.headercontent);
    EXPECT_EQ(again.showcopyright, saved.showcopyright);
}

TEST_F(YourShopTest, CartAfterCatalogKeepsTheTicksDisabledAndSavesACart)
{
    ASSERT_TRUE(dialog->FillData());
    General()->publishCatalog->SetValue(true);
    General()->OnPublishAsCatalog();
    General()->hidePrices->SetValue(true);
    General()->useHtml->SetValue(true);
    General()->publishCart->SetValue(true);
    General()->OnPublishAsCart();
    // Switching to a cart disables the tick but does not clear it. Saving must therefore go by the
    // cart choice and not by the tick: prices are shown and the HTML catalogue is off, although
    // both boxes are still ticked.
    EXPECT_TRUE(General()->hidePrices->GetValue());
    EXPECT_FALSE(General()->hidePrices->IsEnabled());
    const ShopSettingsRecord saved = Saved();
    EXPECT_FALSE(saved.iscatalog);
    EXPECT_TRUE(saved.showprice);
    EXPECT_FALSE(saved.cataloghtml);
    EXPECT_TRUE(saved.showaddcart);
}

// A stored shop name with the counter text and hint state it must lead to. The counter is 50 minus
// the length, so the 8 characters of "New Shop" leave 42.
struct NameCase
{
    const char *what;
    wxString name;
    const char *counter;
    // True when the box is expected to show its grey hint instead of a typed name.
    bool hint;
};

class NameCounter : public YourShopTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(NameCounter, CountsWhatIsLeftOfFifty)
{
    ShopSettingsRecord shop = Settings();
    shop.name = GetParam().name;
    ASSERT_EQ(project->SetProject(shop), 0);
    ASSERT_TRUE(dialog->FillData());
    EXPECT_EQ(General()->nameCounter->GetLabel(), GetParam().counter);
    EXPECT_EQ(General()->nameBox->IsHintShown(), GetParam().hint);
    // The name must survive a fill and save unchanged, even when it is shown as a hint or is over
    // the limit.
    EXPECT_EQ(Saved().name, GetParam().name);
}

// The 60-character name gives 50 - 60 = -10: the counter goes below zero, and the stored name is
// not cut.
INSTANTIATE_TEST_SUITE_P(
    Names, NameCounter,
    ::testing::Values(NameCase{"Empty", "", "50", false}, NameCase{"NewShopShowsTheHint", "New Shop", "42", true},
                      NameCase{"Fifty", wxString('x', 50), "0", false},
                      NameCase{"LongerStoredNameWhole", wxString('y', 60), "-10", false}),
    [](const auto &info) { return std::string(info.param.what); });

TEST_F(YourShopTest, TheMexicanPesoSymbolIsKeptWhole)
{
    ASSERT_TRUE(dialog->FillData());
    General()->customSymbol->SetValue(true);
    General()->currency->SetSelection(17);
    // SetSelection on a choice sends no event, so the symbol box would not follow the currency
    // without this call.
    General()->OnCurrencySelected();
    EXPECT_EQ(General()->symbolBox->GetValue(), "Mex$");
    EXPECT_EQ(Saved().currencysymbol, "Mex$");
    // The second half takes the other way in: currency 17 comes from the project record and the
    // symbol has to appear through filling alone.
    ShopSettingsRecord shop = Settings();
    shop.currency = 17;
    ASSERT_EQ(project->SetProject(shop), 0);
    ASSERT_TRUE(dialog->FillData());
    EXPECT_EQ(General()->symbolBox->GetValue(), "Mex$");
}

// A header and footer with the counter texts expected for them. Each counter is 3000 minus the
// length of its own text, with a line break counted as two.
struct MarkupCase
{
    const char *what;
    wxString header;
    wxString footer;
    const char *headerCount;
    const char *footerCount;
};

class MarkupCounters : public YourShopTest, public ::testing::WithParamInterface<MarkupCase>
{
};

// The limit shows in the counters but must not shorten a text that is already stored, so both
// texts are compared whole after saving.
TEST_P(MarkupCounters, CountLineBreaksAsTwoAndKeepLongTexts)
{
    ShopSettingsRecord shop = Settings();
    shop.headercontent = GetParam().header;
    shop.footer = GetParam().footer;
    ASSERT_EQ(project->SetProject(shop), 0);
    ASSERT_TRUE(dialog->FillData());
    EXPECT_EQ(Markup()->headerCounter->GetLabel(), GetParam().headerCount);
    EXPECT_EQ(Markup()->footerCounter->GetLabel(), GetParam().footerCount);
    const ShopSettingsRecord saved = Saved();
    EXPECT_EQ(saved.headercontent, GetParam().header);
    EXPECT_EQ(saved.footer, GetParam().footer);
}

// "a\nb" counts 1 + 2 + 1 = 4 and leaves 2996. A header of 3001 characters gives -1 while the
// footer's counter stays at 3000, so the two do not affect each other.
INSTANTIATE_TEST_SUITE_P(
    Texts, MarkupCounters,
    ::testing::Values(MarkupCase{"Empty", "", "", "3000", "3000"},
                      MarkupCase{"TwoLines", "a\nb", "", "2996", "3000"},
                      MarkupCase{"LongHeader", wxString('h', 3001), "", "-1", "3000"},
                      MarkupCase{"LongFooter", "", wxString('f', 3100), "3000", "-100"}),
    [](const auto &info) { return std::string(info.param.what); });

TEST_F(YourShopTest, TypingIntoAFullFooterChangesNothing)
{
    dialog->SelectShopPage();
    Shop()->Book()->SetSelection(YourShopPage::Markup);
    dialog->Show();
    // 2998 letters plus a line break counted as two make exactly 3000. The string itself has 2999
    // characters, so a limit on plain length would still let one letter in.
    Markup()->footerBox->SetValue(wxString('f', 2998) + "\n");
    EXPECT_EQ(Markup()->footerCounter->GetLabel(), "0");
    // The simulator types into whatever window has the focus. The dialog must be shown, the box
    // focused and pending events handled before the keys are sent.
    Markup()->footerBox->SetFocus();
    Markup()->footerBox->SetInsertionPointEnd();
    wxYield();
    wxUIActionSimulator sim;
    sim.Text("zz");
    // Lets the simulated keys arrive; without it the checks could pass before anything was typed.
    wxYield();
    EXPECT_EQ(Markup()->footerBox->GetValue(), wxString('f', 2998) + "\n");
    EXPECT_EQ(Markup()->footerCounter->GetLabel(), "0");
}

TEST_F(YourShopTest, TheHeaderWarningComesOncePerOpeningWhileItsSettingIsOn)
{
    ASSERT_TRUE(dialog->FillData());
    // Sends the focus event to the box directly, so the header can be "entered" repeatedly without
    // moving the real focus or showing the dialog.
    auto enterHeader = [&] {
        wxFocusEvent focus(wxEVT_SET_FOCUS, Markup()->headerBox->GetId());
        focus.SetEventObject(Markup()->headerBox);
        Markup()->headerBox->ProcessWindowEvent(focus);
    };
    // Cancel does not count as having been warned, so the next entry must ask again; OK ends the
    // questions until the dialog is filled anew.
    wxTEST_DIALOG(enterHeader(), ExpectHeaderWarning(wxID_CANCEL));
    EXPECT_FALSE(Markup()->IsHeaderWarned());
    wxTEST_DIALOG(enterHeader(), ExpectHeaderWarning(wxID_OK));
    EXPECT_TRUE(Markup()->IsHeaderWarned());
    enterHeader(); // no second warning in this opening
    ASSERT_TRUE(dialog->FillData());
    wxTEST_DIALOG(enterHeader(), ExpectHeaderWarning(wxID_OK));

    // With the setting off, entering the header must raise no dialog, and the warned flag stays
    // false after the fresh fill.
    ConfigWLM::GetInstance()->SetShowHeaderWarning(false);
    ASSERT_TRUE(dialog->FillData());
    enterHeader();
    EXPECT_FALSE(Markup()->IsHeaderWarned());
}

// Needs no dialog or project, hence the plain TEST. The last two checks use one text to set the
// two measures apart: 4 with the line break doubled, 3 without.
TEST(MarkupLength, CountsALineBreakAsTwo)
{
    EXPECT_EQ(MarkupLength(""), 0);
    EXPECT_EQ(MarkupLength("a\nb"), 4);
    EXPECT_EQ(PlainLength("a\nb"), 3);
}
}
