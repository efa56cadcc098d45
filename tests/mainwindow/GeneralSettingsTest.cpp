/*
 * Drives the general settings dialog without a person and checks both what its controls show and
 * what lands in the settings database. The fixture opens the settings, a second connection to the
 * same database file, the English texts and a spell checker whose user folder starts out empty. A
 * test then calls Make to build the dialog and FillData to put the stored values into its
 * controls. SaveData goes the other way, and Stored reads the result back without going through
 * ConfigWLM. The managers are singletons, so the destructor takes them down after the dialog and
 * the next test starts afresh.
 */
#include "foundation/CppSQLite3DB.h"
#include "foundation/LanguageManager.h"
#include "mainwindow/CGeneralSettings.h"
#include "settings/ConfigWLM.h"
#include "spell/SpellChecker.h"
#include "support/CaseName.h"
#include "support/ConfigFolders.h"
#include "support/DialogTyping.h"
#include "support/RecordingLauncher.h"
#include "support/TempDir.h"
#include "support/TestZip.h"
#include "widgets/WarningDialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {
// Reads a file of the system whole.
std::string FileBytes(const char *path)
{
    // A file that cannot be opened gives an empty string, which the dictionary test checks before
    // it goes on.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Takes down the warning's message and closes it.
class WarningAnswer : public wxExpectModalBase<WarningDialog, WarningAnswer>
{
public:
    explicit WarningAnswer(wxString *message) : m_message(message) {}

protected:
    // Runs in place of the modal loop, and the id it returns becomes the result of ShowModal. The
    // method is const, so the text leaves through the pointer, whose string has to outlive the
    // expectation.
    int OnInvoked(WarningDialog *warning) const override
    {
        *m_message = warning->GetMessage();
        return wxID_OK;
    }

private:
    wxString *m_message;
};

class GeneralSettings : public ::testing::Test
{
protected:
    // The checks here are EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor cannot do.
    GeneralSettings() : config(*ConfigWLM::GetInstance())
    {
        EXPECT_TRUE(config.OpenSettings()) << config.GetLastError();
        db.open(folders.ConfigFile("SharedSettings.vts").utf8_str());
        CLanguageManager::GetInstance()->Init(ConfigWLM::GetProgramFolder() + "Languages", "English", {});
        SpellFolders spellFolders;
        spellFolders.userFolder = dir.File("dict");
        SpellChecker *spell = SpellChecker::GetInstance();
        // The spell checker may still hold the folders of an earlier test, so it is shut down
        // before it gets new ones, and Init comes last to read them.
        spell->Done();
        spell->SetFolders(spellFolders);
        spell->Init();
    }
    ~GeneralSettings() override
    {
        // The dialog goes first, while the managers it was built over still exist. The reference
        // config dangles once DeleteInstance has run, so nothing may use it after that.
        dlg.reset();
        SpellChecker::GetInstance()->Done();
        CLanguageManager::DeleteInstance();
        ConfigWLM::DeleteInstance();
    }
    // Until this is called dlg is null. It does not fill the controls, so a test can change the
    // settings first and then call FillData.
    void Make(bool languages = true)
    {
        dlg = std::make_unique<CGeneralSettings>(nullptr, languages, "General Settings");
    }
    std::string Stored(const char *name)
    {
        CppSQLite3Query q = db.execQuery(
            ("SELECT ESValue FROM TExtraSettings WHERE ESName='" + std::string(name) + "'").c_str());
        return q.eof() ? "<none>" : q.fieldValue(0);
    }
    // Delivers a command event as if the person had used the control, and returns when the
    // handlers have run. It is needed because wxWidgets sends no event when a program selects a
    // radio button or a choice entry itself.
    static void Send(wxWindow *control, wxEventType type)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }
    wxString CurrentLanguage()
    {
        wxString language;
        CLanguageManager::GetInstance()->GetCurrentLanguage(language);
        return language;
    }

    // Members are built in this order: the folders have to exist before config fetches the
    // ConfigWLM instance. They are destroyed in reverse, so the database connection closes before
    // its folder object goes.
    ConfigFolders folders;
    TempDir dir;
    ConfigWLM &config;
    CppSQLite3DB db;
    std::unique_ptr<CGeneralSettings> dlg;
};

TEST_F(GeneralSettings, FillsTheDefaultsAndStoresWhatIsShown)
{
    Make();
    EXPECT_EQ(dlg->GetId(), 12000);
    ASSERT_TRUE(dlg->FillData());
    EXPECT_TRUE(dlg->resumeRadio->GetValue());
    EXPECT_FALSE(dlg->emptyStoreRadio->GetValue());
    EXPECT_TRUE(dlg->manualRadio->GetValue());
    EXPECT_FALSE(dlg->automaticRadio->GetValue());
    EXPECT_TRUE(dlg->autoSaveBox->GetValue());
    EXPECT_EQ(dlg->intervalField->GetValue(), "2");
    EXPECT_EQ(dlg->intervalSlider->GetValue(), 2);

    dlg->emptyStoreRadio->SetValue(true);
    dlg->automaticRadio->SetValue(true);
    // SetValue sends a text event, as typing would, so the handler of the field runs. The 7
    // minutes are stored in milliseconds: 7 * 60000 = 420000.
    dlg->intervalField->SetValue("7");
    ASSERT_TRUE(dlg->SaveData());
    EXPECT_EQ(Stored("ProLoadLastShopEnabled"), "0");
    EXPECT_EQ(Stored("ProAutogenerationEnabled"), "1");
    EXPECT_EQ(Stored("ProAutoSaveEnabled"), "1");
    EXPECT_EQ(Stored("ProAutoSaveMillis"), "420000");
    EXPECT_EQ(Stored("ProSkinSelected"), "default");
    EXPECT_EQ(Stored("ProLanguageSelected"), "English");

    // A second dialog shares no controls with the first, so what it shows can come from the stored
    // settings alone.
    CGeneralSettings again(nullptr, true, "again");
    again.FillData();
    EXPECT_TRUE(again.emptyStoreRadio->GetValue());
    EXPECT_TRUE(again.automaticRadio->GetValue());
    EXPECT_EQ(again.intervalSlider->GetValue(), 7);
}

TEST_F(GeneralSettings, KeepsTheStoredIntervalWhileAutoSaveIsOff)
{
    // The third argument switches auto-save and the fourth is the interval in milliseconds: 300000
    // / 60000 = 5 minutes in the field.
    config.SetGeneralOptions(false, true, false, 300000, "default", "English", "English (United States)");
    Make();
    dlg->FillData();
    EXPECT_FALSE(dlg->autoSaveBox->GetValue());
    EXPECT_FALSE(dlg->intervalSlider->IsEnabled());
    EXPECT_FALSE(dlg->intervalField->IsEnabled());
    EXPECT_EQ(dlg->intervalField->GetValue(), "5");
    // The field is disabled but still holds the 5, and saving must not reset the interval just
    // because auto-save is off.
    dlg->SaveData();
    EXPECT_EQ(Stored("ProAutoSaveEnabled"), "0");
    EXPECT_EQ(Stored("ProAutoSaveMillis"), "300000");

    // Switched on, it counts whole minutes.
    config.SetGeneralOptions(false, true, true, 90000, "default", "English", "");
    // The same dialog is filled again. 90000 ms is one and a half minutes: the field shows 1, and
    // saving writes 1 * 60000 = 60000, so the half minute is dropped.
    dlg->FillData();
    EXPECT_EQ(dlg->intervalField->GetValue(), "1");
    dlg->SaveData();
    EXPECT_EQ(Stored("ProAutoSaveMillis"), "60000");
}

// One text put into the interval field, what the field then holds, and where the slider then
// stands.
struct IntervalCase
{
    const char *typed;
    const char *shown;
    int slider;
};

class IntervalField : public GeneralSettings, public ::testing::WithParamInterface<IntervalCase>
{
};

TEST_P(IntervalField, KeepsDigitsUpToTenAndMovesTheSlider)
{
    Make();
    dlg->FillData();
    // The text event of SetValue makes the handler filter the text. "1a2" loses its letter,
    // becomes 12 and is capped at 10. "abc" leaves nothing, and the slider then rests at 1.
    dlg->intervalField->SetValue(GetParam().typed);
    EXPECT_EQ(dlg->intervalField->GetValue(), GetParam().shown);
    EXPECT_EQ(dlg->intervalSlider->GetValue(), GetParam().slider);
}

// gtest takes only letters, digits and underscores in a case name, and each name must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Typed, IntervalField,
                         ::testing::Values(IntervalCase{"1a2", "10", 10}, IntervalCase{"abc", "", 1},
                                           IntervalCase{"4", "4", 4}, IntervalCase{"x3y", "3", 3}),
                         [](const auto &info) { return CaseName(std::string("typed ") + info.param.typed); });

TEST_F(GeneralSettings, LeavingTheIntervalFieldSetsTheSliderAndRadioPairsStayExclusive)
{
    Make();
    dlg->Show();
    // ChangeValue sends no text event, unlike SetValue, so the slider can reach 6 only through the
    // focus handler exercised below.
    dlg->intervalField->ChangeValue("6");
    wxFocusEvent left(wxEVT_KILL_FOCUS, dlg->intervalField->GetId());
    left.SetEventObject(dlg->intervalField);
    dlg->intervalField->GetEventHandler()->ProcessEvent(left);
    EXPECT_EQ(dlg->intervalSlider->GetValue(), 6);

    // Each button is set and then its event is sent. After that its partner must be off, in both
    // directions and for both pairs.
    dlg->emptyStoreRadio->SetValue(true);
    Send(dlg->emptyStoreRadio, wxEVT_RADIOBUTTON);
    EXPECT_TRUE(dlg->emptyStoreRadio->GetValue());
    EXPECT_FALSE(dlg->resumeRadio->GetValue());
    dlg->resumeRadio->SetValue(true);
    Send(dlg->resumeRadio, wxEVT_RADIOBUTTON);
    EXPECT_FALSE(dlg->emptyStoreRadio->GetValue());
    dlg->automaticRadio->SetValue(true);
    Send(dlg->automaticRadio, wxEVT_RADIOBUTTON);
    EXPECT_TRUE(dlg->automaticRadio->GetValue());
    EXPECT_FALSE(dlg->manualRadio->GetValue());
    dlg->manualRadio->SetValue(true);
    Send(dlg->manualRadio, wxEVT_RADIOBUTTON);
    EXPECT_FALSE(dlg->automaticRadio->GetValue());
    dlg->Hide();
}

TEST_F(GeneralSettings, ALanguageChosenSwitchesAtOnceAndCancelSwitchesBack)
{
    Make();
    const int german = dlg->languageChoice->FindString("German");
    ASSERT_NE(german, wxNOT_FOUND);
    // ShowModal blocks, so the steps are queued beforehand and run inside its loop. The lambda may
    // capture locals by reference because it ends the loop itself, by pressing Cancel, before this
    // function goes on.
    wxTheApp->CallAfter([&] {
        dlg->languageChoice->SetSelection(german);
        Send(dlg->languageChoice, wxEVT_CHOICE);
        EXPECT_EQ(CurrentLanguage(), "German");
        Send(dlg->cancelButton, wxEVT_BUTTON);
    });
    // The language was already German while the dialog was open, so English here shows that Cancel
    // undid the switch.
    EXPECT_EQ(dlg->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(CurrentLanguage(), "English");
}

TEST_F(GeneralSettings, HidesTheLanguageRowWithoutLanguagesAndTheDictionaryRowsWithoutDictionaries)
{
    // The fixture's dictionary folder has nothing in it, so both conditions of the test name hold
    // at once.
    Make(false);
    EXPECT_FALSE(dlg->languageChoice->IsShown());
    EXPECT_FALSE(dlg->languageLabel->IsShown());
    for (wxWindow *w : std::initializer_list<wxWindow *>{dlg->dictionaryLabel, dlg->dictionaryChoice,
                                                         dlg->dictionaryLink, dlg->addDictionaryButton})
        EXPECT_FALSE(w->IsShown()) << w->GetId();
}

TEST_F(GeneralSettings, AddsADictionaryZipOrSaysWhyNot)
{
    const std::string aff = FileBytes("/usr/share/hunspell/en_US.aff");
    const std::string dic = FileBytes("/usr/share/hunspell/en_US.dic");
    ASSERT_FALSE(aff.empty()) << "hunspell-en-us is installed by the dependencies script";
    // One language to start with, so that the dictionary rows are there.
    dir.Write("dict/en_GB.aff", aff);
    dir.Write("dict/en_GB.dic", dic);
    // The fixture's own Init ran before these files were written, so the checker has to read the
    // folder again, and before Make builds the dialog.
    SpellChecker::GetInstance()->Init();
    Make();
    ASSERT_TRUE(dlg->dictionaryChoice->IsShown());
    dlg->FillData();
    dlg->dictionaryChoice->SetSelection(0);
    // The entry is remembered by its text and not by its index, since adding a dictionary may move
    // it in the list.
    const wxString shown = dlg->dictionaryChoice->GetStringSelection();

    const wxString good = dir.Write("good.zip", MakeTestZip({{"en_US.aff", aff}, {"en_US.dic", dic}}));
    dlg->AddDictionaryFile(good);
    EXPECT_NE(dlg->dictionaryChoice->FindString("English (United States)"), wxNOT_FOUND);
    EXPECT_EQ(dlg->dictionaryChoice->GetStringSelection(), shown);

    wxString message;
    const wxString none = dir.Write("none.zip", MakeTestZip({{"readme.txt", "no dictionary"}}));
    // The warning is modal and would wait for a person. The expectation answers it, and the macro
    // fails the test if no such dialog comes up.
    wxTEST_DIALOG(dlg->AddDictionaryFile(none), WarningAnswer(&message));
    EXPECT_EQ(message, "\nThe dictionary could not be added. Make sure the file is a .zip containing the dictionary.");
}

TEST_F(GeneralSettings, GetMoreDictionariesOpensThroughTheLauncher)
{
    // It is not handed to anyone: being alive is enough for it to receive what the program starts,
    // so it has to exist before the click.
    RecordingLauncher launcher;
    Make();
    wxHyperlinkEvent click(dlg->dictionaryLink, dlg->dictionaryLink->GetId(), dlg->dictionaryLink->GetURL());
    dlg->dictionaryLink->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].back(), config.GetDictionaryHelpUrl());
}

// The auto-save interval typed as a person does, at every pace on a busy machine: it keeps the
// digits up to ten, Shift+Tab and Tab leave it and come back, and Return presses OK.
const std::vector<DialogTyping> kIntervalTyping{
    {"interval return ends with ok", {Press("ctrl+a"), Text("7"), Press("Return")}, {"7"}, wxID_OK},
    {"interval keeps digits up to ten", {Press("ctrl+a"), Text("1x2")}, {"10"}, kStillOpenAfterTyping},
    {"interval shift tab away and back",
     {Press("ctrl+a"), Text("3"), Press("shift+Tab"), Press("Tab"), Press("ctrl+a"), Text("8")},
     {"8"},
     kStillOpenAfterTyping},
};

// Each parameter pairs one typing from kIntervalTyping with one delay between keys.
class IntervalTyping : public GeneralSettings, public ::testing::WithParamInterface<DialogTypingPace>
{
};

TEST_P(IntervalTyping, EndsWithWhatWasTyped)
{
    const auto &[typing, delay] = GetParam();
    Make();
    ASSERT_TRUE(dlg->FillData());
    // Keys sent to a disabled field would go nowhere. The default settings have auto-save on,
    // which enables it.
    ASSERT_TRUE(dlg->intervalField->IsEnabled());
    // The lambda reads the field when the helper asks for it, and the values are compared with
    // those listed in the typing.
    ExpectTypedIntoDialog(*dlg, *dlg->intervalField, typing, delay,
                          [this] { return std::vector<wxString>{dlg->intervalField->GetValue()}; });
}

INSTANTIATE_TEST_SUITE_P(Paces, IntervalTyping,
                         ::testing::Combine(::testing::ValuesIn(kIntervalTyping), ::testing::ValuesIn(kTypingDelays)),
                         DialogTypingName);
}
