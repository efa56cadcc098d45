// Editing the selected product through the properties fields, over the real managers: what each
// change stores, what leaving a field corrects, the price warnings, the SKU check, the flags and
// choices, and the Tab order.
#include "PropertiesFixture.h"

#include "editors/OptionsGrid.h"
#include "foundation/ShopSettingsRecord.h"
#include "support/CaseName.h"
#include "support/ExpectWarning.h"
#include "support/RunUntil.h"
#include "support/ScriptedPrompt.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/ShowFlagWarning.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

namespace {
using P = PropertiesControls;
using Field = std::function<wxTextCtrl *(const P &)>;
using Read = std::function<wxString(const ProductRecord &)>;

// int64_t is a different type on different platforms, while %lld needs a long long, hence the
// cast. Turning numbers into text lets one table hold amounts, counts and titles.
wxString Num(int64_t value) { return wxString::Format("%lld", static_cast<long long>(value)); }

ProductRecord Shirt()
{
    ProductRecord r;
    r.title = "Shirt";
    r.shortdescription = "Cotton";
    r.secondaryheaderisset = true;
    // Amounts are whole cents, so this is 20.00.
    r.retailprice = 2000;
    r.sku = "SHIRT";
    // 1250 with three decimals, that is 1.250.
    r.weight = FixedDecimal(1250, 3);
    r.weightunits = 0;
    r.stockunits = 7;
    r.defaultshipping = false;
    return r;
}

// The members are public because the lambdas in the flag table work on the fixture from outside
// the class.
class OneProduct : public PropertiesWindow
{
public:
    void SetUp() override
    {
        PropertiesWindow::SetUp();
        category = NewCategory("Clothes");
        product = NewProduct(category, Shirt());
        // The order matters: the product needs its category, and it must be selected before a test
        // edits a field, because the edits go to the selected product.
        pm()->AddSelectedProduct(category, product);
    }
    // Reads the product from the manager at each call, so a check after an edit sees what was
    // stored and not an earlier copy.
    ProductRecord Stored() const { return Product(category, product); }
    int category = -1, product = -1;
};

// Text changed: the field's text goes to the model at once.
struct Change
{
    const char *name;
    // A function and not a control pointer, because the table is filled at program start, before
    // the window's fields can be asked for.
    Field field;
    const char *text;
    // Picks one member and gives it as text, so every row compares strings.
    Read stored;
    const char *expected;
};

// "12.5" is stored as 1250 cents and "0.75" as 75, while the weight "2.5" reads back with three
// decimals as 2.500.
const Change kChanges[] = {
    {"title", [](const P &p) { return p.title; }, "Polo", [](const ProductRecord &r) { return r.title; }, "Polo"},
    {"short description", [](const P &p) { return p.shortDescription; }, "Linen",
     [](const ProductRecord &r) { return r.shortdescription; }, "Linen"},
    {"retail price", [](const P &p) { return p.retailPrice; }, "12.5",
     [](const ProductRecord &r) { return Num(r.retailprice); }, "1250"},
    {"discount", [](const P &p) { return p.discount; }, "2", [](const ProductRecord &r) { return Num(r.discount); },
     "200"},
    {"shipping", [](const P &p) { return p.shipping; }, "3.25", [](const ProductRecord &r) { return Num(r.shipping); },
     "325"},
    {"handling", [](const P &p) { return p.handling; }, "0.75", [](const ProductRecord &r) { return Num(r.handling); },
     "75"},
    {"weight", [](const P &p) { return p.weight; }, "2.5", [](const ProductRecord &r) { return r.weight.ToText(); },
     "2.500"},
    {"default quantity", [](const P &p) { return p.defaultQuantity; }, "4",
     [](const ProductRecord &r) { return Num(r.defaultquantity); }, "4"},
    {"minimum quantity", [](const P &p) { return p.minimumQuantity; }, "2",
     [](const ProductRecord &r) { return Num(r.minrangequantity); }, "2"},
    {"maximum quantity", [](const P &p) { return p.maximumQuantity; }, "8",
     [](const ProductRecord &r) { return Num(r.maxrangequantity); }, "8"},
    {"stock", [](const P &p) { return p.stock; }, "12", [](const ProductRecord &r) { return Num(r.stockunits); },
     "12"},
};

class TextChanged : public OneProduct, public ::testing::WithParamInterface<Change>
{
};

TEST_P(TextChanged, StoresTheTextInTheSelectedProduct)
{
    const Change &c = GetParam();
    // It has to be SetValue: ChangeValue would put the same text in the field without the event
    // that stores it.
    c.field(fields())->SetValue(c.text);
    EXPECT_EQ(c.stored(Stored()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, TextChanged, ::testing::ValuesIn(kChanges), NameFromField<&Change::name>());

// Leaving a field: the text as it was left (set quietly, as typed text the model already holds),
// then what the field shows and what the product holds.
struct Leave
{
    const char *name;
    std::function<void(const P &)> typed;
    Field left;
    // Can differ from the field that was left, since leaving one quantity may correct the other.
    Field shown;
    const char *shownText;
    Read stored;
    const char *expected;
};

// Leaving tidies the text and the product together: "007.5" becomes "7.50" and 750 cents. An empty
// stock stays empty and is stored as -1, while -4 becomes 0 in both. An emptied title is the
// exception: the field shows "Title" but the product keeps the empty text.
const Leave kLeaves[] = {
    {"price 007.5", [](const P &p) { p.retailPrice->ChangeValue("007.5"); }, [](const P &p) { return p.retailPrice; },
     [](const P &p) { return p.retailPrice; }, "7.50", [](const ProductRecord &r) { return Num(r.retailprice); },
     "750"},
    {"default quantity 0", [](const P &p) { p.defaultQuantity->ChangeValue("0"); },
     [](const P &p) { return p.defaultQuantity; }, [](const P &p) { return p.defaultQuantity; }, "1",
     [](const ProductRecord &r) { return Num(r.defaultquantity); }, "1"},
    {"minimum 5 with maximum 5",
     [](const P &p) {
         // The field being left wins and the other gives way: with both at 5, leaving the minimum
         // raises the maximum to 6.
         p.maximumQuantity->ChangeValue("5");
         p.minimumQuantity->ChangeValue("5");
     },
     [](const P &p) { return p.minimumQuantity; }, [](const P &p) { return p.maximumQuantity; }, "6",
     [](const ProductRecord &r) { return Num(r.maxrangequantity); }, "6"},
    {"maximum 1",
     [](const P &p) {
         // Here the maximum itself is raised to 2, since with both at 1 the minimum has no room to
         // go down.
         p.minimumQuantity->ChangeValue("1");
         p.maximumQuantity->ChangeValue("1");
     },
     [](const P &p) { return p.maximumQuantity; }, [](const P &p) { return p.maximumQuantity; }, "2",
     [](const ProductRecord &r) { return Num(r.maxrangequantity); }, "2"},
    {"maximum 3 with minimum 3",
     [](const P &p) {
         // The reverse of the minimum row: leaving the maximum at 3 lowers the minimum to 2.
         p.minimumQuantity->ChangeValue("3");
         p.maximumQuantity->ChangeValue("3");
     },
     [](const P &p) { return p.maximumQuantity; }, [](const P &p) { return p.minimumQuantity; }, "2",
     [](const ProductRecord &r) { return Num(r.minrangequantity); }, "2"},
    {"empty stock", [](const P &p) { p.stock->ChangeValue(""); }, [](const P &p) { return p.stock; },
     [](const P &p) { return p.stock; }, "", [](const ProductRecord &r) { return Num(r.stockunits); }, "-1"},
    {"negative stock", [](const P &p) { p.stock->ChangeValue("-4"); }, [](const P &p) { return p.stock; },
     [](const P &p) { return p.stock; }, "0", [](const ProductRecord &r) { return Num(r.stockunits); }, "0"},
    {"stock 7", [](const P &p) { p.stock->ChangeValue("7"); }, [](const P &p) { return p.stock; },
     [](const P &p) { return p.stock; }, "7", [](const ProductRecord &r) { return Num(r.stockunits); }, "7"},
    {"emptied title", [](const P &p) { p.title->SetValue(""); }, [](const P &p) { return p.title; },
     [](const P &p) { return p.title; }, "Title", [](const ProductRecord &r) { return r.title; }, ""},
};

class LeavingAField : public OneProduct, public ::testing::WithParamInterface<Leave>
{
};

TEST_P(LeavingAField, CorrectsAndStores)
{
    const Leave &c = GetParam();
    c.typed(fields());
    // Passing false plays the loss of focus, which is what starts the correction; the quiet
    // changes before it started nothing.
    Focus(c.left(fields()), false);
    EXPECT_EQ(c.shown(fields())->GetValue(), c.shownText);
    EXPECT_EQ(c.stored(Stored()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, LeavingAField, ::testing::ValuesIn(kLeaves), NameFromField<&Leave::name>());

TEST_F(OneProduct, AMaximumRaisedOnLeavingPutsTheCaretAtItsEnd)
{
    fields().maximumQuantity->ChangeValue("1");
    // The caret is put at the start first, so the 1 expected below can only come from the
    // correction: the maximum becomes "2", one character long, and its end is position 1.
    fields().maximumQuantity->SetInsertionPoint(0);
    Focus(fields().maximumQuantity, false);
    EXPECT_EQ(fields().maximumQuantity->GetInsertionPoint(), 1);
}

// The price and discount warnings, through the check that leaving a price runs and through
// ticking or clearing "Apply as % :" (which raises no price warning).
struct PriceCase
{
    const char *name;
    const char *retail, *discount;
    bool percent;
    // Given to the check as it stands; the test does not work it out from the price and the
    // discount.
    const char *yourPrice;
    // The setting that allows the price warning; it has no effect on the discount warnings.
    bool priceWarningOn;
    const char *warning; // the discount warning, or none
    // Expected from the direct check only, because ticking the box raises no price warning.
    bool priceWarning;
};

const PriceCase kPrices[] = {
    {"percent 100.00", "10.00", "100.00", true, "0.00", true, nullptr, false},
    {"percent 100.01", "10.00", "100.01", true, "0.00", true, "The discount is greater than 100.00%", false},
    {"discount equal to the price", "10.00", "10.00", false, "0.00", true, nullptr, false},
    {"discount a cent above the price", "10.00", "10.01", false, "0.00", true, "The price is negative.", false},
    {"selling 10000.00", "10000.00", "0.00", false, "10000.00", true, nullptr, true},
    {"selling 10000.00 warning off", "10000.00", "0.00", false, "10000.00", false, nullptr, false},
    {"selling 9999.99", "9999.99", "0.00", false, "9999.99", true, nullptr, false},
};

class ExpectPriceWarning : public wxExpectModalBase<PriceWarning, ExpectPriceWarning>
{
protected:
    // Called in place of showing the dialog; the value returned is what the code that opened it
    // gets as the user's answer.
    int OnInvoked(PriceWarning *dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), "Price Warning");
        return wxID_OK;
    }
};

class PriceChecks : public OneProduct, public ::testing::WithParamInterface<PriceCase>
{
};

TEST_P(PriceChecks, WarnAsTheAmountsSay)
{
    const PriceCase &c = GetParam();
    // The setting lives in a singleton that outlasts the test, so each case sets it, whether on or
    // off.
    ConfigWLM::GetInstance()->SetShowPriceWarning(c.priceWarningOn);
    CInterfaz &w = window();
    // The check must return true in every row: the warnings inform the user but do not turn the
    // amounts down.
    const auto check = [&] { EXPECT_TRUE(w.CheckPriceAndDiscount(c.retail, c.yourPrice, c.discount, c.percent)); };
    // No row expects both warnings, so one branch with one dialog is enough for each.
    if (c.warning) {
        wxTEST_DIALOG(check(), ExpectWarning("Warning", wxString("\n") + c.warning, wxID_OK));
    } else if (c.priceWarning) {
        wxTEST_DIALOG(check(), ExpectPriceWarning());
    } else {
        check();
    }
    // However the check went, with a dialog or without, the flag must be down again when it
    // returns.
    EXPECT_FALSE(CCore::GetInstance()->m_bWarningOpen);

    // The same amounts when the box is ticked or cleared; the flag is stored either way.
    const P &p = fields();
    // Set quietly, so that the amounts neither store anything nor warn before the box is ticked.
    p.retailPrice->ChangeValue(c.retail);
    p.discount->ChangeValue(c.discount);
    // SetValue on a check box sends no event, so the click is sent by hand below, after the box
    // has its new state.
    p.asPercent->SetValue(c.percent);
    wxCommandEvent click(wxEVT_CHECKBOX, p.asPercent->GetId());
    click.SetEventObject(p.asPercent);
    click.SetInt(c.percent);
    const auto tick = [&] { p.asPercent->GetEventHandler()->ProcessEvent(click); };
    // There is no branch for the price warning here: a row that expects one above must tick
    // without any dialog.
    if (c.warning) {
        wxTEST_DIALOG(tick(), ExpectWarning("Warning", wxString("\n") + c.warning, wxID_OK));
    } else {
        tick();
    }
    // Holds for the rows that warned as well: the warning does not undo the tick.
    EXPECT_EQ(Stored().applypercent, c.percent);
}

INSTANTIATE_TEST_SUITE_P(Fields, PriceChecks, ::testing::ValuesIn(kPrices), NameFromField<&PriceCase::name>());

TEST_F(OneProduct, AnSkuInUseIsRefusedAndAnUnchangedOneIsLeftAlone)
{
    // The second product takes the SKU and stays unselected, so the field still edits the first
    // one.
    ProductRecord other = Shirt();
    other.sku = "TAKEN";
    NewProduct(category, other);
    const P &p = fields();
    p.sku->ChangeValue("TAKEN");
    wxTEST_DIALOG(Focus(p.sku, false),
                  ExpectWarning("Warning", "\nThe SKU TAKEN is already in use. Please choose a different SKU.", wxID_OK));
    // A refusal puts the old SKU back in the field, so field and product agree again.
    EXPECT_EQ(p.sku->GetValue(), "SHIRT");
    EXPECT_EQ(Stored().sku, "SHIRT");

    // Unchanged: no check, nothing stored, no question.
    const std::string before = CatalogueState();
    Focus(p.sku, false);
    EXPECT_EQ(CatalogueState(), before);

    // Enter gives the focus away at once, and leaving stores a free SKU.
    p.sku->SetFocus();
    ASSERT_TRUE(RunUntil([&] { return p.sku->HasFocus(); }));
    p.sku->ChangeValue("FREE");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, p.sku->GetId());
    enter.SetEventObject(p.sku);
    enter.SetString("FREE");
    p.sku->GetEventHandler()->ProcessEvent(enter);
    // The loss of focus may be handled after ProcessEvent returns, so the test waits for the
    // stored SKU.
    EXPECT_TRUE(RunUntil([&] { return Stored().sku == "FREE"; }));
}

// The check boxes, choices and radio buttons.
struct FlagCase
{
    const char *name;
    // Gets the fixture as an argument, because the table is built before any fixture exists and
    // its lambdas can capture nothing.
    std::function<void(OneProduct &)> act;
    std::function<void(OneProduct &)> expect;
};

// Changing these controls from code sends no event, so a case sets the control first and then
// calls this to bring the event a user's action would. The handlers have finished when it returns.
void Send(wxWindow *control, wxEventType type, int value)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
}

class FlagChanges : public OneProduct, public ::testing::WithParamInterface<FlagCase>
{
};

const FlagCase kFlags[] = {
    {"let buyer choose",
     [](OneProduct &) {
         PropertiesWindow::fields().buyerMode->SetValue(true);
         Send(PropertiesWindow::fields().buyerMode, wxEVT_RADIOBUTTON, 1);
     },
     [](OneProduct &t) { EXPECT_EQ(t.Stored().typequantity, 2); }},
    {"kilograms to grams",
     [](OneProduct &) {
         PropertiesWindow::fields().weightUnit->SetStringSelection("g");
         Send(PropertiesWindow::fields().weightUnit, wxEVT_CHOICE, PropertiesWindow::fields().weightUnit->GetSelection());
     },
     [](OneProduct &t) {
         // Changing the unit does not convert the number: 1.250 stays 1.25 and only loses its last
         // zero, so 1250 with three decimals becomes 125 with two. The unit goes from 0 to 3.
         EXPECT_EQ(PropertiesWindow::fields().weight->GetValue(), "1.25");
         const ProductRecord r = t.Stored();
         EXPECT_EQ(r.weightunits, 3);
         EXPECT_EQ(r.weight, FixedDecimal(125, 2));
     }},
    {"apply default shipping",
     [](OneProduct &) {
         ShopSettingsRecord shop;
         // The settings are read first and written back whole, so only the two default amounts
         // change: 300 and 150 cents, shown as 3.00 and 1.50. They must be in place before the box
         // is ticked, because the tick copies them.
         ProjectManager::GetInstance()->GetProject(shop);
         shop.defaultshipprod = 300;
         shop.defaulthandprod = 150;
         ProjectManager::GetInstance()->SetProject(shop);
         PropertiesWindow::fields().defaultShipping->SetValue(true);
         Send(PropertiesWindow::fields().defaultShipping, wxEVT_CHECKBOX, 1);
     },
     [](OneProduct &t) {
         const P &p = PropertiesWindow::fields();
         EXPECT_EQ(p.shipping->GetValue() + " " + p.handling->GetValue(), "3.00 1.50");
         // While the default applies the two amounts cannot be typed.
         EXPECT_FALSE(p.shipping->IsEnabled());
         EXPECT_FALSE(p.handling->IsEnabled());
         const ProductRecord r = t.Stored();
         EXPECT_EQ(r.shipping, 300);
         EXPECT_EQ(r.handling, 150);
         EXPECT_TRUE(r.defaultshipping);
         // Clearing the box opens the fields again but leaves the copied amounts in them; the
         // earlier ones do not come back.
         p.defaultShipping->SetValue(false);
         Send(p.defaultShipping, wxEVT_CHECKBOX, 0);
         EXPECT_TRUE(p.shipping->IsEnabled());
         EXPECT_TRUE(p.handling->IsEnabled());
         EXPECT_EQ(p.shipping->GetValue(), "3.00");
     }},
    {"force options in a sharing category",
     [](OneProduct &t) {
         OneProduct &f = t;
         ProductRecord other = Shirt();
         // Needs a SKU of its own, as two products may not share one.
         other.sku = "SHIRT-2";
         const int second = PropertiesWindow::NewProduct(f.category, other);
         // Both products get the option list and the category then shares it, but only the first
         // product is selected when the box is ticked.
         for (int id : {f.product, second})
             PropertiesWindow::pm()->AddProductOptionList(f.category, id, "Size");
         PropertiesWindow::cm()->AddSharedOptionList(f.category, "Size");
         PropertiesWindow::fields().requireOption->SetValue(true);
         Send(PropertiesWindow::fields().requireOption, wxEVT_CHECKBOX, 1);
     },
     [](OneProduct &t) {
         OneProduct &f = t;
         std::map<int, std::list<int>> order;
         PropertiesWindow::pm()->GetProductsOrder(order);
         // The flag must reach each product of the category, including the one that was not
         // selected.
         for (int id : order[f.category])
             EXPECT_TRUE(PropertiesWindow::Product(f.category, id).forceoptions) << id;
     }},
};

TEST_P(FlagChanges, StoreForTheSelectedProducts)
{
    GetParam().act(*this);
    GetParam().expect(*this);
}

INSTANTIATE_TEST_SUITE_P(Fields, FlagChanges, ::testing::ValuesIn(kFlags), NameFromField<&FlagCase::name>());

// Tab and Shift+Tab, through the fields' Tab callbacks (Shift asked of the window) and the other
// controls' key handlers (Shift in the key event).
struct FocusCase
{
    const char *name;
    // The notebook page that holds the controls; it is opened first, since a control on a hidden
    // page cannot take the focus.
    int page;
    std::function<wxWindow *(const P &)> from;
    bool shift;
    // Runs after the page is opened and before the key is sent; null when the row needs no
    // preparation.
    std::function<void(const P &)> setup;
    std::function<wxWindow *(const P &)> to;
};

// The order closes on itself: Shift+Tab from the title goes to the publish control, and Tab from
// there comes back. Disabled fields are passed over: Tab from the tax goes to shipping, but to the
// default shipping box when shipping is disabled.
const FocusCase kFocus[] = {
    {"title tab", 0, [](const P &p) { return p.title; }, false, nullptr, [](const P &p) { return p.shortDescription; }},
    {"title shift tab", 0, [](const P &p) { return p.title; }, true, nullptr, [](const P &p) { return p.publish; }},
    {"publish tab", 0, [](const P &p) { return p.publish; }, false, nullptr, [](const P &p) { return p.title; }},
    {"tax tab", 0, [](const P &p) { return p.tax; }, false, nullptr, [](const P &p) { return p.shipping; }},
    {"tax tab shipping disabled", 0, [](const P &p) { return p.tax; }, false,
     [](const P &p) { p.shipping->Enable(false); }, [](const P &p) { return p.defaultShipping; }},
    {"default shipping shift tab handling disabled", 0, [](const P &p) { return p.defaultShipping; }, true,
     [](const P &p) { p.handling->Enable(false); }, [](const P &p) { return p.tax; }},
    {"maximum shift tab", 1, [](const P &p) { return p.maximumQuantity; }, true, nullptr,
     [](const P &p) { return p.minimumQuantity; }},
    {"option choice tab without lists", 1, [](const P &p) { return p.optionalField; }, false, nullptr,
     [](const P &p) { return p.sharing; }},
    {"show remaining tab", 1, [](const P &p) { return p.showRemaining; }, false, nullptr,
     [](const P &p) { return p.weight; }},
    {"weight shift tab", 1, [](const P &p) { return p.weight; }, true, nullptr,
     [](const P &p) { return p.showRemaining; }},
    {"keywords shift tab", 2, [](const P &p) { return p.seoKeywords; }, true, nullptr,
     [](const P &p) { return p.seoDescription; }},
};

class FocusCycle : public OneProduct, public ::testing::WithParamInterface<FocusCase>
{
};

TEST_P(FocusCycle, MovesAlongItsPage)
{
    const FocusCase &c = GetParam();
    const P &p = fields();
    window().Frame().propertiesNoteBook->SetSelection(c.page);
    if (c.setup)
        c.setup(p);
    window().SetShiftQuery([&] { return c.shift; });
    wxWindow *from = c.from(p);
    wxWindow *to = c.to(p);
    // The key event carries the same Shift as the query above, because some controls ask the
    // window and others read the event.
    Key(from, wxEVT_CHAR, WXK_TAB, WXK_TAB, c.shift ? wxMOD_SHIFT : 0);
    EXPECT_TRUE(RunUntil([&] { return to->HasFocus(); })) << wxWindow::FindFocus();
    // A text field reached by Tab must have its whole text selected; for "Shirt" that is 0 to 5.
    // An empty field passes with 0, and for other controls the cast gives null and the check is
    // skipped.
    if (auto *text = dynamic_cast<wxTextCtrl *>(to)) {
        long start = 0, end = 0;
        text->GetSelection(&start, &end);
        EXPECT_EQ(end - start, text->GetLastPosition());
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, FocusCycle, ::testing::ValuesIn(kFocus), NameFromField<&FocusCase::name>());

// Real keys: typing over the title and leaving it with Tab makes one undo step.
TEST_F(OneProduct, TypedTitleIsOneUndoStep)
{
    const P &p = fields();
    // The simulator sends its keys to whatever window is active, so this one must be in front and
    // the title must have the focus before it types.
    window().Raise();
    p.title->SetFocus();
    ASSERT_TRUE(RunUntil([&] { return p.title->HasFocus(); }));
    // With everything selected the first key replaces "Shirt" instead of adding to it.
    p.title->SelectAll();
    wxUIActionSimulator sim;
    sim.Text("T-Shirt");
    // Simulated keys arrive through the event loop, so the test waits until the last letter has
    // been stored before it sends Tab.
    ASSERT_TRUE(RunUntil([&] { return Stored().title == "T-Shirt"; })) << Stored().title;
    sim.Char(WXK_TAB);
    ASSERT_TRUE(RunUntil([&] { return p.shortDescription->HasFocus(); }));
    // Seven letters were typed and each change is stored at once, yet a single Undo must bring
    // back "Shirt", in the product and in the field.
    ASSERT_EQ(CUndoRedoManager::GetInstance()->Undo(), WL_OK);
    EXPECT_EQ(Stored().title, "Shirt");
    EXPECT_EQ(p.title->GetValue(), "Shirt");
}
}

namespace {
// The SKU field shows a whole SKU as the program numbers them, on the page a person opens.
TEST_F(OneProduct, TheSkuFieldShowsAWholeSku)
{
    const P &p = fields();
    // The SKU field is on this page; the page must be open and laid out before the field's width
    // means anything.
    window().Frame().propertiesNoteBook->SetSelection(1);
    window().Layout();
    const wxString sku = CProductManager::DefaultSku(1);
    p.sku->ChangeValue(sku);
    ASSERT_TRUE(RunUntil([&] { return p.sku->IsShownOnScreen(); }));
    // The text's width alone is not enough: GetSizeFromTextSize adds the room the control needs
    // around it, and that sum is compared with the real width.
    EXPECT_GE(p.sku->GetSize().x, p.sku->GetSizeFromTextSize(p.sku->GetTextExtent(sku).x).x) << sku;
    // Leaves the notebook on its first page again.
    window().Frame().propertiesNoteBook->SetSelection(0);
}
}
