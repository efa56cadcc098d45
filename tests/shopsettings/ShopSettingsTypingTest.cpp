// The shop settings' fields typed into as a person does, at every pace on a busy machine: Tab,
// Shift+Tab and Return between fields leave each field with what was typed into it, and Return
// ends the dialog with OK.
#include "ShopSettingsFixture.h"

#include "shopsettings/GeneralTab.h"
#include "shopsettings/InventoryTab.h"
#include "shopsettings/PaymentPage.h"
#include "shopsettings/ServerPage.h"
#include "support/DialogTyping.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/checkbox.h>
#include <wx/notebook.h>

namespace {
// Opens the dialog on one group of fields, has a script of keystrokes played into it at a given
// pace, and compares what the fields then hold with the expected texts. A case in kCases pairs a
// group from this enum with its script. The fixture's Open fills the dialog, brings the right page
// forward and hands back both the first field and a reader for the group. The reader's order of
// texts must match the order in the case, because the two lists are compared by position.
enum class Fields
{
    ShopName,     // the shop's name and logo (General)
    BackOffice,   // the shop's address, the back office's user and password (Inventory)
    TwoCheckout,  // the 2Checkout account and key (Payment)
    ServerFolder, // the folder on the shop owner's server (Server)
};

struct SettingsTyping
{
    Fields fields;
    DialogTyping typing;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SettingsTyping. A failing case is then reported by its label.
void PrintTo(const SettingsTyping &typing, std::ostream *out)
{
    *out << typing.typing.label;
}

// Selects what the field already holds, so that the next text replaces it. The logo cases leave it
// out on their first visit to that field.
const Keystroke kAll = Press("ctrl+a");
const Keystroke kTab = Press("Tab");
const Keystroke kBack = Press("shift+Tab");
const Keystroke kReturn = Press("Return");

// The keystroke constants are copied in while this list is built at start-up, so they must be
// defined above it. A script that ends in Return expects wxID_OK; the others expect the dialog to
// be still open.
const std::vector<SettingsTyping> kCases{
    {Fields::ShopName,
     {"shop name return ends with ok", {kAll, Text("Road Test"), kReturn}, {"Road Test", ""}, wxID_OK}},
    {Fields::ShopName,
     {"shop name tab to the logo image",
      {kAll, Text("Road Test"), kTab, Text("logos/road-shop.png")},
      {"Road Test", "logos/road-shop.png"},
      kStillOpenAfterTyping}},
    {Fields::ShopName,
     {"shop name tab to the logo image and back",
      {kAll, Text("Road Test"), kTab, Text("logos/road-shop.png"), kBack, kAll, Text("Road Shop")},
      {"Road Shop", "logos/road-shop.png"},
      kStillOpenAfterTyping}},
    {Fields::BackOffice,
     {"back office user tab to the password and back",
      {kAll, Text("roadowner"), kTab, kAll, Text("bk-Road 82"), kBack, kAll, Text("owner")},
      {"", "owner", "bk-Road 82"},
      kStillOpenAfterTyping}},
    {Fields::BackOffice,
     {"back office user and password then return",
      {kAll, Text("roadowner"), kTab, kAll, Text("bk-Office-82"), kReturn},
      {"", "roadowner", "bk-Office-82"},
      wxID_OK}},
    // The account's help button stands between the two fields.
    {Fields::TwoCheckout,
     {"two checkout account tab to the key and back",
      {kAll, Text("1303908"), kTab, kTab, kAll, Text("qx7-Secret"), kBack, kBack, kAll, Text("1303909")},
      {"1303909", "qx7-Secret"},
      kStillOpenAfterTyping}},
    {Fields::TwoCheckout,
     {"two checkout account and key then return",
      {kAll, Text("1303908"), kTab, kTab, kAll, Text("qx7-Road-Secret-4tW9"), kReturn},
      {"1303908", "qx7-Road-Secret-4tW9"},
      wxID_OK}},
    {Fields::ServerFolder,
     {"server folder return ends with ok", {kAll, Text("road-ftp/shop"), kReturn}, {"road-ftp/shop"}, wxID_OK}},
};

// What a field holds: nothing while it shows its grey hint.
wxString Typed(CCustomTextCtrlThreeClick *field)
{
    // A field left on its hint compares as an empty string, so an expected "" does not depend on
    // the hint's wording.
    return field->IsHintShown() ? wxString() : field->GetValue();
}

// The parameter is a tuple of a case and a typing delay, as Combine produces it below.
class SettingsFieldsTyping : public ShopSettingsTest,
                             public ::testing::WithParamInterface<std::tuple<SettingsTyping, int>>
{
protected:
    // Shows the page of the fields; answers the fields and the one typed into first.
    wxWindow *Open(Fields fields, std::function<std::vector<wxString>()> &read)
    {
        // The reader is a closure rather than a list of texts, because the fields must be read
        // after the typing, long after this method has returned.
        switch (fields) {
        case Fields::ShopName: {
            EXPECT_TRUE(dialog->FillData());
            dialog->SelectShopPage();
            Shop()->Book()->SetSelection(YourShopPage::General);
            GeneralTab *tab = Shop()->GetGeneral();
            read = [tab] { return std::vector<wxString>{Typed(tab->nameBox), Typed(tab->logoBox)}; };
            return tab->nameBox;
        }
        case Fields::BackOffice: {
            ShopSettingsRecord shop = Settings();
            // Set before UseServer, which stores the record in the project and then fills the
            // dialog from it. That is also why this branch has no FillData of its own.
            shop.usetransaction = true;
            UseServer(shop);
            dialog->SelectShopPage();
            Shop()->Book()->SetSelection(YourShopPage::Inventory);
            InventoryTab *tab = Shop()->GetInventory();
            read = [tab] {
                return std::vector<wxString>{Typed(tab->shopUrlBox), Typed(tab->userBox), Typed(tab->passwordBox)};
            };
            // The typing starts in the second of the three fields read. The address before it is
            // not touched, hence the leading "" in the back office cases.
            return tab->userBox;
        }
        case Fields::TwoCheckout: {
            EXPECT_TRUE(dialog->FillData());
            dialog->SelectPaymentPage();
            PaymentPage *page = dialog->GetPaymentPage();
            page->OnProviderSelected(PaymentPage::TwoCheckout);
            // SetValue on a check box sends no event, so the click handler is called by hand
            // afterwards.
            page->useBoxes[PaymentPage::TwoCheckout]->SetValue(true);
            page->OnUseClicked(PaymentPage::TwoCheckout);
            std::vector<wxTextCtrl *> typed;
            // page->fields runs parallel to TextFields(), so index i names the same field in both.
            // The texts are therefore read in the order of that table.
            for (size_t i = 0; i < PaymentPage::TextFields().size(); ++i)
                if (PaymentPage::TextFields()[i].gateway == PaymentPage::TwoCheckout)
                    typed.push_back(page->fields[i]);
            // Captured by value: the vector is a local of this branch and a reference to it would
            // dangle once Open returns.
            read = [typed] {
                std::vector<wxString> texts;
                for (wxTextCtrl *field : typed)
                    texts.push_back(field->GetValue());
                return texts;
            };
            return typed.front();
        }
        case Fields::ServerFolder: {
            UseServer(Settings());
            dialog->SelectServerPage();
            ServerPage *page = dialog->GetServerPage();
            read = [page] { return std::vector<wxString>{Typed(page->folderBox)}; };
            return page->folderBox;
        }
        }
        // Reached only by a value that has no case above; the test then stops at its ASSERT_NE
        // instead of typing into nothing.
        return nullptr;
    }
};
} // namespace

TEST_P(SettingsFieldsTyping, EndsWithWhatWasTyped)
{
    const auto &[typing, delay] = GetParam();
    std::function<std::vector<wxString>()> read;
    // Open also assigns read, so it has to run before read is passed on.
    wxWindow *first = Open(typing.fields, read);
    ASSERT_NE(first, nullptr);
    ExpectTypedIntoDialog(*dialog, *first, typing.typing, delay, read);
}

// Combine runs the eight cases once per delay. A label therefore comes up repeatedly, and the
// generated names must still differ, since GoogleTest rejects duplicates.
INSTANTIATE_TEST_SUITE_P(Paces, SettingsFieldsTyping,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kTypingDelays)),
                         TypingCaseName<SettingsTyping>);
