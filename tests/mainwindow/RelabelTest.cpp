// The window relabelled after a change of interface language: the listed texts in the new
// language, the search choice back on "All Fields", and every other text as it was.
#include "MainWindowFixture.h"

#include "foundation/LanguageManager.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CWLMGaugeDlg.h"

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/toolbar.h>

namespace {
class Relabel : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(MakeWindow().InitPostShowInterface());
        ASSERT_TRUE(created);
    }
    void TearDown() override
    {
        // The language belongs to a shared manager that outlives the case, so it is put back while
        // the window still exists.
        CLanguageManager::GetInstance()->ChangeLanguage("English");
        MainWindowFixture::TearDown();
    }
    // The label includes the shortcut after the tab, so comparing it checks both. The id must be
    // in the menu bar, since FindItem gives null otherwise.
    wxString MenuLabel(int id) const { return m_window->GetMenuBar()->FindItem(id)->GetItemLabel(); }
};

struct Texts
{
    const char *language;
    const char *dailyTips;
    const char *applyDefault;
    const char *detailTab;
    const char *quantityRange;
};

// The English row differs from the texts at start-up: "Tip of the Day" becomes "Show Daily Tips"
// and "Details" becomes "Product Detail". Returning to English is thus a relabelling too, not a
// restoring.
const Texts kEnglish = {"English", "Show Daily Tips\tF2", "Apply default:", "Product Detail", "Use quantity range"};
const Texts kGerman = {"German", "Tipps des Tages\tF2", "Standard anwenden:", "Produktdetail", "Mengenbereich verwenden"};
}

TEST_F(Relabel, ALanguageChangeRelabelsTheListedTextsAndLeavesTheOthers)
{
    CInterfaz &w = *m_window;
    // Read before the first change, as the reference for texts that must stay.
    const wxString inventory = w.GetToolBar()->FindById(95)->GetLabel();
    const wxString gridTab = w.Frame().itemsNoteBook->GetPageText(2);
    const wxString showWeight = w.Properties().showWeight->GetLabel();
    EXPECT_EQ(MenuLabel(63), "Tip of the Day\tF2");
    EXPECT_EQ(w.Frame().itemsNoteBook->GetPageText(1), "Details");

    // German comes first, so the English pass starts from foreign texts and leaves English in
    // place for the checks after the loop.
    for (const Texts &texts : {kGerman, kEnglish}) {
        SCOPED_TRACE(texts.language);
        // Any choice but the first would do; it makes the reset to 0 visible.
        w.Frame().searchField->SetSelection(3);
        ASSERT_EQ(CLanguageManager::GetInstance()->ChangeLanguage(texts.language), 0);
        EXPECT_EQ(MenuLabel(63), texts.dailyTips);
        EXPECT_EQ(w.Properties().defaultShippingLabel->GetLabel(), texts.applyDefault);
        EXPECT_EQ(w.Frame().itemsNoteBook->GetPageText(1), texts.detailTab);
        EXPECT_EQ(w.Properties().rangeMode->GetLabel(), texts.quantityRange);
        EXPECT_EQ(w.Frame().searchField->GetSelection(), 0);
        // Translated after the change, so the expected text is in the language just chosen.
        EXPECT_EQ(w.Frame().searchField->GetString(0), wxGetTranslation("All Fields"));
        EXPECT_EQ(w.GetGaugeDialog()->GetTitle(), wxGetTranslation("Changing Languages"));
        // Not listed: they keep what they had.
        EXPECT_EQ(w.GetToolBar()->FindById(95)->GetLabel(), inventory);
        EXPECT_EQ(w.Frame().itemsNoteBook->GetPageText(2), gridTab);
        EXPECT_EQ(w.Properties().showWeight->GetLabel(), showWeight);
    }
    // Relabelled in place: the Paste item stays below Add Subcategory, the shortcuts stay.
    EXPECT_EQ(w.GetItemMenu()->FindItemByPosition(3)->GetId(), 59);
    // Menu texts outside the table keep both wording and shortcut after two changes.
    EXPECT_EQ(MenuLabel(40), "Payment...\tCtrl+M");
    EXPECT_EQ(MenuLabel(43), "Online Help\tShift+F1");
    EXPECT_EQ(w.Properties().feature->GetLabel(), " Feature product");
}
