#include "mainwindow/FirstShowing.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <algorithm>

void PrepareFirstShowing(wxTopLevelWindow &window)
{
    GtkWidget *widget = window.GetHandle();
    if (!widget || gtk_widget_get_realized(widget))
        return;
    // Unshown, the toolkit answers the size it will ask the window manager for.
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    GtkRequisition minimum;
    gtk_widget_get_preferred_size(widget, &minimum, nullptr);
    GtkAllocation area = {0, 0, std::max(width, minimum.width), std::max(height, minimum.height)};
    gtk_widget_size_allocate(widget, &area);
}
