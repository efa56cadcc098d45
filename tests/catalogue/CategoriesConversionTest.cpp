/*
 * Checks when converting a project makes the category manager ask the window for a default
 * category, by clearing the recorded calls, converting and comparing what the window was told.
 */
#include "CatalogueFixture.h"

#include "settings/ConfigWLM.h"
#include "support/AutogenerationSetting.h"
#include "support/ConfigFolders.h"

namespace {
class CategoriesConversionTest : public CatalogueSettingsTest
{
protected:
    // The calls the conversion made on the window.
    std::vector<wxString> Converted()
    {
        window.calls.clear();
        EXPECT_EQ(cm->ConvertCategoriesProject(), WL_OK);
        return window.calls;
    }
};
}

TEST_F(CategoriesConversionTest, BlankCategoryOfferedOnlyWhenItemsAreMadeAutomaticallyAndNoneIsBlank)
{
    const std::vector<wxString> none, added{"AddDefaultCategory"};
    NewCategory("Named");
    EXPECT_EQ(Converted(), none); // the setting is off by default
    SetAutogeneration(true);
    EXPECT_EQ(Converted(), added);

    CategoryRecord blank;
    // A loaded record without a set label counts as blank, so the offer stops although the setting
    // is still on.
    blank.labelisset = false;
    int id = -1;
    cm->GetNextFreeId(id);
    ASSERT_EQ(cm->OnLoadCategory(id, blank, -1), WL_OK);
    EXPECT_EQ(Converted(), none);
    SetAutogeneration(false);
    EXPECT_EQ(Converted(), none);
}

TEST_F(CategoriesConversionTest, NotInitialised)
{
    // TearDown deletes cm, so the pointer must be replaced; the new instance has not had Init
    // called.
    delete cm;
    cm = CCategoriesManager::GetInstance();
    EXPECT_EQ(cm->ConvertCategoriesProject(), WL_NOT_INITIALISED);
}
