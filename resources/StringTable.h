#pragma once
#include <string>

// The program's string table. Texts are UTF-8; the platform layer turns
// them into whatever the window system wants.

// The text of string resource `id`, or null when the table has none.
const char* FindString(int id);

// A command's prompt string holds the status-bar text, then "\n" and the
// tooltip. Either part may be missing; both are empty for a command without
// a prompt string.
std::string StatusPromptOf(int command);
std::string TooltipOf(int command);

// Field `index` of the document template string (window title, document
// name, new-file name, filter name, extension, type id, type name).
std::string DocTemplateField(int index);

// The main window's caption for a document of the given title.
std::string MainWindowCaption(const std::string& documentTitle);
