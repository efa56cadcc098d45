// Parts of the real main window at the size it opens with: every text, box and tool bar of the
// product's Basic Info and More Options pages and of the description editor shows whole. A screenshot of each is
// kept.
#include "PropertiesFixture.h"
#include "support/CaseName.h"
#include "support/CutLabels.h"
#include "support/ScreenShot.h"
#include "views/CProductDetail.h"
#include "widgets/CCustomNoteBook.h"

namespace {
struct PartCase
{
    const char *name;
    size_t itemsPage;      // the items note book's page: the list or the details
    size_t propertiesPage; // the product properties' page
    wxWindow *(*part)(CInterfaz &window);
};

const PartCase kParts[] = {
    {"BasicInfo", 0, 0, [](CInterfaz &w) -> wxWindow * { return w.Properties().basicInfo; }},
    {"MoreOptions", 0, 1, [](CInterfaz &w) -> wxWindow * { return w.Properties().moreOptions; }},
    {"DescriptionEditor", 1, 0, [](CInterfaz &w) -> wxWindow * { return w.GetProductDetail()->GetEditor(); }},
};

class WindowTexts : public PropertiesWindow, public ::testing::WithParamInterface<PartCase>
{
};
}

TEST_P(WindowTexts, ShowEveryTextWhole)
{
    const PartCase &c = GetParam();
    ProductRecord r;
    r.title = "Tea Cup";
    const int category = NewCategory("Cups");
    ASSERT_TRUE(window().ShowDetails(category, NewProduct(category, r)));
    window().Frame().itemsNoteBook->SetSelection(c.itemsPage);
    window().Frame().propertiesNoteBook->SetSelection(c.propertiesPage);
    wxWindow *part = c.part(window());
    ASSERT_TRUE(part->IsShownOnScreen());
    const wxImage shot = GrabScreen(&window());
    const std::vector<wxString> cut = CutLabels(part);
    const wxString saved = KeepScreenshot(shot, wxString("window-") + c.name + ".png", !cut.empty());
    EXPECT_TRUE(cut.empty()) << JoinLines(cut) << saved;
}

INSTANTIATE_TEST_SUITE_P(Window, WindowTexts, ::testing::ValuesIn(kParts), NameFromField<&PartCase::name>());
