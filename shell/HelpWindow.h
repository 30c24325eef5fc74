#pragma once
#include <string>

class wxWindow;

// The title of the help, as the help file names itself.
inline constexpr char kHelpTitle[] = "LumoStudio ヘルプ";

// Opens the program's help from the program's folder (ending in '/'): the
// help file LumoStudio.chm with the desktop's viewer of help files where the
// desktop has one, else the same pages, kept beside it in LumoStudioHelp/,
// in a window of the program's own over `parent` (raised when already
// open), or where no web view can be made, in the desktop's browser.
// `page` is a page of the help to show in place of the contents: a viewer
// of help files is told no page to open, so such a page is shown in the
// program's own window wherever there is one.
void OpenHelp(wxWindow* parent, const std::string& programFolder, const std::string& page = "index.html");
