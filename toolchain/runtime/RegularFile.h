#pragma once
#include <cstddef>
#include <string>

// Reading a data file a script names. Only a regular file is read, and only
// up to a limit: a folder, a FIFO or a device (which could block or never
// end) is refused before a byte is read.
enum class FileRead { Read, Missing, NotRegular, TooLarge, Unreadable };

struct FileBytes {
    FileRead status = FileRead::Missing;
    std::string bytes;  // the whole file, when Read
};

FileBytes ReadRegularFile(const std::string& path, std::size_t limit);
