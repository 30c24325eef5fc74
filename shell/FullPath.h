#pragma once
#include <string>

// The absolute, tidied form of a file name as the user gave it, relative
// names counting from `currentDir`: "game.lmst" started in /home/a becomes
// /home/a/game.lmst, and "." and ".." are resolved by the name alone. A file
// handed to another process must be named this way, since that process
// works in another folder.
std::string FullPath(const std::string& name, const std::string& currentDir);

