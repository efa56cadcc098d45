/*
 * Exercises the process-wide language manager: the decimal character it hands out, the switch of
 * message catalogue with its callbacks, and the listing of catalogues in a folder. The instance
 * outlives a single test, so tests that touch it delete it at their end, and the next GetInstance
 * starts uninitialised again. Switching is checked through the texts that _() returns, which needs
 * a Languages folder with a German catalogue beside the test executable.
 */
#include "foundation/LanguageManager.h"

#include "foundation/ResultCodes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>

#include <clocale>
#include <cstdlib>
#include <vector>

TEST(LanguageManager, DecimalCharacterOnlyOnceInitialised)
{
    wxUniChar decimal = 'x';
    EXPECT_EQ(CLanguageManager::GetInstance()->GetDecimalCharacter(decimal), WL_NOT_INITIALISED);
    // A refused call must leave the caller's variable as it was.
    EXPECT_EQ(decimal, 'x');
    CLanguageManager::GetInstance()->SetDecimalCharacter(',');
    EXPECT_EQ(CLanguageManager::GetInstance()->GetDecimalCharacter(decimal), 0);
    EXPECT_EQ(decimal, ',');
    CLanguageManager::DeleteInstance();
    // GetInstance makes a fresh manager after the deletion, without the comma set before. That one
    // has to be deleted too, or later tests would start with it.
    EXPECT_EQ(CLanguageManager::GetInstance()->GetDecimalCharacter(decimal), WL_NOT_INITIALISED);
    CLanguageManager::DeleteInstance();
}

TEST(LanguageManager, LocaleDecimalCharacterLeavesTheProcessLocaleAlone)
{
    // A German locale compiled for this test only, from the locale sources of the "locales" package.
    TempDir dir;
    const wxString compile = "localedef -i de_DE -f UTF-8 " + dir.File("de_DE.UTF-8");
    ASSERT_EQ(std::system(compile.utf8_str().data()), 0) << "localedef and the locales package are needed";
    const wxString savedAll = wxGetenv("LC_ALL"), savedPath = wxGetenv("LOCPATH");
    wxSetEnv("LOCPATH", dir.Path());
    // The German locale comes first, so an answer remembered from it would fail the second case.
    const std::pair<const char *, char> cases[] = {{"de_DE.UTF-8", ','}, {"C.UTF-8", '.'}};
    for (auto [locale, decimal] : cases) {
        wxSetEnv("LC_ALL", locale);
        EXPECT_EQ(CLanguageManager::LocaleDecimalCharacter(), decimal) << locale;
    }
    // An empty saved value is taken as "was not set", so the variable is removed instead of being
    // set to nothing.
    savedAll.empty() ? wxUnsetEnv("LC_ALL") : wxSetEnv("LC_ALL", savedAll);
    savedPath.empty() ? wxUnsetEnv("LOCPATH") : wxSetEnv("LOCPATH", savedPath);
    // With a null locale, setlocale only asks. LC_NUMERIC has to stay "C", since printf and strtod
    // follow it and would otherwise start using a comma.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

namespace {

wxString ProgramLanguages()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/Languages";
}

class LanguageTest : public ::testing::Test
{
protected:
    void TearDown() override { CLanguageManager::DeleteInstance(); }
    // Each test gets its own fixture object and so its own manager. The pointer is good only until
    // DeleteInstance.
    CLanguageManager *languages = CLanguageManager::GetInstance();
    int relabelled = 0;
};

TEST_F(LanguageTest, ChangingTheLanguageTranslatesAndRelabelsOnce)
{
    // An empty language name means that nothing was chosen. Init itself does not call the relabel
    // callback: the count is still 1 after the first change below.
    ASSERT_EQ(languages->Init(ProgramLanguages(), "", [this] { ++relabelled; }), 0);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    wxUniChar decimal;
    ASSERT_EQ(languages->GetDecimalCharacter(decimal), 0);
    EXPECT_EQ(decimal, CLanguageManager::LocaleDecimalCharacter());
    EXPECT_EQ(_("New Shop"), "New Shop");
    wxString current;
    languages->GetCurrentLanguage(current);
    EXPECT_EQ(current, "English"); // what the settings mean by no choice

    EXPECT_EQ(languages->ChangeLanguage("German"), 0);
    EXPECT_EQ(_("New Shop"), "Neuer Shop");
    EXPECT_EQ(relabelled, 1);
    EXPECT_EQ(languages->ChangeLanguage("German"), 0);
    EXPECT_EQ(relabelled, 1);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");

    // A language without a catalogue is current all the same, its texts untranslated.
    EXPECT_EQ(languages->ChangeLanguage("Klingon"), 0);
    languages->GetCurrentLanguage(current);
    EXPECT_EQ(current, "Klingon");
    EXPECT_EQ(_("New Shop"), "New Shop");
    EXPECT_EQ(relabelled, 2);

    languages->ChangeLanguage("German");
    CLanguageManager::DeleteInstance();
    EXPECT_EQ(_("New Shop"), "New Shop"); // the catalogue goes with the manager
}

TEST_F(LanguageTest, BeforeAChangeTheTextsAreStillThoseOfTheCurrentLanguage)
{
    ASSERT_EQ(languages->Init(ProgramLanguages(), "", [this] { ++relabelled; }), 0);
    std::vector<wxString> seen;
    // Each entry joins the text and the relabel count at the moment of the call. "Neuer Shop 1"
    // shows that the callback runs before the catalogue is swapped and before the second
    // relabelling. Choosing German twice adds no entry.
    languages->SetBeforeChange([&] { seen.push_back(_("New Shop") + wxString::Format(" %d", relabelled)); });
    EXPECT_EQ(languages->ChangeLanguage("German"), 0);
    EXPECT_EQ(languages->ChangeLanguage("German"), 0);
    EXPECT_EQ(languages->ChangeLanguage("English"), 0);
    EXPECT_EQ(seen, (std::vector<wxString>{"New Shop 0", "Neuer Shop 1"}));
    languages->Done();
    languages->Init(ProgramLanguages(), "", nullptr);
    EXPECT_EQ(languages->ChangeLanguage("German"), 0);
    EXPECT_EQ(seen.size(), 2u); // Done forgets it
}

TEST_F(LanguageTest, AvailableLanguagesAreTheCataloguesOfTheFolderTree)
{
    TempDir dir;
    // The content is no real catalogue: the listing goes by file name and extension, and Init
    // succeeds all the same.
    dir.Write("German.mo", "x");
    dir.Write("more/Spanish.mo", "x");
    dir.Write(".hidden/French.mo", "x");
    dir.Write("readme.txt", "x");
    ASSERT_EQ(languages->Init(dir.Path(), "German", nullptr), 0);
    std::vector<wxString> found;
    ASSERT_EQ(languages->GetAvailableLanguages(found), 0);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<wxString>{"French", "German", "Spanish"}));

    ASSERT_EQ(languages->Init(dir.File("missing"), "German", nullptr), 0);
    // The leftover entry shows that the list is emptied, not added to. A missing folder counts as
    // one without languages, not as an error.
    found = {"stale"};
    EXPECT_EQ(languages->GetAvailableLanguages(found), 0);
    EXPECT_TRUE(found.empty());
}

TEST_F(LanguageTest, UninitialisedManagerAnswersNothing)
{
    std::vector<wxString> found;
    wxString current;
    EXPECT_EQ(languages->ChangeLanguage("German"), WL_NOT_INITIALISED);
    EXPECT_EQ(languages->GetCurrentLanguage(current), WL_NOT_INITIALISED);
    EXPECT_EQ(languages->GetAvailableLanguages(found), WL_NOT_INITIALISED);
}

} // namespace
