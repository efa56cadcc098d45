// The " More Options " page is made when first shown: whatever it was given before, it then shows
// what a page made at once shows, and a commit or save before it was made leaves the product's
// values as they were.
#include "PropertiesFixture.h"

#include "editors/OptionsGrid.h"
#include "foundation/LanguageManager.h"
#include "mainwindow/MainWindowIds.h"
#include "support/RunUntil.h"
#include "support/ScreenShot.h"
#include "widgets/CCustomNoteBook.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

#include <gtk/gtk.h>

namespace {
wxString Rgb(const wxColour &c) { return c.IsOk() ? wxString::Format("%d,%d,%d", c.Red(), c.Green(), c.Blue()) : "-"; }

// Every window of the page in tab order, with what a person sees of it.
void Describe(wxWindow *window, int depth, std::vector<std::string> &lines)
{
    wxString line = wxString(' ', depth * 2) + window->GetClassInfo()->GetClassName() + " '" + window->GetLabel() +
                    "' ";
    if (auto *text = dynamic_cast<wxTextCtrl *>(window))
        line += "value=" + text->GetValue();
    else if (auto *box = dynamic_cast<wxCheckBox *>(window))
        line += box->GetValue() ? "ticked" : "clear";
    else if (auto *radio = dynamic_cast<wxRadioButton *>(window))
        line += radio->GetValue() ? "set" : "unset";
    else if (auto *choice = dynamic_cast<wxChoice *>(window)) {
        for (const wxString &item : choice->GetStrings())
            line += item + "|";
        line += wxString::Format(" chosen=%d", choice->GetSelection());
    } else if (auto *grid = dynamic_cast<OptionsGrid *>(window)) {
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            for (int col = 0; col < grid->GetNumberCols(); ++col)
                line += grid->GetCellValue(row, col) + "|";
    }
    const wxRect r = window->GetRect();
    line += wxString::Format(" enabled=%d shown=%d rect=%d,%d,%dx%d min=%dx%d", int(window->IsEnabled()),
                             int(window->IsShown()), r.x, r.y, r.width, r.height, window->GetMinSize().x,
                             window->GetMinSize().y);
    line += " tip=" + window->GetToolTipText() + " colours=" + Rgb(window->GetBackgroundColour()) + "/" +
            Rgb(window->GetForegroundColour());
    lines.push_back(line.utf8_string());
    for (wxWindow *child : window->GetChildren())
        Describe(child, depth + 1, lines);
}

struct LateCase
{
    const char *name;
    // What the window is given before the page is shown; the product ids made by the fixture.
    void (*given)(CInterfaz &window, int category, int boxed, int plain);
    // Whether what it was given made the page: another language is taken by a made page, so that
    // its texts are those the page was made with at first, relabelled.
    bool makesThePage = false;
};

// A store of two products: one with a weight, an option list, a quantity range, a SKU and stock,
// one with its defaults; windows over it with the page made at once or when first shown.
class LatePageWindow : public PropertiesWindow
{
public:
    void SetUp() override
    {
        PropertiesWindow::SetUp();
        // Texts without a blinking caret, so that two shots of the same page are the same.
        g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
        SetShop(true, true);
        category = NewCategory("Kitchen");
        ProductRecord boxed;
        boxed.title = "Boxed";
        boxed.weight = FixedDecimal(2500, 3);
        boxed.weightunits = 0;
        boxed.showweight = true;
        boxed.options["Size"] = {OptionValue("Small", 0), OptionValue("Large", 250)};
        boxed.optionslots[0] = "Size";
        boxed.forceoptions = true;
        boxed.typequantity = 1;
        boxed.minrangequantity = 2;
        boxed.maxrangequantity = 8;
        boxed.sku = "BOX-7";
        boxed.stockunits = 12;
        boxed.storeunits = 4;
        boxed.showstock = true;
        this->boxed = NewProduct(category, boxed);
        ProductRecord plain;
        plain.title = "Plain";
        plain.sku = "PLAIN-1";
        this->plain = NewProduct(category, plain);
    }
    void TearDown() override
    {
        CLanguageManager::GetInstance()->ChangeLanguage("English");
        CCore::GetInstance()->SetInterfacePointer(s_window);
    }

    // A new window over the same store, its page made at once or when first shown.
    std::unique_ptr<CInterfaz> NewWindow(bool pageAtOnce)
    {
        auto window = std::make_unique<CInterfaz>();
        EXPECT_TRUE(window->Create("Wareloom", wxSize(1050, 750))) << window->GetLastError();
        EXPECT_TRUE(window->InitPostShowInterface());
        if (pageAtOnce)
            window->MakeMoreOptionsPage();
        window->Show();
        CCore::GetInstance()->SetInterfacePointer(window.get());
        pm()->ClearSelectedProducts(category);
        CCore::GetInstance()->SetPropertiesTabInfo();
        return window;
    }
    std::vector<std::string> Shown(CInterfaz &window)
    {
        window.Frame().propertiesNoteBook->SetSelection(1);
        wxYield();
        std::vector<std::string> lines;
        Describe(window.Frame().propertiesNoteBook->GetPage(1), 0, lines);
        return lines;
    }

    int category = -1, boxed = -1, plain = -1;
};

class LateMoreOptions : public LatePageWindow, public ::testing::WithParamInterface<LateCase>
{
};

void Select(int category, int product)
{
    CProductManager *products = CProductManager::GetInstance();
    products->ClearSelectedProducts(category);
    products->AddSelectedProduct(category, product);
    CCore::GetInstance()->SetPropertiesTabInfo();
}
}

// Both windows stay until the end: a window going hands the keyboard focus on to the other, whose
// fields would then see a focus change that the other window never saw.
TEST_P(LateMoreOptions, ShowsWhatAPageMadeAtOnceShows)
{
    std::unique_ptr<CInterfaz> first = NewWindow(true);
    GetParam().given(*first, category, boxed, plain);
    const wxSize atOnceMinimum = first->GetMinSize();
    const std::vector<std::string> atOnce = Shown(*first);

    std::unique_ptr<CInterfaz> second = NewWindow(false);
    const ProductRecord before = Product(category, boxed);
    GetParam().given(*second, category, boxed, plain);
    ASSERT_EQ(second->MoreOptionsMade(), GetParam().makesThePage);
    EXPECT_EQ(second->GetMinSize(), atOnceMinimum);
    // Nothing read an empty page's fields into the product.
    const ProductRecord after = Product(category, boxed);
    EXPECT_EQ(after.weight.ToText(), before.weight.ToText());
    EXPECT_EQ(after.weightunits, before.weightunits);
    EXPECT_EQ(after.sku, before.sku);
    EXPECT_EQ(after.stockunits, before.stockunits);
    EXPECT_EQ(after.typequantity, before.typequantity);
    EXPECT_EQ(after.minrangequantity, before.minrangequantity);
    EXPECT_EQ(after.maxrangequantity, before.maxrangequantity);
    EXPECT_EQ(after.options, before.options);
    EXPECT_EQ(after.forceoptions, before.forceoptions);
    const std::vector<std::string> late = Shown(*second);
    ASSERT_TRUE(second->MoreOptionsMade());

    ASSERT_GT(atOnce.size(), 30u);
    ASSERT_EQ(late.size(), atOnce.size());
    for (size_t line = 0; line < late.size(); ++line)
        EXPECT_EQ(late[line], atOnce[line]) << "window " << line << " of the page made late, and made at once";
}

INSTANTIATE_TEST_SUITE_P(
    Given, LateMoreOptions,
    ::testing::Values(LateCase{"Nothing", [](CInterfaz &, int, int, int) {}},
                      LateCase{"AProductWithEverythingSet", [](CInterfaz &, int c, int b, int) { Select(c, b); }},
                      LateCase{"AnotherProductAfterIt",
                               [](CInterfaz &, int c, int b, int p) {
                                   Select(c, b);
                                   Select(c, p);
                               }},
                      LateCase{"SeveralProducts",
                               [](CInterfaz &, int c, int b, int p) {
                                   Select(c, b);
                                   CProductManager::GetInstance()->AddSelectedProduct(c, p);
                                   CCore::GetInstance()->SetPropertiesTabInfo();
                               }},
                      LateCase{"NoProductThenAProduct",
                               [](CInterfaz &, int c, int b, int) {
                                   CProductManager::GetInstance()->ClearSelectedProducts(c);
                                   CCore::GetInstance()->SetPropertiesTabInfo();
                                   Select(c, b);
                               }},
                      LateCase{"ALanguageChange",
                               [](CInterfaz &w, int c, int b, int) {
                                   Select(c, b);
                                   w.ChangeLanguage();
                                   // Its progress window holds the main window disabled a moment.
                                   EXPECT_TRUE(RunUntil([&] { return w.IsEnabled(); }));
                               }},
                      LateCase{"AnotherLanguage",
                               [](CInterfaz &w, int c, int b, int) {
                                   Select(c, b);
                                   ASSERT_EQ(CLanguageManager::GetInstance()->ChangeLanguage("German"), 0);
                                   EXPECT_TRUE(RunUntil([&] { return w.IsEnabled(); }));
                               },
                               true},
                      LateCase{"ASkinChange",
                               [](CInterfaz &w, int c, int b, int) {
                                   Select(c, b);
                                   EXPECT_TRUE(w.ChangeSkin("Default_Free"));
                               }},
                      LateCase{"ACommitFromTheTitle",
                               [](CInterfaz &w, int c, int b, int) {
                                   Select(c, b);
                                   w.Frame().propertiesNoteBook->SetSelection(0);
                                   auto *title = dynamic_cast<wxTextCtrl *>(w.FindWindow(MainWindowId::Title));
                                   ASSERT_NE(title, nullptr);
                                   title->SetFocus();
                                   title->SetValue("Boxed again");
                                   w.CommitFocusedField();
                               }},
                      LateCase{"AStoreClosed",
                               [](CInterfaz &w, int c, int b, int) {
                                   Select(c, b);
                                   w.ClearInterface();
                               }}),
    [](const ::testing::TestParamInfo<LateCase> &info) { return std::string(info.param.name); });

TEST_F(LatePageWindow, LooksAsThePageMadeAtOnce)
{
    std::unique_ptr<CInterfaz> first = NewWindow(true);
    Select(category, boxed);
    Shown(*first);
    const wxImage atOnce = GrabScreen(first->Frame().propertiesNoteBook->GetPage(1));
    std::unique_ptr<CInterfaz> second = NewWindow(false);
    Select(category, boxed);
    Shown(*second);
    const wxImage late = GrabScreen(second->Frame().propertiesNoteBook->GetPage(1));

    ASSERT_TRUE(atOnce.IsOk() && late.IsOk());
    ASSERT_EQ(late.GetSize(), atOnce.GetSize());
    const unsigned char *a = atOnce.GetData(), *b = late.GetData();
    size_t differing = 0;
    for (size_t i = 0; i < size_t(late.GetWidth()) * late.GetHeight() * 3; ++i)
        differing += a[i] != b[i];
    const wxString atOnceFile = KeepScreenshot(atOnce, "more-options-at-once.png", differing != 0);
    const wxString lateFile = KeepScreenshot(late, "more-options-late.png", differing != 0);
    EXPECT_EQ(differing, 0u) << atOnceFile << " " << lateFile;
}
