#pragma once
#include <optional>
#include <string>

// The system clipboard, holding plain text. Each call opens the clipboard,
// does its work and closes it again; false means it could not be opened
// (another part of the program holds it).
// What the user is told when the clipboard could not be opened or gave no
// answer in time.
inline constexpr char kClipboardBusyText[] = "クリップボードが開けません";

bool PutClipboardText(const std::string& utf8);
bool ClearClipboard();

// The clipboard's text, asked of whichever program holds the clipboard and
// waited for at most two seconds while the window's events go on. Nothing
// when no answer came in that time, or while another read still waits; an
// empty text when the clipboard holds no text.
std::optional<std::string> ReadClipboardText();
