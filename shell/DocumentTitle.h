#pragma once
#include <string>

// The title a document takes from the file it was opened with: the file's
// name without its folders ("/home/a/game.lmst" gives "game.lmst"). A name
// that ends in a separator has no file name and is shown whole.
std::string DocumentTitleOf(const std::string& path);
