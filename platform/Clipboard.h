#pragma once
#include <string>

// The system clipboard, holding plain text. Each call opens the clipboard,
// does its work and closes it again; false means it could not be opened
// (another part of the program holds it).
bool PutClipboardText(const std::string& utf8);
bool ClearClipboard();
