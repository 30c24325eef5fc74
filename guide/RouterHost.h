#pragma once

// What the page router needs of the window it works in, the guide view.
class RouterHost {
public:
    // Navigations that start before the main window is there (and has its
    // native window) are left alone.
    virtual bool MainWindowExists() const = 0;

    // Scrolls the editor to the latest step's arrow and repaints its margin.
    virtual void ScrollToArrow() = 0;

    // Empties the clipboard with the guide view as its owner. A clipboard
    // that cannot be opened keeps its contents; nothing is reported.
    virtual void EmptyClipboard() = 0;

    // Lets the next click in the guide copy the new step's fragment.
    virtual void ClearCopiedFlag() = 0;

protected:
    ~RouterHost() = default;
};
