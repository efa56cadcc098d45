// Loaded into the real program with LD_PRELOAD, the probe lets a test read what a person sees on
// the program's windows (titles, control texts, enabled states, places on the screen) and choose
// menu commands, through a Unix socket named by WL_PROBE_SOCKET. It calls only the toolkit: the
// program's own code is reached the way a person reaches it.
//
// Requests are single lines; every answer is lines ending with a line holding only ".". The first
// line of an answer starts with "ok" or "error". Texts are escaped (\n, \t, \\) to stay on a line.
//
//   tops                       every top-level window: shown modal x y w h class title
//   find <top> <sel>           ok class id enabled shown x y w h value (a progress bar: value/range)
//   tree <top>                 the top-level window's controls, one per line, indented
//   items <top> <sel>          the entries of a list, choice, tree, note book or grid, one per line
//   cellrect <top> r c <sel>   ok x y w h: a grid cell's place on the screen
//   labels <top> rows|cols <sel>   a grid's row or column labels, one per line
//   labelrect <top> row|col n <sel>   ok x y w h: a grid label's place on the screen
//   tabrect <top> n <sel>      ok x y w h: the place of a note book's n-th tab (from 0) on the screen
//   menus <top>                the menu bar's menus, one per line
//   menu <top> <path>          chooses a menu command ("File/Save As..."), as a click on it does
//   which <top>                ok title: the window a title or "." stands for
//   look <top>                 ok question fits onscreen described: whether the dialog is one of
//                              the program's question boxes (0/1), whether each of its texts has
//                              its full size inside it (0/1), whether it lies wholly on the screen
//                              (0/1), and its texts' places
//   cuts <top>                 what the window shows cut, one per line: a label, button, choice
//                              or tool bar given less than it needs or reaching past its parent
//                              (see support/CutTexts.h)
//   focus                      ok class id title: the control with the keyboard focus
//   tools <top> <sel>          a tool bar's tools: id enabled toggled x y w h help (x y w h: where
//                              a click reaches the tool; 0 0 0 0 for a tool out of view)
//   columns <top> <sel>        a grid's columns: shown label
//   runs <top> <sel>           a rich text's runs of one look: flags text (flags: b, i, u or -)
//   await <ms> <top> <sel>     answers once the control is enabled ("ok enabled") or a modal dialog
//                              other than <top> is shown ("ok modal title"); "error timeout" after
//                              ms. The caller blocks on the answer instead of asking again and
//                              again, which would cost the program it measures.
//
// <top> is a window title, or "." for the active window. <sel> is "#id", "=label", "@name",
// ">label" (the first control after the static text with that label, as a field follows its
// caption), "?tip" (the control with that tool tip, as picture buttons are told apart) or
// "Class:n" (the n-th shown control of that class, from 0, in tab order).
#include "support/CutTexts.h"
#include "support/DialogLook.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

std::string Escape(const wxString &text)
{
    std::string out;
    for (const char c : std::string(text.utf8_str())) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else if (c != '\r')
            out += c;
    }
    return out;
}

wxString Unescape(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return wxString::FromUTF8(out);
}

// The words of a request; the last one takes the rest of the line, blanks included.
std::vector<std::string> Split(const std::string &line, size_t words)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < line.size() && out.size() + 1 < words) {
        const size_t blank = line.find(' ', at);
        if (blank == std::string::npos)
            break;
        out.push_back(line.substr(at, blank - at));
        at = blank + 1;
    }
    if (at < line.size())
        out.push_back(line.substr(at));
    return out;
}

// How far a progress bar has come: "value/range".
wxString GaugeValue(wxGauge *gauge)
{
    return wxString::Format("%d/%d", gauge->GetValue(), gauge->GetRange());
}

std::string ClassOf(wxObject *object)
{
    return std::string(wxString(object->GetClassInfo()->GetClassName()).utf8_str());
}

// What a person reads on a control: its text, the chosen entry, or "1"/"0" for a check mark.
wxString ValueOf(wxWindow *window)
{
    if (auto *rich = dynamic_cast<wxRichTextCtrl *>(window))
        return rich->GetValue();
    if (auto *text = dynamic_cast<wxTextCtrl *>(window))
        return text->GetValue();
    if (auto *box = dynamic_cast<wxCheckBox *>(window))
        return box->GetValue() ? "1" : "0";
    if (auto *radio = dynamic_cast<wxRadioButton *>(window))
        return radio->GetValue() ? "1" : "0";
    if (auto *spin = dynamic_cast<wxSpinCtrl *>(window))
        return wxString::Format("%d", spin->GetValue());
    // A list that takes several entries has no one selection: its chosen entries, tab-separated.
    if (auto *list = dynamic_cast<wxListBox *>(window); list && list->HasMultipleSelection()) {
        wxArrayInt chosen;
        list->GetSelections(chosen);
        wxString all;
        for (size_t i = 0; i < chosen.size(); ++i)
            all << (i ? "\t" : "") << list->GetString(unsigned(chosen[i]));
        return all;
    }
    if (auto *choice = dynamic_cast<wxItemContainerImmutable *>(window)) {
        if (auto *combo = dynamic_cast<wxTextEntry *>(window))
            return combo->GetValue();
        return choice->GetStringSelection();
    }
    // The base class, so that rich text editors read as their plain text too.
    if (auto *entry = dynamic_cast<wxTextEntryBase *>(window))
        return entry->GetValue();
    if (auto *book = dynamic_cast<wxBookCtrlBase *>(window))
        return book->GetSelection() == wxNOT_FOUND ? wxString() : book->GetPageText(book->GetSelection());
    if (auto *status = dynamic_cast<wxStatusBar *>(window)) {
        wxString all;
        for (int i = 0; i < status->GetFieldsCount(); ++i)
            all << (i ? "\t" : "") << status->GetStatusText(i);
        return all;
    }
    if (auto *tree = dynamic_cast<wxTreeCtrl *>(window)) {
        wxArrayTreeItemIds chosen;
        tree->GetSelections(chosen);
        return chosen.empty() ? wxString() : tree->GetItemText(chosen[0]);
    }
    if (auto *gauge = dynamic_cast<wxGauge *>(window))
        return GaugeValue(gauge);
    return window->GetLabel();
}

wxTopLevelWindow *TopWindow(const wxString &title)
{
    if (title == ".") {
        // A modal dialog is where a person's keys go, whatever the toolkit calls active; of two
        // (one opened from the other), the one holding the focus.
        if (wxWindow *focus = wxWindow::FindFocus()) {
            auto *dialog = dynamic_cast<wxDialog *>(wxGetTopLevelParent(focus));
            if (dialog && dialog->IsShown() && dialog->IsModal())
                return dialog;
        }
        for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
            auto *dialog = dynamic_cast<wxDialog *>(node->GetData());
            if (dialog && dialog->IsShown() && dialog->IsModal())
                return dialog;
        }
        return dynamic_cast<wxTopLevelWindow *>(wxGetActiveWindow());
    }
    // The newest shown window of that title first: a dialog opened again is a new window.
    for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
        auto *top = dynamic_cast<wxTopLevelWindow *>(node->GetData());
        if (top && top->IsShown() && top->GetTitle() == title)
            return top;
    }
    return nullptr;
}

void Walk(wxWindow *window, const std::function<bool(wxWindow *)> &visit)
{
    for (wxWindow *child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (!visit(child))
            return;
        Walk(child, visit);
    }
}

wxWindow *FindIn(wxWindow *top, const std::string &selector)
{
    if (selector.empty())
        return nullptr;
    wxWindow *found = nullptr;
    const wxString rest = Unescape(selector.substr(1));
    int wanted = 0;
    wxString className;
    if (selector[0] != '#' && selector[0] != '=' && selector[0] != '@' && selector[0] != '>' && selector[0] != '?') {
        const wxString whole = Unescape(selector);
        className = whole.BeforeLast(':');
        wanted = wxAtoi(whole.AfterLast(':'));
    }
    long id = 0;
    if (selector[0] == '#')
        rest.ToLong(&id);
    // A shown control wins over a hidden one of the same id, as a person sees only the first.
    wxWindow *hidden = nullptr;
    bool afterCaption = false;
    Walk(top, [&](wxWindow *w) {
        bool match = false;
        const bool isStatic = w->IsKindOf(wxCLASSINFO(wxStaticText)) || w->IsKindOf(wxCLASSINFO(wxStaticLine)) ||
                              w->IsKindOf(wxCLASSINFO(wxStaticBitmap));
        if (selector[0] == '>') {
            // Only the first control after the caption is its field, shown or not.
            match = afterCaption && !isStatic && !w->IsKindOf(wxCLASSINFO(wxPanel));
            if (match)
                afterCaption = false;
            if (isStatic && w->IsKindOf(wxCLASSINFO(wxStaticText)))
                afterCaption = wxStripMenuCodes(w->GetLabel()) == rest;
        } else if (selector[0] == '#')
            match = w->GetId() == id;
        else if (selector[0] == '=')
            match = wxStripMenuCodes(w->GetLabel()) == rest;
        else if (selector[0] == '@')
            match = w->GetName() == rest;
        else if (selector[0] == '?')
            match = w->GetToolTipText() == rest;
        else if (const wxClassInfo *kind = wxClassInfo::FindClass(className))
            match = w->GetClassInfo()->IsKindOf(kind) && w->IsShownOnScreen() && wanted-- == 0;
        if (match && !w->IsShownOnScreen()) {
            if (!hidden)
                hidden = w;
            return true;
        }
        if (match)
            found = w;
        return !found;
    });
    return found ? found : hidden;
}

std::string Describe(wxWindow *w)
{
    const wxRect r = w->GetScreenRect();
    std::ostringstream out;
    out << ClassOf(w) << ' ' << w->GetId() << ' ' << w->IsEnabled() << ' '
        << w->IsShownOnScreen() << ' ' << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height << ' '
        << Escape(ValueOf(w));
    return out.str();
}

void ListItems(wxWindow *w, std::ostringstream &out)
{
    if (auto *grid = dynamic_cast<wxGrid *>(w)) {
        for (int r = 0; r < grid->GetNumberRows(); ++r) {
            for (int c = 0; c < grid->GetNumberCols(); ++c)
                out << (c ? "\t" : "") << Escape(grid->GetCellValue(r, c));
            out << '\n';
        }
    } else if (auto *list = dynamic_cast<wxListCtrl *>(w)) {
        for (long i = 0; i < list->GetItemCount(); ++i) {
            for (int c = 0; c < std::max(1, list->GetColumnCount()); ++c)
                out << (c ? "\t" : "") << Escape(list->GetItemText(i, c));
            out << '\n';
        }
    } else if (auto *tree = dynamic_cast<wxTreeCtrl *>(w)) {
        std::function<void(wxTreeItemId, int)> add = [&](wxTreeItemId item, int depth) {
            if (!(tree->HasFlag(wxTR_HIDE_ROOT) && item == tree->GetRootItem()))
                out << std::string(depth, ' ') << Escape(tree->GetItemText(item)) << '\n';
            wxTreeItemIdValue cookie;
            for (auto child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
                add(child, depth + 1);
        };
        if (tree->GetRootItem().IsOk())
            add(tree->GetRootItem(), 0);
    } else if (auto *book = dynamic_cast<wxBookCtrlBase *>(w)) {
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            out << Escape(book->GetPageText(i)) << '\n';
    } else if (auto *items = dynamic_cast<wxItemContainerImmutable *>(w)) {
        for (unsigned i = 0; i < items->GetCount(); ++i)
            out << Escape(items->GetString(i)) << '\n';
    }
}

wxMenuItem *MenuItem(wxMenu *menu, const std::vector<wxString> &path, size_t at)
{
    for (wxMenuItem *item : menu->GetMenuItems()) {
        if (item->GetItemLabelText() != path[at])
            continue;
        if (at + 1 == path.size())
            return item;
        if (item->GetSubMenu())
            return MenuItem(item->GetSubMenu(), path, at + 1);
    }
    return nullptr;
}

std::string Menu(wxTopLevelWindow *top, const wxString &path)
{
    auto *frame = dynamic_cast<wxFrame *>(top);
    wxMenuBar *bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar)
        return "error no menu bar";
    const wxArrayString parts = wxSplit(path, '/', '\\');
    const int menuIndex = bar->FindMenu(parts[0]);
    if (menuIndex == wxNOT_FOUND || parts.size() < 2)
        return "error no menu " + Escape(parts[0]);
    if (!bar->IsEnabledTop(menuIndex))
        return "error menu disabled " + Escape(parts[0]);
    std::vector<wxString> rest(parts.begin() + 1, parts.end());
    wxMenuItem *item = MenuItem(bar->GetMenu(menuIndex), rest, 0);
    if (!item)
        return "error no item " + Escape(path);
    if (!item->IsEnabled())
        return "error item disabled " + Escape(path);
    // Queued, not handled here: the command may open a modal dialog, and the probe must go on
    // answering while it is open.
    auto *event = new wxCommandEvent(wxEVT_MENU, item->GetId());
    event->SetEventObject(frame);
    if (item->IsCheckable())
        event->SetInt(!item->IsChecked());
    frame->GetEventHandler()->QueueEvent(event);
    return "ok " + std::to_string(item->GetId());
}

// A grid's row or column labels, as its label windows show them.
std::string GridLabels(wxWindow *window, const std::string &which)
{
    auto *grid = dynamic_cast<wxGrid *>(window);
    if (!grid || (which != "rows" && which != "cols"))
        return "error not a grid's rows or cols\n";
    std::ostringstream out;
    out << "ok\n";
    const bool rows = which == "rows";
    for (int i = 0; i < (rows ? grid->GetNumberRows() : grid->GetNumberCols()); ++i)
        out << Escape(rows ? grid->GetRowLabelValue(i) : grid->GetColLabelValue(i)) << '\n';
    return out.str();
}

// Where a grid's row or column label lies on the screen, for a click on it.
std::string GridLabelRect(wxWindow *window, const std::string &which, int index)
{
    auto *grid = dynamic_cast<wxGrid *>(window);
    const bool row = which == "row";
    if (!grid || (!row && which != "col") || index < 0 || index >= (row ? grid->GetNumberRows() : grid->GetNumberCols()))
        return "error not a grid label\n";
    grid->MakeCellVisible(row ? index : 0, row ? 0 : index);
    // The cell beside the label gives its place along the label window.
    const wxRect cell = grid->CellToRect(row ? index : 0, row ? 0 : index);
    const wxPoint scrolled = grid->CalcScrolledPosition(cell.GetPosition());
    wxRect rect;
    if (row)
        rect = wxRect(grid->GetGridRowLabelWindow()->ClientToScreen(wxPoint(0, scrolled.y)),
                      wxSize(grid->GetRowLabelSize(), cell.height));
    else
        rect = wxRect(grid->GetGridColLabelWindow()->ClientToScreen(wxPoint(scrolled.x, 0)),
                      wxSize(cell.width, grid->GetColLabelSize()));
    std::ostringstream out;
    out << "ok " << rect.x << ' ' << rect.y << ' ' << rect.width << ' ' << rect.height << '\n';
    return out.str();
}

// A tool bar draws its tools without a window each: their places are those of the native tool
// bar's items, in the tools' order.
using NativeItemAt = void *(*)(void *bar, int index);
using NativeTranslate = int (*)(void *from, void *to, int x, int y, int *toX, int *toY);
using NativeAllocation = void (*)(void *widget, int *rectangle);
using NativeChild = void *(*)(void *box);

wxRect ToolRect(wxToolBar *bar, size_t position)
{
    static const auto itemAt = reinterpret_cast<NativeItemAt>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_nth_item"));
    static const auto translate =
        reinterpret_cast<NativeTranslate>(dlsym(RTLD_DEFAULT, "gtk_widget_translate_coordinates"));
    static const auto allocation =
        reinterpret_cast<NativeAllocation>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
    static const auto child = reinterpret_cast<NativeChild>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    // The native tool bar sits in a box of the toolkit's.
    void *native = child && bar->GetHandle() ? child(bar->GetHandle()) : nullptr;
    void *item = itemAt && native ? itemAt(native, int(position)) : nullptr;
    int x = 0, y = 0, rectangle[4] = {0, 0, 0, 0};
    if (!item || !translate || !allocation || !translate(item, bar->GetHandle(), 0, 0, &x, &y))
        return wxRect();
    allocation(item, rectangle);
    return wxRect(bar->GetScreenPosition() + wxPoint(x, y), wxSize(rectangle[2], rectangle[3]));
}

void ListTools(wxToolBar *bar, std::ostringstream &out)
{
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
        const wxToolBarToolBase *tool = bar->GetToolByPos(int(i));
        if (tool->IsSeparator() || tool->IsStretchable())
            continue;
        const wxRect rect = ToolRect(bar, i);
        const wxString help = tool->GetShortHelp().empty() ? tool->GetLabel() : tool->GetShortHelp();
        out << tool->GetId() << ' ' << tool->IsEnabled() << ' ' << tool->IsToggled() << ' ' << rect.x << ' '
            << rect.y << ' ' << rect.width << ' ' << rect.height << ' ' << Escape(help) << '\n';
    }
}

void ListColumns(wxGrid *grid, std::ostringstream &out)
{
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        out << (grid->IsColShown(c) && grid->GetColSize(c) > 0) << ' ' << Escape(grid->GetColLabelValue(c)) << '\n';
}

// The text as runs of one look, as a person sees the bold, italic and underlined words.
void ListRuns(wxRichTextCtrl *rich, std::ostringstream &out)
{
    std::string flags;
    wxString text;
    const auto flush = [&] {
        if (!text.empty())
            out << (flags.empty() ? "-" : flags) << ' ' << Escape(text) << '\n';
        text.clear();
    };
    for (long at = 0; at < rich->GetLastPosition(); ++at) {
        wxRichTextAttr style;
        rich->GetStyle(at, style);
        std::string look;
        if (style.HasFontWeight() && style.GetFontWeight() >= wxFONTWEIGHT_BOLD)
            look += 'b';
        if (style.HasFontItalic() && style.GetFontStyle() == wxFONTSTYLE_ITALIC)
            look += 'i';
        if (style.HasFontUnderlined() && style.GetFontUnderlined())
            look += 'u';
        if (look != flags)
            flush();
        flags = look;
        text += rich->GetRange(at, at + 1);
    }
    flush();
}

std::string AnswerAboutParts(const std::string &command, wxWindow *window)
{
    std::ostringstream out;
    out << "ok\n";
    auto *bar = dynamic_cast<wxToolBar *>(window);
    auto *grid = dynamic_cast<wxGrid *>(window);
    auto *rich = dynamic_cast<wxRichTextCtrl *>(window);
    if (command == "tools" && bar)
        ListTools(bar, out);
    else if (command == "columns" && grid)
        ListColumns(grid, out);
    else if (command == "runs" && rich)
        ListRuns(rich, out);
    else if (command == "tools" || command == "columns" || command == "runs")
        return "error not a control of that kind\n";
    else
        return "";
    return out.str();
}

// The toolkit tells only which tab lies under a point: the note book is searched for the points of
// the wanted tab, and their bounds are its place.
std::string TabRect(wxWindow *window, int page)
{
    auto *book = dynamic_cast<wxNotebook *>(window);
    if (!book || page < 0 || size_t(page) >= book->GetPageCount())
        return "error not a note book tab\n";
    const wxSize size = book->GetSize();
    wxRect tab;
    for (int y = 0; y < size.y; y += 2)
        for (int x = 0; x < size.x; x += 2)
            if (book->HitTest(wxPoint(x, y)) == page)
                tab = tab.IsEmpty() ? wxRect(x, y, 1, 1) : tab.Union(wxRect(x, y, 1, 1));
    if (tab.IsEmpty())
        return "error tab not shown\n";
    tab.SetPosition(book->ClientToScreen(tab.GetPosition()));
    std::ostringstream out;
    out << "ok " << tab.x << ' ' << tab.y << ' ' << tab.width << ' ' << tab.height << '\n';
    return out.str();
}

// One look for await: "ok modal title" for a modal dialog other than the top window, "ok enabled"
// for an enabled control, else "wait".
std::string AwaitState(wxTopLevelWindow *top, wxWindow *control)
{
    for (wxWindow *w : wxTopLevelWindows) {
        auto *dialog = dynamic_cast<wxDialog *>(w);
        if (dialog && dialog != top && dialog->IsShown() && dialog->IsModal())
            return "ok modal " + Escape(dialog->GetTitle()) + '\n';
    }
    return control->IsEnabled() ? "ok enabled\n" : "wait\n";
}

// The program's own question and warning boxes, told by their type's name: their texts are laid
// out by the program, where the toolkit's message boxes lay out their own.
bool IsQuestionBox(wxDialog *dialog)
{
    const std::string type = typeid(*dialog).name();
    return type.find("WarningDialog") != std::string::npos || type.find("WarningBoldedDialog") != std::string::npos;
}

std::string Look(wxTopLevelWindow *top)
{
    auto *dialog = dynamic_cast<wxDialog *>(top);
    if (!dialog)
        return "error not a dialog\n";
    const DialogLook look = LookAt(dialog);
    return "ok " + std::to_string(IsQuestionBox(dialog)) + ' ' + std::to_string(look.textsFit) + ' ' +
           std::to_string(look.onScreen) + ' ' + Escape(wxString::FromUTF8(look.described)) + '\n';
}

std::string Answer(const std::string &line)
{
    std::ostringstream out;
    const std::vector<std::string> words = Split(line, 2);
    const std::string command = words.empty() ? "" : words[0];
    if (command == "tops") {
        out << "ok\n";
        for (wxWindow *w : wxTopLevelWindows) {
            auto *top = dynamic_cast<wxTopLevelWindow *>(w);
            if (!top)
                continue;
            auto *dialog = dynamic_cast<wxDialog *>(w);
            const wxRect r = top->GetScreenRect();
            out << top->IsShown() << ' ' << (dialog && dialog->IsModal()) << ' ' << r.x << ' ' << r.y << ' '
                << r.width << ' ' << r.height << ' ' << ClassOf(top) << ' '
                << Escape(top->GetTitle()) << '\n';
        }
        return out.str();
    }
    if (command == "focus") {
        wxWindow *focus = wxWindow::FindFocus();
        if (!focus)
            return "error no focus\n";
        return "ok " + ClassOf(focus) + ' ' +
               std::to_string(focus->GetId()) + ' ' + Escape(wxGetTopLevelParent(focus)->GetLabel()) + '\n';
    }
    // The remaining commands name a top-level window, whose title may hold blanks: it is written
    // escaped, with "\s" for a blank.
    std::vector<std::string> args = Split(words.size() > 1 ? words[1] : "", 2);
    if (args.empty())
        return "error no window named\n";
    std::string title = args[0];
    for (size_t at; (at = title.find("\\s")) != std::string::npos;)
        title.replace(at, 2, " ");
    wxTopLevelWindow *top = TopWindow(Unescape(title));
    if (!top)
        return "error no window " + title + '\n';
    if (command == "which")
        return "ok " + Escape(top->GetTitle()) + '\n';
    if (command == "look")
        return Look(top);
    if (command == "cuts") {
        out << "ok\n";
        for (const wxString &cut : CutTexts(top))
            out << Escape(cut) << '\n';
        return out.str();
    }
    if (command == "menus") {
        auto *frame = dynamic_cast<wxFrame *>(top);
        if (!frame || !frame->GetMenuBar())
            return "error no menu bar\n";
        out << "ok\n";
        for (size_t i = 0; i < frame->GetMenuBar()->GetMenuCount(); ++i)
            out << Escape(frame->GetMenuBar()->GetMenuLabelText(i)) << '\n';
        return out.str();
    }
    if (command == "menu")
        return Menu(top, Unescape(words[1].substr(args[0].size() + 1))) + '\n';
    if (command == "tree") {
        out << "ok\n";
        std::function<void(wxWindow *, int)> add = [&](wxWindow *w, int depth) {
            for (wxWindow *child : w->GetChildren()) {
                if (child->IsTopLevel())
                    continue;
                out << std::string(2 * depth, ' ') << Describe(child) << '\n';
                add(child, depth + 1);
            }
        };
        add(top, 0);
        return out.str();
    }
    // A cell's row and column, a label's kind and number or a tab's number come before the
    // selector, which may hold blanks.
    std::vector<std::string> numbers;
    const size_t counted = command == "cellrect" || command == "labelrect" ? 2
                           : command == "tabrect" || command == "labels"  ? 1
                                                                           : 0;
    if (counted && args.size() > 1) {
        numbers = Split(args[1], counted + 1);
        args[1] = numbers.size() == counted + 1 ? numbers[counted] : "";
    }
    wxWindow *window = args.size() > 1 ? FindIn(top, args[1]) : nullptr;
    if (!window)
        return "error no control " + (args.size() > 1 ? args[1] : std::string()) + '\n';
    if (command == "find")
        return "ok " + Describe(window) + '\n';
    if (command == "awaitstate")
        return AwaitState(top, window);
    if (command == "items") {
        out << "ok\n";
        ListItems(window, out);
        return out.str();
    }
    if (command == "cellrect") {
        auto *grid = dynamic_cast<wxGrid *>(window);
        if (!grid)
            return "error not a grid cell\n";
        const int row = std::atoi(numbers[0].c_str()), col = std::atoi(numbers[1].c_str());
        grid->MakeCellVisible(row, col);
        wxRect rect = grid->CellToRect(row, col);
        rect.SetPosition(grid->GetGridWindow()->ClientToScreen(grid->CalcScrolledPosition(rect.GetPosition())));
        out << "ok " << rect.x << ' ' << rect.y << ' ' << rect.width << ' ' << rect.height << '\n';
        return out.str();
    }
    if (command == "labels")
        return GridLabels(window, numbers[0]);
    if (command == "labelrect")
        return GridLabelRect(window, numbers[0], std::atoi(numbers[1].c_str()));
    if (command == "tabrect")
        return TabRect(window, std::atoi(numbers[0].c_str()));
    if (const std::string parts = AnswerAboutParts(command, window); !parts.empty())
        return parts;
    return "error unknown command " + command + '\n';
}

// Runs one request on the interface thread, where the windows live, and waits for its answer. A
// thread that does not come back (the program is busy) answers "error busy".
std::string OnInterfaceThread(const std::string &line)
{
    if (!wxTheApp)
        return "error no application yet\n";
    auto promise = std::make_shared<std::promise<std::string>>();
    std::future<std::string> answer = promise->get_future();
    wxTheApp->CallAfter([promise, line] { promise->set_value(Answer(line)); });
    wxWakeUpIdle();
    if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        return "error busy\n";
    return answer.get();
}

// await <ms> <top> <sel>: looks on the interface thread ten times a second, from this thread, so
// that the program does no more than a look's work while the caller waits.
std::string Await(const std::string &line)
{
    const std::vector<std::string> words = Split(line, 3);
    if (words.size() < 3)
        return "error await needs a time, a window and a control\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atol(words[1].c_str()));
    for (;;) {
        const std::string state = OnInterfaceThread("awaitstate " + words[2]);
        // A busy program is still working: its windows are looked at again.
        if (state.rfind("ok", 0) == 0 || (state.rfind("error", 0) == 0 && state != "error busy\n"))
            return state;
        if (std::chrono::steady_clock::now() > deadline)
            return "error timeout\n";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void Serve(int listener)
{
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        std::string pending;
        char buffer[4096];
        ssize_t got;
        while ((got = read(client, buffer, sizeof buffer)) > 0) {
            pending.append(buffer, static_cast<size_t>(got));
            size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                const std::string request = pending.substr(0, end);
                const std::string reply =
                    (request.rfind("await ", 0) == 0 ? Await(request) : OnInterfaceThread(request)) + ".\n";
                pending.erase(0, end + 1);
                if (write(client, reply.data(), reply.size()) < 0)
                    break;
            }
        }
        close(client);
    }
}

__attribute__((constructor)) void StartProbe()
{
    const char *path = std::getenv("WL_PROBE_SOCKET");
    // Only the program the test started listens: children it starts inherit the environment.
    if (!path || std::getenv("WL_PROBE_STARTED"))
        return;
    setenv("WL_PROBE_STARTED", "1", 1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path)
        return;
    std::strcpy(address.sun_path, path);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    unlink(path);
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0)
        return;
    std::thread(Serve, listener).detach();
}

} // namespace
