// Ctrl+S typed while a product field still holds what is being typed: the save takes the text,
// its progress window goes by itself, and the saved store counts as saved afterwards.
#include "CommandsFixture.h"

#include "support/CaseName.h"
#include "support/RunUntil.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/CWLMGaugeDlg.h"

#include <wx/uiaction.h>

namespace {
using P = PropertiesControls;

struct FieldCase
{
    const char *name;
    std::function<CCustomTextCtrl *(const P &)> field;
    const char *typed;
    std::function<wxString(const ProductRecord &)> stored;
    const char *expected;
    int page; // of the properties notebook: 0 Basic Info, 1 More Options
};

const FieldCase kFields[] = {
    {"Title", [](const P &p) { return p.title; }, "Blue Shirt", [](const ProductRecord &r) { return r.title; },
     "Blue Shirt", 0},
    {"RetailPrice", [](const P &p) { return p.retailPrice; }, "12.50",
     [](const ProductRecord &r) { return wxString::Format("%lld", static_cast<long long>(r.retailprice)); }, "1250", 0},
    {"Sku", [](const P &p) { return p.sku; }, "SHIRT-BLUE", [](const ProductRecord &r) { return r.sku; },
     "SHIRT-BLUE", 1},
};

class SaveFromAField : public CommandsWindow, public ::testing::WithParamInterface<FieldCase>
{
};
}

TEST_P(SaveFromAField, SavesWhatIsTypedAndLeavesTheStoreSaved)
{
    const FieldCase &c = GetParam();
    const int category = NewCategory("Clothes");
    ProductRecord shirt;
    shirt.title = "Shirt";
    shirt.retailprice = 2000;
    shirt.priceisset = true;
    shirt.sku = "SHIRT";
    const int product = NewProduct(category, shirt);
    pm()->AddSelectedProduct(category, product);
    const wxString path = SaveAs("Shirts.wlm");
    ASSERT_FALSE(ProjectManager::GetInstance()->IsProjectModified());

    CCustomTextCtrl *field = c.field(fields());
    window().Frame().propertiesNoteBook->SetSelection(c.page);
    window().Raise();
    field->SetFocus();
    ASSERT_TRUE(RunUntil([&] { return field->HasFocus(); }));
    field->SelectAll();
    wxUIActionSimulator sim;
    sim.Text(c.typed);
    ASSERT_TRUE(RunUntil([&] { return field->GetValue() == c.typed; })) << field->GetValue();
    sim.Char('s', wxMOD_CONTROL);
    // The save shows its progress window, which goes once the store is written.
    ASSERT_TRUE(RunUntil([&] { return c.stored(Product(category, product)) == c.expected &&
                                      !ProjectManager::GetInstance()->IsProjectModified(); }))
        << c.stored(Product(category, product));
    EXPECT_TRUE(RunUntil([&] { return !window().IsGaugeShown(); })) << "the progress window stays open";
    // Leaving the field afterwards changes nothing the save did not write.
    fields().shortDescription->SetFocus();
    ASSERT_TRUE(RunUntil([&] { return fields().shortDescription->HasFocus(); }));
    wxTheApp->Yield(true);
    EXPECT_FALSE(ProjectManager::GetInstance()->IsProjectModified());
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Described();

    // What was typed is in the file.
    ASSERT_EQ(ProjectManager::GetInstance()->LoadProject(path), WL_OK);
    EXPECT_EQ(c.stored(Product(category, product)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, SaveFromAField, ::testing::ValuesIn(kFields), NameFromField<&FieldCase::name>());
