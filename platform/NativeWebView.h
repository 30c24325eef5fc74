#pragma once
#include <functional>
#include <string>

#include "NavigationKey.h"

class wxWebView;

// The WebKit widget under a wxWebView, reached where wx offers no hook:
// mouse presses and the context menu (wx mouse events never fire on the web
// view), keys before the page handles them, and a style sheet of our own
// over the pages.

// Settings of the browser engine for every web view of the program, made
// before the first one is created. False when the engine is not there.
bool PrepareWebEngine();

struct NativeWebViewHandlers {
    // A left press, the second press of a double click included; true
    // swallows it: the page never sees it.
    std::function<bool()> onLeftPress;
    // A right press or the keyboard's menu request; the handler shows our
    // own menu, and the page and its own menu see nothing.
    std::function<void()> onContextMenu;
    // True swallows the key.
    std::function<bool(const NavigationKeyPress&)> onKeyPress;
};

// The handlers must live as long as the web view.
void ConnectNativeHandlers(wxWebView& view, const NativeWebViewHandlers& handlers);

// Replaces the style sheet the program adds to every page the view shows,
// the page shown now included, which takes it at once without loading
// again. No script runs: the toolkit's script calls make a value of the
// script engine in this process of every result, and so an engine of its
// own here, whose teardown the test build's sanitizers stop the program at.
void SetPagesStyle(wxWebView& view, const std::string& css);
