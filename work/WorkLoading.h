#pragma once
#include <optional>
#include <string>

#include "GuideState.h"
#include "WorkDocument.h"

// A work read back: its parts, and the guide state its steps rebuild.
struct LoadedWork {
    WorkFault fault = WorkFault::None;
    Work work;
    std::optional<GuideState> guide;  // set exactly when fault is None
};

// Decodes the bytes and rebuilds the guide; steps the guide could not have
// recorded make the file damaged.
LoadedWork LoadWork(const std::string& bytes);

// The work as it is now, to be written.
Work CurrentWork(const GuideState& guide, const std::string& script);

// A work with nothing of the user's in it: the editor is empty. Steps
// alone are clicks through the guide, which lead to no script without a
// paste, and are not kept for their own sake.
bool IsBlankWork(const std::string& script);
