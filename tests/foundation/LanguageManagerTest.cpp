#include "foundation/LanguageManager.h"

#include "foundation/ResultCodes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <clocale>
#include <cstdlib>

TEST(LanguageManager, DecimalCharacterOnlyOnceInitialised)
{
    wxUniChar decimal = 'x';
    EXPECT_EQ(CLanguageManager::GetInstance()->GetDecimalCharacter(decimal), WL_NOT_INITIALISED);
    EXPECT_EQ(decimal, 'x');
    CLanguageManager::GetInstance()->SetDecimalCharacter(',');
    EXPECT_EQ(CLanguageManager::GetInstance()->GetDecimalCharacter(decimal), 0);
    EXPECT_EQ(decimal, ',');
    CLanguageManager::DeleteInstance();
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
    const std::pair<const char *, char> cases[] = {{"de_DE.UTF-8", ','}, {"C.UTF-8", '.'}};
    for (auto [locale, decimal] : cases) {
        wxSetEnv("LC_ALL", locale);
        EXPECT_EQ(CLanguageManager::LocaleDecimalCharacter(), decimal) << locale;
    }
    savedAll.empty() ? wxUnsetEnv("LC_ALL") : wxSetEnv("LC_ALL", savedAll);
    savedPath.empty() ? wxUnsetEnv("LOCPATH") : wxSetEnv("LOCPATH", savedPath);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}
