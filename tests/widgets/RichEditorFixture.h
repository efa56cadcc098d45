#pragma once
// What the rich-text editor's tests share: the spell checker over Debian's en_US dictionary with
// a personal dictionary of the test program's own, the undo/redo manager with registering on, and
// a frame that holds the windows of one case.
#include "foundation/UndoRedoManager.h"
#include "spell/SpellChecker.h"
#include "support/TempDir.h"
#include "support/WxPrinters.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

class RichEditorFixture : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        s_personal = std::make_unique<TempDir>();
        SpellFolders folders;
        folders.searchFolders = {"/usr/share/hunspell"};
        folders.personalDictionary = s_personal->File("tester.dic");
        SpellChecker *checker = SpellChecker::GetInstance();
        checker->SetFolders(folders);
        ASSERT_TRUE(checker->Init());
        wxString code;
        checker->GetLanguageCode("English (United States)", code);
        ASSERT_EQ(code, "en_US") << "hunspell-en-us is installed by scripts/install-deps.sh";
    }
    static void TearDownTestSuite()
    {
        delete SpellChecker::GetInstance();
        s_personal.reset();
    }

protected:
    RichEditorFixture() : frame(new wxFrame(nullptr, wxID_ANY, "editor", wxDefaultPosition, wxSize(600, 400)))
    {
        manager = CUndoRedoManager::GetInstance();
        manager->Init();
        manager->EnableRegisterActions(true);
    }
    ~RichEditorFixture() override
    {
        delete frame; // the editors end before the history they are part of
        delete manager;
    }

    size_t UndoCount()
    {
        int undo = -1, redo = 0;
        std::vector<wxString> undoTexts, redoTexts;
        manager->GetActionsDescriptions(undo, undoTexts, redo, redoTexts, false);
        return undoTexts.size();
    }

    CUndoRedoManager *manager;
    wxFrame *frame;

private:
    static inline std::unique_ptr<TempDir> s_personal;
};
