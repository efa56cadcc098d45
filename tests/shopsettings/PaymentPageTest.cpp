// The Payment page: logos, the six gateways' accounts and switches, and the one-PayPal rule.
#include "AnswerQuestion.h"
#include "ShopSettingsFixture.h"

#include "foundation/LanguageManager.h"
#include "shopsettings/PaymentPage.h"
#include "foundation/ProgramLauncher.h"
#include "foundation/TraceLog.h"
#include "support/RecordingLauncher.h"
#include "support/ScreenShot.h"
#include "widgets/WarningDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {
using Gateway = PaymentPage::Gateway;

// Checks the Payment page from stored settings to controls and back: a changed record is put in
// the project, the dialog fills from it, controls are set, and the dialog's save is read back from
// the project. Gateways are indexed by one enum across the use boxes, panels and links, while the
// text fields follow the order of PaymentPage::TextFields. A table covers the rule that only one
// PayPal method may be on, with the question's answer supplied by a hook. One further test goes
// through the real question with simulated keys.
class PaymentTest : public ShopSettingsTest
{
protected:
    PaymentPage *Page() const { return dialog->GetPaymentPage(); }
    // Opens the dialog on the project's settings, saves it and answers the project's settings.
    ShopSettingsRecord FillAndSave()
    {
        // Takes whatever the page shows at this moment, so a test has to fill the dialog and make
        // its changes before calling this.
        EXPECT_TRUE(dialog->SaveData());
        return Settings();
    }
    // Starts from the current settings, so keys the change does not touch survive, then refills
    // the dialog. A failed assertion in here ends only this helper, not the calling test.
    void SetSettings(const std::function<void(ShopSettingsRecord &)> &change)
    {
        ShopSettingsRecord shop = Settings();
        change(shop);
        ASSERT_EQ(project->SetProject(shop), 0);
        ASSERT_TRUE(dialog->FillData());
    }
    // SetValue on a check box sends no event, so the handler that enables fields and asks the
    // PayPal question is called explicitly, after the box has its new state, as with a real click.
    void Click(Gateway gateway, bool tick)
    {
        Page()->useBoxes[gateway]->SetValue(tick);
        Page()->OnUseClicked(gateway);
    }
};

TEST_F(PaymentTest, ShowsTenLogosAndOneGatewayPanelAtATime)
{
    ASSERT_TRUE(dialog->FillData());
    for (int card = 0; card < PaymentPage::kCards; ++card) {
        EXPECT_TRUE(Page()->cardPictures[card]->GetBitmap().IsOk()) << card;
        // The picture stands for the card's name, so the box next to it carries no text.
        EXPECT_TRUE(Page()->cardBoxes[card]->GetLabel().empty()) << card;
    }
    const wxArrayString names = Page()->provider->GetStrings();
    // The order matters as well as the names: a position in this list is used as the gateway's
    // index.
    EXPECT_EQ(wxJoin(names, '|'), "PayPal Website Payments Standard|PayPal Express Checkout|Google Checkout|"
                                  "Authorize.Net|2Checkout|WorldPay");
    for (int g = 0; g < PaymentPage::GatewayCount; ++g) {
        Page()->OnProviderSelected(g);
        // Every panel is checked after each choice, so one left visible from the previous round is
        // caught.
        for (int other = 0; other < PaymentPage::GatewayCount; ++other)
            EXPECT_EQ(Page()->panels[other]->IsShown(), other == g) << g << " " << other;
        EXPECT_EQ(Page()->panels[g]->GetBackgroundColour(), *wxWHITE);
        EXPECT_EQ(Page()->signUpLinks[g]->GetLabel(), "Create Account");
    }
}

TEST_F(PaymentTest, SignUpLinksOpenOnlyWebPagesThroughTheLauncher)
{
    // Has to exist before the first click, so that the links' requests are recorded here.
    RecordingLauncher launcher;
    for (int g = 0; g < PaymentPage::GatewayCount; ++g) {
        wxHyperlinkCtrl *link = Page()->signUpLinks[g];
        // The event is built and sent by hand, which reaches the page's handler without showing
        // the dialog or using the mouse.
        wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
        link->ProcessWindowEvent(click);
        // One new start per click: after gateway 0 there is one entry, after gateway 1 there are
        // two.
        ASSERT_EQ(launcher.started.size(), size_t(g + 1));
        EXPECT_EQ(launcher.started.back().back(), link->GetURL());
        EXPECT_TRUE(ProgramLauncher::IsWebAddress(link->GetURL()));
    }
    wxHyperlinkCtrl *link = Page()->signUpLinks[0];
    // The link control is the same and only the address in the event differs, so the handler must
    // judge the address it is given. The number of starts stays at one per gateway.
    wxHyperlinkEvent other(link, link->GetId(), "file:///etc/passwd");
    link->ProcessWindowEvent(other);
    EXPECT_EQ(launcher.started.size(), size_t(PaymentPage::GatewayCount));
}

TEST_F(PaymentTest, TheLogosAreDrawn)
{
    ASSERT_TRUE(dialog->FillData());
    dialog->SelectPaymentPage();
    dialog->Show();
    // The logos are drawn: the row is not one colour.
    const wxImage shot = GrabScreen(dialog);
    // Subtracting the dialog's screen position turns the picture's position into one inside the
    // captured image.
    const wxRect row(Page()->cardPictures[0]->GetScreenPosition() - dialog->GetScreenPosition(),
                     Page()->cardPictures[0]->GetSize());
    // An undrawn logo would leave the white panel showing, so it counts as drawn when less than
    // half of its area is pure white.
    const bool drawn = CountColour(shot.GetSubImage(row), *wxWHITE) < row.width * row.height / 2;
    EXPECT_TRUE(drawn) << KeepScreenshot(shot, "payment_page.png", !drawn);
    // The message above is evaluated only when the expectation fails, so this call keeps the
    // picture of a passing run too.
    KeepScreenshot(shot, "payment_page.png", false);
    dialog->Hide();
}

TEST_F(PaymentTest, SecretsAreMaskedKeptAsTypedAndSealedInTheProjectFileAndNeverTraced)
{
    const wxString log = dir.File("trace.txt");
    TraceLog *trace = TraceLog::Get();
    ASSERT_EQ(trace->Start("Wareloom", log, false, true), 0);
    // The most detailed tracing is switched on before anything is filled or saved, so the check at
    // the end covers as much output as possible.
    ASSERT_EQ(trace->SetVerbose(), 0);
    ASSERT_TRUE(dialog->FillData());
    const auto &fields = PaymentPage::TextFields();
    std::vector<wxString> typed;
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(Page()->fields[i]->HasFlag(wxTE_PASSWORD), fields[i].secret) << fields[i].label;
        // The index makes each value different, so swapped fields are noticed. The accented
        // letter, quotes, less-than sign and ampersand test the encoding and escaping in the
        // project file.
        typed.push_back(wxString::Format("value-%zu-", i) + wxString::FromUTF8("\xc3\xa9'\"<&"));
        // Blanks around what is typed are dropped.
        Page()->fields[i]->SetValue("  " + typed.back() + " ");
    }
    // Standard is the one left off, since the two PayPal methods can't both be on.
    for (int g = 0; g < PaymentPage::GatewayCount; ++g)
        Page()->useBoxes[g]->SetValue(g != PaymentPage::PayPalStandard);
    Page()->giropay->SetValue(true);
    // Only these three gateways have a test switch that is set here.
    for (Gateway g : {PaymentPage::AuthorizeNet, PaymentPage::TwoCheckout, PaymentPage::WorldPay})
        Page()->testBoxes[g]->SetValue(true);
    const ShopSettingsRecord saved = FillAndSave();
    // Each field's entry holds a pointer to its record member, so the loop compares every field
    // with its own key.
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(saved.*fields[i].key, typed[i]) << fields[i].label;
    EXPECT_TRUE(saved.paypalenable && saved.googleenable && saved.authorizeenable && saved.twocheckoutenable &&
                saved.worldpayenable && saved.giropay && saved.authorizetest && saved.test2CO && saved.testworldpay);
    EXPECT_FALSE(saved.paypalwpsenable);

    ASSERT_EQ(project->SaveProject(dir.File("Shop.wlm")), 0);
    wxFFile file(dir.File("Shop.wlm"), "rb");
    wxString bytes;
    // This encoding maps every byte to one character, so the file can be read whatever bytes it
    // contains.
    ASSERT_TRUE(file.ReadAll(&bytes, wxConvISO8859_1));
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].secret) {
            // Only the plain ASCII start of the value is searched for. The accented end would look
            // different in bytes read this way and could hide a match.
            EXPECT_FALSE(bytes.Contains(wxString::Format("value-%zu-", i))) << fields[i].label;
        }
    }
    // The project is emptied before loading, so the values checked next must come from the file
    // and not from memory.
    ASSERT_EQ(project->NewProject(true), 0);
    ASSERT_EQ(project->LoadProject(dir.File("Shop.wlm")), 0);
    ASSERT_TRUE(dialog->FillData());
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(Page()->fields[i]->GetValue(), typed[i]) << fields[i].label;
    ASSERT_TRUE(dialog->SaveData());
    // Stopped before the log is read, after the last fill and save have been traced.
    trace->Stop();
    const wxString traced = wxString::FromUTF8(TempDir::Read(log));
    // An empty log would contain no secret either, so the checks below would prove nothing without
    // this one.
    EXPECT_FALSE(traced.empty());
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].secret) {
            EXPECT_FALSE(traced.Contains(typed[i])) << fields[i].label;
        }
    }
}

TEST_F(PaymentTest, CardFlagsZeroToNineAreEditedAndOthersKept)
{
    SetSettings([](ShopSettingsRecord &s) {
        s.creditcards[3].shown = true;
        // Number 12 lies beyond the cards the page has boxes for, so nothing on the page can show
        // or change it.
        s.creditcards[12] = CardLogo{"ccdata/images/Other.png", true};
    });
    for (int card = 0; card < PaymentPage::kCards; ++card)
        EXPECT_EQ(Page()->cardBoxes[card]->IsChecked(), card == 3) << card;
    Page()->cardBoxes[3]->SetValue(false);
    Page()->cardBoxes[0]->SetValue(true);
    const ShopSettingsRecord saved = FillAndSave();
    // Card 3 was cleared and card 0 ticked, so 0 must be the only one of the page's cards still
    // shown.
    for (int card = 0; card < PaymentPage::kCards; ++card)
        EXPECT_EQ(saved.creditcards.at(card).shown, card == 0) << card;
    EXPECT_EQ(saved.creditcards.at(0).path, "ccdata/images/Visa.png");
    // Path and flag must both survive a save by a page that has no control for this entry.
    EXPECT_EQ(saved.creditcards.at(12), (CardLogo{"ccdata/images/Other.png", true}));
}

TEST_F(PaymentTest, GiroPayShowsOnlyInGermanAndIsSavedInEveryLanguage)
{
    CLanguageManager *languages = CLanguageManager::GetInstance();
    ASSERT_EQ(languages->Init(GetProgramFolder() + "Languages", "English", {}), 0);
    for (const char *language : {"German", "English"}) {
        ASSERT_EQ(languages->ChangeLanguage(language), 0);
        // The settings are filled again after each language change, so the box is tested as the
        // page sets it up in that language.
        SetSettings([](ShopSettingsRecord &s) { s.giropay = true; });
        EXPECT_EQ(Page()->giropay->IsShown(), wxString(language) == "German") << language;
        EXPECT_TRUE(Page()->giropay->IsChecked());
        // In English the box is hidden but still holds the stored tick, and saving must not drop
        // it.
        EXPECT_TRUE(FillAndSave().giropay) << language;
    }
    // Drops the shared language manager so that its loaded language does not carry over into later
    // tests.
    CLanguageManager::DeleteInstance();
}

TEST_F(PaymentTest, DisabledFieldsKeepAndSaveTheirValues)
{
    SetSettings([](ShopSettingsRecord &s) {
        s.googleid = "482915";
        s.googlekey = "gc-key";
        s.googleenable = true;
    });
    // Turning the gateway off may clear only its enable flag; the account data has to stay for
    // when it is turned on again.
    Click(PaymentPage::GoogleCheckout, false);
    const ShopSettingsRecord saved = FillAndSave();
    EXPECT_FALSE(saved.googleenable);
    EXPECT_EQ(saved.googleid, "482915");
    EXPECT_EQ(saved.googlekey, "gc-key");
}

TEST_F(PaymentTest, TheProviderListChangesNoSetting)
{
    SetSettings([](ShopSettingsRecord &s) {
        s.worldpayenable = true;
        s.accountworldpay = "211616";
    });
    const ShopSettingsRecord before = Settings();
    // SetSelection alone sends no event, so the handler follows. Together they do what a user's
    // choice does.
    Page()->provider->SetSelection(PaymentPage::WorldPay);
    Page()->OnProviderSelected(PaymentPage::WorldPay);
    // Compares the complete stored settings, so a change to any other gateway would show too.
    EXPECT_TRUE(SameStoredSettings(FillAndSave(), before));
    // Filling again keeps the panel the user chose.
    ASSERT_TRUE(dialog->FillData());
    EXPECT_TRUE(Page()->panels[PaymentPage::WorldPay]->IsShown());
}

TEST_F(PaymentTest, AProjectWithBothPayPalMethodsOpensWithExpressCheckout)
{
    // Sets both flags straight in the record, a state the page's own rule would not let a user
    // reach.
    SetSettings([](ShopSettingsRecord &s) { s.paypalenable = s.paypalwpsenable = true; });
    EXPECT_TRUE(Page()->useBoxes[PaymentPage::PayPalExpress]->IsChecked());
    EXPECT_FALSE(Page()->useBoxes[PaymentPage::PayPalStandard]->IsChecked());
    // Field 0 belongs to Website Payments Standard, so it is disabled along with its cleared box.
    EXPECT_FALSE(Page()->fields[0]->IsEnabled());
    // The choice made while filling is also what gets saved, so the project no longer has both
    // methods on.
    EXPECT_FALSE(FillAndSave().paypalwpsenable);
}

// The one-method rule: which box is ticked while which is on, and how the question is left.
struct RuleCase
{
    const char *name;
    bool standardOn, expressOn; // when the page was filled
    Gateway clicked; // GatewayCount: none
    bool tick;
    // Holds the dialog result to return, and zero also selects the path on which no question is
    // answered.
    int answer; // 0: no question expected
    bool standardAfter, expressAfter;
};

class OnePayPalMethod : public PaymentTest, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(OnePayPalMethod, Holds)
{
    const RuleCase &c = GetParam();
    SetSettings([&c](ShopSettingsRecord &s) {
        s.paypalwpsenable = c.standardOn;
        s.paypalenable = c.expressOn;
    });
    wxString asked;
    if (c.answer) {
        // The hook answers the question in place of a user and puts its text in asked. It also
        // fails the test if no question comes up.
        wxTEST_DIALOG(Click(c.clicked, c.tick), AnswerQuestion(c.answer, asked));
    } else if (c.clicked != PaymentPage::GatewayCount) {
        Click(c.clicked, c.tick);
    }
    // The question names the method that would be switched off, which is the one that was not
    // clicked.
    const wxString other = c.clicked == PaymentPage::PayPalExpress ? "PayPal Website Payments Standard"
                                                                   : "PayPal Express Checkout";
    if (c.answer) {
        // Both texts go through the same helper, so they are compared in the same form.
        EXPECT_EQ(Squeezed(asked), Squeezed("Only one PayPal payment method can be used; as a result, this action will "
                                            "disable " + other + ". \n\nAre you sure you want to continue?"));
    }
    EXPECT_EQ(Page()->useBoxes[PaymentPage::PayPalStandard]->IsChecked(), c.standardAfter);
    EXPECT_EQ(Page()->useBoxes[PaymentPage::PayPalExpress]->IsChecked(), c.expressAfter);
    EXPECT_EQ(Page()->fields[0]->IsEnabled(), c.standardAfter);
    // Field 2 is the Express Checkout counterpart of field 0, so the pair shows that fields follow
    // their boxes after either answer.
    EXPECT_EQ(Page()->fields[2]->IsEnabled(), c.expressAfter);
}

// Only a yes moves the choice. With Standard on and Express ticked, yes gives off and on, while
// both no and cancel give on and off, so the new tick is taken back. Clearing a box, or ticking
// one while the other is off, needs no answer.
INSTANTIATE_TEST_SUITE_P(
    Rule, OnePayPalMethod,
    ::testing::Values(
        RuleCase{"BothAtFillExpressWins", true, true, PaymentPage::GatewayCount, false, 0, false, true},
        RuleCase{"TickExpressAnswerYes", true, false, PaymentPage::PayPalExpress, true, wxYES, false, true},
        RuleCase{"TickExpressAnswerNo", true, false, PaymentPage::PayPalExpress, true, wxNO, true, false},
        RuleCase{"TickExpressLeaveWithEsc", true, false, PaymentPage::PayPalExpress, true, wxCANCEL, true, false},
        RuleCase{"TickStandardAnswerYes", false, true, PaymentPage::PayPalStandard, true, wxYES, true, false},
        RuleCase{"TickStandardAnswerNo", false, true, PaymentPage::PayPalStandard, true, wxNO, false, true},
        RuleCase{"TickStandardCloseBox", false, true, PaymentPage::PayPalStandard, true, wxCANCEL, false, true},
        RuleCase{"TickAloneAsksNothing", false, false, PaymentPage::PayPalExpress, true, 0, false, true},
        RuleCase{"ClearingNeverAsks", false, true, PaymentPage::PayPalExpress, false, 0, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PaymentTest, TickingTheSecondPayPalMethodAndEscapeKeepsTheFirst)
{
    SetSettings([](ShopSettingsRecord &s) { s.paypalwpsenable = true; });
    dialog->SelectPaymentPage();
    Page()->OnProviderSelected(PaymentPage::PayPalExpress);
    wxCheckBox *express = Page()->useBoxes[PaymentPage::PayPalExpress];
    wxUIActionSimulator sim;
    bool asked = false;
    // Presses Esc once the question is up.
    std::function<void()> leave = [&] {
        for (wxWindow *window : wxTopLevelWindows)
            if (auto *question = dynamic_cast<WarningDialog *>(window); question && question->IsModal()) {
                asked = true;
                question->SetFocus();
                sim.Char(WXK_ESCAPE);
                return;
            }
        wxTheApp->CallAfter(leave);
    };
    // Queued before ShowModal is called, so it runs inside the dialog's modal loop, where focus
    // and key presses take effect.
    dialog->CallAfter([&] {
        express->SetFocus();
        wxYield();
        // Must be queued before the space key is sent: the question then runs a loop of its own,
        // and nothing after the yield happens until Esc has closed it.
        wxTheApp->CallAfter(leave);
        sim.Char(WXK_SPACE);
        wxYield();
        // With the question gone, Return on the Cancel button ends the dialog; otherwise ShowModal
        // would not come back.
        dialog->CancelButton()->SetFocus();
        wxYield();
        sim.Char(WXK_RETURN);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    // Without this, a page that never asked and simply refused the tick would pass the two checks
    // below.
    EXPECT_TRUE(asked);
    EXPECT_FALSE(express->IsChecked());
    EXPECT_TRUE(Page()->useBoxes[PaymentPage::PayPalStandard]->IsChecked());
}
}

namespace {
TEST_F(PaymentTest, RelabellingRenamesTheFirstFourUseBoxesAndKeepsTheOthers)
{
    // Nothing is filled first, so the labels checked here come from the relabelling and not from
    // stored settings.
    ASSERT_TRUE(dialog->ChangeLanguage());
    const char *expected[] = {"Enable PayPal Website Payments Standard", "Enable PayPal Express Checkout",
                              "Enable Google Checkout", "Enable Authorize.Net", "Use 2Checkout", "Use WorldPay"};
    // The first four boxes are named after their gateway with "Enable", while the last two keep
    // their "Use" wording.
    for (int g = 0; g < PaymentPage::GatewayCount; ++g)
        EXPECT_EQ(Page()->useBoxes[g]->GetLabel(), expected[g]);
    // The provider names must be replaced and not added again, which would double the list to
    // twelve.
    EXPECT_EQ(Page()->provider->GetCount(), unsigned(PaymentPage::GatewayCount));
}
}
