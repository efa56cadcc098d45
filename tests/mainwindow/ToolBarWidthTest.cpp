// The main tool bar on the narrowest screen the window is made for, 1024 pixels, and wider: every
// shop command is in view, none in the bar's overflow menu.
#include "MainWindowFixture.h"
#include "support/RunUntil.h"

#include <wx/toolbar.h>

#include <gtk/gtk.h>

#include <map>
#include <set>

namespace {
GtkToolbar *ToolkitBar(wxToolBar *tools)
{
    GtkWidget *handle = tools->GetHandle();
    return GTK_TOOLBAR(GTK_IS_TOOLBAR(handle) ? handle : gtk_bin_get_child(GTK_BIN(handle)));
}

// The ids of the tools and controls that the bar draws within its width: not those it moved into
// its overflow menu.
std::set<int> ToolsInView(wxToolBar *tools)
{
    std::set<int> inView;
    GtkToolbar *bar = ToolkitBar(tools);
    GtkAllocation whole;
    gtk_widget_get_allocation(GTK_WIDGET(bar), &whole);
    const int count = std::min(gtk_toolbar_get_n_items(bar), int(tools->GetToolsCount()));
    for (int i = 0; i < count; ++i) {
        GtkWidget *item = GTK_WIDGET(gtk_toolbar_get_nth_item(bar, i));
        GtkAllocation place;
        gtk_widget_get_allocation(item, &place);
        if (gtk_widget_get_child_visible(item) && gtk_widget_get_mapped(item) && place.x >= whole.x &&
            place.x + place.width <= whole.x + whole.width)
            inView.insert(tools->GetToolByPos(i)->GetId());
    }
    return inView;
}

class ToolBarWidth : public MainWindowFixture, public ::testing::WithParamInterface<int>
{
};
}

TEST_P(ToolBarWidth, ShowsEveryShopCommand)
{
    const int width = GetParam();
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    // As the window manager makes it on a screen of that width.
    window.SetMinSize(wxSize(width, 700));
    window.SetSize(wxSize(width, 740));
    window.Show();
    wxToolBar *tools = window.GetToolBar();
    ASSERT_TRUE(RunUntil([&] {
        GtkAllocation bar;
        gtk_widget_get_allocation(GTK_WIDGET(ToolkitBar(tools)), &bar);
        return window.IsShownOnScreen() && bar.width > 1 && bar.width <= width;
    }));
    RunUntil([] { return false; }, 300);
    const std::set<int> inView = ToolsInView(tools);
    const std::map<int, const char *> commands = {
        {0, "Open Shop"}, {1, "Save Shop"}, {91, "Undo"},     {92, "Redo"},  {33, "Your Shop"},
        {5, "Themes"},    {8, "Payment"},   {87, "Shipping"}, {88, "Taxes"}, {89, "Server"},
        {90, "Switch View"}, {6, "Preview"}, {7, "Publish"},  {95, "Inventory"}};
    for (const auto &[id, name] : commands)
        EXPECT_EQ(inView.count(id), 1u) << name << " is not in view in a bar " << tools->GetSize().x << " px wide";
}

INSTANTIATE_TEST_SUITE_P(Screen, ToolBarWidth, ::testing::Values(1024, 1280),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param) + "px"; });
