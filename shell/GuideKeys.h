#pragma once
#include "NavigationKey.h"

// Keys that the guide pane keeps from the page. Backspace and Alt+Left /
// Alt+Right are the browser's back and forward keys elsewhere; in the guide
// they must never move through the page history, which would show a page
// the router did not write. True when the key press is consumed before the
// page sees it.
bool GuideKeepsKey(const NavigationKeyPress& press);
