#include "mainwindow/FocusOffHiddenWidgets.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace {
// Whether the widget is hidden below the top-level window, which itself may be still unshown.
bool HiddenInside(GtkWidget *widget, GtkWidget *top)
{
    for (; widget && widget != top; widget = gtk_widget_get_parent(widget))
        if (!gtk_widget_get_visible(widget) || !gtk_widget_get_child_visible(widget))
            return true;
    return false;
}
}

void TakeFocusOffHiddenWidgets(wxTopLevelWindow &window)
{
    GtkWidget *top = window.GetHandle();
    if (!top || !GTK_IS_WINDOW(top))
        return;
    GtkWidget *focus = gtk_window_get_focus(GTK_WINDOW(top));
    if (focus && HiddenInside(focus, top))
        gtk_window_set_focus(GTK_WINDOW(top), nullptr);
}
