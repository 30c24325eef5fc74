/*
 * Stands in for the guide view in router tests: each call is logged by name, in order, while the
 * public fields set the answers beforehand and show the effects afterwards.
 */
#pragma once
#include <string>
#include <vector>

#include "RouterHost.h"

// A guide view without a window: remembers what the router asked of it.
class FakeHost final : public RouterHost {
public:
    bool mainWindow = true;
    bool clipboardBusy = false;
    std::string clipboard = "earlier fragment";
    bool copied = true;
    struct Unwritten {
        std::string folder, page;
    };
    std::vector<Unwritten> unwritten;
    // Mutable because MainWindowExists is const and is logged as well.
    mutable std::vector<std::string> events;

    bool MainWindowExists() const override {
        events.push_back("window?");
        return mainWindow;
    }
    void PageNotWritten(const std::string& pageFolder, const std::string& page) override {
        events.push_back("not written");
        unwritten.push_back({pageFolder, page});
    }
    void ScrollToArrow() override { events.push_back("scroll"); }
    // The call is logged even when a busy clipboard keeps its text.
    void EmptyClipboard() override {
        events.push_back("clipboard");
        if (!clipboardBusy)
            clipboard.clear();
    }
    void ClearCopiedFlag() override {
        events.push_back("copied=false");
        copied = false;
    }
};
