#pragma once
// The real window over the real core, with a themes folder holding the default theme, a started
// site generator, a folder for project files and the recording publishers and launcher; the modal
// dialogs that a command opens are answered in turn by the case and noted down.
#include "PropertiesFixture.h"

#include "registry/RegistryFile.h"
#include "site/WebManager.h"
#include "support/FakePublishers.h"
#include "support/RecordingLauncher.h"
#include "support/TempDir.h"
#include "support/TessalyTheme.h"
#include "themes/StyleManager.h"
#include "widgets/WarningDialog.h"

#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>

#include <deque>
#include <functional>

// One dialog as a command showed it: its caption and, for a message box, its message.
struct ShownDialog
{
    wxString caption;
    wxString message;
};

// Answers every modal dialog from the queue (Cancel once it is empty); a file or folder chooser
// answered with a path gets that path.
class AnsweringDialogs : public wxModalDialogHook
{
public:
    struct Answer
    {
        int id;
        wxString path;
        // Ticks the message box's "Don't show this message again".
        bool tick = false;
    };

    AnsweringDialogs() { Register(); }
    ~AnsweringDialogs() override { Unregister(); }

    std::deque<Answer> answers;
    std::vector<ShownDialog> shown;
    // What the file choosers offered: message and file name.
    std::vector<std::pair<wxString, wxString>> choosers;
    // Every dialog shown, for a failure's message.
    std::string Described() const
    {
        wxString text;
        for (const ShownDialog &dialog : shown)
            text += "[" + dialog.caption + ": " + dialog.message + "] ";
        return text.utf8_string();
    }
    // Looks at each dialog before it is answered.
    std::function<void(wxDialog *)> inspect;

protected:
    int Enter(wxDialog *dialog) override
    {
        // A native file chooser has no caption of its own: its message stands for it.
        ShownDialog seen{dialog->GetTitle(), wxString()};
        if (auto *files = dynamic_cast<wxFileDialog *>(dialog))
            seen.caption = files->GetMessage();
        auto *warning = dynamic_cast<WarningDialog *>(dialog);
        if (warning)
            seen.message = warning->GetMessage();
        shown.push_back(seen);
        if (inspect)
            inspect(dialog);
        Answer answer{wxID_CANCEL, wxString()};
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (auto *files = dynamic_cast<wxFileDialog *>(dialog)) {
            choosers.emplace_back(files->GetMessage(), files->GetFilename());
            if (!answer.path.empty())
                files->SetPath(answer.path);
        } else if (auto *folders = dynamic_cast<wxDirDialog *>(dialog)) {
            choosers.emplace_back(folders->GetMessage(), wxString());
            // The native chooser keeps a path set before it opened in its common part only.
            if (!answer.path.empty())
                folders->wxDirDialogBase::SetPath(answer.path);
        }
        if (warning && answer.tick)
            warning->dontShowBox->SetValue(true);
        return answer.id;
    }
    void Exit(wxDialog *) override {}
};

class CommandsWindow : public PropertiesWindow
{
public:
    static void SetUpTestSuite()
    {
        PropertiesWindow::SetUpTestSuite();
        s_themes = new TempDir;
        ASSERT_TRUE(StoreRegistryValue(MakerKey(WareloomThemesSubKey), "ThemesPath", s_themes->Path()));
        ASSERT_TRUE(InstallTessaly(s_themes->Path()));
        ASSERT_EQ(StyleManager::GetInstance()->Init(), 0);
        ASSERT_EQ(WebManager::GetInstance()->Init(), 0);
    }
    static void TearDownTestSuite()
    {
        delete WebManager::GetInstance();
        delete StyleManager::GetInstance();
        delete s_themes;
        s_themes = nullptr;
        PropertiesWindow::TearDownTestSuite();
    }
    void SetUp() override
    {
        PropertiesWindow::SetUp();
        ConfigWLM *config = ConfigWLM::GetInstance();
        config->SetFolderForProjects(dir.Path());
        config->SetShowSaveProject(true);
        config->SetShowPublishWarnings(false);
        config->SetShowPreviewWarnings(false);
    }

    // Sends a menu or tool command to the window.
    static void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&window());
        window().ProcessWindowEvent(event);
    }
    static ShopSettingsRecord Shop()
    {
        ShopSettingsRecord shop;
        ProjectManager::GetInstance()->GetProject(shop);
        return shop;
    }
    static void ChangeShop(const std::function<void(ShopSettingsRecord &)> &change)
    {
        ShopSettingsRecord shop = Shop();
        change(shop);
        ASSERT_EQ(ProjectManager::GetInstance()->SetProject(shop), WL_OK);
    }
    // Products in a new category, which then count as unsaved work: complete ones (state 1) or
    // ones that will not be generated (state 2), with a price or without. Their ids, the
    // category's first.
    static std::vector<int> AddProducts(int count, int state = 1, int64_t price = 950)
    {
        std::vector<int> ids = {NewCategory("Gifts")};
        EXPECT_EQ(cm()->SetUpload(ids[0], true), WL_OK);
        for (int i = 0; i < count; ++i) {
            ProductRecord r;
            r.title = wxString::Format("Product %d", i + 1);
            r.retailprice = r.yourprice = price;
            r.priceisset = price != 0;
            r.mainheaderisset = true;
            r.flags = ProductRecord::kUploaded;
            pm()->GetNextFreeSKU(r.sku);
            r.status = r.prevstatus = state;
            pm()->GetNextFreeId(r.id);
            EXPECT_EQ(pm()->AddProduct(ids[0], r.id, r), WL_OK);
            const int id = r.id;
            ids.push_back(id);
        }
        return ids;
    }
    // The program options' auto-save switch and interval.
    static void SetAutoSave(bool on, int millis)
    {
        ConfigWLM *config = ConfigWLM::GetInstance();
        bool autogeneration = false, loadLast = false, was = false;
        int wasMillis = 0;
        wxString skin, language, dictionary;
        config->GetGeneralOptions(autogeneration, loadLast, was, wasMillis, skin, language, dictionary);
        config->SetGeneralOptions(autogeneration, loadLast, on, millis, skin, language, dictionary);
    }
    // The project saved to a file of the case's folder, so that saving needs no chooser.
    wxString SaveAs(const wxString &name)
    {
        const wxString path = dir.File(name);
        EXPECT_EQ(ProjectManager::GetInstance()->SaveProject(path), WL_OK);
        return path;
    }

    TempDir dir;
    AnsweringDialogs dialogs;
    static inline TempDir *s_themes = nullptr;
};
