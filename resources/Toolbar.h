#pragma once
#include <vector>

// Toolbar resource 128: its buttons in order, 0 standing for a separator,
// each with the label shown under its image. Images come from the
// toolbar strip, one per button that is not a separator, in button order.
struct ToolbarButton {
    int command;        // 0 for a separator
    const char* label;  // null for a separator
};

constexpr int kToolbarImageSize = 16;

const std::vector<ToolbarButton>& MainToolbar();
