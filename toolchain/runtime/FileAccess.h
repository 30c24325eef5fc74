#pragma once
#include <cstdint>
#include <string>

// The data files a script names (code page 932, '\' or '/' between
// folders), relative to the current folder, which is the script's own.
// What goes wrong is a fault that names the file; nothing aborts.

// The bytes a script may read at once.
inline constexpr std::size_t kMaxScriptFileSize = 64u << 20;

// The fault for a file that is not there or cannot be used.
[[noreturn]] void FileFault(const std::string& cp932Name);

// The whole file. Only a regular file is read: a missing one, a folder, a
// device or a FIFO is a fault, and one beyond the limit runs out of memory.
std::string ReadScriptFile(const std::string& cp932Name);

// Writes the bytes at the offset, the file made anew for an offset of -1.
// Only a regular file, or a new one, is written.
void WriteScriptFile(const std::string& cp932Name, const std::string& bytes, std::int64_t offset);
