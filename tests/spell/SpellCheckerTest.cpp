// The spell-checking service over dictionaries that the tests make: words at a caret, the length
// limits, the ignore list, which languages are offered, installing a ZIP and the personal
// dictionary file.
#include "spell/SpellChecker.h"
#include "spell/SpellLanguages.h"

#include "support/CaseName.h"
#include "support/WxPrinters.h"
#include "support/ConfigFolders.h"
#include "support/TempDir.h"
#include "support/TestDictionary.h"
#include "support/TestZip.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <map>

namespace {
// The tests rely on what is absent too: "helo" and "colour" must stay out of this list.
const std::vector<wxString> kEnglish = {"hello", "world", "the", "shop", "don't"};

// The checker knows its folders but is not initialised, so that a test can add dictionaries or
// change the folders before it calls Init. The only dictionary at the start is en_US in the
// program's folder; the user's folder is where an installed ZIP ends up.
class SpellService : public ::testing::Test
{
protected:
    SpellService()
    {
        m_folders.userFolder = m_dir.File("user");
        m_folders.searchFolders = {m_dir.File("program")};
        m_folders.personalDictionary = m_dir.File("me.dic");
        TestDictionary::Write(m_dir, "program", "en_US", kEnglish);
        m_checker.SetFolders(m_folders);
    }

    // These are the display names, such as "Italian (Italy)", not codes such as it_IT.
    wxArrayString Languages() const
    {
        wxArrayString names;
        m_checker.GetLanguages(names);
        return names;
    }

    // Members are destroyed in reverse order: the checker goes first, while the temporary folder
    // that its paths point into still exists.
    ConfigFolders m_config;
    TempDir m_dir;
    SpellFolders m_folders;
    SpellChecker m_checker;
};

// The position is a zero-based character index and may lie outside the text.
struct WordAtCase
{
    std::string name;
    wxString text;
    long position;
    wxString word;
};

class WordAt : public ::testing::TestWithParam<WordAtCase>
{
};

// A position on a separator belongs to the word that ends there. In "hello world", 5 is the blank
// and gives "hello", while 6 is the "w" and gives "world". In "a,,b", 2 is the second comma with
// another comma before it, so there is no word.
TEST_P(WordAt, TakesTheCharactersAroundThePositionUpToSeparators)
{
    EXPECT_EQ(SpellChecker::GetWordAt(GetParam().text, GetParam().position), GetParam().word);
}

// "hello world" has 11 characters, so position 11 is already past the end and gives nothing,
// although a word ends right there.
INSTANTIATE_TEST_SUITE_P(Cases, WordAt,
                         ::testing::Values(WordAtCase{"blank ends the word before it", "hello world", 5, "hello"},
                                           WordAtCase{"word after the blank", "hello world", 6, "world"},
                                           WordAtCase{"inside a word", "hello world", 8, "world"},
                                           WordAtCase{"past the end", "hello world", 11, ""},
                                           WordAtCase{"before the start", "hello world", -1, ""},
                                           WordAtCase{"digits end a word", "abc1def", 4, "def"},
                                           WordAtCase{"on the digit", "abc1def", 3, "abc"},
                                           WordAtCase{"contraction is one word", "don't", 2, "don't"},
                                           WordAtCase{"between two separators", "a,,b", 2, ""}),
                         NameFromField<&WordAtCase::name>());

TEST(SpellWords, SplitsAtTheSeparatorsOnly)
{
    const wxString text = "teh shop, don't!\n42x";
    std::vector<wxString> words;
    for (const WordSpan &span : SpellChecker::SplitWords(text))
        words.push_back(text.Mid(span.start, span.end - span.start));
    // A span's end is one past its last character: the "x" is the span from 19 to 20. Digits
    // separate words just as blanks do, so "42x" leaves only "x".
    EXPECT_EQ(words, (std::vector<wxString>{"teh", "shop", "don't", "x"}));
    // Counting the characters guards the list itself: the escaped backslash and quote count once
    // each, and a character lost in an edit would otherwise go unnoticed.
    EXPECT_EQ(wxString(" \t\r\n0123456789@.,?!#$%^&*()-=_+[]{}\\|;:\"<>/~").length(), 44u);
    for (const wxUniChar c : wxString(" \t\r\n0123456789@.,?!#$%^&*()-=_+[]{}\\|;:\"<>/~"))
        EXPECT_TRUE(SpellChecker::IsWordSeparator(c)) << wxString(c);
    // The apostrophe and the backquote are parts of words, as are letters outside ASCII.
    for (const wxUniChar c : wxString::FromUTF8("a'Zé`"))
        EXPECT_FALSE(SpellChecker::IsWordSeparator(c)) << wxString(c);
}

// "hello" is in the dictionary and is still not called correct, so a false from IsWordCorrect
// means a misspelling only after Init.
TEST_F(SpellService, AnswersNothingBeforeItIsInitialised)
{
    wxArrayString suggestions;
    EXPECT_FALSE(m_checker.IsWordCorrect("hello"));
    EXPECT_FALSE(m_checker.IgnoreWord("hello"));
    EXPECT_FALSE(m_checker.AddWordToDictionary("hello"));
    EXPECT_FALSE(m_checker.GetSuggestions("helo", suggestions));
    EXPECT_FALSE(m_checker.SetLanguage("en_US"));
}

// No language is set here: after Init the checker works with en_US by itself.
TEST_F(SpellService, ChecksAgainstTheDictionaryAndSuggests)
{
    ASSERT_TRUE(m_checker.Init());
    EXPECT_TRUE(m_checker.IsWordCorrect("hello"));
    EXPECT_TRUE(m_checker.IsWordCorrect("don't"));
    EXPECT_FALSE(m_checker.IsWordCorrect("helo"));
    EXPECT_TRUE(m_checker.IsWordAtCorrect("say hello", 6));
    wxArrayString suggestions;
    EXPECT_TRUE(m_checker.GetSuggestionsAt("say helo", 5, suggestions));
    EXPECT_NE(suggestions.Index("hello"), wxNOT_FOUND);
    // The list still holds the suggestions for "helo" at this point. A call that returns false
    // must also empty it, or a caller would show the old ones.
    EXPECT_FALSE(m_checker.GetSuggestions("hello", suggestions)) << "a correct word gets none";
    EXPECT_TRUE(suggestions.empty());
}

TEST_F(SpellService, ReadsTheDictionaryWhenAWordIsFirstChecked)
{
    ASSERT_TRUE(m_checker.Init());
    // Replaces the word list after Init and before the first check. "later" being known and
    // "hello" unknown shows that Init has not read the file yet.
    TestDictionary::Write(m_dir, "program", "en_US", {"later"});
    EXPECT_TRUE(m_checker.IsWordCorrect("later"));
    EXPECT_FALSE(m_checker.IsWordCorrect("hello"));
}

// Two separate limits are tested on both sides. A word of 513 characters passes as correct without
// being in the dictionary, and one of 512 is still looked up. Suggestions are given for up to 75
// characters; at 76 the call returns false.
TEST_F(SpellService, LongWordsAreCorrectOrGetNoSuggestions)
{
    const wxString word75(75, 'q'), word76(76, 'q');
    TestDictionary::Write(m_dir, "program", "en_US", {word75 + "", word76});
    ASSERT_TRUE(m_checker.Init());
    EXPECT_TRUE(m_checker.IsWordCorrect(wxString(513, 'x')));
    EXPECT_FALSE(m_checker.IsWordCorrect(wxString(512, 'x')));

    wxArrayString suggestions;
    wxString near75 = word75, near76 = word76;
    // One changed letter in the middle leaves a word that is wrong but very close to a known one,
    // so the length alone decides whether a suggestion comes.
    near75[40] = 'p';
    near76[40] = 'p';
    EXPECT_TRUE(m_checker.GetSuggestions(near75, suggestions));
    EXPECT_NE(suggestions.Index(word75), wxNOT_FOUND);
    // The extra entry proves that the refused call clears the list rather than leaving it
    // untouched.
    suggestions.Add("stale");
    EXPECT_FALSE(m_checker.GetSuggestions(near76, suggestions));
    EXPECT_TRUE(suggestions.empty());
}

// Ignored words are compared without regard to case, unlike those of the personal dictionary.
TEST_F(SpellService, IgnoredWordsCountInAnyCaseAndOutliveANewDictionary)
{
    ASSERT_TRUE(m_checker.Init());
    EXPECT_FALSE(m_checker.IsWordCorrect("colour"));
    EXPECT_FALSE(m_checker.IgnoreWord(""));
    EXPECT_TRUE(m_checker.IgnoreWord("Colour"));
    EXPECT_TRUE(m_checker.IsWordCorrect("colour"));
    EXPECT_TRUE(m_checker.IsWordCorrect("COLOUR"));
    // The two ways to ignore a word treat a repeat differently: by position it returns false,
    // while IgnoreWord returns true again.
    EXPECT_FALSE(m_checker.IgnoreWordAt("colour", 0)) << "already ignored";
    EXPECT_TRUE(m_checker.IgnoreWord("colour")) << "the plain form appends again";
    EXPECT_TRUE(m_checker.IgnoreWordAt("my flavour", 4));

    const wxString zip = m_dir.Write("fr.zip", MakeTestZip({{"fr_FR.aff", TestDictionary::Aff()},
                                                            {"fr_FR.dic", TestDictionary::Dic({"bonjour"})}}));
    // Installing a dictionary sets the language anew, and the words ignored so far must survive
    // that.
    ASSERT_TRUE(m_checker.AddDictionary(zip));
    EXPECT_TRUE(m_checker.IsWordCorrect("Colour"));
    EXPECT_TRUE(m_checker.IsWordCorrect("FLAVOUR"));
}

// de_DE has only its word list and fr_FR only its affix file, so neither is offered. xx_XX has
// both and is still left out: the files are needed, but they are not enough. Both folders are
// searched, as English comes from the program's and Italian from the user's.
TEST_F(SpellService, OffersOnlyLanguagesWithBothFiles)
{
    m_dir.Write("program/de_DE.dic", TestDictionary::Dic({"hallo"}));
    m_dir.Write("user/fr_FR.aff", TestDictionary::Aff());
    m_dir.Write("user/xx_XX.aff", TestDictionary::Aff());
    m_dir.Write("user/xx_XX.dic", TestDictionary::Dic({"xx"}));
    TestDictionary::Write(m_dir, "user", "it_IT", {"ciao"});
    ASSERT_TRUE(m_checker.Init());
    const wxArrayString names = Languages();
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()),
              (std::vector<wxString>{"English (United States)", "Italian (Italy)"}));
    EXPECT_FALSE(m_checker.SetLanguage("de_DE"));
    EXPECT_TRUE(m_checker.SetLanguage("it_IT"));
    EXPECT_TRUE(m_checker.IsWordCorrect("ciao"));
    // A new language replaces the one before; its words are not added to the English ones.
    EXPECT_FALSE(m_checker.IsWordCorrect("hello"));
}

// rw_RW and sw_KE share one display name, so a name does not always lead back to the code it was
// listed for. The lookup gives sw_KE, the later of the two.
TEST_F(SpellService, TwoCodesOfOneNameAreListedTwiceAndTheLastCodeWins)
{
    TestDictionary::Write(m_dir, "program", "rw_RW", {"muraho"});
    TestDictionary::Write(m_dir, "program", "sw_KE", {"jambo"});
    ASSERT_TRUE(m_checker.Init());
    const wxArrayString names = Languages();
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()),
              (std::vector<wxString>{"English (United States)", "Kiswahili (Africa)", "Kiswahili (Africa)"}));
    wxString code = "stale";
    EXPECT_TRUE(m_checker.GetLanguageCode("Kiswahili (Africa)", code));
    EXPECT_EQ(code, "sw_KE");
    // An unknown name also returns true, with an empty code. A caller has to look at the code, not
    // at the result.
    EXPECT_TRUE(m_checker.GetLanguageCode("Klingon (Space)", code));
    EXPECT_EQ(code, "");
    EXPECT_TRUE(m_checker.SetLanguage("sw_KE"));
    // Either word will do, as the test leaves open which of the two dictionaries is read for the
    // shared name.
    EXPECT_TRUE(m_checker.IsWordCorrect("jambo") || m_checker.IsWordCorrect("muraho"));
}

TEST_F(SpellService, AZipInstallsALanguageAndLeavesEnglishChosen)
{
    ASSERT_TRUE(m_checker.Init());
    TestDictionary::Write(m_dir, "program", "it_IT", {"ciao"});
    // The Italian files were written after Init, so the table of languages is filled again before
    // it_IT can be chosen.
    ASSERT_TRUE(m_checker.FillLanguageTable());
    ASSERT_TRUE(m_checker.SetLanguage("it_IT"));
    const wxString zip = m_dir.Write("fr.zip", MakeTestZip({{"fr_FR.aff", TestDictionary::Aff()},
                                                            {"fr_FR.dic", TestDictionary::Dic({"bonjour"})}}));
    ASSERT_TRUE(m_checker.AddDictionary(zip));
    EXPECT_TRUE(wxFileName::FileExists(m_dir.File("user/fr_FR.dic")));
    EXPECT_NE(Languages().Index("French (France)"), wxNOT_FOUND);
    // Italian was chosen before the ZIP came. That "hello" is correct and "ciao" is not shows that
    // the installation went back to en_US and did not switch to the new French either.
    EXPECT_TRUE(m_checker.IsWordCorrect("hello")) << "en_US is chosen again";
    EXPECT_FALSE(m_checker.IsWordCorrect("ciao"));
    ASSERT_TRUE(m_checker.SetLanguage("fr_FR"));
    EXPECT_TRUE(m_checker.IsWordCorrect("bonjour"));
}

TEST_F(SpellService, AZipThatIsMissingOrUnsafeInstallsNothing)
{
    ASSERT_TRUE(m_checker.Init());
    EXPECT_FALSE(m_checker.AddDictionary(m_dir.File("missing.zip")));
    // The first entry is harmless and only the second climbs out of the folder. The ZIP must be
    // refused as a whole, so not even the first file may remain.
    const wxString unsafe = m_dir.Write("bad.zip", MakeTestZip({{"fr_FR.aff", TestDictionary::Aff()},
                                                                {"../fr_FR.dic", TestDictionary::Dic({"x"})}}));
    EXPECT_FALSE(m_checker.AddDictionary(unsafe));
    EXPECT_FALSE(wxFileName::FileExists(m_dir.File("user/fr_FR.aff")));
    // This is where "../fr_FR.dic" would land when unpacked in the user's folder.
    EXPECT_FALSE(wxFileName::FileExists(m_dir.File("fr_FR.dic")));
    EXPECT_TRUE(m_checker.IsInitialized());
    // After a refused ZIP the checker goes on with the dictionary it had.
    EXPECT_TRUE(m_checker.IsWordCorrect("hello"));
}

// The words are sorted by character code, not as in a phone book: "A" comes before "z", and "Ä",
// outside ASCII, comes last. The file is UTF-8, where "Ä" is the two bytes C3 84.
TEST_F(SpellService, AddedWordsAreWrittenSortedWithCrLfAndReadBackWithCase)
{
    ASSERT_TRUE(m_checker.Init());
    EXPECT_FALSE(m_checker.AddWordToDictionary(""));
    EXPECT_TRUE(m_checker.AddWordToDictionary("zebra"));
    // Position 4 is the "p", so the word is found from its middle and back to the "Ä" at 3.
    EXPECT_TRUE(m_checker.AddWordAtToDictionary(wxString::FromUTF8("an Äpfel"), 4));
    EXPECT_TRUE(m_checker.AddWordToDictionary("Apple"));
    EXPECT_TRUE(m_checker.IsWordCorrect("zebra"));
    EXPECT_FALSE(wxFileName::FileExists(m_folders.personalDictionary)) << "written when the engine ends";
    m_checker.Done();
    EXPECT_EQ(TempDir::Read(m_folders.personalDictionary), "Apple\r\nzebra\r\n\xC3\x84pfel\r\n");

    ASSERT_TRUE(m_checker.Init());
    EXPECT_TRUE(m_checker.IsWordCorrect("Apple"));
    EXPECT_TRUE(m_checker.IsWordCorrect(wxString::FromUTF8("Äpfel")));
    EXPECT_FALSE(m_checker.IsWordCorrect("apple")) << "the personal list is compared with case";
    m_checker.Done();
    // Reading the words and ending again leaves the same bytes: nothing is doubled or put in
    // another order.
    EXPECT_EQ(TempDir::Read(m_folders.personalDictionary), "Apple\r\nzebra\r\n\xC3\x84pfel\r\n");
}

TEST_F(SpellService, WordsPassInTheDictionarysOwnEncoding)
{
    const wxString cafe = wxString::FromUTF8("café");
    // In ISO 8859-1 "é" is a single byte and the euro sign does not exist. A word that cannot be
    // written in the dictionary's encoding counts as wrong, and suggestions must come back as
    // proper text, not as raw bytes.
    TestDictionary::Write(m_dir, "program", "fr_FR", {cafe, "the"}, "ISO8859-1");
    ASSERT_TRUE(m_checker.Init());
    ASSERT_TRUE(m_checker.SetLanguage("fr_FR"));
    EXPECT_TRUE(m_checker.IsWordCorrect(cafe));
    EXPECT_FALSE(m_checker.IsWordCorrect(wxString::FromUTF8("caf€"))) << "not in the dictionary's encoding";
    wxArrayString suggestions;
    EXPECT_TRUE(m_checker.GetSuggestions("cafe", suggestions));
    EXPECT_NE(suggestions.Index(cafe), wxNOT_FOUND);
}

// Init succeeds even when no dictionary is found, so its result does not tell whether words can be
// checked. The length limit still applies: 513 characters pass as correct here too.
TEST_F(SpellService, WithoutDictionariesEveryWordIsWrong)
{
    m_folders.searchFolders = {m_dir.File("nowhere")};
    m_checker.SetFolders(m_folders);
    ASSERT_TRUE(m_checker.Init());
    EXPECT_TRUE(Languages().empty());
    EXPECT_FALSE(m_checker.IsWordCorrect("hello"));
    EXPECT_TRUE(m_checker.IsWordCorrect(wxString(513, 'x')));
}

// Runs against the dictionary installed on the system, not one made by the test; only the personal
// file lies in the temporary folder.
TEST(SpellSystemDictionary, DebiansEnglishKnowsTheAndNotTeh)
{
    ConfigFolders config;
    TempDir dir;
    SpellFolders folders;
    folders.searchFolders = {"/usr/share/hunspell"};
    folders.personalDictionary = dir.File("me.dic");
    SpellChecker checker;
    checker.SetFolders(folders);
    ASSERT_TRUE(checker.Init());
    wxString code;
    checker.GetLanguageCode("English (United States)", code);
    // GetLanguageCode returns true for unknown names too, so the code itself is compared. Stopping
    // here gives the reason at once instead of a row of failed word checks.
    ASSERT_EQ(code, "en_US") << "hunspell-en-us is installed by scripts/install-deps.sh";
    EXPECT_TRUE(checker.IsWordCorrect("the"));
    EXPECT_FALSE(checker.IsWordCorrect("teh"));
    wxArrayString suggestions;
    EXPECT_TRUE(checker.GetSuggestions("teh", suggestions));
    EXPECT_NE(suggestions.Index("the"), wxNOT_FOUND);
}

// File names are appended directly to DataFolder(), which therefore has to end in a separator. The
// personal dictionary is named after the user's log-in name.
TEST(SpellFolderDefaults, LieInTheUsersDataFolder)
{
    ConfigFolders config;
    const SpellFolders folders = SpellFolders::Default();
    EXPECT_EQ(folders.userFolder, config.DataFolder() + "dict");
    EXPECT_EQ(folders.personalDictionary, config.DataFolder() + wxGetUserId() + ".dic");
    EXPECT_EQ(folders.searchFolders.back(), "/usr/share/hunspell");
}

TEST(SpellLanguageTable, HoldsFiftyNineCodesWithTheirEnglishNames)
{
    size_t count = 0;
    const SpellLanguage *languages = SpellLanguages(count);
    ASSERT_EQ(count, 59u);
    std::map<std::string, std::string> names;
    // emplace reports false for a code that is already there, so this loop proves that no code
    // appears twice. Names may repeat.
    for (size_t i = 0; i < count; ++i)
        EXPECT_TRUE(names.emplace(languages[i].code, languages[i].displayName).second) << languages[i].code;
    const std::map<std::string, std::string> expected = {
        {"af_ZA", "Afrikaans (South Africa)"},
        {"cs_CZ", "Czech (Czech Republic)"},
        {"de_AT", "German (Austria)"},
        {"en_GB", "English (United Kingdom)"},
        {"en_US", "English (United States)"},
        {"cy_GB", "Welsh (Wales)"},
        {"gd_GB", "Scottish Gaelic (Scotland)"},
        {"de_DE_comb", "German (Germany-old & neu ortho.)"},
        {"de_DE_neu", "German (Germany-neu ortho.)"},
        {"eo_l3", "Esperanto (anywhere)"},
        {"ia", "Interlingua (x-register)"},
        {"la", "Latin (x-register)"},
        {"nb_NO", "Norwegian Bokmaal (Norway)"},
        {"nn_NO", "Norwegian Nynorsk (Norway)"},
        {"ny_MW", "Chichewa (Malawi)"},
        {"ru_RU_ie", "Russian ye (Russia)"},
        {"ru_RU_yo", "Russian yo (Russia)"},
        {"rw_RW", "Kiswahili (Africa)"},
        {"sw_KE", "Kiswahili (Africa)"},
        {"tn_ZA", "Setswana (Africa)"},
        {"zu_ZA", "Zulu (Africa)"},
    };
    // A code missing from the table gives an empty name here, so it shows up as a failed
    // comparison with its code.
    for (const auto &[code, name] : expected)
        EXPECT_EQ(names[code], name) << code;
    // The first and last entries are checked by position, since the map above says nothing about
    // the table's order.
    EXPECT_STREQ(languages[0].code, "af_ZA");
    EXPECT_STREQ(languages[count - 1].code, "zu_ZA");
}
}
