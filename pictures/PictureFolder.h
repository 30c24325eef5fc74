#pragma once
#include <string>

// Where the pictures are kept: $XDG_CACHE_HOME/lumostudio/pictures, or
// ~/.cache/lumostudio/pictures (a value that is unset, empty or relative
// does not count); empty when neither gives one. They can be made again,
// so they are a cache, far from the user's Default folder.
std::string PictureFolderPath(const char* xdgCacheHome, const char* home);
