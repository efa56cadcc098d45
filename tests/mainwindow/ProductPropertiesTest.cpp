// The properties note book filled from the selection through the real managers: one product's
// values, stand-ins for several, a disabled form for none; and stand-ins never reach a product.
#include "PropertiesFixture.h"

#include "editors/OptionsGrid.h"
#include "foundation/ShopSettingsRecord.h"
#include "support/ScreenShot.h"
#include "support/ScriptedPrompt.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

namespace {
// One row of a check table: a label for the failure message, the text a control gives and the text
// wanted. Values, colours and states are all turned into text, so one loop compares them and a row
// can join several controls into one string.
struct Shown
{
    const char *what;
    wxString actual;
    wxString expected;
};

// A wrong row is reported and the loop goes on, so one run names each control that differs instead
// of stopping at the first.
void ExpectAll(const std::vector<Shown> &table)
{
    for (const Shown &row : table)
        EXPECT_EQ(row.actual.utf8_string(), row.expected.utf8_string()) << row.what;
}

// wxWidgets also answers false when a parent is disabled, so "on" means the control can really be
// used.
wxString On(const wxWindow *control) { return control->IsEnabled() ? "on" : "off"; }
wxString Rgb(const wxColour &c) { return wxString::Format("%d,%d,%d", c.Red(), c.Green(), c.Blue()); }
wxString Checked(const wxCheckBox *box) { return box->GetValue() ? "ticked" : "clear"; }

// Amounts are whole hundredths: 1999 is shown as 19.99, and 1999 less the discount of 500 gives
// the 1499 of yourprice. The weight keeps its decimals apart: 1250 with 3 places is shown as
// 1.250. The expected texts below follow from these numbers, so change them together.
ProductRecord Mug()
{
    ProductRecord r;
    r.title = "Mug";
    r.shortdescription = "Blue";
    r.secondaryheaderisset = true;
    r.retailprice = 1999;
    r.discount = 500;
    r.yourprice = 1499;
    // The shop's list spells this "Food", and the form is expected to show that spelling, so the
    // match must not depend on case.
    r.tax = "food";
    r.shipping = 100;
    r.handling = 50;
    r.defaultshipping = false;
    r.flags = ProductRecord::kStarred;
    r.weight = FixedDecimal(1250, 3);
    r.weightunits = 0;
    r.showweight = true;
    // The list and the slot are tied by the same key; the form then offers one option list,
    // "Size".
    r.options["Size"] = {};
    r.optionslots[0] = "Size";
    r.forceoptions = true;
    r.typequantity = 2;
    r.defaultquantity = 3;
    r.minrangequantity = 2;
    r.maxrangequantity = 9;
    r.sku = "MUG-1";
    r.stockunits = 7;
    r.storeunits = -1;
    r.showstock = true;
    return r;
}

class ProductProperties : public PropertiesWindow
{
public:
    void SetUp() override
    {
        PropertiesWindow::SetUp();
        ShopSettingsRecord shop;
        // The whole record is read, one field is changed and the record is written back, so the
        // other shop settings stay as they were.
        ProjectManager::GetInstance()->GetProject(shop);
        shop.taxcategories = {"None", "Food"};
        ProjectManager::GetInstance()->SetProject(shop);
        // Both switches are on for the usual case; the test of a shop without prices or inventory
        // calls this again with both off.
        SetShop(true, true);
        category = NewCategory("Kitchen");
        mug = NewProduct(category, Mug());
        ProductRecord cup = Mug();
        cup.sku = "CUP-1";
        cup.title = "Cup";
        // The local record hides the member of the same name, so the id has to be stored through
        // this.
        this->cup = NewProduct(category, cup);
    }
    void SelectTwo()
    {
        pm()->AddSelectedProduct(category, mug);
        pm()->AddSelectedProduct(category, cup);
    }

    // Ids given by the managers; -1 until SetUp has made the category and the products.
    int category = -1, mug = -1, cup = -1;
};
}

TEST_F(ProductProperties, OneProductShowsItsValues)
{
    // Nothing else is called before the controls are read: adding to the selection must itself
    // fill the form.
    pm()->AddSelectedProduct(category, mug);
    const PropertiesControls &p = fields();
    // The counter shows what is left of 50 characters: "Mug" takes 3, which leaves 47. The
    // quantities 3, 2 and 9 are joined into "329", and the option row joins the number of lists
    // with the chosen one.
    ExpectAll({
        {"title", p.title->GetValue() + " " + On(p.title), "Mug on"},
        {"title counter", p.titleCount->GetLabel(), "47"},
        {"short description", p.shortDescription->GetValue(), "Blue"},
        {"short description background", Rgb(p.shortDescription->GetBackgroundColour()),
         Rgb(p.title->GetBackgroundColour())},
        {"retail price", p.retailPrice->GetValue() + " " + On(p.retailPrice), "19.99 on"},
        {"retail colour", Rgb(p.retailPrice->GetForegroundColour()), "50,80,220"},
        {"discount", p.discount->GetValue(), "5.00"},
        {"as percent", Checked(p.asPercent) + " " + On(p.asPercent), "clear on"},
        {"your price", p.yourPrice->GetValue(), "14.99"},
        {"your price colour", Rgb(p.yourPrice->GetForegroundColour()), "220,80,50"},
        {"tax", p.tax->GetValue() + " " + On(p.tax), "Food on"},
        {"shipping", p.shipping->GetValue() + " " + On(p.shipping), "1.00 on"},
        {"handling", p.handling->GetValue() + " " + On(p.handling), "0.50 on"},
        {"default shipping", Checked(p.defaultShipping), "clear"},
        {"feature", Checked(p.feature), "ticked"},
        {"publish", Checked(p.publish), "clear"},
        {"weight", p.weight->GetValue() + " " + On(p.weight), "1.250 on"},
        {"weight unit", p.weightUnit->GetStringSelection(), "kg"},
        {"show weight", Checked(p.showWeight), "ticked"},
        {"option lists", wxString::Format("%u ", p.optionalField->GetCount()) + p.optionalField->GetStringSelection(),
         "1 Size"},
        {"options grid", On(window().GetOptionsGrid()), "on"},
        {"require option", Checked(p.requireOption), "ticked"},
        {"buyer mode", p.buyerMode->GetValue() ? "set" : "unset", "set"},
        {"quantities", p.defaultQuantity->GetValue() + p.minimumQuantity->GetValue() + p.maximumQuantity->GetValue(),
         "329"},
        {"sku", p.sku->GetValue(), "MUG-1"},
        {"stock", p.stock->GetValue() + " " + On(p.stock), "7 on"},
        {"sold", p.remaining->GetLabel() + " " + Rgb(p.remaining->GetForegroundColour()), "Not sold yet 100,100,100"},
        {"show remaining", Checked(p.showRemaining), "ticked"},
    });
}

TEST_F(ProductProperties, OneProductOfAShopWithoutPricesOrInventory)
{
    // The shop is changed before the product is selected, so the form is filled under the new
    // settings.
    SetShop(false, false);
    pm()->AddSelectedProduct(category, mug);
    const PropertiesControls &p = fields();
    std::vector<Shown> table;
    // The control's name stands on both sides of the comparison, so a failure tells which control
    // stayed enabled.
    for (wxWindow *control : std::initializer_list<wxWindow *>{p.retailPrice, p.discount, p.asPercent, p.yourPrice,
                                                               p.tax, p.shipping, p.handling, p.defaultShipping,
                                                               p.stock, p.remaining, p.showRemaining})
        table.push_back({"disabled", control->GetName() + " " + On(control), control->GetName() + " off"});
    // The title depends on neither setting; were it off too, the rows above would only show that
    // the whole form is disabled.
    table.push_back({"title", On(p.title), "on"});
    // The greyed stock says what turns it on.
    const wxString tip = "To set the stock, turn on \"Enable Inventory Tracking\" in Shop Settings, Your Shop, Inventory.";
    table.push_back({"stock tip", p.stock->GetToolTipText(), tip});
    table.push_back({"sold tip", p.remaining->GetToolTipText(), tip});
    ExpectAll(table);
}

TEST_F(ProductProperties, TwoProductsShowStandInsAndChangeNoProduct)
{
    const std::string before = CatalogueState();
    pm()->AddSelectedProduct(category, mug);
    // Taken while the mug alone is selected, because the SKU field is expected to keep this text
    // once the cup is added.
    const wxString skuShown = fields().sku->GetValue();
    pm()->AddSelectedProduct(category, cup);
    const PropertiesControls &p = fields();
    const wxString grey = "230,230,230";
    ExpectAll({
        {"title", p.title->GetValue(), "multiple products selected"},
        {"short description", p.shortDescription->GetValue(), "multiple products selected"},
        {"prices", p.retailPrice->GetValue() + p.discount->GetValue() + p.yourPrice->GetValue(), "#.###.###.##"},
        {"charges", p.shipping->GetValue() + p.handling->GetValue(), "#.###.##"},
        {"weight", p.weight->GetValue(), "#.##"},
        {"quantities", p.defaultQuantity->GetValue() + p.minimumQuantity->GetValue() + p.maximumQuantity->GetValue(),
         "######"},
        {"retail colour", Rgb(p.retailPrice->GetForegroundColour()), "8,114,0"},
        {"title background", Rgb(p.title->GetBackgroundColour()), grey},
        {"short description background", Rgb(p.shortDescription->GetBackgroundColour()), grey},
        {"retail background", Rgb(p.retailPrice->GetBackgroundColour()), grey},
        {"discount background", Rgb(p.discount->GetBackgroundColour()), grey},
        {"your price background", Rgb(p.yourPrice->GetBackgroundColour()), grey},
        {"tax background", Rgb(p.tax->GetBackgroundColour()), grey},
        {"shipping background", Rgb(p.shipping->GetBackgroundColour()), grey},
        {"handling background", Rgb(p.handling->GetBackgroundColour()), grey},
        {"weight background", Rgb(p.weight->GetBackgroundColour()), grey},
        {"weight unit background", Rgb(p.weightUnit->GetBackgroundColour()), grey},
        {"flags", Checked(p.asPercent) + Checked(p.feature) + Checked(p.publish), "clearclearclear"},
        {"sku left as it was", p.sku->GetValue(), skuShown},
    });
    // Selecting changed the selection alone.
    pm()->ClearSelectedProducts(category);
    EXPECT_EQ(CatalogueState(), before);
}

TEST_F(ProductProperties, NoProductDisablesEveryControlAndShowsNothingSold)
{
    // The form is filled first, so the empty fields checked below were really cleared and not just
    // never filled.
    pm()->AddSelectedProduct(category, mug);
    pm()->ClearSelectedProducts(category);
    CCore::GetInstance()->SetPropertiesTabInfo();
    const PropertiesControls &p = fields();
    std::vector<Shown> table;
    for (wxWindow *control : std::initializer_list<wxWindow *>{
             p.title, p.shortDescription, p.retailPrice, p.discount, p.asPercent, p.yourPrice, p.tax, p.shipping,
             p.handling, p.defaultShipping, p.feature, p.publish, p.weight, p.weightUnit, p.showWeight,
             p.optionalField, window().GetOptionsGrid(), p.sharing, p.requireOption, p.defaultMode, p.rangeMode,
             p.buyerMode, p.defaultQuantity, p.minimumQuantity, p.toLabel, p.maximumQuantity, p.sku, p.stock,
             p.remaining, p.showRemaining})
        table.push_back({"disabled", control->GetName() + " " + On(control), control->GetName() + " off"});
    // The field's name comes before its value, so a failure prints what was left and where.
    for (wxTextCtrl *field : std::initializer_list<wxTextCtrl *>{
             p.title, p.shortDescription, p.retailPrice, p.discount, p.yourPrice, p.shipping, p.handling, p.weight,
             p.defaultQuantity, p.minimumQuantity, p.maximumQuantity, p.sku, p.stock})
        table.push_back({"empty", field->GetName() + " " + field->GetValue(), field->GetName() + " "});
    // With no product the label is a plain 0, unlike the "Not sold yet" of a selected product
    // without sales.
    table.push_back({"sold", p.remaining->GetLabel(), "0"});
    table.push_back({"option lists", wxString::Format("%u", p.optionalField->GetCount()), "0"});
    ExpectAll(table);
}

// A key typed over a stand-in keeps what was typed; a stand-in itself, or a refused edit of one,
// stores nothing.
TEST_F(ProductProperties, StandInsNeverReachTheProducts)
{
    SelectTwo();
    const PropertiesControls &p = fields();
    {
        // The block limits the prepared Yes to this one edit; the edits further down have no
        // answer waiting.
        ScriptedPrompt yes({UserPrompt::Yes});
        p.title->SetValue("multiple products selectedX");
    }
    EXPECT_EQ(Product(category, mug).title, "X");
    EXPECT_EQ(Product(category, cup).title, "X");
    EXPECT_EQ(p.title->GetValue(), "X");

    // The numeric fields refuse the stand-in with a key after it: the field starts empty.
    for (wxTextCtrl *field : std::initializer_list<wxTextCtrl *>{p.retailPrice, p.defaultQuantity, p.weight}) {
        // The retail price, for example, becomes "#.##5", which is refused as a whole: the field
        // is emptied and the 5 is dropped too.
        field->SetValue(field->GetValue() + "5");
        EXPECT_EQ(field->GetValue(), "") << field->GetName();
    }
    // Read after the refused edits, from the product selected last; its numbers must still be
    // those set in Mug.
    ProductRecord r = Product(category, cup);
    EXPECT_EQ(r.retailprice, 1999);
    EXPECT_EQ(r.defaultquantity, 3);
    EXPECT_EQ(r.weight, FixedDecimal(1250, 3));

    // Leaving an untouched stand-in stores nothing either.
    Focus(p.discount, false);
    Focus(p.maximumQuantity, false);
    EXPECT_EQ(p.discount->GetValue(), "#.##");
    EXPECT_EQ(Product(category, cup).discount, 500);
    EXPECT_EQ(Product(category, cup).maxrangequantity, 9);
}

// What the user sees with two products selected: the ten fields that show a stand-in are grey
// (eight on the first page of the properties, the weight and its unit on the second).
TEST_F(ProductProperties, TwoProductsGreyTheStandInFieldsOnScreen)
{
    SelectTwo();
    const PropertiesControls &p = fields();
    // The fields give their place on the screen but the picture starts at the window's corner, so
    // this origin is taken off below.
    const wxRect frame = window().GetScreenRect();
    std::vector<Shown> table;
    // Shared by both pages and never reset: a field that is not grey on the first page also marks
    // the second page's picture as failed.
    bool failed = false;
    // Turns to a page, takes one picture of the window and looks for the grey in each field given.
    // The page has to be turned first, since the fields of a hidden page are not drawn.
    const auto look = [&](int page, std::initializer_list<wxWindow *> shown) {
        window().Frame().propertiesNoteBook->SetSelection(page);
        const wxImage screen = GrabScreen(&window());
        for (wxWindow *field : shown) {
            // The field's middle row shows the grey (a choice draws it inside its button only).
            const wxRect rect = field->GetScreenRect();
            // One pixel row, in the picture's coordinates. With the window at 100,50 and a field
            // at 300,200 that is 24 high, the row starts at x 200 and y 200 + 12 - 50 = 162.
            const wxImage row = screen.GetSubImage(
                wxRect(rect.x - frame.x, rect.y + rect.height / 2 - frame.y, rect.width, 1));
            // One pixel of the exact colour is enough, because text, borders and the button of a
            // choice cover part of the row.
            const bool grey = CountColour(row, wxColour(230, 230, 230)) > 0;
            table.push_back({"on screen", field->GetName() + (grey ? " grey" : " not grey"), field->GetName() + " grey"});
            failed = failed || !grey;
        }
        // Called after the loop, when the result of every field on this page is known.
        KeepScreenshot(screen, wxString::Format("two-products-selected-%d.png", page), failed);
    };
    look(0, {p.title, p.shortDescription, p.retailPrice, p.discount, p.yourPrice, p.tax, p.shipping, p.handling});
    look(1, {p.weight, p.weightUnit});
    // The first page is put back before the results are compared, so the note book is left as it
    // was found.
    window().Frame().propertiesNoteBook->SetSelection(0);
    ExpectAll(table);
}

