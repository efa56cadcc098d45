#pragma once
// The real main window, shown with its pages panel in front, over the real pages manager, which
// reaches the window as the core lets it in the program (or through the started core itself).
#include "catalogue/CatalogueHost.h"
#include "catalogue/PagesManager.h"
#include "core/Core.h"
#include "editors/CStaticPage.h"
#include "editors/CStaticPagesCollection.h"
#include "mainwindow/MainWindowFixture.h"
#include "support/RunUntil.h"
#include "widgets/CControlSwitch.h"
#include "widgets/CRichEditorView.h"
#include "widgets/NoSashSplitterWindow.h"

#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

class PagesPanelFixture : public MainWindowFixture, public CatalogueHost
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        MakeWindow();
        ASSERT_TRUE(created);
        if (withCore) {
            ASSERT_EQ(CCore::GetInstance()->Init(), 0) << CCore::GetInstance()->GetLastError();
            ASSERT_EQ(CCore::GetInstance()->SetInterfacePointer(m_window.get()), 0);
            pages = CPagesManager::GetInstance();
        } else {
            m_oldHost = CatalogueHost::Set(this);
            pages = CPagesManager::GetInstance();
            ASSERT_EQ(pages->Init(), 0);
        }
        collection = m_window->GetStaticPagesCollection();
        ASSERT_TRUE(collection && collection->IsInitialized());
        const MainFrameControls &f = m_window->Frame();
        list = m_window->PageSide().pagesList;
        book = f.staticPagesNoteBook;
        toolbarPanel = f.viewInnerPanel;
        // The pages view, as the Pages/Products switch shows it; a new store keeps it.
        m_window->GetSwitchPagesProducts()->Switch();
        m_window->ShowWindow();
        m_window->Raise();
        RunUntil([] { return false; }, 200);
    }
    void TearDown() override
    {
        m_window.reset();
        if (withCore) {
            delete CCore::GetInstance();
        } else {
            CatalogueHost::Set(m_oldHost);
            delete pages;
        }
        MainWindowFixture::TearDown();
    }

    MainWindowServices *GetMainWindow() override { return m_window.get(); }
    int SetPropertiesTabInfo() override { return 0; }

    CStaticPage *PageAt(int position) const { return dynamic_cast<CStaticPage *>(book->GetPage(size_t(position))); }
    CustomRichEditorControl *EditorAt(int position) const { return PageAt(position)->GetEditorView()->GetEditor(); }
    wxString ContentOf(int id) const
    {
        PageRecord page;
        pages->GetPageById(id, page);
        return page.content;
    }
    // Gives the editor the keyboard focus, as a click into it does.
    bool FocusEditor(int position)
    {
        CustomRichEditorControl *editor = EditorAt(position);
        // Without a window manager the keyboard follows the pointer into the window.
        wxUIActionSimulator().MouseMove(editor->GetScreenRect().GetTopLeft() + wxPoint(10, 10));
        editor->SetFocus();
        return RunUntil([editor] { return wxWindow::FindFocus() == editor; });
    }
    bool FocusList()
    {
        list->SetFocus();
        return RunUntil([this] { return wxWindow::FindFocus() == list; });
    }

    // Set by a case that needs the started core in front of the window, as the program has it,
    // instead of the pages manager alone.
    bool withCore = false;
    CPagesManager *pages = nullptr;
    CStaticPagesCollection *collection = nullptr;
    wxListBox *list = nullptr;
    wxNotebook *book = nullptr;
    wxPanel *toolbarPanel = nullptr;

private:
    CatalogueHost *m_oldHost = nullptr;
};
