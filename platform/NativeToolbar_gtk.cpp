/*
 * Digs the GtkToolbar out of the wx toolbar's widget, measures its first item and requests that
 * size for every item but the separators.
 */
#include "NativeToolbar.h"

#include <gtk/gtk.h>

#include <wx/toolbar.h>

namespace {

GtkToolbar* FindToolbar(GtkWidget* widget) {
    if (GTK_IS_TOOLBAR(widget)) return GTK_TOOLBAR(widget);
    // Containers with a single child are followed down until the toolbar turns up.
    if (!GTK_IS_BIN(widget)) return nullptr;
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
    return child ? FindToolbar(child) : nullptr;
}

}  // namespace

void SizeButtonsLikeFirst(wxToolBar& toolbar) {
    GtkToolbar* native = FindToolbar(static_cast<GtkWidget*>(toolbar.GetHandle()));
    if (!native || gtk_toolbar_get_n_items(native) == 0) return;
    GtkRequisition first;
    // The natural size is wanted here, so the minimum size is passed as null.
    gtk_widget_get_preferred_size(GTK_WIDGET(gtk_toolbar_get_nth_item(native, 0)), nullptr, &first);
    for (int i = 0; i < gtk_toolbar_get_n_items(native); ++i) {
        GtkToolItem* item = gtk_toolbar_get_nth_item(native, i);
        if (!GTK_IS_SEPARATOR_TOOL_ITEM(item)) gtk_widget_set_size_request(GTK_WIDGET(item), first.width, first.height);
    }
}
