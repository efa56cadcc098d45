// The dialog's frame: its pages and buttons, page switching and the catalog notice.
#include "ShopSettingsFixture.h"

#include "shopsettings/GeneralTab.h"
#include "foundation/EventTypes.h"
#include "support/ExpectWarning.h"
#include "widgets/CCustomToolBar.h"
#include "widgets/CCustomToolBarBtn.h"
#include "widgets/vtToolBarBook.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>

namespace {
// Drives the fixture's dialog from outside and reads back its book of pages, its buttons and its
// labels. The pages are switched in two ways: by the dialog's own selectors, which stay silent,
// and by click events sent to the book, which a catalog shop answers with a notice and a return to
// the General subtab. ExpectNotice stands in for the user there and checks the notice's text.
// Settings reach the dialog in two steps, SetProject and then FillData.
TEST_F(ShopSettingsTest, ANewDialogShowsSixPagesAndTheThemesPage)
{
    EXPECT_EQ(dialog->GetTitle(), "Shop Settings");
    vtToolBarBook *book = dialog->Book();
    ASSERT_EQ(book->GetPageCount(), 6);
    const char *titles[] = {"Your Shop", "Themes", "Payment", "Shipping", "Taxes", "Server"};
    // Below any real position, so that the first button may start at 0. Growing x and an equal y
    // together show one row in page order.
    int previousX = -1;
    for (int i = 0; i < 6; ++i) {
        ToolBarBookPage *page = book->GetPage(i);
        ASSERT_TRUE(page->button) << i;
        EXPECT_EQ(page->name, titles[i]);
        EXPECT_EQ(page->button->GetSize(), wxSize(70, 70)) << i;
        EXPECT_GT(page->button->GetPosition().x, previousX);
        EXPECT_EQ(page->button->GetPosition().y, book->GetPage(0)->button->GetPosition().y);
        previousX = page->button->GetPosition().x;
        // The button of the page on show is disabled, the others can be clicked.
        EXPECT_EQ(page->button->IsEnabled(), i != CShopSettings::PageThemes) << i;
    }
    EXPECT_EQ(book->GetButtonBar()->GetSize().x, 600);
    EXPECT_EQ(book->GetSelection(), int(CShopSettings::PageThemes));
    EXPECT_EQ(dialog->OkButton()->GetId(), wxID_OK);
    EXPECT_EQ(dialog->OkButton()->GetLabel(), "&OK");
    EXPECT_EQ(dialog->CancelButton()->GetId(), wxID_CANCEL);
    EXPECT_EQ(dialog->CancelButton()->GetLabel(), "&Cancel");
}

TEST_F(ShopSettingsTest, SelectorsSendNoPageChangedEvent)
{
    int events = 0;
    dialog->Bind(wxEVT_TOOLBARBOOK_PAGE_CHANGED, [&](wxCommandEvent &e) {
        ++events;
        // Skipping passes the event on, so counting it does not keep it from the dialog's own
        // handlers.
        e.Skip();
    });
    for (int page = 0; page < CShopSettings::PageCount; ++page) {
        dialog->SelectPage(CShopSettings::Page(page));
        // Shows that the page really changed; without it a selector that did nothing would also
        // send no event.
        EXPECT_EQ(dialog->Book()->GetSelection(), page);
    }
    EXPECT_EQ(events, 0);
}

// The words of a text, blanks and line breaks alike as one blank: a wrapped message keeps them.
wxString Words(wxString text)
{
    text.Replace("\n", " ");
    // Replace returns how many pairs it replaced, so the loop ends when no double blank is left:
    // four blanks become two, then one, and the next pass returns 0.
    while (text.Replace("  ", " "))
        ;
    return text;
}

// Answers the catalog notice, checking its caption and words.
class ExpectNotice : public wxExpectModalBase<WarningDialog, ExpectNotice>
{
public:
    explicit ExpectNotice(const wxString &message) : m_message(message) {}

protected:
    // Runs instead of showing the dialog, and its return value becomes the result of ShowModal.
    int OnInvoked(WarningDialog *dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), "Warning");
        // Both sides go through Words, because the label may have been broken into lines at other
        // places than the message.
        EXPECT_EQ(Words(dlg->message->GetLabel()), Words(m_message));
        return 2;
    }

private:
    wxString m_message;
};

struct CatalogCase
{
    int page;
    // Used twice: as the word in the notice and as the test's name, so it must stay a single plain
    // word.
    const char *name;
};

class CatalogNotice : public ShopSettingsTest, public ::testing::WithParamInterface<CatalogCase>
{
};

TEST_P(CatalogNotice, NamesThePageAndReturnsToGeneral)
{
    ShopSettingsRecord shop = Settings();
    shop.iscatalog = true;
    ASSERT_EQ(project->SetProject(shop), 0);
    ASSERT_TRUE(dialog->FillData());
    // Starts on another subtab, so that ending on General shows a real switch.
    Shop()->Book()->SetSelection(YourShopPage::Markup);
    const wxString message = wxString::Format(
        "You cannot configure %s because you have chosen to publish your shop as a catalog.\n\nThis means your "
        "products are displayed in your online store but cannot be purchased.\n\nTo enable purchasing, go to the "
        "Your Shop tab, select the General subtab, and choose \"Publish as shopping cart.\"",
        GetParam().name);
    ToolBarBookPage *page = dialog->Book()->GetPage(GetParam().page);
    // The click is built by hand with the button's id and object, so the book handles it as if the
    // button had been pressed, without moving the mouse.
    wxCommandEvent click(wxEVT_BUTTON, page->buttonId);
    click.SetEventObject(page->button);
    // The expectation must be in place while the click is handled, since the notice opens inside
    // that call. The test also fails if no notice appears.
    wxTEST_DIALOG(dialog->Book()->ProcessWindowEvent(click), ExpectNotice(message));
    EXPECT_EQ(dialog->Book()->GetSelection(), int(CShopSettings::PageShop));
    EXPECT_EQ(Shop()->Book()->GetSelection(), int(YourShopPage::General));
}

INSTANTIATE_TEST_SUITE_P(Pages, CatalogNotice,
                         ::testing::Values(CatalogCase{CShopSettings::PagePayment, "payment"},
                                           CatalogCase{CShopSettings::PageShipping, "shipping"},
                                           CatalogCase{CShopSettings::PageTaxes, "taxes"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ShopSettingsTest, RelabellingGivesTheChangedTexts)
{
    ASSERT_TRUE(dialog->ChangeLanguage());
    auto hasLabel = [&](const wxString &label) {
        bool found = false;
        // A std::function, because the lambda calls itself for each child and a lambda held in
        // auto cannot name itself.
        std::function<void(wxWindow *)> walk = [&](wxWindow *w) {
            found = found || w->GetLabel() == label;
            for (wxWindow *child : w->GetChildren())
                walk(child);
        };
        walk(dialog);
        return found;
    };
    EXPECT_TRUE(hasLabel("Cart Navigation:"));
    EXPECT_TRUE(hasLabel("Default Currency:"));
    EXPECT_TRUE(hasLabel("Themes Preferences"));
    // Labels are compared whole, so this finds only a label left with its former text, never the
    // changed one.
    EXPECT_FALSE(hasLabel("Theme Preferences"));
    EXPECT_EQ(Shop()->Book()->GetPageText(YourShopPage::Markup), " Footer");
}
}
