#pragma once
#include <string>

// The variable by which the launcher names the user's own folder.
constexpr char kUserDirVariable[] = "LUMOSTUDIO_USER_DIR";

// The folder the program writes in, with its trailing separator: the
// guide's pages and the compiler's working folder Default, with the user's
// scripts and the game's data. The program's own files, the tool chain
// among them, stay in ProgramFolder(), which an installation keeps
// read-only. An installed program is told its user's folder by the
// launcher; a build started in place without one writes beside itself.
std::string UserFolder();

// The same from the variable's value (null when unset) and the program's
// folder: a value that is not a full path does not count.
std::string UserFolderFrom(const char* named, const std::string& programDir);
