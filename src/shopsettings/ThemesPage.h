#pragma once
// The "Themes" page: the base folders of the themes folder, a tree of the chosen folder's themes
// (folder nodes for sub-folders), the chosen theme's three previews, and edit, refresh and delete.
// Everything it does to a theme uses the entry the theme manager listed, never a name read from
// the project file: the file only selects one of the listed entries.
#include "shopsettings/ShopSettingsPage.h"
#include "themes/StyleEntry.h"

#include <wx/bitmap.h>
#include <wx/treebase.h>

#include <array>
#include <utility>
#include <vector>

class wxBitmapButton;
class wxChoice;
class wxStaticBitmap;
class wxStaticText;
class wxTreeCtrl;

class ThemesPage : public ShopSettingsPage
{
public:
    static constexpr int kPreviewWidth = 320;
    static constexpr int kPreviewHeight = 200;
    static constexpr int kThumbWidth = 95;
    static constexpr int kThumbHeight = 65;
    enum Preview { Storefront, Detail, Cart, PreviewCount };

    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *panel) override;
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &record) override;
    bool Relabel() override;

    void BuildThemeTree(const wxString &baseFolder);
    // Name, base folder and sub-folder of the theme selected (empty when there is none).
    void GetSelectedTheme(wxString &name, wxString &baseFolder, wxString &subFolder) const;
    // The tree item of the listed theme of that name in that sub-folder; false when none.
    bool FindThemeItem(const wxString &name, const wxString &subFolder, wxTreeItemId &item) const;
    bool ShowThemePreview();
    void OnBaseFolderSelected();
    void OnRefreshThemeList();
    void OnDeleteTheme();
    void OnEditTheme();

    wxChoice *baseFolders = nullptr;
    wxTreeCtrl *tree = nullptr;
    wxStaticBitmap *preview = nullptr;
    std::array<wxBitmapButton *, PreviewCount> thumbs{};
    wxBitmapButton *editButton = nullptr;
    wxBitmapButton *refreshButton = nullptr;
    wxBitmapButton *deleteButton = nullptr;

private:
    // The listed entry of an item; nullptr for the root, a folder node or nothing.
    const StyleEntry *EntryOf(const wxTreeItemId &item) const;
    wxTreeItemId SelectedThemeItem() const;
    void Select(const wxTreeItemId &item);
    void ClearPreviews();
    void ShowPicture(Preview which);
    void FillFolders();

    std::vector<StyleEntry> m_themes;
    wxTreeItemId m_root;
    bool m_updating = false;
    wxStaticText *m_heading = nullptr;
    wxStaticText *m_chooseLabel = nullptr;
    std::array<wxStaticText *, PreviewCount> m_captions{};
};
