/*
 * Lets the user pick a theme by base folder and tree, and shows its pictures. Choosing a folder
 * refills m_themes and the tree, whose items carry indexes into that list, so list and tree must
 * change together. Selecting an item then loads the style record, draws the previews and tells the
 * dialog whether the theme is valid. Code that moves the selection itself sets m_updating, which
 * silences the tree's handler, and calls ShowThemePreview once at the end. Save reads the
 * selection back through GetSelectedTheme.
 */
#include "shopsettings/ThemesPage.h"

#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/ShopSettingsLayout.h"
#include "themes/StyleManager.h"
#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <map>

namespace {
const wxString kDefaultBase = "Pro Themes - 1024px";
const wxString kDefaultTheme = "Tessaly";
const wxColour kGrey(192, 192, 192);
// Indexed by the Preview values, so the order must follow that enumeration. The strings stay
// untranslated, because creation and Relabel both look them up.
const char *const kCaptions[] = {"Storefront", "Product Detail", "Cart View"};

// A theme item's place in the listed themes.
struct ThemeItemData : wxTreeItemData
{
    // The index counts in m_themes as it was when the tree was built, and means nothing after the
    // list is filled again.
    explicit ThemeItemData(size_t i) : index(i) {}
    size_t index;
};

// Folder nodes and themes sorted without regard to case.
class ThemeTree : public wxTreeCtrl
{
public:
    using wxTreeCtrl::wxTreeCtrl;
    int OnCompareItems(const wxTreeItemId &a, const wxTreeItemId &b) override
    {
        return GetItemText(a).CmpNoCase(GetItemText(b));
    }
};

wxBitmap GreyPicture(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), kGrey.Red(), kGrey.Green(), kGrey.Blue());
    return wxBitmap(image);
}

// A style without a usable picture gets a grey one, so the controls always receive a bitmap of the
// size asked. A picture of another shape is stretched to fit, without regard to its proportions.
wxBitmap Scaled(const wxImage &image, int width, int height)
{
    if (!image.IsOk())
        return GreyPicture(width, height);
    if (image.GetWidth() == width && image.GetHeight() == height)
        return wxBitmap(image);
    return wxBitmap(image.Scale(width, height, wxIMAGE_QUALITY_HIGH));
}

// Returns a reference into the style, which must therefore outlive its use. Any value other than
// Detail and Cart gives the main picture.
const wxImage &PictureOf(const StyleRecord &style, ThemesPage::Preview which)
{
    switch (which) {
    case ThemesPage::Detail:
        return style.detailimagepreviewbitmap;
    case ThemesPage::Cart:
        return style.cartimagepreviewbitmap;
    default:
        return style.imagepreviewbitmap;
    }
}

// With yesNo false the box is a plain notice, and the answer then carries no decision.
void AskOk(wxWindow *parent, const wxString &text, bool yesNo, int &answer)
{
    WarningDialog box(parent, wxID_ANY, _("Warning"));
    wxBitmap picture;
    if (MainWindowLink::GetSkinBitmap("alert_32.png", picture))
        box.SetBitmap(picture);
    box.SetYesNo(yesNo);
    box.ShowNoButton(yesNo);
    box.ShowCancelButton(false);
    box.SetMessage(text);
    answer = box.ShowModal();
}
}

void ThemesPage::CreateControls(wxWindow *panel)
{
    auto *column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    std::vector<std::pair<wxStaticText *, const char *>> headings;
    column->Add(MakeHeading(panel, _("Theme Preferences"), nullptr, m_dialog, headings, "Theme Preferences"), 0,
                wxEXPAND | wxALL, 5);
    // Only the label is kept from the list, which ends with this method; Relabel sets the heading
    // directly.
    m_heading = headings.back().first;
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxEXPAND | wxALL, 5);

    auto *left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 0, wxRIGHT, 10);
    m_chooseLabel = new wxStaticText(panel, wxID_ANY, _("Choose a Theme:"));
    left->Add(m_chooseLabel, 0, wxBOTTOM, 3);
    // A choice, not a read-only text box: the toolkit drops a text box's list below it, where
    // the chosen folder would show a second time under its own name.
    baseFolders = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxSize(240, -1));
    left->Add(baseFolders, 0, wxEXPAND | wxBOTTOM, 3);
    tree = new ThemeTree(panel, wxID_ANY, wxDefaultPosition, wxSize(240, 275),
                          wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_NO_BUTTONS | wxTR_LINES_AT_ROOT);
    left->Add(tree);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    editButton = m_dialog.MakeArchiveButton(panel, "StaticImages/RenameGroup.png", false);
    refreshButton = m_dialog.MakeSkinButton(panel, "Refresh.png", false);
    deleteButton = m_dialog.MakeSkinButton(panel, "Minus.png", false);
    for (wxBitmapButton *b : {editButton, refreshButton, deleteButton})
        buttons->Add(b, 0, wxRIGHT | wxTOP, 3);
    left->Add(buttons);

    auto *right = new wxBoxSizer(wxVERTICAL);
    row->Add(right);
    preview = new wxStaticBitmap(panel, wxID_ANY, GreyPicture(kPreviewWidth, kPreviewHeight), wxDefaultPosition,
                                 wxSize(kPreviewWidth, kPreviewHeight), wxBORDER_SIMPLE);
    preview->SetBackgroundColour(kGrey);
    right->Add(preview, 0, wxBOTTOM, 5);
    auto *thumbRow = new wxBoxSizer(wxHORIZONTAL);
    right->Add(thumbRow);
    for (int i = 0; i < PreviewCount; ++i) {
        auto *frame = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
        auto *frameSizer = new wxBoxSizer(wxVERTICAL);
        frame->SetSizer(frameSizer);
        thumbs[i] = new wxBitmapButton(frame, wxID_ANY, GreyPicture(kThumbWidth, kThumbHeight), wxDefaultPosition,
                                       wxSize(kThumbWidth, kThumbHeight), wxBORDER_NONE);
        thumbs[i]->SetBackgroundColour(kGrey);
        m_captions[i] = new wxStaticText(frame, wxID_ANY, wxGetTranslation(kCaptions[i]));
        frameSizer->Add(thumbs[i]);
        frameSizer->Add(m_captions[i], 0, wxALIGN_CENTER_HORIZONTAL);
        thumbRow->Add(frame, 0, wxRIGHT, 7);
        // Copied for each button, so that every handler keeps its own picture after the loop has
        // moved on.
        const Preview which = Preview(i);
        thumbs[i]->Bind(wxEVT_BUTTON, [this, which](wxCommandEvent &event) {
            ShowPicture(which);
            event.Skip();
        });
        thumbs[i]->Bind(wxEVT_ENTER_WINDOW, [this, i](wxMouseEvent &event) {
            thumbs[i]->SetCursor(wxCursor(wxCURSOR_HAND));
            event.Skip();
        });
        thumbs[i]->Bind(wxEVT_LEAVE_WINDOW, [this, i](wxMouseEvent &event) {
            thumbs[i]->SetCursor(wxCursor(wxCURSOR_ARROW));
            event.Skip();
        });
    }
    editButton->SetToolTip(_("Edit Theme"));
    refreshButton->SetToolTip(_("Refresh Theme List"));
    deleteButton->SetToolTip(_("Delete Theme"));

    baseFolders->Bind(wxEVT_CHOICE, [this](wxCommandEvent &event) {
        OnBaseFolderSelected();
        event.Skip();
    });
    // A click on a folder node moves the selection to the folder's first theme. That raises this
    // event a second time, now for a theme, and the second pass draws the preview. During a
    // rebuild m_updating stops both, or half-built trees would load pictures.
    tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent &event) {
        event.Skip();
        if (m_updating)
            return;
        const wxTreeItemId item = event.GetItem();
        if (item.IsOk() && tree->ItemHasChildren(item)) {
            wxTreeItemIdValue cookie;
            Select(tree->GetFirstChild(item, cookie));
        } else if (item.IsOk())
            ShowThemePreview();
    });
    editButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        OnEditTheme();
        event.Skip();
    });
    refreshButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        OnRefreshThemeList();
        event.Skip();
    });
    deleteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        OnDeleteTheme();
        event.Skip();
    });
}

// Null for an invalid item, for a folder node, which carries no data, and for an index past the
// end of the list. The pointer leads into m_themes and dies with the next BuildThemeTree.
const StyleEntry *ThemesPage::EntryOf(const wxTreeItemId &item) const
{
    if (!item.IsOk())
        return nullptr;
    const auto *data = dynamic_cast<const ThemeItemData *>(tree->GetItemData(item));
    return data && data->index < m_themes.size() ? &m_themes[data->index] : nullptr;
}

// Lists the themes of one base folder, with a node for each sub-folder. Themes A and B in
// sub-folder X and C in none give a node X holding A and B, with C beside it at the top level. The
// caller sets m_updating first, since emptying and filling a tree can raise selection events.
void ThemesPage::BuildThemeTree(const wxString &baseFolder)
{
    m_themes.clear();
    StyleManager::GetInstance()->GetStyleVector(baseFolder, m_themes);
    tree->DeleteAllItems();
    m_root = tree->AddRoot("Root");
    // Remembers the node made for each sub-folder, so that its themes share one node even when
    // they are not neighbours in the list.
    std::map<wxString, wxTreeItemId> folders;
    for (size_t i = 0; i < m_themes.size(); ++i) {
        const StyleEntry &entry = m_themes[i];
        wxTreeItemId parent = m_root;
        if (!entry.subFolder.empty()) {
            auto found = folders.find(entry.subFolder);
            if (found == folders.end())
                found = folders.emplace(entry.subFolder, tree->AppendItem(m_root, entry.subFolder)).first;
            parent = found->second;
        }
        tree->AppendItem(parent, entry.themeName, -1, -1, new ThemeItemData(i));
        // Expanding comes after the append, because a node without children cannot be expanded.
        if (parent != m_root)
            tree->Expand(parent);
    }
    // Sorts the top level only; themes inside a sub-folder keep the order of m_themes.
    tree->SortChildren(m_root);
}

// Resolves the selection to a theme: with nothing selected it starts from the first top-level
// item, and from a folder node it steps to the first child. The result is invalid when the tree is
// empty, which EntryOf accepts.
wxTreeItemId ThemesPage::SelectedThemeItem() const
{
    wxTreeItemId item = tree->GetSelection();
    wxTreeItemIdValue cookie;
    if (!item.IsOk() && m_root.IsOk() && tree->ItemHasChildren(m_root))
        item = tree->GetFirstChild(m_root, cookie);
    if (item.IsOk() && tree->ItemHasChildren(item))
        item = tree->GetFirstChild(item, cookie);
    return item;
}

// An empty name means that no theme is selected; the base folder is filled in even then.
void ThemesPage::GetSelectedTheme(wxString &name, wxString &baseFolder, wxString &subFolder) const
{
    baseFolder = baseFolders->GetStringSelection();
    name.clear();
    subFolder.clear();
    if (const StyleEntry *entry = EntryOf(SelectedThemeItem())) {
        name = entry->themeName;
        subFolder = entry->subFolder;
    }
}

// Leaves item untouched when nothing is found, so a caller can test it afterwards.
bool ThemesPage::FindThemeItem(const wxString &name, const wxString &subFolder, wxTreeItemId &item) const
{
    if (!m_root.IsOk())
        return false;
    // The theme of that name in that sub-folder; a file that names no sub-folder takes the first
    // of its name.
    for (bool exact : {true, false}) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(m_root, cookie); child.IsOk();
             child = tree->GetNextChild(m_root, cookie)) {
            // A top-level child is either a theme itself or a folder whose themes replace it in
            // this list.
            std::vector<wxTreeItemId> items{child};
            if (tree->ItemHasChildren(child)) {
                items.clear();
                wxTreeItemIdValue inner;
                for (wxTreeItemId t = tree->GetFirstChild(child, inner); t.IsOk(); t = tree->GetNextChild(child, inner))
                    items.push_back(t);
            }
            for (const wxTreeItemId &t : items)
                if (const StyleEntry *entry = EntryOf(t);
                    entry && entry->themeName == name && (!exact || entry->subFolder == subFolder)) {
                    item = t;
                    return true;
                }
        }
        // Only a search without a sub-folder gets the second, looser pass. For an empty sub-folder
        // the first pass wants a theme at the top level, and the second accepts the same name
        // inside any folder. A named sub-folder that does not match ends in false.
        if (!subFolder.empty())
            break;
    }
    return false;
}

// Ignores an invalid item, so callers can pass on the result of a failed search.
void ThemesPage::Select(const wxTreeItemId &item)
{
    if (!item.IsOk())
        return;
    tree->EnsureVisible(item);
    tree->SelectItem(item);
}

void ThemesPage::OnBaseFolderSelected()
{
    // The old value is restored at the end, not false, because Fill calls this with the flag
    // already set and still has selections to make.
    const bool wasUpdating = m_updating;
    m_updating = true;
    BuildThemeTree(baseFolders->GetStringSelection());
    wxTreeItemId item;
    // Takes the first usable theme in the order of the list, which can differ from the sorted
    // order on screen.
    const auto usable = std::find_if(m_themes.begin(), m_themes.end(),
                                     [](const StyleEntry &e) { return e.status == StyleUsable; });
    // With no usable theme the first item of the tree is taken instead, so that something is
    // selected and its state is shown.
    if (usable == m_themes.end() || !FindThemeItem(usable->themeName, usable->subFolder, item)) {
        wxTreeItemIdValue cookie;
        if (tree->ItemHasChildren(m_root))
            item = tree->GetFirstChild(m_root, cookie);
    }
    if (item.IsOk() && tree->ItemHasChildren(item)) {
        wxTreeItemIdValue cookie;
        item = tree->GetFirstChild(item, cookie);
    }
    Select(item);
    m_dialog.Refresh();
    // Called directly, because the tree's handler does nothing while m_updating is set.
    ShowThemePreview();
    m_updating = wasUpdating;
}

void ThemesPage::ClearPreviews()
{
    preview->SetBitmap(GreyPicture(kPreviewWidth, kPreviewHeight));
    for (wxBitmapButton *thumb : thumbs)
        thumb->SetBitmap(GreyPicture(kThumbWidth, kThumbHeight));
}

// Keeps the dialog's invalid-theme flag in step with the selection: a missing or unreadable style
// greys the pictures and sets the flag, and a loaded one clears it. A style that loads but lacks a
// picture still counts as valid.
bool ThemesPage::ShowThemePreview()
{
    wxString name, base, sub;
    GetSelectedTheme(name, base, sub);
    StyleRecord style;
    if (name.empty() || StyleManager::GetInstance()->GetStyle(name, base, sub, style) != WL_OK) {
        ClearPreviews();
        m_dialog.SetThemeInvalid(true);
        return false;
    }
    preview->SetBitmap(Scaled(style.imagepreviewbitmap, kPreviewWidth, kPreviewHeight));
    for (int i = 0; i < PreviewCount; ++i)
        thumbs[i]->SetBitmap(Scaled(PictureOf(style, Preview(i)), kThumbWidth, kThumbHeight));
    preview->Refresh();
    tree->Refresh();
    m_dialog.SetThemeInvalid(false);
    return true;
}

// Puts one of the three pictures into the large preview. When the style cannot be loaded, the
// present picture and the invalid flag stay as they are.
void ThemesPage::ShowPicture(Preview which)
{
    wxString name, base, sub;
    GetSelectedTheme(name, base, sub);
    StyleRecord style;
    if (name.empty() || StyleManager::GetInstance()->GetStyle(name, base, sub, style) != WL_OK)
        return;
    preview->SetBitmap(Scaled(PictureOf(style, which), kPreviewWidth, kPreviewHeight));
}

void ThemesPage::FillFolders()
{
    std::vector<wxString> folders;
    StyleManager::GetInstance()->GetBaseFolderVector(folders);
    // Clearing also drops the selection, so Fill finds none afterwards and builds the tree again
    // even for the same folder.
    baseFolders->Clear();
    for (const wxString &folder : folders)
        baseFolders->Append(folder);
}

bool ThemesPage::Fill(const ShopSettingsRecord &record)
{
    const bool wasUpdating = m_updating;
    m_updating = true;
    FillFolders();
    wxString base = record.stylebasefolder;
    wxString name = record.style;
    wxString sub = record.stylesubfolder;
    // Settings that lack a folder or a theme name start from the default pair. The folder's tree
    // is built here, and the search further down then looks for the default theme in it.
    if (base.empty() || name.empty()) {
        base = kDefaultBase;
        name = kDefaultTheme;
        sub.clear();
        baseFolders->SetStringSelection(base);
        OnBaseFolderSelected();
    }
    // Settings may name a folder that is listed only under the other prefix: "Basic Themes -
    // 1024px" is then looked up as "Pro Themes - 1024px". The record itself keeps the old name
    // until Save.
    if (baseFolders->FindString(base, false) == wxNOT_FOUND)
        base.Replace("Basic Themes - ", "Pro Themes - ");
    const int listed = baseFolders->FindString(base, true);
    // Skipped when the default branch above has already selected this folder and built its tree.
    if (listed != wxNOT_FOUND && baseFolders->GetStringSelection() != base) {
        baseFolders->SetSelection(listed);
        OnBaseFolderSelected();
    }
    wxTreeItemId item;
    if (listed != wxNOT_FOUND && baseFolders->GetStringSelection() == base && FindThemeItem(name, sub, item)) {
        Select(item);
        ShowThemePreview();
    } else {
        // Reached when the folder is not listed or does not hold the theme. OnBaseFolderSelected
        // then chooses a theme from the default folder and draws it.
        baseFolders->SetStringSelection(kDefaultBase);
        OnBaseFolderSelected();
    }
    m_updating = wasUpdating;
    return true;
}

bool ThemesPage::Save(ShopSettingsRecord &record)
{
    // With no theme selected, an empty name is stored, and the next Fill answers that with the
    // default theme.
    GetSelectedTheme(record.style, record.stylebasefolder, record.stylesubfolder);
    return true;
}

bool ThemesPage::Relabel()
{
    m_dialog.SetPageLabel(CShopSettings::PageThemes, _("Themes"));
    m_chooseLabel->SetLabel(_("Choose a Theme:"));
    editButton->SetToolTip(_("Edit Theme"));
    refreshButton->SetToolTip(_("Refresh Theme List"));
    deleteButton->SetToolTip(_("Delete Theme"));
    m_heading->SetLabel(_("Themes Preferences"));
    for (int i = 0; i < PreviewCount; ++i)
        m_captions[i]->SetLabel(wxGetTranslation(kCaptions[i]));
    return true;
}

void ThemesPage::OnRefreshThemeList()
{
    // When the styles cannot be read again, the present list and selection stay.
    if (StyleManager::GetInstance()->Init() != WL_OK)
        return;
    m_updating = true;
    ShopSettingsRecord record;
    ProjectManager *project = m_dialog.Project();
    if (project->IsInitialized())
        project->GetProject(record);
    // Replaces the project's saved theme with the one selected now, so a choice not yet saved
    // survives the refresh. It must come before Fill, which empties the folder list and the tree.
    GetSelectedTheme(record.style, record.stylebasefolder, record.stylesubfolder);
    Fill(record);
    m_updating = false;
}

// Asks first, then deletes the theme and rebuilds the list. The entry points into m_themes, so it
// must not be used after the refresh.
void ThemesPage::OnDeleteTheme()
{
    const StyleEntry *entry = EntryOf(SelectedThemeItem());
    if (!entry)
        return;
    int answer = 0;
    AskOk(&m_dialog, _("Are you sure you want to delete this theme?"), true, answer);
    if (answer != WarningDialog::ID_YES && answer != 2)
        return;
    // A negative result is a failure: the user is told, and the tree stays as it was.
    if (StyleManager::GetInstance()->DeleteStyle(baseFolders->GetStringSelection(), entry->themeName,
                                                 entry->subFolder) < 0) {
        AskOk(&m_dialog, _("The theme couldn't be erased. Please check it isn't in use by other application."), false,
              answer);
        return;
    }
    // The refresh still reads the deleted theme as the selection. When Fill cannot find it in the
    // new list, it falls back on the default folder.
    OnRefreshThemeList();
}

void ThemesPage::OnEditTheme()
{
    // Does nothing while no theme can be resolved, as with an empty tree. The list is not read
    // again afterwards; that is left to the refresh button.
    if (const StyleEntry *entry = EntryOf(SelectedThemeItem()))
        StyleManager::GetInstance()->EditStyle(entry->packageFile.GetFullPath(), 3);
}
