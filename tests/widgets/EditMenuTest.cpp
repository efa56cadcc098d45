/*
 * Checks the edit menu that all in-place text fields share through static methods. Each test
 * starts with a menu built from one pair of solid pictures, red for enabled and grey for disabled,
 * so the colour of a single pixel tells which picture an item has. The tests then build it again,
 * switch items, relabel it and free it.
 */
#include "support/FieldEvents.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/menu.h>

namespace {
using Field = CCustomTextCtrlThreeClick;

wxBitmap Solid(const wxColour &colour)
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

wxColour Corner(const wxBitmap &picture)
{
    const wxImage image = picture.ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

const wxColour kEnabled(200, 0, 0);
const wxColour kDisabled(90, 90, 90);

class EditMenu : public FieldFrame
{
protected:
    void SetUp() override
    {
        const Field::PicturePair pair(Solid(kEnabled), Solid(kDisabled));
        Field::InitEditMenu(pair, pair, pair, pair, pair);
    }
    void TearDown() override { Field::FreeEditMenu(); }

    static int IdAt(size_t position) { return Field::GetEditMenu()->FindItemByPosition(position)->GetId(); }
};
}

TEST_F(EditMenu, IsBuiltOnceWithSelectAllAfterTheSeparator)
{
    const Field::PicturePair other(Solid(*wxBLUE), Solid(*wxBLUE));
    // A second call succeeds but keeps the existing menu: the Cut picture below is still red, not
    // blue.
    EXPECT_TRUE(Field::InitEditMenu(other, other, other, other, other));
    wxMenu *menu = Field::GetEditMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 6u);
    const int ids[] = {Field::ID_CUT, Field::ID_COPY, Field::ID_PASTE, Field::ID_DELETE, wxID_SEPARATOR,
                       Field::ID_SELECT_ALL};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(IdAt(i), ids[i]) << i;
    EXPECT_EQ(Corner(menu->FindItem(Field::ID_CUT)->GetBitmap()), kEnabled);
    EXPECT_EQ(menu->FindItem(Field::ID_SELECT_ALL)->GetItemLabelText(), "Select All");
}

TEST_F(EditMenu, DisablingSwapsThePictureInPlaceAndRelabellingKeepsStates)
{
    Field::SetEditItemState(Field::ID_COPY, false);
    wxMenu *menu = Field::GetEditMenu();
    // The position is checked as well as the state, since changing the picture must not move Copy
    // to another place in the menu.
    EXPECT_EQ(IdAt(1), Field::ID_COPY);
    wxMenuItem *copy = menu->FindItem(Field::ID_COPY);
    EXPECT_FALSE(copy->IsEnabled());
    EXPECT_EQ(Corner(copy->GetBitmap()), kDisabled);

    EXPECT_TRUE(Field::ChangeLanguage());
    EXPECT_EQ(IdAt(1), Field::ID_COPY);
    EXPECT_EQ(IdAt(5), Field::ID_SELECT_ALL);
    // Relabelling must neither enable Copy again nor disable its neighbours.
    EXPECT_FALSE(menu->FindItem(Field::ID_COPY)->IsEnabled());
    EXPECT_TRUE(menu->FindItem(Field::ID_CUT)->IsEnabled());
    EXPECT_TRUE(menu->FindItem(Field::ID_SELECT_ALL)->IsEnabled());

    Field::SetEditItemState(Field::ID_COPY, true);
    EXPECT_EQ(IdAt(1), Field::ID_COPY);
    EXPECT_EQ(Corner(menu->FindItem(Field::ID_COPY)->GetBitmap()), kEnabled);
}

TEST_F(EditMenu, FreeingForgetsTheMenu)
{
    EXPECT_TRUE(Field::FreeEditMenu());
    EXPECT_EQ(Field::GetEditMenu(), nullptr);
    // Without a menu, setting a state does nothing and relabelling reports success. TearDown()
    // then frees a second time, so that has to be harmless too.
    Field::SetEditItemState(Field::ID_CUT, false);
    EXPECT_TRUE(Field::ChangeLanguage());
}
