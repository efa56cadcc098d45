// The Inventory tab: panels that follow the destination, the boxes that inventory, logging and
// e-mail enable, what OK writes, the transaction log's link, passwords kept out of the log, and the
// back-office password kept to what the owner can type.
#include "ShopSettingsFixture.h"

#include "foundation/TraceLog.h"
#include "shopsettings/GeneralTab.h"
#include "shopsettings/InventoryTab.h"
#include "shopsettings/ServerPage.h"
#include "support/FakePublishers.h"
#include "support/FieldEvents.h"
#include "support/RecordingLauncher.h"
#include "support/RunUntil.h"
#include "support/ScriptedPrompt.h"
#include "support/TessalyTheme.h"
#include "widgets/CCustomTextCtrlThreeClick.h"
#include "widgets/WarningDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dir.h>
#include <wx/hyperlink.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {
// Runs the Inventory tab inside the real dialog and follows its values in both directions:
// settings put in the project reach the boxes through FillData, and the boxes reach the project
// through SaveData. Helpers bring the shop to a server or to the hosting service, send clicks, or
// put the password box on screen. Tests that type on the keyboard run inside ShowModal, as they
// need a live event loop. Others search the trace log and the generated store for passwords that
// were entered, or check that control characters are refused at each way in.
class InventoryTabTest : public ShopSettingsTest
{
protected:
    InventoryTab *Tab() const { return Shop()->GetInventory(); }
    // Stores an account with one site and points the shop at it. The record is taken by value, so
    // the caller's copy stays unchanged. A failed assertion here leaves only this helper, not the
    // calling test.
    void UseHostingService(ShopSettingsRecord shop)
    {
        NimbrelAccountRecord account;
        account.accountName = "owner@example.test";
        account.password = "pw";
        account.sites.resize(1);
        // The shop finds its site by this number, so it must equal nimbrel_id below.
        account.sites[0].lUserId = 5;
        account.sites[0].sShopTabUrl = "https://nimbrel.example.test/tab/5";
        ASSERT_TRUE(ConfigWLM::GetInstance()->SetNimbrelAccount(account));
        shop.is_nimbrel = true;
        shop.nimbrel_user = account.accountName;
        shop.nimbrel_id = 5;
        ASSERT_EQ(project->SetProject(shop), 0);
        ASSERT_TRUE(dialog->FillData());
    }
    void Click(wxCheckBox *box, bool value)
    {
        // SetValue sends no event, so the click is sent by hand afterwards. The value comes first
        // because a handler may read the box rather than the event.
        box->SetValue(value);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        click.SetInt(value);
        box->ProcessWindowEvent(click);
    }
    // Logging to a server profile, its user name typed, the password box on show.
    void LogInBoxesShown(const wxString &password)
    {
        ShopSettingsRecord shop = Settings();
        shop.usetransaction = true;
        shop.serverloginuser = "admin";
        shop.serverloginpassword = password;
        UseServer(shop);
        // Both the page and the subtab are selected, since a box that is not on screen cannot take
        // the keyboard focus.
        dialog->SelectShopPage();
        Shop()->Book()->SetSelection(YourShopPage::Inventory);
    }
};

TEST_F(InventoryTabTest, PanelsFollowTheDestination)
{
    ASSERT_TRUE(dialog->FillData());
    InventoryTab *tab = Tab();
    EXPECT_TRUE(tab->noDestinationPanel->IsShown());
    EXPECT_FALSE(tab->inventoryPanel->IsShown());
    EXPECT_FALSE(tab->helpButton->IsShown());

    // The same tab goes from no destination to a server and then to the hosting service, so each
    // step must also hide what the step before had shown.
    UseServer(Settings());
    EXPECT_FALSE(tab->noDestinationPanel->IsShown());
    EXPECT_TRUE(tab->shopAddressPanel->IsShown());
    EXPECT_TRUE(tab->loggingPanel->IsShown());
    EXPECT_FALSE(tab->hostedPanel->IsShown());
    EXPECT_TRUE(Shop()->GetGeneral()->htaccess->IsShown());

    UseHostingService(Settings());
    EXPECT_TRUE(tab->hostedPanel->IsShown());
    EXPECT_TRUE(tab->inventoryPanel->IsShown());
    EXPECT_FALSE(tab->loggingPanel->IsShown());
    EXPECT_FALSE(Shop()->GetGeneral()->htaccess->IsShown());
    // Created before the call so that the launch is recorded here. The address is the second entry
    // of the recorded command.
    RecordingLauncher launcher;
    tab->OnGoToDashboard();
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].at(1), "https://nimbrel.example.test/tab/5");
}

TEST_F(InventoryTabTest, TheShopAddressShowsItsHintAndTheLogLink)
{
    ShopSettingsRecord shop = Settings();
    shop.usetransaction = true;
    UseServer(shop);
    InventoryTab *tab = Tab();
    EXPECT_TRUE(tab->shopUrlBox->IsHintShown());
    EXPECT_EQ(tab->shopUrlBox->GetRealValue(), "http://");
    EXPECT_FALSE(tab->viewLogLink->IsShown());
    EXPECT_TRUE(tab->onAttempt->GetValue());
    tab->shopUrlBox->SetValue("http://a.test/shop/");
    EXPECT_TRUE(tab->viewLogLink->IsShown());
    // The script's name is added directly to the address, which already ends in a slash.
    EXPECT_EQ(tab->viewLogLink->GetURL(), "http://a.test/shop/transactionlog.php");
}

// An empty password field shows its hint as words, not as a row of dots: the dots stand for the
// field's own text, which stays empty.
TEST_F(InventoryTabTest, ThePasswordHintIsReadable)
{
    ShopSettingsRecord shop = Settings();
    shop.usetransaction = true;
    UseServer(shop);
    CCustomTextCtrlThreeClick *box = Tab()->passwordBox;
    ASSERT_TRUE(box->IsHintShown());
    // The qualified call reads the text of the underlying control, past anything the derived class
    // does with the hint. Hint text stored there would be drawn as dots.
    EXPECT_TRUE(box->wxTextCtrl::GetValue().empty()) << box->wxTextCtrl::GetValue();
    EXPECT_EQ(box->GetHint(), "Enter a password you would like to use to access back office functions.");
    EXPECT_EQ(box->GetRealValue(), "");
    box->SetValue("back office");
    EXPECT_FALSE(box->IsHintShown());
    EXPECT_EQ(box->GetRealValue(), "back office");
}

// Every hinted field of the tab shows its hint whole once laid out.
TEST_F(InventoryTabTest, TheHintsAreNotCut)
{
    ShopSettingsRecord shop = Settings();
    shop.usetransaction = true;
    shop.usestocks = true;
    UseServer(shop);
    InventoryTab *tab = Tab();
    std::vector<CCustomTextCtrlThreeClick *> boxes = {tab->shopUrlBox, tab->userBox, tab->passwordBox};
    boxes.insert(boxes.end(), std::begin(tab->mailBoxes), std::end(tab->mailBoxes));
    dialog->Layout();
    for (CCustomTextCtrlThreeClick *box : boxes) {
        wxString value, hint;
        // Gives both the special value and the hint of the box; only the hint is measured.
        ASSERT_TRUE(box->GetSpecialText(value, hint));
        // The width in pixels in the box's own font, so the test does not depend on a fixed size.
        const int needed = box->GetTextExtent(hint).x;
        EXPECT_GE(box->GetEffectiveMinSize().x, needed) << hint;
        // The minimum size is checked for every box, the actual size only for boxes on screen, as
        // the others may not have been laid out.
        if (box->IsShownOnScreen()) {
            EXPECT_GE(box->GetSize().x, needed) << hint;
        }
    }
}

TEST_F(InventoryTabTest, InventoryNeedsLoggingButLeavesItWhenTurnedOff)
{
    ShopSettingsRecord shop = Settings();
    shop.usestocks = true;
    // Inventory on with logging off is a state the tab does not produce by clicks: ticking
    // inventory ticks logging too, as the second click below shows.
    shop.usetransaction = false;
    UseServer(shop);
    InventoryTab *tab = Tab();
    // Unticking inventory leaves logging as it was.
    Click(tab->useStocks, false);
    EXPECT_FALSE(tab->useLogging->GetValue());
    EXPECT_FALSE(tab->userBox->IsEnabled());
    Click(tab->useStocks, true);
    EXPECT_TRUE(tab->useLogging->GetValue());
    EXPECT_TRUE(tab->userBox->IsEnabled());
    EXPECT_TRUE(tab->onCompletion->IsEnabled());
    // Logging cannot go while inventory is on; once inventory is off it can.
    wxTEST_DIALOG(Click(tab->useLogging, false), wxExpectModal<wxMessageDialog>(wxOK));
    // The message can only be answered with OK, and the tick is back afterwards.
    EXPECT_TRUE(tab->useLogging->GetValue());
    // The order matters: inventory goes first, and then logging can be unticked without a message.
    Click(tab->useStocks, false);
    Click(tab->useLogging, false);
    EXPECT_FALSE(tab->useLogging->GetValue());
}

TEST_F(InventoryTabTest, EmailGatesItsBoxes)
{
    ShopSettingsRecord shop = Settings();
    // Inventory and logging are both on, so e-mail is the only thing that keeps the boxes
    // disabled.
    shop.usestocks = shop.usetransaction = true;
    UseServer(shop);
    InventoryTab *tab = Tab();
    for (CCustomTextCtrlThreeClick *box : tab->mailBoxes)
        EXPECT_FALSE(box->IsEnabled());
    Click(tab->useEmail, true);
    for (CCustomTextCtrlThreeClick *box : tab->mailBoxes)
        EXPECT_TRUE(box->IsEnabled());
    Click(tab->useLogging, true);
    // With e-mail still on, box 1 goes with inventory while box 3 stays, because it depends on
    // logging.
    Click(tab->useStocks, false);
    EXPECT_FALSE(tab->mailBoxes[1]->IsEnabled());
    EXPECT_TRUE(tab->mailBoxes[3]->IsEnabled());
}

TEST_F(InventoryTabTest, OkWritesTheTabAndTheHostingServiceLogs)
{
    UseServer(Settings());
    InventoryTab *tab = Tab();
    Click(tab->useStocks, true);
    // Taking stock on completion is stored as stock_on_cart being false.
    tab->onCompletion->SetValue(true);
    // Given without the closing slash, which saving adds.
    tab->shopUrlBox->SetValue("http://a.test/shop");
    tab->userBox->SetValue("admin");
    tab->passwordBox->SetValue("back office");
    Click(tab->useEmail, true);
    tab->mailBoxes[0]->SetValue("from@a.test");
    ASSERT_TRUE(dialog->SaveData());
    ShopSettingsRecord saved = Settings();
    EXPECT_TRUE(saved.usestocks && saved.usetransaction && saved.emailsystem);
    EXPECT_FALSE(saved.stock_on_cart);
    EXPECT_EQ(saved.shopurl, "http://a.test/shop/");
    EXPECT_EQ(saved.serverloginpassword, "back office");
    EXPECT_EQ(saved.servermail, "from@a.test");

    // Both flags are cleared first, so the true value found at the end must come from the hosting
    // service and not from the earlier save.
    saved.usetransaction = false;
    saved.usestocks = false;
    UseHostingService(saved);
    // The box stays unticked although the saved flag will be true: logging is decided by the
    // destination here, not by the box.
    EXPECT_FALSE(tab->useLogging->GetValue());
    ASSERT_TRUE(dialog->SaveData());
    EXPECT_TRUE(Settings().usetransaction);
}

TEST_F(InventoryTabTest, TheLogOpensOnlyWhereItWasPublished)
{
    ShopSettingsRecord shop = Settings();
    shop.usetransaction = true;
    shop.shopurl = "http://a.test/shop/";
    const ServerRecord server = UseServer(shop);
    // Records this server as the place the log script was published to. The link needs that record
    // as well as an unchanged shop address.
    project->StorePublishedScriptUrls(server, true);
    ASSERT_EQ(project->GetLastTransactionLogUrl(), server.GetAddress());
    RecordingLauncher launcher;
    Tab()->OnViewTransactionLog();
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].at(1), "http://a.test/shop/transactionlog.php");

    // Changed on the tab only. The project still holds the first address, so the refusal shows
    // that the typed one is compared.
    Tab()->shopUrlBox->SetValue("http://b.test/shop/");
    wxTEST_DIALOG(Tab()->OnViewTransactionLog(), wxExpectDismissableModal<WarningDialog>(wxID_OK));
    // Still the one launch from before: the warning replaced the second.
    EXPECT_EQ(launcher.started.size(), 1u);
}

TEST_F(InventoryTabTest, PasswordsStayOutOfTheTracingLog)
{
    const wxString log = dir.File("trace.txt");
    ASSERT_EQ(TraceLog::Get()->Start("Wareloom", log, false, true), 0);
    // Verbose, so that the log gets as much detail as it can before it is searched.
    TraceLog::Get()->SetVerbose();
    FakeHostedPublisher service;
    UseServer(Settings());
    ServerPage *server = dialog->GetServerPage();
    server->mailBox->SetValue("owner@example.test");
    // Two different passwords, one for each path: this one goes through the log-in, the other
    // through SaveData. A failure then tells which path wrote it.
    server->passwordBox->SetValue("hosting-Secret-1");
    server->OnNimbrelLogin();
    Tab()->userBox->SetValue("admin");
    Tab()->passwordBox->SetValue("office-Secret-2");
    ASSERT_TRUE(dialog->SaveData());
    // The log is stopped before its file is read.
    TraceLog::Get()->Stop();
    const std::string written = TempDir::Read(log);
    // An empty log would pass the two searches below without showing anything.
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written.find("hosting-Secret-1"), std::string::npos);
    EXPECT_EQ(written.find("office-Secret-2"), std::string::npos);
}

TEST_F(InventoryTabTest, PasswordsStayOutOfAStoreGeneratedAfterOk)
{
    FakeHostedPublisher service;
    UseServer(Settings());
    ServerPage *server = dialog->GetServerPage();
    server->mailBox->SetValue("owner@example.test");
    server->passwordBox->SetValue("hosting-Secret-1");
    Tab()->userBox->SetValue("admin");
    Tab()->passwordBox->SetValue("office-Secret-2");
    ASSERT_TRUE(dialog->SaveData());

    // Generating a store needs a theme, the style manager and the interface language, set up in
    // this order before the web manager is used.
    ASSERT_TRUE(InstallTessaly(themes.Path()));
    ASSERT_EQ(StyleManager::GetInstance()->Init(), 0);
    ASSERT_TRUE(StartInterfaceLanguage());
    WebManager *web = WebManager::GetInstance();
    ASSERT_EQ(web->Init(), 0);
    // The settings are read again after SaveData, so the store is built from a project that has
    // taken in the tab's values.
    ASSERT_EQ(web->SetProject(Settings()), 0);
    web->SetMode(WebManager::HtmlPages);
    ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0);
    wxArrayString files;
    // Goes through subfolders too, so pages, scripts and other files are all searched.
    wxDir::GetAllFiles(web->GetShopWorkFolder(), &files);
    EXPECT_FALSE(files.empty());
    for (const wxString &file : files) {
        const std::string text = TempDir::Read(file);
        EXPECT_EQ(text.find("hosting-Secret-1"), std::string::npos) << file;
        EXPECT_EQ(text.find("office-Secret-2"), std::string::npos) << file;
    }
    // Deleted only after the loop, once its work folder has been read.
    delete web;
}

// The owner types the password with blanks in it and around it, and Return presses OK: the
// password is kept as typed. A control character typed goes nowhere; the editing keys do their work.
TEST_F(InventoryTabTest, ThePasswordKeepsItsBlanksAndTakesNoControlCharacter)
{
    LogInBoxesShown(wxString());
    CCustomTextCtrlThreeClick *box = Tab()->passwordBox;
    wxString typed;
    std::vector<bool> taken;
    // Queued now and run by the modal loop that ShowModal starts below; the simulated keys need
    // that loop to arrive.
    dialog->CallAfter([&] {
        box->SetFocus();
        // Typing waits until the box has the focus and the hint has gone, or the first keys could
        // be lost.
        RunUntil([&] { return box->HasFocus() && !box->IsHintShown(); });
        wxUIActionSimulator keys;
        keys.Text("a b ");
        // Four characters, counting the blank at the end.
        RunUntil([&] { return box->GetValue().length() == 4; });
        typed = box->GetValue();
        // As the toolkit hands them to the box: a handler that takes a key keeps it from the text.
        for (const wxChar c : {wxChar(1), wxChar(0x1F), wxChar(0x85), wxChar('x'), wxChar(' ')})
            taken.push_back(Key(box, wxEVT_CHAR, c, c));
        // These keys have codes too, and Backspace (8) and Delete (127) lie among the control
        // characters. They must still pass.
        for (const int code : {WXK_BACK, WXK_DELETE, WXK_LEFT})
            taken.push_back(Char(box, code));
        keys.Char(WXK_RETURN);
        RunUntil([&] { return !dialog->IsModal(); });
        // If Return did not close the dialog, this ends it with -1, so that the test fails on the
        // answer instead of hanging.
        if (dialog->IsModal())
            dialog->EndModal(-1);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(typed, "a b ");
    // In the order sent: the three control characters are taken, and "x", the blank and the three
    // editing keys are let through.
    EXPECT_EQ(taken, (std::vector<bool>{true, true, true, false, false, false, false, false}));
    ASSERT_TRUE(dialog->SaveData());
    EXPECT_EQ(Settings().serverloginpassword, "a b ");
}

// A password with a control character, pasted or put there: the paste inserts nothing, and OK is
// refused with a message that names the box, so nothing is saved.
TEST_F(InventoryTabTest, APasswordWithAControlCharacterIsRefused)
{
    LogInBoxesShown("before");
    CCustomTextCtrlThreeClick *box = Tab()->passwordBox;
    const wxString field = "\"Password:\" of transaction logging";
    // A tab inside the text, a lone control character, and U+0085, which takes two bytes in UTF-8
    // and lies above the ASCII range.
    for (const wxString &value : {wxString("pa\tss"), wxString("\x01"), wxString::FromUTF8("nel\xC2\x85")}) {
        SCOPED_TRACE(value.utf8_string());
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(value));
        wxTheClipboard->Close();
        box->SetValue("kept");
        // Everything is selected, so a paste that got through would replace "kept" and be seen.
        box->SelectAll();
        {
            ScriptedPrompt prompt({UserPrompt::Ok});
            box->Paste();
            wxYield();
            ASSERT_EQ(prompt.asked.size(), 1u);
            EXPECT_NE(prompt.asked[0].find(field), wxString::npos) << prompt.asked[0];
        }
        EXPECT_EQ(box->GetValue(), "kept");

        // Setting the text in code gets round the check made on pasting, which leaves the refusal
        // to OK.
        box->SetValue(value);
        ASSERT_EQ(box->GetRealValue(), value);
        // Two answers, because both calls ask: CanClose uses the first, SaveData the second.
        ScriptedPrompt prompt({UserPrompt::Ok, UserPrompt::Ok});
        EXPECT_FALSE(dialog->CanClose());
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_NE(prompt.asked[0].find(field), wxString::npos) << prompt.asked[0];
        EXPECT_FALSE(dialog->SaveData());
        EXPECT_EQ(Settings().serverloginpassword, "before");
    }
    // A paste without one goes in.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(" x y "));
    wxTheClipboard->Close();
    // The box still holds the last refused value; selecting it lets the paste replace it.
    box->SelectAll();
    box->Paste();
    EXPECT_TRUE(RunUntil([&] { return box->GetValue() == " x y "; })) << box->GetValue();
    EXPECT_TRUE(dialog->CanClose());
}
}
