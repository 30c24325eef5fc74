#pragma once
#include <cstdint>

// The divider between the panes as a share of the splitter's width: where
// it stood in a splitter of which width. Kept as the two numbers it was set
// from, so that no rounding builds up over many resizes. Half and half
// until the user drags the divider.
struct DividerProportion {
    std::int32_t position = 1;
    std::int32_t width = 2;  // greater than 0
};

// Where the divider stands in a splitter `width` wide; halves round down,
// so the even split of an odd width gives the left pane the smaller half.
std::int32_t DividerPosition(const DividerProportion& proportion, std::int32_t width);
