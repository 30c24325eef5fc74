#pragma once
#include <string>

#include "RouteAnswer.h"

// What the guide view needs of the window it sits in: the editor beside it
// and the status bar below. The main frame hands itself down as this.
class GuideViewHost {
public:
    // The guide works only once its window has become the program's main
    // window; navigations before that are left alone.
    virtual bool IsMainWindow() const = 0;

    // Scrolls the editor to the latest step's arrow and repaints its margin.
    virtual void ScrollEditorToArrow() = 0;

    // The text of the status bar's message pane, and a new one shown at once.
    virtual std::string StatusText() const = 0;
    virtual void SetStatusText(const std::string& text) = 0;

    // A navigation of the guide's own, as the router answered it, after its
    // page was written: the editor goes to the arrow, and a step recorded
    // changes the work.
    virtual void GuideNavigated(const RouteAnswer& answer) = 0;

protected:
    ~GuideViewHost() = default;
};
