#pragma once
#include <string>

// hsp3.exe's windows as a person meets them, on the window harness's
// desktop: found by their caption, read back, and closed from their close
// box.

// What the command prints, without the line end.
std::string Shell(const std::string& command);
// What the command prints once it prints the expected text, or what it
// printed last; a window shows before the script's first screen and title
// reach it.
std::string OutputBecomes(const std::string& command, const std::string& expected);
// The window's caption once it is the expected one, or what it is when the
// time runs out.
std::string CaptionBecomes(const std::string& window, const std::string& expected);
// The window whose whole caption matches, once it is there; a failure and
// "" when it does not come.
std::string FindWindow(const std::string& caption);

// True when the test has its own connection to the X server, open for the
// whole run: each case's program is otherwise the server's only client, and
// a server whose last client leaves resets, turning the next program away
// while it does.
bool HasDisplay();
// What a window manager sends when the user clicks the close button.
void AskToClose(const std::string& window);
