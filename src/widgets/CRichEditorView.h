#pragma once
// The editing window of a store's long texts (a product's description, a static page): a
// formatting tool bar and below it the rich-text editor, wired together. The owner gives the skin
// pictures, places and sizes it, and re-skins the tool bar when the skin or language changes.
#include "widgets/CRichEditorToolbar.h"
#include "widgets/CustomRichEditorControl.h"

#include <wx/window.h>

#include <array>

struct RichEditorPictures
{
    // The editor's context menu: Undo, Redo, Cut, Copy, Paste, Delete and Select All.
    CustomRichEditorControl::MenuPictures menu;
    // The tools, in the tool bar's order.
    CRichEditorToolbar::Pictures tools;

    // The skin pictures an editor takes, each normal picture before its disabled one, and the
    // editor's pictures made of them (given in the same order).
    using SkinPictures = std::array<wxBitmap, 21>;
    static const std::array<const char *, 21> &SkinNames();
    static RichEditorPictures FromSkin(const SkinPictures &pictures);
};

class CRichEditorView : public wxWindow
{
public:
    // toolbarHost: the window that holds the tool bar; nullptr for the view itself.
    CRichEditorView(wxWindow *parent, const RichEditorPictures &pictures, const wxPoint &position,
                    const wxSize &size, const wxString &name, long maxCharacters, wxWindow *toolbarHost = nullptr,
                    CustomRichEditorControl::Callback focusLost = nullptr, void *focusLostData = nullptr);
    ~CRichEditorView() override;

    bool SetTabCallback(CustomRichEditorControl::Callback callback, void *data);
    // Places the tool bars (when the view or a host without a sizer holds them) and the editor
    // under them in the view's size.
    void ResizeControls();
    // Fills the tool bars again from the current skin and places them anew; false at the first
    // missing picture.
    bool ReskinToolbar();
    bool SetColours(const wxColour &view, const wxColour &toolbar);
    bool ShowEditor(bool show);
    CustomRichEditorControl *GetEditor() const { return m_initialized ? m_editor : nullptr; }
    CRichEditorToolbar *GetToolbar() const { return m_toolbar; }

    // Focusing the view focuses its editor.
    void SetFocus() override;

    // Lays out a tool bar host that holds its tool bars in a sizer, and the windows around it, so
    // that the host takes the size of the tool bar shown in it.
    static void LayOutToolbarHost(wxWindow *host);

private:
    bool CreateControls(const RichEditorPictures &pictures);
    // The tool bars from the top left in rows no wider than the width given; answers how high the
    // rows are together.
    int PlaceToolbar(int width);

    bool m_initialized = false;
    CustomRichEditorControl *m_editor = nullptr;
    CRichEditorToolbar *m_toolbar = nullptr;
    wxWindow *m_toolbarHost;
    wxColour m_viewColour;
    wxColour m_toolbarColour;
    long m_maxCharacters;
};
