#pragma once

// A key press as a web view's own widget reports it, told apart only as far
// as a page could move through its history with it: Backspace, and Left and
// Right, which go back and forward with Alt. Which of them the program keeps
// from the page is for the view that shows it.
enum class NavigationKey { Backspace, Left, Right, Other };

struct NavigationKeyPress {
    NavigationKey key;
    bool ctrl;
    bool shift;
    bool alt;
};
