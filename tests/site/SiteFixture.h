#pragma once
// A started core with an initialised site generator and what an installed program gives its runs (a
// themes folder with the default theme, which the new project names, and the interface language),
// a skin that has the placeholder picture, and readers for the store XML files a run writes.
#include "support/ProjectFixture.h"

#include "foundation/DataArchive.h"
#include "foundation/KryptoXmlDoc.h"
#include "registry/RegistryFile.h"
#include "site/WebManager.h"
#include "support/NoImageSkin.h"
#include "support/TessalyTheme.h"
#include "themes/StyleManager.h"

#include <wx/filename.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// One store XML file: a value found by a path of element names from the document element
// ("shop/extrashippings/extrashipping[1]/amount", [n] the n-th of that name from 0).
class StoreFile
{
public:
    explicit StoreFile(const wxString &path);
    bool IsOk() const { return m_ok; }
    // The node, or nullptr when the path does not exist.
    const KryptoXmlNode *Find(const wxString &path) const;
    bool Has(const wxString &path) const { return Find(path) != nullptr; }
    // The element's text ("<missing>" when there is no such element).
    wxString Text(const wxString &path) const;
    // "T" for a text child, "C" for CDATA, "" for none.
    wxString Kind(const wxString &path) const;
    int Count(const wxString &path) const;
    // Every element, attribute and text, one line each with its node kind; the texts of the
    // elements named in masked read "*".
    wxString Dump(const std::vector<wxString> &masked = {}) const;

private:
    std::unique_ptr<KryptoXmlDoc> m_doc;
    bool m_ok = false;
};

class SiteTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_TRUE(StoreRegistryValue(MakerKey(WareloomThemesSubKey), "ThemesPath", themes.Path()));
        ASSERT_TRUE(InstallTessaly(themes.Path()));
        ASSERT_EQ(StyleManager::GetInstance()->Init(), 0);
        ASSERT_EQ(web->Init(), 0);
        ASSERT_TRUE(StartInterfaceLanguage());
        Refresh();
    }
    void TearDown() override
    {
        delete web;
        delete StyleManager::GetInstance();
        ProjectTest::TearDown();
    }

    // The generator's copy of the project's settings, and the mode of the next run.
    void Refresh(WebManager::GenerationMode mode = WebManager::ServerStore)
    {
        ASSERT_EQ(web->SetProject(Settings()), 0);
        web->SetMode(mode);
    }
    void ChangeSettings(const std::function<void(ShopSettingsRecord &)> &change,
                        WebManager::GenerationMode mode = WebManager::ServerStore)
    {
        ShopSettingsRecord s = Settings();
        change(s);
        ASSERT_EQ(project->SetProject(s), 0);
        Refresh(mode);
    }
    // The folders of a run in the shop's work folder, without the steps.
    void Paths() { ASSERT_EQ(web->GeneratePaths(web->GetShopWorkFolder(), false), 0); }
    StoreFile Xml(const wxString &name) const { return StoreFile(web->GetPaths().xml + "/" + name); }
    // A whole run of the server store (or the hosting service's) of the current settings into the
    // output folder, with the real data archive and the default theme.
    void GenerateServerStore()
    {
        Paths();
        ASSERT_EQ(web->SaveShopFile(), 0);
        ASSERT_EQ(web->SaveProducts(-1, -1), 0);
        ASSERT_EQ(web->SaveCategories(), 0);
        ASSERT_EQ(web->SavePages(), 0);
        ASSERT_TRUE(UseTessaly(*web));
        ASSERT_EQ(web->GenerateServerFiles(), 0) << web->GetServerMessage();
    }

    NoImageSkin skin{wxSize(240, 120), wxColour(10, 200, 10)};
    TempDir themes;
    WebManager *web = WebManager::GetInstance();
};
