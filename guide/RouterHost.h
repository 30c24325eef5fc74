#pragma once
#include <string>

// What the page router needs of the window it works in, the guide view.
class RouterHost {
public:
    // Navigations that start before the main window is there (and has its
    // native window) are left alone.
    virtual bool MainWindowExists() const = 0;

    // The page could not be written into the page folder (a full disk, a
    // folder that cannot be written, something else standing under the
    // page's name), so what the folder holds under that name is not this
    // page and must not be shown as it. `page` is the page as its writer made
    // it, the bytes the file would hold; empty when it could not be made.
    virtual void PageNotWritten(const std::string& pageFolder, const std::string& page) = 0;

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
