#include "NativeWebView.h"

#include <cstdlib>
#include <string>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <wx/webview.h>

namespace {

gboolean OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    const auto& handlers = *static_cast<const NativeWebViewHandlers*>(data);
    if (event->button == 1 && (event->type == GDK_BUTTON_PRESS || event->type == GDK_2BUTTON_PRESS))
        return handlers.onLeftPress();
    if (event->button == 3 && event->type == GDK_BUTTON_PRESS) {
        handlers.onContextMenu();
        return TRUE;
    }
    return FALSE;
}

// Raised for Shift+F10 and the menu key; a right press never gets this far.
gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer data) {
    static_cast<const NativeWebViewHandlers*>(data)->onContextMenu();
    return TRUE;
}

NavigationKey KeyOf(guint keyval) {
    switch (keyval) {
    case GDK_KEY_BackSpace: return NavigationKey::Backspace;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return NavigationKey::Left;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return NavigationKey::Right;
    default: return NavigationKey::Other;
    }
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    const NavigationKeyPress press{KeyOf(event->keyval), (event->state & GDK_CONTROL_MASK) != 0,
                              (event->state & GDK_SHIFT_MASK) != 0, (event->state & GDK_MOD1_MASK) != 0};
    return static_cast<const NativeWebViewHandlers*>(data)->onKeyPress(press);
}

// WebKit keeps its data (storage, cache) in folders named after the
// program's GLib name, which is the executable's, "LumoStudio": beside our
// own "lumostudio" folders, differing only in case. The folders are fixed
// when the default context's first web view is made, so a view made and
// dropped here, under a name of our folders' with a folder of WebKit's
// own, sets them to $XDG_DATA_HOME/lumostudio/WebKit and
// $XDG_CACHE_HOME/lumostudio/WebKit; the name then comes back, since the
// windows' class is made from it.
WebKitWebContext* DefaultContextInOurFolders() {
    const std::string name = g_get_prgname() ? g_get_prgname() : "";
    g_set_prgname("lumostudio/WebKit");
    WebKitWebContext* context = webkit_web_context_get_default();
    if (context) g_object_unref(g_object_ref_sink(webkit_web_view_new_with_context(context)));
    g_set_prgname(name.c_str());
    return context;
}

}  // namespace

bool PrepareWebEngine() {
    // Composited drawing leaves the parts of a page that another window
    // covered blank until the page draws itself again. A web view's own
    // drawing setting works only before its first load, and the toolkit's
    // web view loads a blank page while it is being made; this switch gives
    // every web view the plain drawing from the start.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) return false;
    WebKitWebContext* context = DefaultContextInOurFolders();
    if (!context) return false;
    // Pages are rewritten on every visit; the document-viewer model keeps
    // WebKit from showing an older copy from its cache.
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    return true;
}

void ConnectNativeHandlers(wxWebView& view, const NativeWebViewHandlers& handlers) {
    auto* widget = static_cast<GtkWidget*>(view.GetNativeBackend());
    gpointer data = const_cast<NativeWebViewHandlers*>(&handlers);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(OnButtonPress), data);
    g_signal_connect(widget, "context-menu", G_CALLBACK(OnContextMenu), data);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(OnKeyPress), data);
}

void SetPagesStyle(wxWebView& view, const std::string& css) {
    WebKitUserContentManager* content =
        webkit_web_view_get_user_content_manager(static_cast<WebKitWebView*>(view.GetNativeBackend()));
    webkit_user_content_manager_remove_all_style_sheets(content);
    WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(css.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                              WEBKIT_USER_STYLE_LEVEL_AUTHOR, nullptr, nullptr);
    webkit_user_content_manager_add_style_sheet(content, sheet);
    webkit_user_style_sheet_unref(sheet);
}
