/*
 * Emits GTK's "style-updated" by hand on a window and then, recursively, on its children.
 */
#include "mainwindow/StylesTakenNow.h"

#include <wx/window.h>

#include <gtk/gtk.h>

void TakeStylesNow(wxWindow &window)
{
    // A window without a widget is passed over, but its children are still visited.
    if (GtkWidget *widget = window.GetHandle())
        g_signal_emit_by_name(widget, "style-updated");
    for (wxWindow *child : window.GetChildren())
        TakeStylesNow(*child);
}
