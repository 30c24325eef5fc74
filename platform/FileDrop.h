#pragma once
#include <functional>
#include <string>

class wxWindow;

// Lets files be dropped anywhere on the window: on the window itself and on
// every window inside it, the guide's browser and the editor included, which
// would otherwise take a dropped file as a page to show or as text. Of the
// files dropped at once, the first goes to `open`.
void AcceptDroppedFiles(wxWindow* window, std::function<void(const std::string& path)> open);
