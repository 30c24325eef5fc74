#pragma once
#include <string>

// The label of a menu item as wx on this system takes it. Resource texts
// may carry their mnemonic after the accelerator text ("新規作成\tCtrl+N(&N)");
// here the accelerator column is drawn by the toolkit from the accelerator
// alone, so the mnemonic moves to the item's name: "新規作成(&N)\tCtrl+N".
std::string WxMenuLabel(const std::string& resourceText);
