#include "mainwindow/CompactToolBar.h"

#include <wx/toolbar.h>

#include <gtk/gtk.h>

namespace {
const char kBarName[] = "wareloom-main-tools";

// The gaps, for the bars of that name only, given once for the whole screen.
void InstallGaps(GtkWidget *bar)
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    GtkCssProvider *gaps = gtk_css_provider_new();
    const char css[] = "#wareloom-main-tools button { padding-left: 3px; padding-right: 3px; }"
                      "#wareloom-main-tools button label { padding-left: 0; padding-right: 0; }";
    gtk_css_provider_load_from_data(gaps, css, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(bar), GTK_STYLE_PROVIDER(gaps),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(gaps);
}
}

void CompactToolBar(wxToolBar &tools)
{
    GtkWidget *handle = tools.GetHandle();
    if (!handle)
        return;
    // The toolkit's tool bar sits in a box of the window's own.
    GtkWidget *bar = GTK_IS_TOOLBAR(handle) ? handle : gtk_bin_get_child(GTK_BIN(handle));
    if (!bar || !GTK_IS_TOOLBAR(bar))
        return;
    gtk_widget_set_name(bar, kBarName);
    InstallGaps(bar);
    const int count = gtk_toolbar_get_n_items(GTK_TOOLBAR(bar));
    for (int i = 0; i < count; ++i)
        gtk_tool_item_set_homogeneous(gtk_toolbar_get_nth_item(GTK_TOOLBAR(bar), i), FALSE);
}
