// The pages panel's commands: static pages added, deleted, moved and renamed, the page fields
// filled from the selected page and stored as they are typed, and Tab among the panel's controls.
#include "mainwindow/CInterfaz.h"

#include "catalogue/PagesManager.h"
#include "editors/CStaticPagesCollection.h"
#include "foundation/PageRecord.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceLog.h"
#include "mainwindow/MainWindowIds.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/PictureAction.h"

#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/wupdlock.h>

namespace {
// Both the Add button's state and the add command use this limit, so the two stop at the same
// count.
constexpr int kMaxStaticPages = 5;
// Page names are cut to this length after their outer blanks are removed: a name of 30 characters
// keeps its first 25.
constexpr size_t kPageNameLength = 25;
// This is the width given to the keywords and description fields and the figure their counters
// start from, so the two have to stay the same number.
constexpr int kPageTextLength = 256;
// The tab picture of a static page.
constexpr int kStaticPageImage = 3;
// The View menu's items for the pages of the product properties note book.
constexpr int kBasicInfoView = 47, kMoreOptionsView = 48;

// Gives the text for a counter: 200 characters leave "56". The length is made a signed long before
// the subtraction, so a stored text of 300 characters shows "-44" instead of wrapping round to a
// huge number.
wxString RemainingText(const wxString &text)
{
    return LongToText(kPageTextLength - long(text.length()));
}

// Whether a page has exactly this name (its own included).
bool PageNamed(const wxString &name)
{
    // Walks through the manager's pages and stops at the first match. The comparison is
    // case-sensitive, so "Contact" does not match "contact".
    for (const auto &page : CPagesManager::GetInstance()->GetPages())
        if (page.second.name == name)
            return true;
    return false;
}
}

// The list's double click runs the same rename as the edit button. Both events are caught here by
// the control's id, since they travel up from the control to this window.
void CInterfaz::BindPageCommands()
{
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent &) { OnPageEdit(); }, MainWindowId::PagesList);
    // The changing event comes before the switch, and the handler relies on that: it reads the
    // note book's selection as the page being left.
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CInterfaz::OnPropertiesPageChanging, this, MainWindowId::PropertiesNoteBook);
}

// Connects the three text fields and the list to the handlers in this file. InitStaticPages calls
// it last, once the static pages collection has been set up with its controls.
void CInterfaz::InitPageFields()
{
    PageSideControls &s = m_pageSide;
    // The callbacks are plain functions without an object, so the window is handed over as the
    // last argument and they cast it back to CInterfaz. The second slot stores typed text and the
    // fourth handles Tab.
    s.keywords->SetCallbacks(nullptr, &OnMetaKeyKey, nullptr, &OnPageFieldTab<&PageSideControls::keywords>, this);
    s.description->SetCallbacks(nullptr, &OnMetaDescKey, nullptr, &OnPageFieldTab<&PageSideControls::description>,
                                this);
    s.titleText->SetCallbacks(nullptr, &OnHeaderTextKey, nullptr, &OnPageFieldTab<&PageSideControls::titleText>,
                              this);
    // These two fields have a counter, so they get the length that the counter counts down from.
    // The title text has neither.
    for (CCustomTextCtrl *field : {s.keywords, s.description}) {
        field->SetManageWith();
        field->SetWithInChars(kPageTextLength);
    }
    // Key events do not travel up to the parent window as command events do, so the handler has to
    // sit on the list itself.
    s.pagesList->Bind(wxEVT_CHAR, &CInterfaz::OnPageListKeyDown, this);
}

// Gives the panel's buttons their pictures and actions. The move actions read the list's selection
// when they are clicked, not here, so they need no renewal when the selection changes.
void CInterfaz::SetUpPageButtons()
{
    const PropertiesPictures &pictures = m_propertiesPictures;
    PictureAction::Set(m_pageSide.moveUp, pictures.up,
                       [this] { MovePage(m_pageSide.pagesList->GetSelection(), true); });
    PictureAction::Set(m_pageSide.moveDown, pictures.down,
                       [this] { MovePage(m_pageSide.pagesList->GetSelection(), false); });
    PictureAction::Set(m_pageSide.editPage, pictures.rename, [this] { OnPageEdit(); });
    SetUpAddDeletePageButtons();
}

// Works out afresh whether a page can be added or deleted. It reads the page count and the list's
// selection, so it has to run after either changes: adding, deleting and filling the fields all
// end with it.
void CInterfaz::SetUpAddDeletePageButtons()
{
    CPagesManager *pages = CPagesManager::GetInstance();
    // Starting at the limit keeps Add disabled while the pages manager is not initialized. A
    // failed count is put back to the limit for the same reason.
    int count = kMaxStaticPages;
    if (pages->IsInitialized() && pages->GetStaticPagesAmount(count) != WL_OK)
        count = kMaxStaticPages;
    PageRecord page;
    const int selected = m_pageSide.pagesList->GetSelection();
    const bool canAdd = count < kMaxStaticPages;
    // The order matters: the page is looked up once there is a selection and an initialized
    // manager, and its type is read once the lookup succeeded. Pages of another type than static
    // cannot be deleted.
    const bool canDelete = selected != wxNOT_FOUND && pages->IsInitialized() &&
                           pages->GetPage(selected, page) == WL_OK && page.type == CPagesManager::kStatic;
    const PropertiesPictures &pictures = m_propertiesPictures;
    PictureAction::Set(m_pageSide.addPage, canAdd, pictures.add, pictures.addDisabled, [this] { OnPageMore(); });
    PictureAction::Set(m_pageSide.deletePage, canDelete, pictures.remove, pictures.removeDisabled,
                       [this] { OnPageMinus(); });
}

// Returns false when the user cancels, and then leaves the name as it was. A true answer can still
// carry an empty name, because blanks are removed after the prompt closes; judging the name is
// left to the caller.
bool CInterfaz::AskPageName(const wxString &caption, const wxString &message, const wxString &initial,
                            wxString &name)
{
    wxTextEntryDialog prompt(this, message, caption, initial, wxOK | wxCANCEL | wxCENTRE);
    if (prompt.ShowModal() != wxID_OK)
        return false;
    name = prompt.GetValue();
    // Blanks go before the cut, so leading ones do not use up the 25 characters: "  Contact  "
    // becomes "Contact".
    name.Trim(true).Trim(false);
    name.Truncate(kPageNameLength);
    return true;
}

// Adds a static page in two steps: first to the pages manager, which supplies the id, then to the
// list and note book through the collection. Cancelling or a failure before the first step leaves
// both as they were.
void CInterfaz::OnPageMore()
{
    WL_TRACE_ENTRY();
    CPagesManager *pages = CPagesManager::GetInstance();
    int count = 0;
    if (pages->GetStaticPagesAmount(count) != WL_OK) {
        WL_TRACE_WRITE(TS_ERROR, "CPagesManager::GetStaticPagesAmount Fails");
        WL_TRACE_RETURN(0, "");
        return;
    }
    // The count is read again here instead of relying on the button having been disabled.
    if (count >= kMaxStaticPages) {
        WL_TRACE_WRITE(TS_MESSAGE, "Maximum number of static pages reached");
        WL_TRACE_RETURN(0, "");
        return;
    }
    wxString name;
    // The prompt comes back until the manager accepts the name; cancelling or a failed check
    // leaves the whole method. Each new prompt starts empty.
    for (bool available = false; !available;) {
        if (!AskPageName(_("Enter Name"), _("Enter a name for the new page."), wxEmptyString, name)) {
            WL_TRACE_RETURN(0, "");
            return;
        }
        if (pages->CheckPageName(name, available) != WL_OK) {
            WL_TRACE_WRITE(TS_ERROR, "CPagesManager::CheckPageName Fails");
            WL_TRACE_RETURN(0, "");
            return;
        }
        if (!available)
            ShowWarning(_("A page already exists with that name. Please use another name."));
    }
    // The manager fills in this id, and the collection needs it for the new tab, so the manager
    // has to come first.
    int id = -1;
    if (pages->AddStaticPage(name, id) != WL_OK) {
        WL_TRACE_WRITE(TS_ERROR, "Calling to CPagesManager::AddStaticPage");
        WL_TRACE_RETURN(0, "");
        return;
    }
    {
        // The new tab's page change makes the new page the selected one.
        wxWindowUpdateLocker frozen(this);
        if (!m_pStaticPages->AddStaticPage(id, name, kStaticPageImage))
            WL_TRACE_WRITE(TS_ERROR, "Calling to CStaticPageCollection::AddStaticPage");
    }
    // The count is read again because the page just added may be the last one allowed: going from
    // 4 to 5 shows the warning at once, and the button update below then disables Add.
    if (pages->GetStaticPagesAmount(count) != WL_OK)
        WL_TRACE_WRITE(TS_ERROR, "CPagesManager::GetStaticPagesAmount Fails");
    else if (count >= kMaxStaticPages)
        ShowWarning(wxString::Format(
            _("Maximum number of static pages reached. Only %d static pages can be added in this version."),
            kMaxStaticPages));
    SetUpAddDeletePageButtons();
    WL_TRACE_RETURN(1, "");
}

// Deletes the selected page from the manager first and then from the controls, so a refusal by the
// manager leaves the panel unchanged.
void CInterfaz::OnPageMinus()
{
    WL_TRACE_ENTRY();
    const int position = m_pageSide.pagesList->GetSelection();
    // The question is not asked when nothing is selected, since the first test already ends the
    // condition.
    if (position == wxNOT_FOUND ||
        AskUser("\n" + _("Are you sure you want to delete this page?"), wxYES_NO, _("Warning"), "alert_32.png") !=
            wxYES) {
        WL_TRACE_RETURN(0, "");
        return;
    }
    // The manager finds the page by its position and gives back its id; the collection then needs
    // both to remove the page.
    int id = -1;
    if (CPagesManager::GetInstance()->RemoveStaticPage(position, id) != WL_OK) {
        WL_TRACE_WRITE(TS_ERROR, "Calling to CPagesManager::RemoveStaticPage");
        WL_TRACE_RETURN(0, "");
        return;
    }
    {
        wxWindowUpdateLocker frozen(this);
        if (!m_pStaticPages->DelStaticPage(id, position))
            WL_TRACE_WRITE(TS_ERROR, "Calling to CStaticPagesCollection::DelStaticPage");
    }
    // The page the list now shows becomes the selected one, with its fields.
    ChangeStaticPage(m_pageSide.pagesList->GetSelection(), true);
    // ChangeStaticPage refreshes the buttons only when it gets as far as filling the fields. With
    // no selection left in the list it returns early, and this call still brings the buttons up to
    // date.
    SetUpAddDeletePageButtons();
    WL_TRACE_RETURN(1, "");
}

// Moves a page one place in the manager and then in the controls. The position is the list's
// selection and may be wxNOT_FOUND, which is negative and so is ignored.
void CInterfaz::MovePage(int position, bool up)
{
    // Nothing moves past either end of the menu.
    const int last = int(m_pageSide.pagesList->GetCount()) - 1;
    // With 4 pages the last position is 3: moving 3 down or 0 up does nothing, while 2 may go down
    // to 3.
    if (position < 0 || (up ? position == 0 : position >= last))
        return;
    CPagesManager *pages = CPagesManager::GetInstance();
    // A refused move returns before the controls are touched, which keeps the list in the same
    // order as the manager's pages.
    if ((up ? pages->MovePageUp(position) : pages->MovePageDown(position)) != WL_OK) {
        WL_TRACE_WRITE(TS_ERROR, up ? "Calling to CPagesManager::MovePageUp" : "Calling to CPagesManager::MovePageDown");
        return;
    }
    wxWindowUpdateLocker frozen(this);
    if (!(up ? m_pStaticPages->MovePageUp(position) : m_pStaticPages->MovePageDown(position)))
        WL_TRACE_WRITE(TS_ERROR, up ? "Calling to CStaticPageCollection::MovePageUp"
                                    : "Calling to CStaticPageCollection::MovePageDown");
}

// Renames the selected page, from the edit button or a double click. The prompt returns after a
// refused name and starts again from the page's current name, not from the text that was refused.
// Cancelling ends the loop without a change.
void CInterfaz::OnPageEdit()
{
    WL_TRACE_ENTRY();
    const int position = m_pageSide.pagesList->GetSelection();
    if (position == wxNOT_FOUND) {
        WL_TRACE_RETURN(0, "");
        return;
    }
    CPagesManager *pages = CPagesManager::GetInstance();
    const wxString current = m_pageSide.pagesList->GetString(unsigned(position));
    wxString name;
    while (AskPageName(_("Edit Name"), _("Edit the page name."), current, name)) {
        bool available = false;
        if (pages->CheckPageName(name, available) != WL_OK) {
            WL_TRACE_WRITE(TS_ERROR, "CPagesManager::CheckPageName Fails");
            // A failed check leaves the loop and ends the same way as a cancelled prompt.
            break;
        }
        // A name in use, the page's own among them, is refused here; a name refused for the file
        // name it makes is left to the pages manager, whose answer says why.
        if (!available && PageNamed(name)) {
            ShowWarning(_("A page already exists with that name. Please use another name."));
            continue;
        }
        // Answers below WL_OK ask for the name again; WL_OK and anything above it go on to show
        // the new name in the controls.
        const int result = pages->SetName(position, name);
        if (result == WL_IN_USE)
            ShowWarning(_("The name for the page could not be empty, or only contains invalid characters."));
        else if (result == WL_FILE_NAME_IN_USE)
            ShowWarning(_("The name for the file you entered already exists."));
        if (result < WL_OK)
            continue;
        // A built-in page keeps its file name and takes the new name (answer 1): the list shows it.
        if (!m_pStaticPages->ChangePageName(position, name))
            WL_TRACE_WRITE(TS_ERROR, "Calling to CStaticPageCollection::ChangePageName");
        WL_TRACE_RETURN(1, "");
        return;
    }
    WL_TRACE_RETURN(0, "");
}

// Shows one page's texts, counters and toolbar. The list must already have this page selected,
// because the button update reads the list and not the position passed in.
bool CInterfaz::FillStaticPageInfo(int position)
{
    WL_TRACE_ENTRY();
    PageRecord page;
    // The page is fetched before any control is touched, so a failure leaves the fields showing
    // what they had.
    if (CPagesManager::GetInstance()->GetPage(position, page) != WL_OK) {
        WL_TRACE_WRITE(TS_ERROR, "Calling to CpagesManager::GetPage");
        WL_TRACE_RETURN(0, "");
        return false;
    }
    PageSideControls &s = m_pageSide;
    // ChangeValue sends no text event, unlike SetValue, so filling a field is not mistaken for
    // typing.
    s.description->ChangeValue(page.metadescription);
    s.keywords->ChangeValue(page.metakeywords);
    s.titleText->ChangeValue(page.headertext);
    s.keywordsCount->SetLabel(RemainingText(page.metakeywords));
    s.descriptionCount->SetLabel(RemainingText(page.metadescription));
    SetUpAddDeletePageButtons();
    // The result reports the toolbar alone: on false the fields and counters have still been
    // filled.
    const bool shown = m_pStaticPages->ShowToolbar(position);
    WL_TRACE_RETURN(shown, "");
    return shown;
}

// Common end of the three typing callbacks. The setter is a pointer to a CPagesManager method,
// called for the page selected in the list. The counter moves only after the text is stored, and a
// null counter means the field has none.
void CInterfaz::StorePageText(PageTextSetter set, const wxString &text, wxStaticText *counter, const char *failure)
{
    if ((CPagesManager::GetInstance()->*set)(m_pageSide.pagesList->GetSelection(), text) != WL_OK) {
        WL_TRACE_WRITE(TS_ERROR, failure);
        return;
    }
    if (counter)
        counter->SetLabel(RemainingText(text));
}

// Runs as a plain callback: the window argument is the CInterfaz that InitPageFields registered,
// and must be nothing else, because the cast is unchecked.
void CInterfaz::OnMetaKeyKey(void *window, const wxString &text)
{
    auto *self = static_cast<CInterfaz *>(window);
    self->StorePageText(&CPagesManager::SetMetaKeyword, text, self->m_pageSide.keywordsCount,
                        "Calling to the method CPagesManager::SetMetaKeyword");
}

void CInterfaz::OnMetaDescKey(void *window, const wxString &text)
{
    auto *self = static_cast<CInterfaz *>(window);
    self->StorePageText(&CPagesManager::SetMetaDescription, text, self->m_pageSide.descriptionCount,
                        "Calling to the method CPagesManager::SetMetaDescription");
}

// The title text has no counter, hence the null.
void CInterfaz::OnHeaderTextKey(void *window, const wxString &text)
{
    static_cast<CInterfaz *>(window)->StorePageText(&CPagesManager::SetHeaderText, text, nullptr,
                                                    "Calling to the method CPagesManager::SetHeaderText");
}

// The callback receives just the window, so the field that Tab was pressed in is fixed at compile
// time: each field registers its own instance of this template.
template <CCustomTextCtrl *PageSideControls::*field>
void CInterfaz::OnPageFieldTab(void *window)
{
    auto *self = static_cast<CInterfaz *>(window);
    // No key event reaches this callback, so the state of Shift is asked from the window.
    self->MovePageFocus(self->m_pageSide.*field, self->ShiftDown());
}

// Moves the focus round the ring of list, keywords, description and title by looking up the
// control being left. Tab in the keywords goes to the description; Shift+Tab in the title goes
// back to the description and selects its text. A control that is not in the table changes
// nothing.
void CInterfaz::MovePageFocus(wxWindow *from, bool backwards)
{
    const PageSideControls &s = m_pageSide;
    struct Step
    {
        // A null next or previous stands for the list, which is not a text control. The flag
        // counts only when going backwards; going forwards selects the text in any case.
        wxWindow *from;
        CCustomTextCtrl *next, *previous;
        bool selectPrevious;
    };
    // The list goes forward to the keywords and back to the title; from the keywords back to the
    // list, and from the description back to the keywords without selecting them.
    const Step steps[] = {
        {s.pagesList, s.keywords, s.titleText, true},
        {s.keywords, s.description, nullptr, false},
        {s.description, s.titleText, s.keywords, false},
        {s.titleText, nullptr, s.description, true},
    };
    for (const Step &step : steps) {
        if (step.from != from)
            continue;
        CCustomTextCtrl *to = backwards ? step.previous : step.next;
        if (!to) {
            s.pagesList->SetFocus();
        } else {
            if (!backwards || step.selectPrevious)
                to->SelectAll();
            to->SetFocus();
        }
        return;
    }
}

// Tab is used up here, so the list's default handling does not see it as well. Other keys are
// skipped on, which keeps arrows and letters working in the list.
void CInterfaz::OnPageListKeyDown(wxKeyEvent &event)
{
    if (event.GetKeyCode() == WXK_TAB)
        MovePageFocus(m_pageSide.pagesList, event.ShiftDown());
    else
        event.Skip();
}

void CInterfaz::OnPropertiesPageChanging(wxBookCtrlEvent &event)
{
    // Skipping comes first so that the early return below also lets the event reach other
    // handlers.
    event.Skip();
    // The pages added while the window is made change nothing the user chose.
    if (m_bInitializing)
        return;
    // The page being left is the one still shown: the View menu offers the other one.
    const bool leavingBasicInfo = m_frame.propertiesNoteBook->GetSelection() == 0;
    // Exactly one of the two items gets true: leaving page 0 passes true for 47 and false for 48,
    // and leaving the other page does the reverse.
    EnableMenuBarItem(leavingBasicInfo, kBasicInfoView);
    EnableMenuBarItem(!leavingBasicInfo, kMoreOptionsView);
}
