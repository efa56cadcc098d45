/*
 * Checks product edits from the price arithmetic up to changes applied to a whole selection. Typed
 * edits go through a setter for each change and a lost-focus call that closes them into one undo
 * step. Most tests then compare three things: the stored record, the calls recorded by the
 * fixture's window, and the captions on the undo stack. Refused operations are compared by a
 * snapshot of the state before and after. The tests depend on ids and default SKUs being handed
 * out from 0 in order of creation.
 */
#include "CatalogueFixture.h"

#include "catalogue/SellingPrice.h"
#include "support/NoImageSkin.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

using Ids = std::vector<int>;
using Calls = std::vector<wxString>;

TEST(SellingPriceTest, IntegerArithmeticRoundedHalfAwayFromZeroAndNeverNegative)
{
    struct Case
    {
        int64_t retail, discount;
        bool percent;
        int64_t selling;
    };
    // Prices are in hundredths and a percentage is in hundredths of a percent. In the first row
    // 1500 means 15 %, so 1999 is reduced by 299.85, rounded to 300, which leaves 1699. With
    // percent off, the discount is an amount: 1000 less 250 is 750. In the last row a plain
    // subtraction of -1 would pass the end of the type, and the result has to stay at the maximum.
    const Case cases[] = {
        {1999, 1500, true, 1699},
        {9994, 3333, true, 6663},
        {123456789, 0, true, 123456789}, // exact, where single precision gave 1234567.92
        {500, 5000, true, 250},
        {5, 5000, true, 2},              // the reduction 2.5 hundredths rounds to 3
        {100, 1, true, 100},             // 0.01 % of 1.00 rounds to nothing
        {2000, 12000, true, 0},          // more than the price: 0, never negative
        {1000, 1500, false, 0},
        {1000, 250, false, 750},
        {INT64_MAX, 10000, true, 0},     // no overflow
        {INT64_MAX, -1, false, INT64_MAX},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SellingPrice(c.retail, c.discount, c.percent), c.selling) << c.retail << " " << c.discount;
}

TEST_F(CatalogueTest, TitleAndPriceEditsBecomeOneStepEachWhenTheFieldLosesFocus)
{
    const int c = NewCategory("C");
    const int p = NewProduct(c, "Mug");
    // The keywords equal the title here, and that is why they follow the title to "Mugs" further
    // down. Keywords that differ aren't covered by this case.
    pm->SetMetaKeywords(c, p, "Mug");
    pm->MainHeaderLostFocus(c, p); // the typed title of the new product
    pm->AddSelectedProduct(c, p);
    // The helper performs the action, undoes it and does it again, so the code after it sees the
    // edited state.
    ExpectUndoRedo([&] {
        // Two keystrokes make one step. Its undo caption leads from "Mugs" straight back to "Mug",
        // the title before the first of them, and "Mu" doesn't appear.
        pm->SetMainHeader(c, p, "Mu", 0);
        pm->SetMainHeader(c, p, "Mugs", 0);
        ASSERT_EQ(pm->MainHeaderLostFocus(c, p), WL_OK);
    });
    EXPECT_EQ(UndoTexts().front(), "Change main header product \"Mugs\" to \"Mug\"");
    wxString text;
    pm->GetMainHeader(c, p, text);
    EXPECT_EQ(text, "Mugs");
    ProductRecord r;
    pm->GetProduct(c, p, r);
    EXPECT_EQ(r.metakeywords, "Mugs");
    EXPECT_EQ(window.Calls("SetTitleText").back(), "SetTitleText Mugs");

    // The discount is in place before the price is typed, so the price edit alone must bring the
    // selling price to 1699, as in the first row of the table above.
    pm->SetDiscount(c, p, 1500);
    pm->SetApplyAsPercent(c, p, true);
    ExpectUndoRedo([&] {
        ASSERT_EQ(pm->SetPrice(c, p, "19.99", 1), WL_OK);
        ASSERT_EQ(pm->PriceLostFocus(c, p), WL_OK);
    });
    // The caption names the value that undo returns to, here the price of 0 that the new product
    // had.
    EXPECT_EQ(UndoTexts().front(), "Change price product \"Mugs\" to 0.00");
    int64_t selling = 0;
    pm->GetYourPrice(c, p, selling);
    EXPECT_EQ(selling, 1699);
    pm->GetPrice(c, p, text);
    EXPECT_EQ(text, "19.99");
    EXPECT_EQ(window.Calls("SetYourPriceText").back(), "SetYourPriceText 16.99");

    ExpectUndoRedo([&] { ASSERT_EQ(pm->SetStar(c, p, true), WL_OK); });
    ExpectUndoRedo([&] { ASSERT_EQ(pm->SetUpload(c, p, true), WL_OK); });
    bool flag = false;
    pm->GetStar(c, p, flag);
    EXPECT_TRUE(flag);
    ExpectUndoRedo([&] {
        pm->SetSecondaryHeader(c, p, "Blue", 2);
        ASSERT_EQ(pm->SecondaryHeaderLostFocus(c, p), WL_OK);
    });
}

TEST_F(CatalogueTest, TypedFieldsRefreshTheOtherViews)
{
    const int c = NewCategory("C");
    const int p = NewProduct(c, "Mug");
    struct Case
    {
        int origin;
        Calls title;
        Calls price;
    };
    // The origin tells which view the edit was typed in. From 0 the title goes to the detail view
    // only, while the price goes to the list with a trailing 0 and to the detail view with a
    // trailing 1. Origin 1 mirrors this, 2 produces the calls of both, and an unknown value such
    // as 7 refreshes neither view.
    const Case cases[] = {
        {0, {"SetMainHeaderProductDetail 0 0 T"}, {"SetPriceProductList 0 0 1.00 0", "SetPriceProductDetail 0 0 1.00 1"}},
        {1, {"SetMainHeaderProductList 0 0 T"}, {"SetPriceProductDetail 0 0 1.00 0", "SetPriceProductList 0 0 1.00 1"}},
        {2,
         {"SetMainHeaderProductList 0 0 T", "SetMainHeaderProductDetail 0 0 T"},
         {"SetPriceProductDetail 0 0 1.00 0", "SetPriceProductList 0 0 1.00 1", "SetPriceProductList 0 0 1.00 0",
          "SetPriceProductDetail 0 0 1.00 1"}},
        {7, {}, {}},
    };
    // The expected calls above spell out category 0 and product 0, so the table holds only if the
    // fixture hands out these ids.
    ASSERT_EQ(c, 0);
    ASSERT_EQ(p, 0);
    for (const Case &k : cases) {
        // Emptied before each edit, since the comparison is with the complete list of matching
        // calls and leftovers from the previous case would break it.
        window.calls.clear();
        pm->SetMainHeader(c, p, "T", k.origin);
        EXPECT_EQ(window.Calls("SetMainHeader"), k.title) << k.origin;
        window.calls.clear();
        pm->SetPrice(c, p, "1.00", k.origin);
        EXPECT_EQ(window.Calls("SetPriceProduct"), k.price) << k.origin;
    }
    EXPECT_TRUE(window.Calls("SetTitleText").empty()); // not the product selected last
}

TEST_F(CatalogueTest, PicturesAreRecordedScaledAndUndone)
{
    NoImageSkin skin;
    TempDir dir;
    const wxString big = dir.File("big.png"), three = dir.File("three.png");
    ASSERT_TRUE(wxImage(2048, 1536).SaveFile(big, wxBITMAP_TYPE_PNG));
    const int c = NewCategory("C");
    const int p = NewProduct(c, "Mug");
    // The picture of 2048x1536 is shown at 1024x768, half its size with the same proportions,
    // while the recorded file name stays that of the large one.
    ExpectUndoRedo([&] { ASSERT_EQ(pm->SetOriginalImage(c, p, big, wxImage(2048, 1536), 0, false), WL_OK); });
    EXPECT_EQ(UndoTexts().front(), "Change image 0 Of product \"Mug\"");
    // The undo showed the skin's default picture (the slot had none of the user's), the redo the
    // recorded file, each in both views.
    EXPECT_EQ(window.Calls("SetMainImageProduct"),
              (Calls{"SetMainImageProduct 0 0 " + big + " 1024x768 0", "SetMainImageProduct 0 0  3x2 0",
                     "SetMainImageProduct 0 0  3x2 1", "SetMainImageProduct 0 0 " + big + " 1024x768 0",
                     "SetMainImageProduct 0 0 " + big + " 1024x768 1"}));
    // Emptied so that the check below proves that a change to box 3 doesn't touch the main
    // picture, which is box 0.
    window.calls.clear();
    ASSERT_EQ(pm->SetOriginalImage(c, p, three, wxImage(10, 10), 3, true), WL_OK);
    EXPECT_EQ(UndoTexts().front(), "Change image 3 Of product \"Mug\"");
    EXPECT_TRUE(window.Calls("SetMainImageProduct").empty());

    // A picture that cannot be scaled changes nothing and leaves no step.
    const size_t steps = UndoTexts().size();
    const std::string before = State();
    // A default-constructed wxImage holds no pixel data, so there is nothing to scale.
    EXPECT_EQ(pm->SetOriginalImage(c, p, dir.File("broken.png"), wxImage(), 1, true), WL_BAD_PARAMS);
    EXPECT_EQ(UndoTexts().size(), steps);
    EXPECT_EQ(State(), before);

    // Reordering the five boxes is one step.
    ProductRecord r;
    pm->GetProduct(c, p, r);
    std::vector<ImageRecord> boxes(r.images.begin(), r.images.end());
    // Box 0 holds the large picture and box 3 the small one, so the swap can be recognised by the
    // two file names alone.
    std::swap(boxes[0], boxes[3]);
    ExpectUndoRedo([&] { ASSERT_EQ(pm->ReArrangeImages(c, p, boxes), WL_OK); });
    pm->GetProduct(c, p, r);
    EXPECT_EQ(r.images[0].full, three);
    EXPECT_EQ(r.images[3].full, big);

    // There are five boxes, numbered 0 to 4, so 5 is the first index out of range.
    EXPECT_EQ(pm->RemoveImage(c, p, 5), WL_BAD_PARAMS);
    ASSERT_EQ(pm->RemoveImage(c, p, 3), WL_OK);
    pm->GetProduct(c, p, r);
    EXPECT_FALSE(r.images[3].isset);
    EXPECT_TRUE(r.images[3].full.empty());
}

TEST_F(CatalogueTest, ReplacingARecordKeepsTheSkuIndexInStep)
{
    const int c = NewCategory("C");
    const int p = NewProduct(c, "Mug"), q = NewProduct(c, "Cup");
    ProductRecord r;
    pm->GetProduct(c, p, r);
    // The record is a full copy with only its SKU changed. Replacing it must add the new SKU to
    // the index and also release SKU_00000000, or that one could never be given out again.
    r.sku = "MUG-1";
    ASSERT_EQ(pm->ModifyProduct(c, p, r), WL_OK);
    EXPECT_EQ(window.calls.back(), "ModifyProduct 0 0");
    int sc = -1, sp = -1;
    ASSERT_EQ(pm->GetIdsSKU("MUG-1", sc, sp), WL_OK);
    EXPECT_EQ(sp, p);
    bool free = false;
    pm->CheckSKU("SKU_00000000", free);
    EXPECT_TRUE(free);
    r.sku = "SKU_00000001"; // the other product's
    EXPECT_EQ(pm->SetProduct(c, p, r), WL_BAD_PARAMS);
    // Still deletable under its new SKU.
    int position = 0;
    Ids following;
    // The refused SetProduct must have left MUG-1 in both the record and the index. The deletion
    // then succeeds and frees it.
    EXPECT_EQ(pm->DelProduct(c, p, position, following), WL_OK);
    pm->CheckSKU("MUG-1", free);
    EXPECT_TRUE(free);
    (void)q;
}

TEST_F(CatalogueTest, MovingAProductMovesTheStoredRecordOrNothing)
{
    const int a = NewCategory("A"), b = NewCategory("B");
    ProductRecord blank;
    blank.sku = "BLANK";
    blank.status = 0; // selected, title never typed
    int id = -1;
    pm->GetNextFreeId(id);
    ASSERT_EQ(pm->AddProduct(a, id, blank), WL_OK);

    // The window can turn the move down. Both categories, the selection and the SKU index must
    // then look as they did before the call.
    window.moveProductResult = false;
    const std::string before = State();
    EXPECT_EQ(pm->MoveProduct(a, b, id), WL_FAILED);
    EXPECT_EQ(State(), before);

    window.moveProductResult = true;
    ASSERT_EQ(pm->MoveProduct(a, b, id), WL_OK);
    // Starts as "x" so that an empty result proves the title was really written.
    wxString title = "x";
    pm->GetMainHeader(b, id, title);
    EXPECT_EQ(title, ""); // not the placeholder text "Title"
    ProductRecord r;
    pm->GetProduct(b, id, r);
    EXPECT_FALSE(r.mainheaderisset);
    Ids selected;
    pm->GetSelectedProducts(b, selected);
    // The selection travels with the product: it appears under the target and disappears from the
    // source.
    EXPECT_EQ(selected, Ids{id});
    pm->GetSelectedProducts(a, selected);
    EXPECT_TRUE(selected.empty());
    int shownA = -1, shownB = -1;
    pm->GetShowedProductAmount(a, shownA);
    pm->GetShowedProductAmount(b, shownB);
    EXPECT_EQ(std::make_pair(shownA, shownB), std::make_pair(0, 1));
    int sc = -1, sp = -1;
    pm->GetIdsSKU("BLANK", sc, sp);
    EXPECT_EQ(sc, b);
    // The source and the target must differ, so a move within one category is refused.
    EXPECT_EQ(pm->MoveProduct(b, b, id), WL_BAD_PARAMS);
}

TEST_F(CatalogueTest, ReAddingOnUndoRefusesAnSkuTakenSince)
{
    const int c = NewCategory("C");
    const int p = NewProduct(c, "Mug"), q = NewProduct(c, "Cup");
    int position = 0;
    Ids following;
    ASSERT_EQ(pm->DelProduct(c, p, position, following), WL_OK);
    // With registering off, the new SKU leaves no step and the deletion stays the one that Undo
    // takes next.
    undo->EnableRegisterActions(false);
    ASSERT_EQ(pm->SetSKU(c, q, "SKU_00000000"), WL_OK);
    undo->EnableRegisterActions(true);
    // Undo wants to add Mug back under SKU_00000000, which Cup holds by now. Adding it would leave
    // two products with one SKU, so the undo fails and Cup keeps the index entry.
    EXPECT_NE(undo->Undo(), WL_OK);
    EXPECT_EQ(Products(c), (std::list<int>{q}));
    int sc = -1, sp = -1;
    pm->GetIdsSKU("SKU_00000000", sc, sp);
    EXPECT_EQ(sp, q);
}

TEST_F(CatalogueTest, UndoingOneSelectionDeselectsOnlyThatProduct)
{
    const int c = NewCategory("C");
    const int p = NewProduct(c, "Mug"), q = NewProduct(c, "Cup");
    pm->AddSelectedProduct(c, p);
    ExpectUndoRedo([&] { ASSERT_EQ(pm->AddSelectedProduct(c, q), WL_OK); });
    // The helper ends with a redo, so both products are selected at this point and one more undo
    // takes back only the second.
    undo->Undo();
    Ids selected;
    pm->GetSelectedProducts(c, selected);
    EXPECT_EQ(selected, Ids{p});
}

TEST_F(CatalogueTest, ChangesToAllSelectedProducts)
{
    const int c = NewCategory("C"), d = NewCategory("D");
    const int p = NewProduct(c, "Mug"), q = NewProduct(c, "Cup"), s = NewProduct(d, "Plate");
    {
        ScriptedPrompt prompt;
        EXPECT_EQ(pm->SetPriceToAllSelectedProducts("5.00"), WL_OK); // nothing selected
        EXPECT_TRUE(prompt.asked.empty());
        pm->AddSelectedProduct(c, p);
        // The quantity is cut off rather than rounded: 3.9 is stored as 3, which is checked near
        // the end of the test.
        EXPECT_EQ(pm->SetDefaultQuantityToSelectedProducts(3.9f), WL_OK); // one: no question
        EXPECT_TRUE(prompt.asked.empty());
    }
    // Only Cup gets keywords equal to its title. That makes it the one whose keywords follow the
    // title change below, while Mug's stay empty.
    pm->SetMetaKeywords(c, q, "Cup");
    pm->AddSelectedProduct(c, q);
    pm->AddSelectedProduct(d, s);
    pm->SetDiscount(c, q, 100);
    {
        // Answering No still returns WL_OK, so a caller can't tell from the result whether
        // anything was changed.
        ScriptedPrompt prompt({UserPrompt::No});
        const std::string before = State();
        EXPECT_EQ(pm->SetPriceToAllSelectedProducts("5.00"), WL_OK);
        EXPECT_EQ(State(), before);
        EXPECT_EQ(prompt.asked, (Calls{"These changes will be applied to all the selected products\nDo you agree?"}));
    }
    // One answer for each of the four changes below: price, title, SKU and shipping.
    ScriptedPrompt prompt({UserPrompt::Yes, UserPrompt::Yes, UserPrompt::Yes, UserPrompt::Yes});
    window.calls.clear();
    ExpectUndoRedo([&] { ASSERT_EQ(pm->SetPriceToAllSelectedProducts("5.00"), WL_OK); });
    // One call for the action, one for the undo and one for the redo, each covering all three
    // products at once.
    EXPECT_EQ(window.Calls("ModifyProducts"), (Calls{"ModifyProducts 3", "ModifyProducts 3", "ModifyProducts 3"}));
    int64_t selling = 0;
    pm->GetYourPrice(c, q, selling);
    // The discount of 100 is an amount, so 500 becomes 400, while Plate without a discount sells
    // at the full 500.
    EXPECT_EQ(selling, 400);
    pm->GetYourPrice(d, s, selling);
    EXPECT_EQ(selling, 500);

    wxString title;
    // An empty title is replaced by "Title", both in the products and in the caller's variable, so
    // the argument is also a result.
    ExpectUndoRedo([&] { ASSERT_EQ(pm->SetMainHeaderToAllSelectedProducts(title), WL_OK); });
    EXPECT_EQ(title, "Title");
    ProductRecord r;
    pm->GetProduct(c, q, r);
    EXPECT_EQ(r.metakeywords, "Title");
    pm->GetProduct(c, p, r);
    EXPECT_EQ(r.metakeywords, "");
    EXPECT_EQ(r.defaultquantity, 3);

    ExpectUndoRedo([&] { ASSERT_EQ(pm->SetSKUToAllSelectedProducts("ONE"), WL_OK); });
    int sc = -1, sp = -1;
    pm->GetIdsSKU("ONE", sc, sp);
    EXPECT_EQ(sp, p); // the first visited; the others keep their own
    ExpectUndoRedo([&] { ASSERT_EQ(pm->SetShippingToAllSelectedProducts("1.50"), WL_OK); });
    pm->GetProduct(d, s, r);
    EXPECT_EQ(r.shipping, 150);
    // Typing a shipping price for a product takes it off the shop's default, so later changes of
    // that default pass it by.
    EXPECT_FALSE(r.defaultshipping);
}
