#pragma once
// What a page (or a sub-page) of the shop settings dialog gives the frame. The frame builds the
// page's controls into the panel it hands over, runs the set-up once, and at every opening the
// loader; on OK every saver writes into one copy of the settings and, only when all of them
// succeeded and the copy became the project's, each page's side effects run (Commit).
#include "foundation/ShopSettingsRecord.h"

class CShopSettings;
class wxWindow;

class ShopSettingsPage
{
public:
    explicit ShopSettingsPage(CShopSettings &dialog) : m_dialog(dialog) {}
    virtual ~ShopSettingsPage() = default;
    ShopSettingsPage(const ShopSettingsPage &) = delete;
    ShopSettingsPage &operator=(const ShopSettingsPage &) = delete;

    // The controls, inside the panel the frame made for the page.
    virtual void CreateControls(wxWindow *panel) = 0;
    // Lists and grids, once after every page exists; false stops the dialog's set-up.
    virtual bool SetUp() { return true; }
    // From the copy of the project's settings; false stops the filling.
    virtual bool Fill(const ShopSettingsRecord &record) = 0;
    // Into the copy that replaces the project's settings; false stops the save, nothing written.
    virtual bool Save(ShopSettingsRecord &record) = 0;
    // What must happen outside the settings once the copy is the project's.
    virtual void Commit() {}
    // The page's texts (its page button's label included) in the interface language.
    virtual bool Relabel() = 0;

protected:
    CShopSettings &m_dialog;
};
